#include "video/previewplayer.h"

#include "video/videowidget.h"
#include "video/vlcinstance.h"
#include "video/vlcmedia.h"
#include "video/vlcmediaplayer.h"

#include <QPointer>

namespace {

// The preview through libVLC: one instance and player for the page's life, a new medium for
// each stream; the medium played before is released once the player has stopped.
class CVlcPreviewPlayer : public CPreviewPlayer
{
public:
    explicit CVlcPreviewPlayer(CVideoWidget* video)
        : m_instance(new CVlcInstance(CVlcInstance::defaultArgs())), m_player(new CVlcMediaPlayer(m_instance))
    {
        if (video)
            video->setMediaPlayer(m_player);
    }

    ~CVlcPreviewPlayer() override
    {
        // Player, then medium, then instance.
        delete m_player;
        delete m_media;
        delete m_instance;
    }

    void open(const QString& location) override
    {
        stop();
        m_media = new CVlcMedia(location, m_instance);
        m_player->open(m_media);
    }

    void stop() override
    {
        m_player->stop();
        if (m_media) {
            m_media->deleteLater();
            m_media = nullptr;
        }
    }

private:
    CVlcInstance* m_instance;
    CVlcMediaPlayer* m_player;
    QPointer<CVlcMedia> m_media;
};

} // namespace

CPreviewPlayer* createPreviewPlayer(CVideoWidget* video)
{
    return new CVlcPreviewPlayer(video);
}

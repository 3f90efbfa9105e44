#pragma once

#include <QObject>

class CVlcInstance;
class CVlcMedia;
class CVlcVideoWidget;
struct libvlc_media_player_t;

// Plays one medium at a time into a video widget.
class CVlcMediaPlayer : public QObject
{
    Q_OBJECT

public:
    explicit CVlcMediaPlayer(CVlcInstance* instance);
    ~CVlcMediaPlayer() override;

    // The widget whose native window receives the picture.
    void setVideoWidget(CVlcVideoWidget* widget);
    // Opens the medium and plays it.
    void open(CVlcMedia* media);
    void stop();

    bool isValid() const { return m_player != nullptr; }

private:
    libvlc_media_player_t* m_player = nullptr;
};

#include "previewplayer.h"

namespace {

// Plays nothing: this build has no video playback yet.
class CSilentPreviewPlayer : public CPreviewPlayer
{
public:
    void open(const QString&) override {}
    void stop() override {}
};

} // namespace

CPreviewPlayer* createPreviewPlayer(CVideoWidget*)
{
    return new CSilentPreviewPlayer;
}

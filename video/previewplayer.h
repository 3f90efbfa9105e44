#pragma once

#include <QString>

class QObject;
class CVideoWidget;

// What the setting page needs of a video player: open a stream location and play it in the
// preview widget, or stop.
class CPreviewPlayer
{
public:
    virtual ~CPreviewPlayer() = default;
    virtual void open(const QString& location) = 0;
    virtual void stop() = 0;
};

// The player of this build for the given preview widget.
CPreviewPlayer* createPreviewPlayer(CVideoWidget* video);

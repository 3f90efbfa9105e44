#include "video/vlcvideowidget.h"

#include "video/vlcmediaplayer.h"

CVlcVideoWidget::CVlcVideoWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background-color: black;"));
}

void CVlcVideoWidget::setMediaPlayer(CVlcMediaPlayer* player)
{
    if (player)
        player->setVideoWidget(this);
}

WId CVlcVideoWidget::videoWindowId()
{
    // Asking for the id gives the widget a native window of its own.
    setAttribute(Qt::WA_NativeWindow);
    return winId();
}

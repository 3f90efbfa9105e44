#include "video/vlcmediaplayer.h"

#include "video/vlcinstance.h"
#include "video/vlcmedia.h"
#include "video/vlcvideowidget.h"

#include <QGuiApplication>

#include <vlc/vlc.h>

CVlcMediaPlayer::CVlcMediaPlayer(CVlcInstance* instance) : QObject(instance)
{
    if (instance && instance->isValid())
        m_player = libvlc_media_player_new(instance->core());
    if (m_player) {
        // Clicks in the preview belong to the application (a double click asks for the address).
        libvlc_video_set_mouse_input(m_player, 0);
        libvlc_video_set_key_input(m_player, 0);
    }
}

CVlcMediaPlayer::~CVlcMediaPlayer()
{
    if (m_player) {
        libvlc_media_player_stop(m_player);
        libvlc_media_player_release(m_player);
    }
}

void CVlcMediaPlayer::setVideoWidget(CVlcVideoWidget* widget)
{
    // libVLC draws into an X window; on any other platform the player plays without a picture.
    if (!m_player || !widget || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    libvlc_media_player_set_xwindow(m_player, static_cast<uint32_t>(widget->videoWindowId()));
}

void CVlcMediaPlayer::open(CVlcMedia* media)
{
    if (!m_player || !media || !media->core())
        return;
    libvlc_media_player_set_media(m_player, media->core());
    libvlc_media_player_play(m_player);
}

void CVlcMediaPlayer::stop()
{
    if (m_player)
        libvlc_media_player_stop(m_player);
}

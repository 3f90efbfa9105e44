#include "video/vlcmediaplayer.h"

#include "video/vlcinstance.h"
#include "video/vlclibrary.h"
#include "video/vlcmedia.h"
#include "video/vlcvideowidget.h"

#include <QGuiApplication>

CVlcMediaPlayer::CVlcMediaPlayer(CVlcInstance* instance) : QObject(instance)
{
    if (instance && instance->isValid())
        m_player = CVlcLibrary::get()->playerNew(instance->core());
    if (m_player) {
        // Clicks in the preview belong to the application (a double click asks for the address).
        CVlcLibrary::get()->videoSetMouseInput(m_player, 0);
        CVlcLibrary::get()->videoSetKeyInput(m_player, 0);
    }
}

CVlcMediaPlayer::~CVlcMediaPlayer()
{
    if (m_player) {
        CVlcLibrary::get()->playerStop(m_player);
        CVlcLibrary::get()->playerRelease(m_player);
    }
}

void CVlcMediaPlayer::setVideoWidget(CVlcVideoWidget* widget)
{
    // libVLC draws into an X window; on any other platform the player plays without a picture.
    if (!m_player || !widget || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    CVlcLibrary::get()->playerSetXWindow(m_player, static_cast<uint32_t>(widget->videoWindowId()));
}

void CVlcMediaPlayer::open(CVlcMedia* media)
{
    if (!m_player || !media || !media->core())
        return;
    CVlcLibrary::get()->playerSetMedia(m_player, media->core());
    CVlcLibrary::get()->playerPlay(m_player);
}

void CVlcMediaPlayer::stop()
{
    if (m_player)
        CVlcLibrary::get()->playerStop(m_player);
}

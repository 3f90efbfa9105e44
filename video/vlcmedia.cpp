#include "video/vlcmedia.h"

#include "video/vlcinstance.h"

#include <vlc/vlc.h>

CVlcMedia::CVlcMedia(const QString& location, CVlcInstance* instance) : QObject(instance), m_location(location)
{
    if (instance && instance->isValid())
        m_media = libvlc_media_new_location(instance->core(), location.toUtf8().constData());
}

CVlcMedia::~CVlcMedia()
{
    if (m_media)
        libvlc_media_release(m_media);
}

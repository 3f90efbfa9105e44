/*
 * Wraps one libVLC medium for a location, created only from a valid instance and released when the
 * object is destroyed.
 */
#include "video/vlcmedia.h"

#include "video/vlcinstance.h"
#include "video/vlclibrary.h"

CVlcMedia::CVlcMedia(const QString& location, CVlcInstance* instance) : QObject(instance), m_location(location)
{
    if (instance && instance->isValid())
        m_media = CVlcLibrary::get()->mediaNewLocation(instance->core(), location.toUtf8().constData());
}

CVlcMedia::~CVlcMedia()
{
    if (m_media)
        CVlcLibrary::get()->mediaRelease(m_media);
}

/*
 * Builds a UTF-8 argv from the argument list and creates one libVLC instance through the loaded
 * library, releasing it on destruction.
 */
#include "video/vlcinstance.h"

#include "log/log.h"
#include "video/vlclibrary.h"

#include <vector>

QStringList CVlcInstance::defaultArgs()
{
    return { QStringLiteral("--intf=dummy"), QStringLiteral("--no-video-title-show"), QStringLiteral("--no-stats"),
             QStringLiteral("--no-osd"), QStringLiteral("--no-snapshot-preview"), QStringLiteral("--verbose=0") };
}

CVlcInstance::CVlcInstance(const QStringList& args, QObject* parent) : QObject(parent)
{
    // storage owns the UTF-8 bytes that argv points into, so it must live until instanceNew
    // returns.
    std::vector<QByteArray> storage;
    std::vector<const char*> argv;
    storage.reserve(args.size());
    for (const QString& arg : args) {
        storage.push_back(arg.toUtf8());
        argv.push_back(storage.back().constData());
    }
    const CVlcLibrary* vlc = CVlcLibrary::get();
    if (!vlc)
        return;
    m_instance = vlc->instanceNew(int(argv.size()), argv.data());
    if (!m_instance)
        LOG_W << "libvlc could not start: the preview stays dark";
}

CVlcInstance::~CVlcInstance()
{
    // A non-null instance means the library loaded, so get() is not null here.
    if (m_instance)
        CVlcLibrary::get()->instanceRelease(m_instance);
}

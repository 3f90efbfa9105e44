#include "video/vlcinstance.h"

#include "log/log.h"

#include <vlc/vlc.h>

#include <vector>

QStringList CVlcInstance::defaultArgs()
{
    return { QStringLiteral("--intf=dummy"), QStringLiteral("--no-video-title-show"), QStringLiteral("--no-stats"),
             QStringLiteral("--no-osd"), QStringLiteral("--no-snapshot-preview"), QStringLiteral("--verbose=0") };
}

CVlcInstance::CVlcInstance(const QStringList& args, QObject* parent) : QObject(parent)
{
    std::vector<QByteArray> storage;
    std::vector<const char*> argv;
    storage.reserve(args.size());
    for (const QString& arg : args) {
        storage.push_back(arg.toUtf8());
        argv.push_back(storage.back().constData());
    }
    m_instance = libvlc_new(int(argv.size()), argv.data());
    if (!m_instance)
        LOG_W << "libvlc could not start: the preview stays dark";
}

CVlcInstance::~CVlcInstance()
{
    if (m_instance)
        libvlc_release(m_instance);
}

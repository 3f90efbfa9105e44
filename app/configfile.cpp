#include "configfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

bool samePath(const QString& a, const QString& b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

// Writes the whole of `from` to `to` through a temporary file renamed into place.
bool copyReplacing(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(64 * 1024);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            target.cancelWriting();
            return false;
        }
        if (target.write(chunk) != chunk.size()) {
            target.cancelWriting();
            return false;
        }
    }
    return target.commit();
}

} // namespace

QString configFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("default.ini"));
}

std::unique_ptr<QSettings> openConfig(const QString& path)
{
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    settings->setIniCodec("UTF-8");
    return settings;
}

bool importConfigFile(const QString& sourcePath)
{
    if (sourcePath.isEmpty())
        return false;
    if (samePath(sourcePath, configFilePath()))
        return QFileInfo::exists(sourcePath);
    return copyReplacing(sourcePath, configFilePath());
}

bool exportConfigFile(const QString& targetPath)
{
    if (targetPath.isEmpty())
        return false;
    if (samePath(targetPath, configFilePath()))
        return QFileInfo::exists(targetPath);
    return copyReplacing(configFilePath(), targetPath);
}

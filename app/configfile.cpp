#include "app/configfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool samePath(const QString& a, const QString& b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

int openNonBlocking(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The whole content of a regular file of at most MAX_CONFIG_FILE_SIZE bytes. The type is known
// before anything is opened, and checked again on the open descriptor, so a FIFO, a device or a
// socket is never read, not even one swapped in between. A regular file that reports no size
// (such as those under /proc) is taken as empty without reading it.
bool readRegularFile(const QString& path, QByteArray* content)
{
    content->clear();
    if (!isRegularFile(path))
        return false;
    const int fd = openNonBlocking(path);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= MAX_CONFIG_FILE_SIZE;
    if (ok && st.st_size > 0) {
        // One byte more than allowed tells a file that grew past the limit while being read.
        QByteArray data(int(MAX_CONFIG_FILE_SIZE + 1), Qt::Uninitialized);
        qint64 total = 0;
        while (total < data.size()) {
            const ssize_t n = ::read(fd, data.data() + total, size_t(data.size() - total));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
            total += n;
        }
        ok = ok && total <= MAX_CONFIG_FILE_SIZE;
        if (ok) {
            data.truncate(int(total));
            *content = data;
        }
    }
    ::close(fd);
    return ok;
}

// True when Qt's INI reader takes `content` without error and finds at least one group in it.
bool isConfiguration(const QByteArray& content)
{
    QTemporaryFile probe(QDir::temp().filePath(QStringLiteral("korvane-import-XXXXXX.ini")));
    if (!probe.open() || probe.write(content) != content.size() || !probe.flush())
        return false;
    const auto settings = openConfig(probe.fileName());
    // The file is read at the first question; only then does the status tell anything.
    const bool hasGroup = !settings->childGroups().isEmpty();
    return hasGroup && settings->status() == QSettings::NoError;
}

// Writes `content` to `to` through a temporary file renamed into place.
bool writeReplacing(const QByteArray& content, const QString& to)
{
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    if (target.write(content) != content.size()) {
        target.cancelWriting();
        return false;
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

bool isRegularFile(const QString& path)
{
    struct stat st;
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool openWithoutBlocking(const QString& path, QFile* file)
{
    const int fd = openNonBlocking(path);
    if (fd < 0)
        return false;
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool importConfigFile(const QString& sourcePath)
{
    if (sourcePath.isEmpty())
        return false;
    if (samePath(sourcePath, configFilePath()))
        return isRegularFile(sourcePath);
    QByteArray content;
    if (!readRegularFile(sourcePath, &content) || content.isEmpty() || !isConfiguration(content))
        return false;
    return writeReplacing(content, configFilePath());
}

bool exportConfigFile(const QString& targetPath)
{
    if (targetPath.isEmpty())
        return false;
    if (samePath(targetPath, configFilePath()))
        return isRegularFile(targetPath);
    const QFileInfo target(targetPath);
    if (target.exists() && !target.isFile())
        return false;
    QByteArray content;
    if (!readRegularFile(configFilePath(), &content))
        return false;
    return writeReplacing(content, targetPath);
}

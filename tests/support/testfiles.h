#pragma once

// Small file helpers for tests that import, export or prepare configuration files.

#include "app/configfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

// Writes `content` to `path`, making its directory first.
inline void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(content);
}

// Removes the configuration folder, so what follows starts without a configuration file.
inline void removeConfiguration()
{
    QDir(QFileInfo(configFilePath()).absolutePath()).removeRecursively();
}

// The whole file, or nothing when it cannot be read.
inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives `path` (a link itself, not what it points to) a modification time `seconds` ago; a
// negative age is ahead of now.
inline bool setFileAge(const QString& path, qint64 seconds)
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    const struct timespec times[2] = { { 0, UTIME_OMIT }, { time_t(now.tv_sec - seconds), 0 } };
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

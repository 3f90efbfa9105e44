#pragma once

// Small file helpers for tests that import, export or prepare configuration files.

#include "app/configfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtTest>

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

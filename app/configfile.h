#pragma once

#include <QSettings>
#include <QString>

#include <memory>

class QFile;

// The configuration file default.ini in the per-user configuration location. Every reader and
// writer of the configuration takes its path from here.
QString configFilePath();

// The configuration opened as an INI file with the codec "UTF-8", for the duration of one operation.
std::unique_ptr<QSettings> openConfig(const QString& path = configFilePath());

// Largest file taken as a configuration: far above any real one (a hundred presets of every
// model fit in a few hundred kilobytes), small enough that loading names stays instant.
constexpr qint64 MAX_CONFIG_FILE_SIZE = 4 * 1024 * 1024;

// Copies the operator's file over the configuration file. Only a regular file (links followed)
// that is not empty, not larger than MAX_CONFIG_FILE_SIZE, read by Qt's INI reader without error
// and holding at least one group is taken; anything else is refused and the configuration stays
// byte for byte as it was. The new content is written beside the old file and renamed over it.
// Importing the configuration file onto itself changes nothing and succeeds.
bool importConfigFile(const QString& sourcePath);

// Copies the configuration file to the operator's path, replacing what is there. A target that
// exists and is no regular file (a FIFO, a device, a folder) is refused. Exporting onto the
// configuration file itself changes nothing and succeeds.
bool exportConfigFile(const QString& targetPath);

// Opens `path` for reading without ever waiting: a FIFO without writer opens at once instead of
// blocking. False when it cannot be opened.
bool openWithoutBlocking(const QString& path, QFile* file);

// True when `path` names a regular file, links followed.
bool isRegularFile(const QString& path);

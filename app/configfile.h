#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The configuration file default.ini in the per-user configuration location. Every reader and
// writer of the configuration takes its path from here.
QString configFilePath();

// The configuration opened as an INI file with the codec "UTF-8", for the duration of one operation.
std::unique_ptr<QSettings> openConfig(const QString& path = configFilePath());

// Copies the operator's file over the configuration file. The new content is written beside the
// old file and renamed over it, so a failed import leaves the old configuration in place.
// Importing the configuration file onto itself changes nothing and succeeds.
bool importConfigFile(const QString& sourcePath);

// Copies the configuration file to the operator's path, replacing what is there. Exporting onto
// the configuration file itself changes nothing and succeeds.
bool exportConfigFile(const QString& targetPath);

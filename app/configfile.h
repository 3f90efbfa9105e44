#pragma once

#include <QString>

// The configuration file default.ini in the per-user configuration location. Every reader and
// writer of the configuration takes its path from here.
QString configFilePath();

// Copies the operator's file over the configuration file. The new content is written beside the
// old file and renamed over it, so a failed import leaves the old configuration in place.
// Importing the configuration file onto itself changes nothing and succeeds.
bool importConfigFile(const QString& sourcePath);

// Copies the configuration file to the operator's path, replacing what is there. Exporting onto
// the configuration file itself changes nothing and succeeds.
bool exportConfigFile(const QString& targetPath);

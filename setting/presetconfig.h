#pragma once

#include <QString>
#include <QStringList>

// The values of every key of a configuration group whose name starts with "name_": the names of
// the presets stored for one matrix.
QStringList presetNamesInGroup(const QString& iniPath, const QString& group);

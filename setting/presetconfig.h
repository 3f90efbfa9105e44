#pragma once

#include <QString>
#include <QStringList>

// The preset frame lists presets 1 to 100; a preset stored under another number is never shown.
constexpr int MAX_PRESET_NUMBER = 100;

// The values of every key of a configuration group whose name starts with "name_": the names of
// the presets stored for one matrix.
QStringList presetNamesInGroup(const QString& iniPath, const QString& group);

// The number a new preset gets among the keys of its group: one more than the highest routing
// number ("data_N", N from 0 to 143), stepping past a number whose name or routing is already
// stored; when that passes 100, the lowest number from 1 to 100 that holds neither. -1 when
// 1 to 100 are all taken.
int newPresetNumber(const QStringList& keys);
int newPresetNumberInGroup(const QString& iniPath, const QString& group);

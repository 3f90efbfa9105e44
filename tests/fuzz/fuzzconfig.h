#pragma once

// What the configuration fuzz targets share: every input reaches the configuration the one way an
// outside text can, as a file the operator imports.

#include "app/configfile.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QSettings>
#include <QVariant>

namespace fuzz {

// Makes `content` the operator's chosen file and imports it over an empty configuration. When the
// import takes it, Qt's own reader must find in it exactly what the import found: no read error,
// at least one group, and texts only, never a value unpacked into anything else. Returns whether
// the file was imported; without it there is no configuration file.
inline bool importConfiguration(const QByteArray& content)
{
    const QString path = configFilePath();
    const QString chosen = QFileInfo(path).absolutePath() + QStringLiteral("/chosen.ini");
    QFile::remove(path);
    writeConfiguration(chosen, content);
    if (!importConfigFile(chosen))
        return false;
    const auto settings = openConfig(path);
    const QStringList keys = settings->allKeys();
    if (settings->status() != QSettings::NoError || settings->childGroups().isEmpty())
        __builtin_trap();
    for (const QString& key : keys) {
        // A key QSettings lists but cannot address (an empty one, "[g]" then "=v") reads as nothing.
        const int type = settings->value(key).userType();
        if (type != QMetaType::QString && type != QMetaType::QStringList && type != QMetaType::UnknownType)
            __builtin_trap();
    }
    return true;
}

} // namespace fuzz

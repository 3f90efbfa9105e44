#include "presetconfig.h"

#include "configfile.h"

QStringList presetNamesInGroup(const QString& iniPath, const QString& group)
{
    QStringList names;
    auto config = openConfig(iniPath);
    config->beginGroup(group);
    for (const QString& key : config->childKeys())
        if (key.startsWith(QLatin1String("name_")))
            names << config->value(key).toString();
    config->endGroup();
    return names;
}

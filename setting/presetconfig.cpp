#include "setting/presetconfig.h"

#include "app/configfile.h"

namespace {

constexpr int kMaxCountedNumber = 144; // routing keys from data_144 on do not count

// Number of a preset key ("data_12" -> 12); -1 when the rest is no decimal number.
int keyNumber(const QString& key, const QLatin1String& prefix)
{
    if (!key.startsWith(prefix))
        return -1;
    bool ok = false;
    const int n = key.mid(prefix.size()).toInt(&ok, 10);
    return ok ? n : -1;
}

} // namespace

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

int newPresetNumber(const QStringList& keys)
{
    int maxN = 0;
    for (const QString& key : keys) {
        const int n = keyNumber(key, QLatin1String("data_"));
        if (n >= 0 && n < kMaxCountedNumber)
            maxN = qMax(maxN, n);
    }
    const auto taken = [&keys](int n) {
        return keys.contains(QStringLiteral("name_%1").arg(n)) || keys.contains(QStringLiteral("data_%1").arg(n));
    };
    // Never overwrite a preset: step past a name or routing already stored under n.
    int n = maxN + 1;
    while (n <= MAX_PRESET_NUMBER && taken(n))
        ++n;
    if (n <= MAX_PRESET_NUMBER)
        return n;
    for (n = 1; n <= MAX_PRESET_NUMBER; ++n)
        if (!taken(n))
            return n;
    return -1;
}

int newPresetNumberInGroup(const QString& iniPath, const QString& group)
{
    auto config = openConfig(iniPath);
    config->beginGroup(group);
    const int n = newPresetNumber(config->childKeys());
    config->endGroup();
    return n;
}

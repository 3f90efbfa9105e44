#include "app/configfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool samePath(const QString& a, const QString& b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

int openNonBlocking(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The whole content of a regular file of at most MAX_CONFIG_FILE_SIZE bytes. The type is known
// before anything is opened, and checked again on the open descriptor, so a FIFO, a device or a
// socket is never read, not even one swapped in between. A regular file that reports no size
// (such as those under /proc) is taken as empty without reading it.
bool readRegularFile(const QString& path, QByteArray* content)
{
    content->clear();
    if (!isRegularFile(path))
        return false;
    const int fd = openNonBlocking(path);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= MAX_CONFIG_FILE_SIZE;
    if (ok && st.st_size > 0) {
        // One byte more than allowed tells a file that grew past the limit while being read.
        QByteArray data(int(MAX_CONFIG_FILE_SIZE + 1), Qt::Uninitialized);
        qint64 total = 0;
        while (total < data.size()) {
            const ssize_t n = ::read(fd, data.data() + total, size_t(data.size() - total));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
            total += n;
        }
        ok = ok && total <= MAX_CONFIG_FILE_SIZE;
        if (ok) {
            data.truncate(int(total));
            *content = data;
        }
    }
    ::close(fd);
    return ok;
}

// True when Qt's INI reader takes `content` without error and finds at least one group in it.
bool isConfiguration(const QByteArray& content)
{
    QTemporaryFile probe(QDir::temp().filePath(QStringLiteral("korvane-import-XXXXXX.ini")));
    if (!probe.open() || probe.write(content) != content.size() || !probe.flush())
        return false;
    const auto settings = openConfig(probe.fileName());
    // The file is read at the first question; only then does the status tell anything.
    const bool hasGroup = !settings->childGroups().isEmpty();
    return hasGroup && settings->status() == QSettings::NoError;
}

// Writes `content` to `to` through a temporary file renamed into place.
bool writeReplacing(const QByteArray& content, const QString& to)
{
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    if (target.write(content) != content.size()) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

} // namespace

bool holdsBinaryVariant(const QByteArray& content)
{
    // Where a value, or an item of a list value, begins: after "=", "," or an opening quote.
    static const QRegularExpression binary(QStringLiteral("(^|[=,\"])[ \\t]*@Variant\\("),
                                           QRegularExpression::MultilineOption);
    return QString::fromLatin1(content).contains(binary);
}

QString configFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("default.ini"));
}

std::unique_ptr<QSettings> openConfig(const QString& path)
{
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    settings->setIniCodec("UTF-8");
    return settings;
}

bool isRegularFile(const QString& path)
{
    struct stat st;
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool openWithoutBlocking(const QString& path, QFile* file)
{
    const int fd = openNonBlocking(path);
    if (fd < 0)
        return false;
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool importConfigFile(const QString& sourcePath)
{
    if (sourcePath.isEmpty())
        return false;
    if (samePath(sourcePath, configFilePath()))
        return isRegularFile(sourcePath);
    QByteArray content;
    if (!readRegularFile(sourcePath, &content) || content.isEmpty() || holdsBinaryVariant(content)
        || !isConfiguration(content))
        return false;
    return writeReplacing(content, configFilePath());
}

bool exportConfigFile(const QString& targetPath)
{
    if (targetPath.isEmpty())
        return false;
    if (samePath(targetPath, configFilePath()))
        return isRegularFile(targetPath);
    const QFileInfo target(targetPath);
    if (target.exists() && !target.isFile())
        return false;
    QByteArray content;
    if (!readRegularFile(configFilePath(), &content))
        return false;
    return writeReplacing(content, targetPath);
}

// ---------------------------------------------------------------------------------------------
// CConfigFile

namespace {

const QString kNormalGroup = QStringLiteral("Normal");
constexpr int kMaxCountedNumber = 144; // routing keys from data_144 on do not count

// The names are stored as one ";"-terminated list, so a ";" inside a name would split it at the
// next load and shift every later name: store it as the full-width "；" instead.
QString storedName(const QString& name)
{
    QString out = name;
    out.replace(QLatin1Char(';'), QChar(0xFF1B));
    return out;
}

QString namesKey(MATRIX_IS_IO io)
{
    return io == MATRIX_OUTPUT ? QStringLiteral("outChannelName") : QStringLiteral("inChannelName");
}

} // namespace

CConfigFile::CConfigFile(const QString& path) : m_path(path) {}

std::unique_ptr<QSettings> CConfigFile::openForWriting() const
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return openConfig(m_path);
}

QString CConfigFile::groupName(const QString& ip, const QString& mac, const QString& name)
{
    QString group = name.isEmpty() ? mac.trimmed() : name;
    // Without a group the names and presets of a device would be thrown away: one that reports
    // no MAC keeps them under its address.
    if (group.isEmpty())
        group = ip.trimmed();
    // QSettings reads "/" and "\" as group separators: a forged name must not reach into
    // another device's group.
    group.replace(QLatin1Char('/'), QLatin1Char('_'));
    group.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return group;
}

QString CConfigFile::defaultChannelName(MATRIX_IS_IO io, int index)
{
    return (io == MATRIX_OUTPUT ? QStringLiteral("输出%1") : QStringLiteral("输入%1")).arg(index + 1);
}

QString CConfigFile::channelNamesText(const QStringList& names)
{
    QString text;
    for (const QString& name : names)
        text += storedName(name) + QLatin1Char(';');
    return text;
}

QStringList CConfigFile::channelNames(const QString& group, MATRIX_IS_IO io) const
{
    const auto config = openConfig(m_path);
    config->beginGroup(group);
    QStringList parts = config->value(namesKey(io)).toString().split(QLatin1Char(';'), Qt::KeepEmptyParts);
    config->endGroup();
    // The part after the last ";" is not a name.
    parts.removeLast();
    return parts;
}

void CConfigFile::saveChannelNames(const QString& group, const Device& device, const QString& inNames,
                                   const QString& outNames) const
{
    const auto config = openForWriting();
    QSettings& settings = *config;
    settings.beginGroup(kNormalGroup);
    settings.setValue(QStringLiteral("confPath"), QString());
    settings.endGroup();

    settings.beginGroup(group);
    settings.setValue(QStringLiteral("matrixIp"), device.ip);
    settings.setValue(QStringLiteral("matrixPort"), int(device.port));
    settings.setValue(QStringLiteral("matrixAlias"), device.modelName);
    settings.setValue(QStringLiteral("matrixType"), QStringLiteral("%1").arg(device.model));
    settings.setValue(namesKey(MATRIX_INPUT), inNames);
    settings.setValue(namesKey(MATRIX_OUTPUT), outNames);
    settings.endGroup();
}

QString CConfigFile::routingText(const int values[], int count)
{
    QString text;
    for (int k = 0; k < count; ++k)
        text += QStringLiteral("%1 ").arg(values[k]);
    return text;
}

int CConfigFile::presetNumber(const QString& key, const QLatin1String& prefix)
{
    if (!key.startsWith(prefix))
        return -1;
    bool ok = false;
    const int n = key.mid(prefix.size()).toInt(&ok, 10);
    return ok ? n : -1;
}

int CConfigFile::newPresetNumber(const QStringList& keys)
{
    int maxN = 0;
    for (const QString& key : keys) {
        const int n = presetNumber(key, QLatin1String("data_"));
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

int CConfigFile::newPresetNumber(const QString& group) const
{
    const auto config = openConfig(m_path);
    config->beginGroup(group);
    const int n = newPresetNumber(config->childKeys());
    config->endGroup();
    return n;
}

QStringList CConfigFile::presetNames(const QString& group) const
{
    QStringList names;
    const auto config = openConfig(m_path);
    config->beginGroup(group);
    for (const QString& key : config->childKeys())
        if (key.startsWith(QLatin1String("name_")))
            names << config->value(key).toString();
    config->endGroup();
    return names;
}

QList<CConfigFile::Preset> CConfigFile::listedPresets(const QString& group) const
{
    QList<Preset> presets;
    bool listed[MAX_PRESET_NUMBER] = {};
    const auto config = openConfig(m_path);
    config->beginGroup(group);
    QStringList keys = config->childKeys();
    std::sort(keys.begin(), keys.end());
    for (const QString& key : qAsConst(keys)) {
        const int number = presetNumber(key, QLatin1String("name_"));
        if (number < 1 || number > MAX_PRESET_NUMBER || listed[number - 1])
            continue;
        listed[number - 1] = true;
        presets.append({ number, key.mid(5), config->value(key).toString() });
    }
    config->endGroup();
    return presets;
}

QString CConfigFile::presetRouting(const QString& group, int number) const
{
    const auto config = openConfig(m_path);
    config->beginGroup(group);
    return config->value(QStringLiteral("data_%1").arg(number)).toString();
}

void CConfigFile::renamePreset(const QString& group, int number, const QString& name) const
{
    const auto config = openConfig(m_path);
    config->beginGroup(group);
    for (const QString& key : config->childKeys()) {
        const int n = presetNumber(key, QLatin1String("name_"));
        if (n > 0 && n == number) {
            config->setValue(key, name);
            break;
        }
    }
    config->endGroup();
}

int CConfigFile::savePreset(const QString& group, const Device& device, bool isNew, int number, const QString& name,
                            const int route[], int portCount) const
{
    const auto config = openForWriting();
    QSettings& settings = *config;
    settings.beginGroup(group);
    const auto leave = qScopeGuard([&settings] { settings.endGroup(); });

    int n = number;
    int count = portCount;
    if (isNew) {
        n = newPresetNumber(settings.childKeys());
        if (n < 0)
            return -1; // presets 1 to 100 are all taken; one stored above them would never be listed
        count = MATRIX_MAX_PORTS;
    }
    settings.setValue(QStringLiteral("matrixIp"), device.ip);
    settings.setValue(QStringLiteral("matrixPort"), int(device.port));
    settings.setValue(QStringLiteral("matrixAlias"), device.modelName);
    settings.setValue(QStringLiteral("matrixType"), device.model);
    settings.setValue(QStringLiteral("name_%1").arg(n), name);
    settings.setValue(QStringLiteral("data_%1").arg(n), routingText(route, count));
    return n;
}

QString CConfigFile::previewAddress(const QString& group) const
{
    const auto config = openConfig(m_path);
    config->beginGroup(group);
    const QString ip = config->value(QStringLiteral("ipviewIp")).toString();
    config->endGroup();
    return ip;
}

void CConfigFile::setPreviewAddress(const QString& group, const QString& ip) const
{
    const auto config = openConfig(m_path);
    config->beginGroup(group);
    config->setValue(QStringLiteral("ipviewIp"), ip);
    config->endGroup();
}

#pragma once

#include "link/matrixtypes.h"

#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>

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
// and holding at least one group, and no binary variant (holdsBinaryVariant), is taken; anything
// else is refused and the configuration stays
// byte for byte as it was. The new content is written beside the old file and renamed over it.
// Importing the configuration file onto itself changes nothing and succeeds.
bool importConfigFile(const QString& sourcePath);
// True when `content` holds a value Qt's INI reader would unpack as a serialized binary variant
// ("@Variant(...)"). Our files hold text only (QSettings writes a text that starts with "@" as
// "@@"), and Qt trusts the counts inside such a value: a forged one makes it allocate without
// bound and abort, on reading or on the next write of any key.
bool holdsBinaryVariant(const QByteArray& content);

// Copies the configuration file to the operator's path, replacing what is there. A target that
// exists and is no regular file (a FIFO, a device, a folder) is refused. Exporting onto the
// configuration file itself changes nothing and succeeds.
bool exportConfigFile(const QString& targetPath);

// Opens `path` for reading without ever waiting: a FIFO without writer opens at once instead of
// blocking. False when it cannot be opened.
bool openWithoutBlocking(const QString& path, QFile* file);

// True when `path` names a regular file, links followed.
bool isRegularFile(const QString& path);

// What the application keeps in the configuration file and how: the keys, the form of their
// values, the group each matrix gets and the numbering of presets. Every page that remembers
// something about a matrix goes through here, so the file stays the same whoever writes it:
// files written by earlier versions and copied between installations are read by this one.
//
// One group per matrix:
//   [Normal]  confPath=            written with every channel-name save, empty
//   [<group>] matrixIp, matrixPort, matrixAlias, matrixType   where the matrix was reached
//             inChannelName, outChannelName   the names, each followed by ";"
//             name_N, data_N                  preset N: its name and its routing text
//             ipviewIp                        the preview card's address
// Each call opens the file for the duration of that call.
class CConfigFile
{
public:
    // The preset frame lists presets 1 to 100; a preset stored under another number is never shown.
    static constexpr int MAX_PRESET_NUMBER = 100;

    // Where a matrix was reached, written beside its names and presets.
    struct Device
    {
        QString ip;
        ushort port = 0;
        QString modelName;
        int model = 0;
    };

    // One listed preset: its number, the number as the key spells it, and its name.
    struct Preset
    {
        int number = 0;
        QString numberText;
        QString name;
    };

    explicit CConfigFile(const QString& path = configFilePath());
    QString path() const { return m_path; }

    // The configuration group of a device: its name when it has one, else its MAC text without
    // surrounding blanks, else (a device that reports no MAC) its address; path separators never
    // reach the configuration file's group names.
    static QString groupName(const QString& ip, const QString& mac, const QString& name);

    // --- Channel names ---
    // The name a channel has until the operator names it: "输入1", "输出1", ...
    static QString defaultChannelName(MATRIX_IS_IO io, int index);
    // The stored form of one side's names: each followed by ";".
    static QString channelNamesText(const QStringList& names);
    // The stored names of one side, as many as the text holds (none when the key is missing).
    QStringList channelNames(const QString& group, MATRIX_IS_IO io) const;
    // Writes [Normal] and the group's device keys and both name texts (in channelNamesText form).
    void saveChannelNames(const QString& group, const Device& device, const QString& inNames, const QString& outNames) const;

    // --- Presets ---
    // The routing text of a preset: each value in decimal followed by one blank.
    static QString routingText(const int values[], int count);
    // The number in a preset key ("data_12" -> 12); -1 when the key does not start with `prefix`
    // or the rest is no decimal number.
    static int presetNumber(const QString& key, const QLatin1String& prefix);
    // The number a new preset gets among the keys of its group: one more than the highest routing
    // number ("data_N", N from 0 to 143), stepping past a number whose name or routing is already
    // stored; when that passes 100, the lowest number from 1 to 100 that holds neither. -1 when
    // 1 to 100 are all taken.
    static int newPresetNumber(const QStringList& keys);
    int newPresetNumber(const QString& group) const;
    // The values of every "name_" key of the group.
    QStringList presetNames(const QString& group) const;
    // The presets the frame lists: "name_N" keys in the ascending order of their texts, N from
    // 1 to 100, the first key of each number.
    QList<Preset> listedPresets(const QString& group) const;
    QString presetRouting(const QString& group, int number) const;
    // Renames the first "name_" key whose number is `number`; nothing when there is none.
    void renamePreset(const QString& group, int number, const QString& name) const;
    // Stores preset `number` with the routing of the model's `portCount` outputs beside the device
    // keys; a new preset (isNew) takes newPresetNumber's number instead and stores the routing of
    // every possible output (MATRIX_MAX_PORTS values of `route`). Returns the number used; -1 when
    // a new one finds 1 to 100 all taken, and then nothing is written.
    int savePreset(const QString& group, const Device& device, bool isNew, int number, const QString& name,
                   const int route[], int portCount) const;

    // --- Preview ---
    QString previewAddress(const QString& group) const;
    void setPreviewAddress(const QString& group, const QString& ip) const;

private:
    std::unique_ptr<QSettings> openForWriting() const;

    QString m_path;
};

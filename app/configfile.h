#pragma once

#include "link/matrixtypes.h"

#include <QHash>
#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFile;

// The configuration file default.ini in the per-user configuration location. Every reader and
// writer of the configuration takes its path from here.
QString configFilePath();

// The configuration opened as an INI file in UTF-8 (iniCodec), for the duration of one operation.
std::unique_ptr<QSettings> openConfig(const QString& path = configFilePath());

// How long a write of the configuration (a save, an import, an export's read) waits for another
// process's write of the same configuration folder to end before it fails: a home folder shared
// by two workstations, or two instances the single-instance guard cannot see, may work on one
// folder. A save of the largest configuration takes about 1.5 s; the window stays frozen for no
// longer than this.
constexpr int CONFIG_LOCK_WAIT_MS = 2000;

// A scratch copy this old (by its modification time) is what a save that was ended midway left
// behind. Far above the longest save, so the scratch copy of a save that takes no folder lock (an
// earlier release on the same home) is never taken for a stale one while that save is under way.
constexpr int STALE_SCRATCH_COPY_AGE_S = 10 * 60;

// Removes what saves of the configuration at `path` that were ended midway left beside it (a
// scratch copy "default.ini.edit-XXXXXX" of up to several megabytes, Qt's lock file of it): only
// files named so and older than STALE_SCRATCH_COPY_AGE_S, and only while no save of any process
// that takes the folder lock is under way; nothing else in the folder (an operator's own
// "default.ini.bak") is touched. The application calls it at start-up; every save does too.
void removeStaleScratchCopies(const QString& path = configFilePath());

// A write past the process's file-size limit (RLIMIT_FSIZE) then fails with EFBIG, which every
// write of the configuration reports as failed, instead of ending the process with SIGXFSZ. Part
// of the application's start.
void ignoreFileSizeSignal();

// Largest file taken as a configuration: far above any real one (a hundred presets of every
// model fit in a few hundred kilobytes), small enough that loading names stays instant.
constexpr qint64 MAX_CONFIG_FILE_SIZE = 4 * 1024 * 1024;
// Most groups an imported configuration may hold beside "Normal", and as many group lines, with
// keys or without: the device list shows at most 1000 matrices (CDeviceList::MAX_ROWS), each with
// a group of its own. Qt's reader keeps every group line it meets; 400 000 of them made every
// reading of the file take a quarter of a second.
constexpr int MAX_CONFIG_GROUPS = 1000;
// Most keys an imported configuration may hold in all. A real group holds a few hundred at most
// (the device keys, two name lists, presets numbered up to 144). Every save parses and writes the
// whole file: at this bound a save takes about a fifth of a second, where a 4 MB file of keys
// alone froze the window for a second or more at every rename.
constexpr int MAX_CONFIG_KEYS = 100000;

// The one way the application writes a file (imports, exports and every save of the
// configuration): the content goes to a temporary file beside `to`, unbuffered, each write
// checked, fsync'ed and its size read back, and only then is it renamed over `to`; the size of
// the committed file is read back once more. On any failure the temporary file is removed and
// `to` stays byte for byte as it was. The folder is created when missing.
bool writeReplacing(const QByteArray& content, const QString& to);

// True when `content` may become the configuration: a text in UTF-8 without NUL bytes that Qt's
// INI reader takes without error, with at least one group, at most MAX_CONFIG_GROUPS groups beside
// "Normal" (and group lines), MAX_CONFIG_KEYS keys, and no value that Qt would turn into anything
// but a text.
// The text is read as Qt's reader reads it, escapes decoded, but never unpacked: Qt unpacks a
// value that starts with a single "@" ("@Variant(", "@ByteArray(", "@Rect(", ...) trusting the
// counts inside, and an escape ("\x40", "\100") or a quote spells that "@" as well as the
// character itself. Our files hold texts only: QSettings writes a text that starts with "@" as
// "@@". They hold no NUL character in a text (QSettings would write it back as "@String("), no
// half of a character beyond the BMP without its other half (an escape can spell one; UTF-8 has
// no way to write it back), no "/" in a group name or key and no empty group name (names it
// cannot always write back: a key that ends in "/" comes back as an escaped "=", the keys of "[]"
// without a group), so every save after an import writes back what it read.
bool isImportableConfiguration(const QByteArray& content);

// Copies the operator's file over the configuration file. Only a regular file (links followed)
// of at most MAX_CONFIG_FILE_SIZE bytes whose content isImportableConfiguration is taken; anything
// else is refused and the configuration stays byte for byte as it was. A byte order mark at the
// start (many Windows editors write one) is left out; the rest is written with writeReplacing,
// holding the folder lock alone as a save does (refused when another process holds it longer than
// CONFIG_LOCK_WAIT_MS). Importing the configuration file onto itself changes nothing and succeeds.
bool importConfigFile(const QString& sourcePath);

// Copies the configuration file to the operator's path with writeReplacing. A target that exists
// and is no regular file (a FIFO, a device, a folder) is refused. The configuration is read while
// the folder lock is held shared, so no save of another process is caught halfway (refused when
// one holds it longer than CONFIG_LOCK_WAIT_MS). Exporting onto the configuration file itself
// changes nothing and succeeds.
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
// Each call opens the file for the duration of that call. Every save reads the whole file, lets
// Qt's INI writer make the new content in a scratch copy beside it, checks that content whole and
// that every key the save set reads back from it as it was set, and puts it in place with
// writeReplacing: a save that returns false left the file byte for byte as it was, and the caller
// must not show the change as stored. From the reading to the replacing a save holds the lock of
// the configuration folder alone, so a save of another process at the same time neither reads the
// file before this one replaced it nor replaces it after this one read it (each would put back
// what the other changed); it waits for that lock at most CONFIG_LOCK_WAIT_MS and fails after.
class CConfigFile
{
public:
    // The preset frame lists presets 1 to 100; a preset stored under another number is never shown.
    static constexpr int MAX_PRESET_NUMBER = 100;
    // What savePreset returns when it stored nothing.
    static constexpr int PRESETS_FULL = -1;
    static constexpr int NOT_WRITTEN = -2;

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
    bool saveChannelNames(const QString& group, const Device& device, const QString& inNames, const QString& outNames) const;

    // --- Presets ---
    // The routing text of a preset: each value in decimal followed by one blank.
    static QString routingText(const int values[], int count);
    // The number in a preset key ("data_12" -> 12); -1 when the key does not start with `prefix`
    // or the rest is no decimal number.
    static int presetNumber(const QString& key, const QLatin1String& prefix);
    // The number a new preset gets among the keys of its group: one more than the highest routing
    // number ("data_N", N from 0 to 143), stepping past a number whose name or routing is already
    // stored (under any spelling of the number: "name_05" holds 5); when that passes 100, the
    // lowest number from 1 to 100 that holds neither. -1 when 1 to 100 are all taken: the presets
    // are full, however many keys above 100 the group holds besides.
    static int newPresetNumber(const QStringList& keys);
    int newPresetNumber(const QString& group) const;
    // The values of every "name_" key of the group.
    QStringList presetNames(const QString& group) const;
    // The presets the frame lists: "name_N" keys in the ascending order of their texts, N from
    // 1 to 100, the first key of each number.
    QList<Preset> listedPresets(const QString& group) const;
    QString presetRouting(const QString& group, int number) const;
    // Renames the first "name_" key whose number is `number`; false, writing nothing, when there
    // is none.
    bool renamePreset(const QString& group, int number, const QString& name) const;
    // Stores preset `number` with the routing of the model's `portCount` outputs beside the device
    // keys; a new preset (isNew) takes newPresetNumber's number instead and stores the routing of
    // every possible output (MATRIX_MAX_PORTS values of `route`). Returns the number used, or (with
    // nothing written) PRESETS_FULL when a new one finds 1 to 100 all taken, NOT_WRITTEN when the
    // file could not be written.
    int savePreset(const QString& group, const Device& device, bool isNew, int number, const QString& name,
                   const int route[], int portCount) const;

    // --- Preview ---
    QString previewAddress(const QString& group) const;
    // Stores the address; an address equal to the stored one is not written again.
    bool setPreviewAddress(const QString& group, const QString& ip) const;

private:
    // What one save does to the configuration: QSettings's groups and keys, and every value set,
    // kept with its key so the save can read it back from what was written.
    class Change
    {
    public:
        explicit Change(QSettings& settings) : m_settings(settings) {}
        void beginGroup(const QString& group) { m_settings.beginGroup(group); }
        void endGroup() { m_settings.endGroup(); }
        QStringList childKeys() const { return m_settings.childKeys(); }
        void setValue(const QString& key, const QVariant& value);
        // The texts set, by key with its group ("AA/name_1").
        const QHash<QString, QString>& texts() const { return m_texts; }

    private:
        QSettings& m_settings;
        QHash<QString, QString> m_texts;
    };

    // One save: `change` edits the configuration (the group stack empty) and returns whether
    // there is anything to store. False when it had nothing, a value did not read back as set, or
    // the file could not be written.
    bool edit(const std::function<bool(Change&)>& change) const;
    // The device keys (matrixIp, matrixPort, matrixAlias, matrixType) into the current group: the
    // names' save and the preset save both store where the matrix was reached.
    static void writeDevice(Change& change, const Device& device);

    QString m_path;
};

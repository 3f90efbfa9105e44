// Import and export of the configuration file: whatever the operator chooses, the configuration
// is either replaced by a real configuration or stays byte for byte as it was, and nothing blocks.
#include "app/configfile.h"
#include "bench/largeconfigs.h"
#include "tests/support/folderlockholder.h"
#include "tests/support/testfiles.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace largeconfigs;

namespace {

const QByteArray kOldConfig = "[00:11:22:33:44:55]\ninChannelName=甲;乙;\nname_1=old\ndata_1=1 2 3 4\n";

QByteArray sha(const QString& path)
{
    return QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256);
}

// Watches a FIFO from another thread while the code under test runs: a writer end opens only
// while someone holds the reading end open, which is exactly the read that would block. The
// watcher then closes its end at once, so a blocked reader sees the end of the file and the test
// fails instead of hanging.
class FifoWatch
{
public:
    explicit FifoWatch(const QString& fifo) : m_path(QFile::encodeName(fifo))
    {
        m_thread = std::thread([this] {
            while (!m_stop) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_readerSeen = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~FifoWatch() { stop(); }
    bool stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_readerSeen;
    }

private:
    QByteArray m_path;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_readerSeen { false };
    std::thread m_thread;
};

// A configuration of about a hundred kilobytes (kLargeKeys keys): a save of it takes long enough
// to be ended midway.
constexpr int kLargeKeys = 1001;
QByteArray largeConfiguration()
{
    QByteArray content = "[Normal]\nconfPath=\n[AA]\n";
    for (int k = 1; k < kLargeKeys; ++k)
        content += "name_" + QByteArray::number(k) + "=" + QByteArray(100, 'n') + "\n";
    return content;
}

// What the configuration folder holds.
QStringList configFolderFiles()
{
    return QDir(QFileInfo(configFilePath()).absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// A file of the configuration folder.
QString folderFile(const QString& name)
{
    return QDir(QFileInfo(configFilePath()).absolutePath()).filePath(name);
}

// Reads whole lines from a file each worker process appends to.
QStringList lines(const QString& path)
{
    return QString::fromUtf8(readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Appends one line with a single unbuffered write, so a line is whole whatever ends the process.
void appendLine(const QString& path, const QString& line)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray bytes = line.toUtf8() + '\n';
    if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        ::_exit(3);
    ::close(fd);
}

// A save as a writer that takes no folder lock makes it (an earlier release on the same home):
// the file copied to a scratch copy beside it, the key set there by QSettings, the copy renamed
// over the file. False where the writer itself saw it fail.
bool saveWithoutLock(const QString& key, const QString& value)
{
    QByteArray old = readFile(configFilePath());
    QTemporaryFile scratch(configFilePath() + QStringLiteral(".edit-XXXXXX"));
    if (!scratch.open() || scratch.write(old) != old.size() || !scratch.flush())
        return false;
    {
        QSettings settings(scratch.fileName(), QSettings::IniFormat);
        settings.setIniCodec("UTF-8");
        settings.setValue(key, value);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    if (::rename(QFile::encodeName(scratch.fileName()).constData(), QFile::encodeName(configFilePath()).constData()) != 0)
        return false;
    scratch.setAutoRemove(false);
    return true;
}

// Runs `work` in a child process; its exit status (-1 when it did not end by itself).
template <typename Work>
pid_t forkWorker(Work work)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work() ? 0 : 1);
    return child;
}

QByteArray randomBytes(int size)
{
    QRandomGenerator generator(13);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

} // namespace

class TestConfigFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString prepare(const QString& kind)
    {
        const QString path = m_dir.filePath(kind);
        QFile::remove(path);
        if (kind == "missing")
            return path;
        if (kind == "fifo") {
            if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
                return QString();
            return path;
        }
        if (kind == "link to fifo") {
            const QString fifo = m_dir.filePath("fifo-behind-link");
            QFile::remove(fifo);
            if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0 || !QFile::link(fifo, path))
                return QString();
            return path;
        }
        if (kind == "folder") {
            QDir().mkpath(path);
            return path;
        }
        if (kind == "unreadable") {
            writeFile(path, kOldConfig);
            QFile::setPermissions(path, QFileDevice::WriteOwner);
            return path;
        }
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        removeConfiguration();
        writeFile(configFilePath(), kOldConfig);
    }

    // Every one of these is refused and leaves the configuration as it was.
    void importRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("content");
        const QByteArray none;
        QTest::newRow("character device") << "" << "/dev/zero" << none;
        QTest::newRow("file of /proc reporting no size") << "" << "/proc/self/status" << none;
        QTest::newRow("missing file") << "missing" << "" << none;
        QTest::newRow("fifo") << "fifo" << "" << none;
        QTest::newRow("link to a fifo") << "link to fifo" << "" << none;
        QTest::newRow("folder") << "folder" << "" << none;
        QTest::newRow("socket") << "socket" << "" << none;
        QTest::newRow("unreadable file") << "unreadable" << "" << none;
        QTest::newRow("empty file") << "plain" << "" << QByteArray("");
        QTest::newRow("only top-level keys, no group") << "plain" << "" << QByteArray("confPath=x\nname_1=a\n");
        QTest::newRow("only comments") << "plain" << "" << QByteArray("; nothing\n# here\n");
        QTest::newRow("lines that are no INI") << "plain" << "" << QByteArray("[g]\nthis line has no equals sign\n");
        QTest::newRow("random bytes") << "plain" << "" << randomBytes(64 * 1024);
        QTest::newRow("one byte over the size limit") << "plain" << "" << iniOfSize(int(MAX_CONFIG_FILE_SIZE) + 1);
        QTest::newRow("random megabytes") << "plain" << "" << randomBytes(6 * 1024 * 1024);
        // Qt would unpack these with the counts they claim and abort on the first read or write.
        const QByteArray forgedList("\\0\\0\\0\\x80\\x31\\x66" + QByteArray(30, '\xff') + ")\n");
        QTest::newRow("binary variant as a value") << "plain" << "" << "[AA]\nname_1=@Variant(" + forgedList;
        QTest::newRow("binary variant in a list") << "plain" << "" << "[AA]\nname_1=a, @Variant(" + forgedList;
        QTest::newRow("binary variant quoted") << "plain" << "" << "[AA]\nname_1=\"@Variant(" + forgedList;
    }

    // Files made to get a serialized value past the import, or to make it or a later save slow:
    // each is refused, at once and without a crash. Qt would unpack every one of these values;
    // the lists claim 0x7ffffff0 items, which made the application abort on a failed allocation.
    void importRefusesCraftedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray list = "Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xf0)";
        const QByteArray strings = "Variant(\\0\\0\\0\\xb\\x7f\\xff\\xff\\xf0)";
        // Without a NUL character, so only the "@" can refuse it wherever the reader finds it.
        const QByteArray rect = "Rect(1 2 3 4)";
        const struct
        {
            const char* name;
            QByteArray value;
        } typed[] = {
            { "@Variant(", "@" + list },
            { "\\x40Variant(", "\\x40" + strings },
            { "\\100Variant(", "\\100" + list },
            { "\\x10040Variant( (only the low 16 bits count)", "\\x10040" + list },
            { "\\0100Variant(", "\\0100" + strings },
            // The same two escapes before a value without a NUL character, which the NUL rule
            // would refuse whatever the reader made of the escape.
            { "\\x10040Rect( (only the low 16 bits count)", "\\x10040" + rect },
            { "\\0100Rect(", "\\0100" + rect },
            { "@ByteArray(", "@ByteArray(abc)" },
            // "\x40B" would be one character: a hex escape takes every hex digit that follows.
            { "\\100ByteArray(", "\\100ByteArray(abc)" },
            { "@String(", "@String(x)" },
            { "@Rect(", "@Rect(1 2 3 4)" },
            { "@Size(", "@Size(1 2)" },
            { "@Point(", "@Point(1 2)" },
            { "@DateTime(", "@DateTime(\\0\\0)" },
            { "@Invalid()", "@Invalid()" },
            { "an item of a list", "a, \\x40" + rect },
            { "in quotes", "\"\\100" + rect + "\"" },
            { "after a quoted empty text", "\"\" @" + rect },
            { "after blanks", " \t @" + rect },
            { "after an escaped line end", "\\\n@" + rect },
            // The ";" in quotes ends neither the line nor the value: the list goes on after it.
            { "after a quoted ;", "\"x;y\", @" + rect },
        };
        for (const auto& t : typed) {
            const QByteArray value = t.value;
            QTest::addRow("%s", t.name) << "[Normal]\nconfPath=\n[AA]\nname_1=" + value + "\n";
            QTest::addRow("%s after a NUL byte", t.name)
                << QByteArray("[AA]\ninChannelName=a") + '\0' + "b;\nname_1=" + value + "\n";
        }
        QTest::newRow("NUL byte alone") << QByteArray("[AA]\nname_1=a\0b\n", 17);
        QTest::newRow("invalid UTF-8") << QByteArray("[AA]\nname_1=\xff\xfe\n");
        QTest::newRow("overlong UTF-8") << QByteArray("[AA]\nname_1=\xc0\x80\n");
        QTest::newRow("overlong 3-byte UTF-8") << QByteArray("[AA]\nname_1=\xe0\x9f\xbf\n");
        QTest::newRow("overlong 4-byte UTF-8") << QByteArray("[AA]\nname_1=\xf0\x8f\xbf\xbf\n");
        QTest::newRow("UTF-8 surrogate") << QByteArray("[AA]\nname_1=\xed\xa0\x80\n");
        QTest::newRow("UTF-8 cut short at the end") << QByteArray("[AA]\nname_1=\xe5\xa4");
        QTest::newRow("GBK text") << QByteArray("[AA]\nname_1=\xb4\xf3\xcc\xfc\n");
        // What QSettings would not write back as it read it: a key ending in "/" comes back as an
        // escaped "=", a NUL character as "@String(".
        QTest::newRow("a key that ends in /") << QByteArray("[AA]\ndata_/=1 2\n");
        QTest::newRow("a key with a / in it") << QByteArray("[AA]\nname\\1=x\n");
        QTest::newRow("a key with a / spelled %U002F") << QByteArray("[AA]\nname%U002F1=x\n");
        QTest::newRow("a group name with a / in it") << QByteArray("[AA%2Fb]\nname_1=x\n");
        // Written back, the keys of an empty group name stand in no group and meet the keys there.
        QTest::newRow("an empty group name") << QByteArray("[]\nname_1=x\n[AA]\nname_1=y\n");
        QTest::newRow("a group name of blanks") << QByteArray("[ ]\nname_1=x\n[AA]\nname_1=y\n");
        QTest::newRow("an escaped NUL character") << QByteArray("[AA]\nname_1=a\\0b\n");
        // An escape spells half a character beyond the BMP, which no UTF-8 writes back.
        QTest::newRow("a high surrogate alone") << QByteArray("[AA]\nname_1=a\\xd83d\n");
        QTest::newRow("a low surrogate alone") << QByteArray("[AA]\nname_1=x\\xde00\n");
        QTest::newRow("surrogates the wrong way round") << QByteArray("[AA]\nname_1=\\xde00\\xd83d\n");
        QTest::newRow("a high surrogate before a letter") << QByteArray("[AA]\nname_1=\\xd83dx\n");
        QTest::newRow("a high surrogate closing a list item") << QByteArray("[AA]\nname_1=\\xd83d, \\xde00\n");
        QTest::newRow("a group line without ]") << QByteArray("[AA\nname_1=x\n");
        QTest::newRow("4 MB of group lines without ]") << QByteArray(int(MAX_CONFIG_FILE_SIZE) / 2, '[').replace("[", "[\n");
        QTest::newRow("100 000 groups") << manyGroups(100000);
        QTest::newRow("1001 groups beside Normal") << manyGroups(MAX_CONFIG_GROUPS + 1);
        QTest::newRow("4 MB of groups without keys, then one group") << emptyGroupsThenOne();
        QTest::newRow("one key too many") << manyKeys(MAX_CONFIG_KEYS + 1);
        QTest::newRow("4 MB of keys") << manyKeys(400000).left(int(MAX_CONFIG_FILE_SIZE));
    }

    void importRefusesCraftedFiles()
    {
        QFETCH(QByteArray, content);
        QVERIFY(content.size() <= MAX_CONFIG_FILE_SIZE);
        const QString chosen = m_dir.filePath("crafted.ini");
        writeFile(chosen, content);
        // How long the largest of them take is bench_config's.
        QVERIFY(!importConfigFile(chosen));
        QCOMPARE(readFile(configFilePath()), kOldConfig);
    }

    void importRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QFETCH(QByteArray, content);
        if (kind == "unreadable" && ::geteuid() == 0)
            QSKIP("root reads every file");
        std::unique_ptr<QLocalServer> socket;
        if (kind == "socket") {
            path = m_dir.filePath("socket");
            QLocalServer::removeServer(path);
            socket = std::make_unique<QLocalServer>();
            QVERIFY(socket->listen(path));
        } else if (kind == "plain") {
            path = m_dir.filePath("chosen.ini");
            writeFile(path, content);
        } else if (!kind.isEmpty()) {
            path = prepare(kind);
            QVERIFY(!path.isEmpty());
        }
        const QByteArray before = sha(configFilePath());

        bool imported = true;
        if (kind.contains("fifo")) {
            FifoWatch watch(path);
            imported = importConfigFile(path);
            QVERIFY2(!watch.stop(), "the import opened the FIFO for reading");
        } else {
            imported = importConfigFile(path);
        }
        QVERIFY(!imported);
        QCOMPARE(sha(configFilePath()), before);
        QVERIFY(isRegularFile(configFilePath()));
    }

    void importAccepted_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("stored"); // what default.ini holds after it; empty: the content
        const QByteArray same;
        QTest::newRow("one group") << QByteArray("[Normal]\nconfPath=\n") << same;
        QTest::newRow("names and presets") << QByteArray("[AA]\ninChannelName=a;b;\nname_1=x\ndata_1=1 2\n") << same;
        QTest::newRow("no line end at the end") << QByteArray("[AA]\nmatrixIp=10.0.0.1") << same;
        QTest::newRow("exactly at the size limit") << iniOfSize(int(MAX_CONFIG_FILE_SIZE)) << same;
        // A text that starts with "@" is written with the "@" doubled; inside a text it stays.
        QTest::newRow("names that look like a variant") << QByteArray("[AA]\ninChannelName=@@Variant(x);a@Variant(;\n") << same;
        QTest::newRow("an escaped @ inside a text") << QByteArray("[AA]\nname_1=a\\x40Variant(\nname_2=\\x40\\x40\n") << same;
        QTest::newRow("a line joined before an @") << QByteArray("[AA]\nname_1=a\\\n@Variant(\n") << same;
        QTest::newRow("lines ended by CR alone") << QByteArray("[AA]\rname_1=x\rdata_1=1 2\r") << same;
        QTest::newRow("lines ended by CR LF") << QByteArray("[AA]\r\nname_1=x\r\ndata_1=1 2\r\n") << same;
        QTest::newRow("Chinese names") << QByteArray("[大厅]\nname_1=早会\n") << same;
        QTest::newRow("1000 groups beside Normal") << manyGroups(MAX_CONFIG_GROUPS) << same;
        QTest::newRow("as many keys as allowed") << manyKeys(MAX_CONFIG_KEYS) << same;
        // Characters beyond the BMP (emoji, CJK Extension B as in 𠮷) as UTF-8, and spelled by
        // the two escapes of their halves; a save writes them as UTF-8 and reads them back.
        QTest::newRow("names beyond the BMP") << QByteArray("[AA]\ninChannelName=\"会议室😀;𠮷;\"\n") << same;
        QTest::newRow("a character beyond the BMP in escapes") << QByteArray("[AA]\nname_1=\\xd83d\\xde00\n") << same;
        // U+FEFF where Qt reads it as a character, which a save writes back so it reads the same
        // (pasted from Windows programs, it comes in names); where it opens a stretch of plain
        // bytes Qt drops it as a byte order mark, before the import sees it.
        QTest::newRow("U+FEFF after a control character") << QByteArray("[AA]\ninChannelName=\"\x01\xef\xbb\xbf\x41;n;\"\n") << same;
        QTest::newRow("U+FEFF inside a text") << QByteArray("[AA]\nname_1=a\xef\xbb\xbf" "b\n") << same;
        QTest::newRow("an escaped U+FEFF") << QByteArray("[AA]\nname_1=\\xfeff\n") << same;
        QTest::newRow("U+FEFF opening a value") << QByteArray("[AA]\nname_1=\xef\xbb\xbf" "b\n") << same;
        // Many Windows editors start a UTF-8 file with a byte order mark; the configuration does not.
        QTest::newRow("a byte order mark at the start") << QByteArray("\xef\xbb\xbf[AA]\nname_1=早会\n")
                                                        << QByteArray("[AA]\nname_1=早会\n");
        // Only the mark at the start goes: a U+FEFF inside a name is the name's own.
        QTest::newRow("a byte order mark, and U+FEFF inside a name")
            << QByteArray("\xef\xbb\xbf[AA]\nname_1=早\xef\xbb\xbf会\n") << QByteArray("[AA]\nname_1=早\xef\xbb\xbf会\n");
    }

    void importAccepted()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, stored);
        if (stored.isEmpty())
            stored = content;
        const QString chosen = m_dir.filePath("good.ini");
        writeFile(chosen, content);
        QVERIFY(importConfigFile(chosen));
        QCOMPARE(readFile(configFilePath()), stored);
        // Qt reads it as the import did: without error, and every value a text. A save then
        // writes back every key it read, as it read it.
        QMap<QString, QVariant> imported;
        {
            const auto settings = openConfig();
            const QStringList keys = settings->allKeys();
            QCOMPARE(settings->status(), QSettings::NoError);
            QVERIFY(!settings->childGroups().isEmpty());
            for (const QString& key : keys) {
                const QVariant value = settings->value(key);
                QVERIFY2(value.userType() == QMetaType::QString || value.userType() == QMetaType::QStringList, qPrintable(key));
                imported.insert(key, value);
            }
        }
        QVERIFY(CConfigFile().setPreviewAddress(QStringLiteral("saved"), QStringLiteral("10.0.0.9")));
        {
            const auto settings = openConfig();
            QCOMPARE(settings->allKeys().size(), imported.size() + 1);
            for (auto it = imported.cbegin(); it != imported.cend(); ++it)
                QCOMPARE(settings->value(it.key()), it.value());
        }

        // Through a link the file behind it is taken.
        init();
        const QString link = m_dir.filePath("good-link.ini");
        QFile::remove(link);
        QVERIFY(QFile::link(chosen, link));
        QVERIFY(importConfigFile(link));
        QCOMPARE(readFile(configFilePath()), stored);
    }

    // The first import of all: no configuration folder yet; a refused file makes none.
    void importWithoutConfiguration()
    {
        removeConfiguration();
        const QString bad = m_dir.filePath("bad.ini");
        writeFile(bad, "no group");
        QVERIFY(!importConfigFile(bad));
        QVERIFY(!QFile::exists(configFilePath()));
        const QString good = m_dir.filePath("good.ini");
        writeFile(good, "[Normal]\nconfPath=\n");
        QVERIFY(importConfigFile(good));
        QCOMPARE(readFile(configFilePath()), QByteArray("[Normal]\nconfPath=\n"));
    }

    // What the operator types is what the configuration holds, as a channel name, a new preset
    // and a renamed one: read back by a fresh reader, and again from the configuration's backup
    // imported over another configuration.
    void namesAreStoredAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("channelName"); // as the names' list keeps it
        const auto row = [](const char* title, const QString& name) {
            QString channel = name;
            QTest::newRow(title) << name << channel.replace(QLatin1Char(';'), QChar(0xFF1B));
        };
        row("an emoji", QString::fromUtf8("会议室😀"));
        row("CJK Extension B", QString::fromUtf8("𠮷野家"));
        row("beyond the BMP only", QString::fromUtf8("😀𠮷"));
        row("U+FEFF inside a name", QString::fromUtf8("会议\uFEFF室"));
        // (QString::fromUtf8 would drop a U+FEFF at the start as a byte order mark.)
        row("U+FEFF opening a name", QChar(0xFEFF) + QStringLiteral("大厅"));
        row("U+FEFF before hexadecimal digits", QChar(0xFEFF) + QStringLiteral("ab12"));
        row("U+FEFF after a control character", QString::fromUtf8("\x01\uFEFFA"));
        row("a tab", QStringLiteral("左\t右"));
        row("a tab last", QStringLiteral("左右\t"));
        row("a semicolon", QStringLiteral("a;b"));
        row("plain Chinese", QStringLiteral("投影仪"));
        row("an empty name", QString());
        row("blanks around", QStringLiteral(" x "));
        row("an @ first", QStringLiteral("@Variant(x)"));
        row("quotes and backslashes", QStringLiteral("\"a\\b\""));
    }

    void namesAreStoredAsTyped()
    {
        QFETCH(QString, name);
        QFETCH(QString, channelName);
        const QString group = QStringLiteral("AA:BB:CC:DD:EE:FF");
        const CConfigFile::Device device { QStringLiteral("10.0.0.1"), 5000, QStringLiteral("ZMX800"), 4 };
        const int route[MATRIX_MAX_PORTS] = {};
        const CConfigFile config;
        const auto stored = [&] {
            const CConfigFile fresh;
            return fresh.channelNames(group, MATRIX_INPUT).value(1) == channelName
                && fresh.listedPresets(group).value(0).name == name && fresh.listedPresets(group).value(1).name == name;
        };
        QVERIFY(config.saveChannelNames(group, device, CConfigFile::channelNamesText({ "甲", name, "丙" }), QString()));
        QCOMPARE(config.savePreset(group, device, true, 0, name, route, 8), 1);
        QCOMPARE(config.savePreset(group, device, true, 0, QStringLiteral("old"), route, 8), 2);
        QVERIFY(config.renamePreset(group, 2, name));
        QVERIFY(stored());

        const QString backup = m_dir.filePath("backup.ini");
        QVERIFY(exportConfigFile(backup));
        init();
        QVERIFY(importConfigFile(backup));
        QVERIFY(stored());
        QCOMPARE(readFile(configFilePath()), readFile(backup));
    }

    // A text that QSettings cannot write as it was set (half a character, a NUL character it
    // would write as "@String(") is not stored: the save says so and the file stays as it was.
    void unwritableNameIsNotStored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a high surrogate alone") << QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b");
        QTest::newRow("a high surrogate last") << QStringLiteral("a") + QChar(0xD83D);
        QTest::newRow("a low surrogate alone") << QString(QChar(0xDE00)) + QStringLiteral("b");
        QTest::newRow("a NUL character") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    }

    void unwritableNameIsNotStored()
    {
        QFETCH(QString, name);
        const QString group = QStringLiteral("00:11:22:33:44:55");
        const CConfigFile::Device device { QStringLiteral("10.0.0.1"), 5000, QStringLiteral("ZMX800"), 4 };
        const int route[MATRIX_MAX_PORTS] = {};
        const CConfigFile config;
        QVERIFY(!config.saveChannelNames(group, device, CConfigFile::channelNamesText({ name }), QString()));
        QVERIFY(!config.renamePreset(group, 1, name));
        QCOMPARE(config.savePreset(group, device, true, 0, name, route, 8), int(CConfigFile::NOT_WRITTEN));
        QVERIFY(!config.setPreviewAddress(group, name));
        QCOMPARE(readFile(configFilePath()), kOldConfig);
    }

    // A configuration that starts with a byte order mark (written by an editor): Qt's reader then
    // takes Qt's own UTF-8 codec for the file, and a save still writes with the configuration's
    // codec (what it writes beyond the BMP is kept) and without the mark.
    void saveDropsByteOrderMark()
    {
        writeFile(configFilePath(), "\xef\xbb\xbf" + kOldConfig + "name_2=早\xef\xbb\xbf会\n");
        const QString name = QString::fromUtf8("会议室😀");
        QVERIFY(CConfigFile().renamePreset(QStringLiteral("00:11:22:33:44:55"), 1, name));
        const QByteArray saved = readFile(configFilePath());
        QVERIFY(!saved.startsWith("\xef\xbb\xbf"));
        QCOMPARE(CConfigFile().listedPresets(QStringLiteral("00:11:22:33:44:55")).value(0).name, name);
        QCOMPARE(CConfigFile().presetRouting(QStringLiteral("00:11:22:33:44:55"), 1), QStringLiteral("1 2 3 4"));
        // Only the mark at the start goes: a U+FEFF inside a name is the name's own.
        QCOMPARE(CConfigFile().listedPresets(QStringLiteral("00:11:22:33:44:55")).value(1).name,
                 QStringLiteral("早") + QChar(0xFEFF) + QStringLiteral("会"));
    }

    // Saves ended at random moments (SIGKILL) leave a scratch copy of the configuration and Qt's
    // lock file of it beside default.ini; a start or save once they are older than any save
    // removes them, and default.ini is whole, with the old value or the new.
    void killedSavesLeaveNothingBehind_data()
    {
        QTest::addColumn<bool>("thenSave"); // else the application's start
        QTest::newRow("then a start") << false;
        QTest::newRow("then a save") << true;
    }

    void killedSavesLeaveNothingBehind()
    {
        QFETCH(bool, thenSave);
        const QByteArray large = largeConfiguration();
        writeFile(configFilePath(), large);
        QRandomGenerator random(29);
        int ended = 0;
        // At least 60 saves ended, and the last of them midway: something is left to remove.
        for (int kills = 0; kills < 1000 && (kills < 60 || configFolderFiles().size() < 2); ++kills) {
            const pid_t child = forkWorker([] {
                for (int n = 0;; ++n)
                    CConfigFile().setPreviewAddress(QStringLiteral("AA"), QString::number(n));
                return true;
            });
            QVERIFY(child > 0);
            // Ended at a random moment once its saves are under way (a scratch copy is there),
            // however long the new process took to get there.
            QElapsedTimer started;
            started.start();
            while (configFolderFiles().size() < 2 && started.elapsed() < 5000)
                ::usleep(200);
            ::usleep(useconds_t(random.bounded(0, 6000)));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            ended += configFolderFiles().size() > 1;
        }
        QVERIFY2(configFolderFiles().size() > 1, "no save was ended midway");
        for (const QString& name : configFolderFiles())
            if (name != QStringLiteral("default.ini"))
                QVERIFY(setFileAge(folderFile(name), STALE_SCRATCH_COPY_AGE_S + 60));
        if (thenSave)
            QVERIFY(CConfigFile().setPreviewAddress(QStringLiteral("AA"), QStringLiteral("saved")));
        else
            removeStaleScratchCopies();
        QCOMPARE(configFolderFiles(), QStringList { QStringLiteral("default.ini") });
        const auto settings = openConfig();
        QCOMPARE(settings->status(), QSettings::NoError);
        const int keys = settings->allKeys().size();
        QVERIFY2(keys == kLargeKeys || keys == kLargeKeys + 1, qPrintable(QString::number(keys))); // with ipviewIp or not
        qInfo("%d of the ended saves left something behind", ended);
    }

    // A save under way in another process is never taken for one that was ended: while it saves
    // again and again, the removal of stale scratch copies runs again and again, and every save
    // lands with every key of the configuration. So too beside a writer that takes no folder lock
    // (an earlier release on the same home), whose scratch copy is young: one taken away midway
    // made that writer put a file of its one key in place, and say it had saved.
    void saveUnderWayIsLeftAlone_data()
    {
        QTest::addColumn<bool>("locking");
        QTest::newRow("saves of this release") << true;
        QTest::newRow("a writer that takes no lock") << false;
    }

    void saveUnderWayIsLeftAlone()
    {
        QFETCH(bool, locking);
        writeFile(configFilePath(), largeConfiguration());
        const pid_t child = forkWorker([locking] {
            for (int n = 0; n < 100; ++n) {
                const QString value = QString::number(n);
                if (!(locking ? CConfigFile().setPreviewAddress(QStringLiteral("AA"), value)
                              : saveWithoutLock(QStringLiteral("AA/ipviewIp"), value)))
                    return false;
            }
            return true;
        });
        QVERIFY(child > 0);
        int status = 0;
        int removals = 0;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            removeStaleScratchCopies();
            ++removals;
        }
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "a save failed: its scratch copy went midway");
        const auto settings = openConfig();
        QCOMPARE(settings->status(), QSettings::NoError);
        QCOMPARE(settings->allKeys().size(), kLargeKeys + 1);
        QCOMPARE(settings->value(QStringLiteral("AA/ipviewIp")).toString(), QStringLiteral("99"));
        QCOMPARE(configFolderFiles(), QStringList { QStringLiteral("default.ini") });
        qInfo("%d removals ran meanwhile", removals);
    }

    // The removal reaches only scratch copies older than any save: one younger than the bound may
    // be a save under way of a writer that takes no folder lock, and no other file is touched
    // however old (an operator's own backup beside the configuration), through starts and saves.
    void removalTakesOnlyOldScratchCopies_data()
    {
        QTest::addColumn<QStringList>("runs"); // "start" or "save", one after another
        QTest::newRow("a start") << QStringList { "start" };
        QTest::newRow("a save") << QStringList { "save" };
        QTest::newRow("starts and saves") << QStringList { "start", "save", "start", "save" };
    }

    void removalTakesOnlyOldScratchCopies()
    {
        QFETCH(QStringList, runs);
        const qint64 old = STALE_SCRATCH_COPY_AGE_S + 60;
        const qint64 young = STALE_SCRATCH_COPY_AGE_S - 60;
        const QMap<QString, qint64> stale = {
            { "default.ini.edit-Ab12Cd", old },
            { "default.ini.edit-Ab12Cd.lock", old },
            { "default.ini.edit-Ab12Cd.rmlock", old },
            { "default.ini.edit-Ab12Cd.xY34zW", old },
            { "default.ini.edit-Ef56Gh", 10L * 24 * 3600 },
        };
        const QMap<QString, qint64> kept = {
            { "default.ini", old },
            { "default.ini.edit-Ij78Kl", young },
            { "default.ini.edit-Ij78Kl.lock", young },
            { "default.ini.edit-Mn90Op", 0 },
            // Ahead of this clock: written by another workstation whose clock runs fast.
            { "default.ini.edit-Qr12St", -600 },
            // The operator's own files, and files of a name close to a scratch copy's.
            { "default.ini.bak", old },
            { "default.ini~", old },
            { "default.ini.bak.lock", old },
            { "default.ini.edit-1234567", old },
            { "default.ini.edit-12345", old },
            { "default.ini.edit", old },
            { "other.ini.edit-Ab12Cd", old },
            { "default.ini.edit-Ab12Cd.bak", old },
            { "notes.txt", old },
        };
        for (auto it = stale.cbegin(); it != stale.cend(); ++it) {
            writeFile(folderFile(it.key()), "scratch");
            QVERIFY(setFileAge(folderFile(it.key()), it.value()));
        }
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            if (it.key() != QStringLiteral("default.ini"))
                writeFile(folderFile(it.key()), "kept " + it.key().toUtf8());
            QVERIFY(setFileAge(folderFile(it.key()), it.value()));
        }
        for (int k = 0; k < runs.size(); ++k) {
            if (runs.at(k) == QStringLiteral("start"))
                removeStaleScratchCopies();
            else
                QVERIFY(CConfigFile().setPreviewAddress(QStringLiteral("AA"), QStringLiteral("10.0.0.%1").arg(k + 1)));
        }
        QStringList expected = kept.keys();
        expected.sort();
        QStringList found = configFolderFiles();
        found.sort();
        QCOMPARE(found, expected);
        for (const QString& name : kept.keys())
            if (name != QStringLiteral("default.ini"))
                QCOMPARE(readFile(folderFile(name)), "kept " + name.toUtf8());
    }

    // While another process holds the folder lock (a save of its own, a removal stopped midway,
    // `flock -x` on the folder), every write of the configuration waits for it at most
    // CONFIG_LOCK_WAIT_MS and then says it failed, leaving the files as they were; a lock let go
    // within that time is waited for.
    void writeWaitsForTheLockABoundedTime_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("heldPastTheBound");
        for (const char* write : { "channel names", "new preset", "preset rename", "preview address", "import", "export" }) {
            QTest::addRow("%s, lock held past the bound", write) << write << true;
            QTest::addRow("%s, lock held 0.3 s", write) << write << false;
        }
    }

    void writeWaitsForTheLockABoundedTime()
    {
        QFETCH(QString, write);
        QFETCH(bool, heldPastTheBound);
        const QString group = QStringLiteral("00:11:22:33:44:55");
        const CConfigFile::Device device { QStringLiteral("10.0.0.1"), 5000, QStringLiteral("ZMX800"), 4 };
        const int route[MATRIX_MAX_PORTS] = {};
        const QString chosen = m_dir.filePath(QStringLiteral("locked-import.ini"));
        const QByteArray imported = "[BB]\nname_1=imported\n";
        writeFile(chosen, imported);
        const QString exported = m_dir.filePath(QStringLiteral("locked-export.ini"));
        writeFile(exported, "old export");
        const auto run = [&]() -> bool {
            const CConfigFile config;
            if (write == QStringLiteral("channel names"))
                return config.saveChannelNames(group, device, QStringLiteral("新;"), QString());
            if (write == QStringLiteral("new preset"))
                return config.savePreset(group, device, true, 0, QStringLiteral("新"), route, 8) == 2;
            if (write == QStringLiteral("preset rename"))
                return config.renamePreset(group, 1, QStringLiteral("新"));
            if (write == QStringLiteral("preview address"))
                return config.setPreviewAddress(group, QStringLiteral("10.0.0.7"));
            if (write == QStringLiteral("import"))
                return importConfigFile(chosen);
            return exportConfigFile(exported);
        };
        // Held far past the bound, but let go by itself in the end, so a write that waits for it
        // without a bound fails here (it succeeds once the lock is let go) instead of hanging the
        // suite.
        FolderLockHolder holder(QFileInfo(configFilePath()).absolutePath(),
                                heldPastTheBound ? 10 * CONFIG_LOCK_WAIT_MS : 300);
        QVERIFY(holder.holding());
        QElapsedTimer timer;
        timer.start();
        const bool written = run();
        const qint64 elapsed = timer.elapsed();
        if (!heldPastTheBound) {
            QVERIFY2(written, qPrintable(QString::number(elapsed) + " ms"));
            if (write == QStringLiteral("import"))
                QCOMPARE(readFile(configFilePath()), imported);
            else if (write == QStringLiteral("export"))
                QCOMPARE(readFile(exported), kOldConfig);
            else
                QVERIFY(readFile(configFilePath()) != kOldConfig);
            return;
        }
        // It gave up while the lock was still held, having waited for it the whole bound (a busy
        // machine only makes the wait longer).
        QVERIFY2(!written, qPrintable(write + " said it succeeded"));
        QVERIFY2(holder.stillHolding(), qPrintable(write + " gave up only once the lock was let go"));
        QVERIFY2(elapsed >= CONFIG_LOCK_WAIT_MS - 10, qPrintable(QString::number(elapsed) + " ms"));
        QCOMPARE(readFile(configFilePath()), kOldConfig);
        QCOMPARE(readFile(exported), QByteArray("old export"));
        QCOMPARE(configFolderFiles(), QStringList { QStringLiteral("default.ini") });
    }

    // Two processes saving at the same time, hundreds of times each, each its own keys (channel
    // names and preview addresses in groups of its own, and now and then a new preset in a group
    // both save into): every save that said it stored is in the file at the end, and no two new
    // presets got the same number. (Each save reads the file and renames its new content over it:
    // without taking turns, the later rename put back what the other had just replaced.)
    void concurrentSavesKeepEachOther()
    {
        constexpr int saves = 300;
        const QString shared = QStringLiteral("shared");
        const CConfigFile::Device device { QStringLiteral("10.0.0.1"), 5000, QStringLiteral("ZMX800"), 4 };
        const QString start = m_dir.filePath(QStringLiteral("start"));
        QFile::remove(start);
        QList<pid_t> workers;
        QStringList logs;
        for (const QString& worker : { QStringLiteral("A"), QStringLiteral("B") }) {
            const QString log = m_dir.filePath(worker + QStringLiteral(".log"));
            QFile::remove(log);
            logs << log;
            workers << forkWorker([&, worker, log] {
                // Both begin together.
                while (!QFile::exists(start))
                    ::usleep(100);
                const int route[MATRIX_MAX_PORTS] = {};
                for (int n = 0; n < saves; ++n) {
                    const CConfigFile config;
                    const QString group = worker + QString::number(n);
                    const QString text = QStringLiteral("%1-%2").arg(worker).arg(n);
                    if (n % 8 == 0) {
                        const int number = config.savePreset(shared, device, true, 0, text, route, 8);
                        appendLine(log, QStringLiteral("preset %1 %2").arg(text).arg(number));
                    } else if (n % 2) {
                        const bool stored = config.saveChannelNames(group, device, text + QLatin1Char(';'), QString());
                        appendLine(log, QStringLiteral("names %1 %2").arg(text).arg(stored));
                    } else {
                        const bool stored = config.setPreviewAddress(group, text);
                        appendLine(log, QStringLiteral("preview %1 %2").arg(text).arg(stored));
                    }
                }
                return true;
            });
            QVERIFY(workers.last() > 0);
        }
        writeFile(start, "go");
        for (const pid_t worker : qAsConst(workers)) {
            int status = 0;
            QVERIFY(::waitpid(worker, &status, 0) == worker);
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }

        const CConfigFile config;
        const auto settings = openConfig();
        QCOMPARE(settings->status(), QSettings::NoError);
        QSet<int> presetNumbers;
        int stored = 0;
        int failed = 0;
        for (const QString& log : qAsConst(logs)) {
            const QStringList entries = lines(log);
            QCOMPARE(entries.size(), saves);
            for (const QString& entry : entries) {
                const QStringList parts = entry.split(QLatin1Char(' '));
                QCOMPARE(parts.size(), 3);
                const QString& kind = parts.at(0);
                const QString& text = parts.at(1);
                const QString group = QString(text).remove(QLatin1Char('-'));
                const int result = parts.at(2).toInt();
                if (kind == QStringLiteral("preset") ? result < 0 : result == 0) {
                    ++failed;
                    continue;
                }
                ++stored;
                if (kind == QStringLiteral("preset")) {
                    QVERIFY2(!presetNumbers.contains(result), qPrintable(entry + " took a number taken before"));
                    presetNumbers.insert(result);
                    QCOMPARE(config.presetRouting(shared, result).isEmpty(), false);
                    QCOMPARE(settings->value(shared + QStringLiteral("/name_%1").arg(result)).toString(), text);
                } else if (kind == QStringLiteral("names")) {
                    QCOMPARE(config.channelNames(group, MATRIX_INPUT), QStringList { text });
                } else {
                    QCOMPARE(config.previewAddress(group), text);
                }
            }
        }
        qInfo("%d saves stored, %d failed", stored, failed);
        // Each waits for the other a few milliseconds at most, far within the bound.
        QVERIFY2(failed <= saves / 10, qPrintable(QString::number(failed) + " saves failed"));
    }

    void exportRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link to a fifo") << "link to fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("socket") << "socket";
    }

    void exportRefused()
    {
        QFETCH(QString, kind);
        std::unique_ptr<QLocalServer> socket;
        QString path;
        if (kind == "socket") {
            path = m_dir.filePath("export-socket");
            QLocalServer::removeServer(path);
            socket = std::make_unique<QLocalServer>();
            QVERIFY(socket->listen(path));
        } else {
            path = prepare(kind);
            QVERIFY(!path.isEmpty());
        }
        const QFileInfo before(path);
        QVERIFY(!exportConfigFile(path));
        // The special file is still there, untouched.
        const QFileInfo after(path);
        QVERIFY(after.exists());
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(readFile(configFilePath()), kOldConfig);
    }

    void exportToRegularFiles()
    {
        const QString target = m_dir.filePath("out.ini");
        writeFile(target, "old");
        QVERIFY(exportConfigFile(target));
        QCOMPARE(readFile(target), kOldConfig);

        // A device is no place for a configuration.
        QVERIFY(!exportConfigFile("/dev/null"));

        // Without configuration nothing is written.
        QFile::remove(configFilePath());
        writeFile(target, "old");
        QVERIFY(!exportConfigFile(target));
        QCOMPARE(readFile(target), QByteArray("old"));
    }
};

QTEST_GUILESS_MAIN(TestConfigFile)
#include "tst_configfile.moc"

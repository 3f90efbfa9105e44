// Import and export of the configuration file: whatever the operator chooses, the configuration
// is either replaced by a real configuration or stays byte for byte as it was, and nothing blocks.
#include "app/configfile.h"
#include "tests/support/testfiles.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QRandomGenerator>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Sanitized builds run several times slower than the application.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANE_TEST_SANITIZED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KORVANE_TEST_SANITIZED
#endif

namespace {

// What a file of at most MAX_CONFIG_FILE_SIZE bytes may take to be refused or imported.
#ifdef KORVANE_TEST_SANITIZED
constexpr qint64 kDecisionMs = 5000;
#else
constexpr qint64 kDecisionMs = 1000;
#endif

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

QByteArray iniOfSize(int size)
{
    QByteArray content = "[big]\nvalue=";
    content += QByteArray(size - content.size() - 1, 'a');
    content += '\n';
    return content;
}

// `count` groups of one key each, and the group "Normal".
QByteArray manyGroups(int count)
{
    QByteArray content = "[Normal]\nconfPath=\n";
    for (int g = 0; g < count; ++g)
        content += "[g" + QByteArray::number(g) + "]\nmatrixIp=10.0.0.1\n";
    return content;
}

// One group of `count` keys.
QByteArray manyKeys(int count)
{
    QByteArray content = "[AA]\n";
    for (int k = 0; k < count; ++k)
        content += "k" + QByteArray::number(k) + "=v\n";
    return content;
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
            { "@ByteArray(", "@ByteArray(abc)" },
            // "\x40B" would be one character: a hex escape takes every hex digit that follows.
            { "\\100ByteArray(", "\\100ByteArray(abc)" },
            { "@String(", "@String(x)" },
            { "@Rect(", "@Rect(1 2 3 4)" },
            { "@Size(", "@Size(1 2)" },
            { "@Point(", "@Point(1 2)" },
            { "@DateTime(", "@DateTime(\\0\\0)" },
            { "@Invalid()", "@Invalid()" },
            { "an item of a list", "a, \\x40" + list },
            { "in quotes", "\"\\100" + strings + "\"" },
            { "after a quoted empty text", "\"\" @" + list },
            { "after blanks", " \t @" + list },
            { "after an escaped line end", "\\\n@" + list },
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
        QTest::newRow("UTF-8 surrogate") << QByteArray("[AA]\nname_1=\xed\xa0\x80\n");
        QTest::newRow("UTF-8 cut short at the end") << QByteArray("[AA]\nname_1=\xe5\xa4");
        QTest::newRow("GBK text") << QByteArray("[AA]\nname_1=\xb4\xf3\xcc\xfc\n");
        // What QSettings would not write back as it read it: a key ending in "/" comes back as an
        // escaped "=", a NUL character as "@String(".
        QTest::newRow("a key that ends in /") << QByteArray("[AA]\ndata_/=1 2\n");
        QTest::newRow("a key with a / in it") << QByteArray("[AA]\nname\\1=x\n");
        QTest::newRow("a group name with a / in it") << QByteArray("[AA%2Fb]\nname_1=x\n");
        // Written back, the keys of an empty group name stand in no group and meet the keys there.
        QTest::newRow("an empty group name") << QByteArray("[]\nname_1=x\n[AA]\nname_1=y\n");
        QTest::newRow("a group name of blanks") << QByteArray("[ ]\nname_1=x\n[AA]\nname_1=y\n");
        QTest::newRow("an escaped NUL character") << QByteArray("[AA]\nname_1=a\\0b\n");
        // Qt writes U+FEFF as its UTF-8 bytes and drops them as a byte order mark when they open a
        // stretch of plain bytes: after an escape, a quote or at the start of a value.
        QTest::newRow("U+FEFF after a control character") << QByteArray("[AA]\ninChannelName=\"\x01\xef\xbb\xbf\x41;n;\"\n");
        QTest::newRow("U+FEFF inside a text") << QByteArray("[AA]\nname_1=a\xef\xbb\xbf" "b\n");
        QTest::newRow("an escaped U+FEFF") << QByteArray("[AA]\nname_1=\\xfeff\n");
        QTest::newRow("a group line without ]") << QByteArray("[AA\nname_1=x\n");
        QTest::newRow("4 MB of group lines without ]") << QByteArray(int(MAX_CONFIG_FILE_SIZE) / 2, '[').replace("[", "[\n");
        QTest::newRow("100 000 groups") << manyGroups(100000);
        QTest::newRow("1001 groups beside Normal") << manyGroups(MAX_CONFIG_GROUPS + 1);
        QByteArray emptyGroups;
        for (int g = 0; emptyGroups.size() < MAX_CONFIG_FILE_SIZE - 64; ++g)
            emptyGroups += "[g" + QByteArray::number(g) + "]\n";
        QTest::newRow("4 MB of groups without keys, then one group") << emptyGroups + "[AA]\nname_1=x\n";
        QTest::newRow("one key too many") << manyKeys(MAX_CONFIG_KEYS + 1);
        QTest::newRow("4 MB of keys") << manyKeys(400000).left(int(MAX_CONFIG_FILE_SIZE));
    }

    void importRefusesCraftedFiles()
    {
        QFETCH(QByteArray, content);
        QVERIFY(content.size() <= MAX_CONFIG_FILE_SIZE);
        const QString chosen = m_dir.filePath("crafted.ini");
        writeFile(chosen, content);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!importConfigFile(chosen));
        QVERIFY2(timer.elapsed() < kDecisionMs, qPrintable(QString::number(timer.elapsed()) + " ms"));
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
        QTest::newRow("one group") << QByteArray("[Normal]\nconfPath=\n");
        QTest::newRow("names and presets") << QByteArray("[AA]\ninChannelName=a;b;\nname_1=x\ndata_1=1 2\n");
        QTest::newRow("no line end at the end") << QByteArray("[AA]\nmatrixIp=10.0.0.1");
        QTest::newRow("exactly at the size limit") << iniOfSize(int(MAX_CONFIG_FILE_SIZE));
        // A text that starts with "@" is written with the "@" doubled; inside a text it stays.
        QTest::newRow("names that look like a variant") << QByteArray("[AA]\ninChannelName=@@Variant(x);a@Variant(;\n");
        QTest::newRow("an escaped @ inside a text") << QByteArray("[AA]\nname_1=a\\x40Variant(\nname_2=\\x40\\x40\n");
        QTest::newRow("a line joined before an @") << QByteArray("[AA]\nname_1=a\\\n@Variant(\n");
        QTest::newRow("lines ended by CR alone") << QByteArray("[AA]\rname_1=x\rdata_1=1 2\r");
        QTest::newRow("lines ended by CR LF") << QByteArray("[AA]\r\nname_1=x\r\ndata_1=1 2\r\n");
        QTest::newRow("Chinese names") << QByteArray("[大厅]\nname_1=早会\n");
        QTest::newRow("1000 groups beside Normal") << manyGroups(MAX_CONFIG_GROUPS);
        QTest::newRow("as many keys as allowed") << manyKeys(MAX_CONFIG_KEYS);
    }

    void importAccepted()
    {
        QFETCH(QByteArray, content);
        const QString chosen = m_dir.filePath("good.ini");
        writeFile(chosen, content);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(importConfigFile(chosen));
        QVERIFY2(timer.elapsed() < kDecisionMs, qPrintable(QString::number(timer.elapsed()) + " ms"));
        QCOMPARE(readFile(configFilePath()), content);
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
        QCOMPARE(readFile(configFilePath()), content);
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

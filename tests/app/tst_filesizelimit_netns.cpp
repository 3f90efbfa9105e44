// The built application under a file-size limit (RLIMIT_FSIZE) far below its configuration: an
// export, an import and a save, each made through its windows, say they failed, the process lives
// on, and default.ini and the exported backup stay byte for byte as they were. The same drive
// without a limit shows that each of them really writes (they succeed).
//
// The executable is started as the operator starts it, with SIGXFSZ at its default action (which
// ends the process), so only the application's own start can keep a write past the limit from
// killing it. A test library preloaded into it (filesizelimitdriver.cpp) works its windows from
// inside and reports every box on standard output. The save renames a preset of the simulated
// matrix, entered from the device list once discovery on the real group has found it; the
// application also holds the machine-wide single-instance key: private namespaces only.

#include "app/configfile.h"
#include "tests/support/privatenamespace.h"
#include "tests/support/simprocess.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

const QString kAddress = QStringLiteral("127.0.0.65");
const QString kMac = QStringLiteral("00:1A:4B:5C:6D:41");
// The groups the application gives the entered matrix (its MAC) and another one, as the INI
// file spells them.
const QByteArray kGroupLine = "[00%3A1A%3A4B%3A5C%3A6D%3A41]";
const QByteArray kOtherGroupLine = "[00%3A1A%3A4B%3A5C%3A6D%3A42]";
const QString kOtherGroup = QStringLiteral("00:1A:4B:5C:6D:42");
const QString kPreset = QStringLiteral("早会");
const QString kRenamed = QStringLiteral("午会");
const QByteArray kOldBackup = "[Normal]\nconfPath=old backup\n";
// Far below every file the drive writes (about 30 kB each), far above what the start writes.
constexpr rlim_t kLimit = 16 * 1024;

// A configuration of some 30 kB: the entered matrix with one preset, and a hundred presets of
// another matrix named `prefix`1 to `prefix`100.
QByteArray configuration(const QString& prefix)
{
    QByteArray routing;
    for (int k = 0; k < 144; ++k)
        routing += "1 ";
    QByteArray text = "[Normal]\nconfPath=\n\n" + kGroupLine + "\nmatrixIp=" + kAddress.toUtf8() + "\nname_1="
        + kPreset.toUtf8() + "\ndata_1=" + routing + "\n\n" + kOtherGroupLine + "\n";
    for (int n = 1; n <= 100; ++n)
        text += "name_" + QByteArray::number(n) + "=" + prefix.toUtf8() + QByteArray::number(n) + "\ndata_"
            + QByteArray::number(n) + "=" + routing + "\n";
    return text;
}

// The application as the operator's shell would start it, under a file-size limit.
class LimitedProcess : public QProcess
{
public:
    explicit LimitedProcess(rlim_t limit) : m_limit(limit) {}

protected:
    // In the child, before the executable is loaded.
    void setupChildProcess() override
    {
        // Whatever the test runner ignores, a signal past the limit would end the process: only
        // the application's own start may change that.
        std::signal(SIGXFSZ, SIG_DFL);
        if (m_limit != RLIM_INFINITY) {
            const struct rlimit limit = { m_limit, m_limit };
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    }

private:
    rlim_t m_limit;
};

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestFileSizeLimit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!inPrivateNetworkNamespace())
            QSKIP("needs private network and IPC namespaces (see tools/run-tests.sh)");
    }

    void writesThroughTheWindows_data()
    {
        QTest::addColumn<bool>("limited");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("presetShown");
        QTest::newRow("no limit") << false << QStringList{ "文件导出成功!", "文件导入成功!" } << kRenamed;
        QTest::newRow("16 kB limit") << true << QStringList{ "文件导出失败!", "文件导入失败!", "配置保存失败!" }
                                     << kPreset;
    }

    void writesThroughTheWindows()
    {
        QFETCH(bool, limited);
        QFETCH(QStringList, boxes);
        QFETCH(QString, presetShown);

        SimProcess sim;
        QVERIFY2(sim.start({ "--model", "4", "--first-address", kAddress, "--port", "0", "--mac", kMac }),
                 qPrintable(sim.log()));

        // The configuration where the executable's start puts it (checked against what it reports).
        const QString configFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/'
            + QFileInfo(QStringLiteral(KORVANE_APP)).fileName();
        const QString config = configFolder + QStringLiteral("/default.ini");
        QDir(configFolder).removeRecursively();
        const QByteArray oldConfig = configuration(QStringLiteral("预设"));
        writeFile(config, oldConfig);
        QTemporaryDir exchange;
        QVERIFY(exchange.isValid());
        const QString backup = exchange.filePath(QStringLiteral("backup.ini"));
        const QString chosen = exchange.filePath(QStringLiteral("import.ini"));
        writeFile(backup, kOldBackup);
        const QByteArray imported = configuration(QStringLiteral("导入"));
        writeFile(chosen, imported);
        QVERIFY(rlim_t(oldConfig.size()) > kLimit && rlim_t(imported.size()) > kLimit);

        LimitedProcess app(limited ? kLimit : RLIM_INFINITY);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString preload = env.value(QStringLiteral("LD_PRELOAD"));
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KORVANE_DRIVER)
                                                     + (preload.isEmpty() ? QString() : QLatin1Char(':') + preload));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KORVANE_DRIVE_EXPORT"), backup);
        env.insert(QStringLiteral("KORVANE_DRIVE_IMPORT"), chosen);
        env.insert(QStringLiteral("KORVANE_DRIVE_MATRIX"), kAddress);
        env.insert(QStringLiteral("KORVANE_DRIVE_PRESET"), kPreset);
        env.insert(QStringLiteral("KORVANE_DRIVE_RENAME"), kRenamed);
        app.setProcessEnvironment(env);
        QByteArray out;
        QByteArray err;
        connect(&app, &QProcess::readyReadStandardOutput, &app, [&] { out += app.readAllStandardOutput(); });
        connect(&app, &QProcess::readyReadStandardError, &app, [&] { err += app.readAllStandardError(); });
        app.start(QStringLiteral(KORVANE_APP), QStringList());
        QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));

        // The driver's lines, wherever the application's own log left off.
        const QRegularExpression line(QStringLiteral("korvane-drive: ([^\n]*)\n"));
        auto reports = [&] {
            QStringList lines;
            auto it = line.globalMatch(QString::fromUtf8(out));
            while (it.hasNext())
                lines << it.next().captured(1);
            return lines;
        };
        const bool drove = QTest::qWaitFor(
            [&] { return reports().contains(QStringLiteral("done")) || app.state() != QProcess::Running; }, 100000);
        const bool running = app.state() == QProcess::Running;
        const QString limits = QString::fromLatin1(readFile(QStringLiteral("/proc/%1/limits").arg(app.processId())));
        app.terminate();
        if (!app.waitForFinished(10000)) {
            app.kill();
            app.waitForFinished(5000);
        }
        const QStringList seen = reports();
        const QString what = QStringLiteral("driver:\n  ") + seen.join(QStringLiteral("\n  "))
            + QStringLiteral("\nstandard error (end):\n") + QString::fromLocal8Bit(err.right(3000));
        const QString ending = app.exitStatus() == QProcess::CrashExit ? QStringLiteral("by signal %1")
                                                                        : QStringLiteral("with code %1");
        QVERIFY2(running, qPrintable(QStringLiteral("the application ended ") + ending.arg(app.exitCode())
                                     + QStringLiteral(" during the drive\n") + what));
        if (limited) {
            const QRegularExpression fileSize(QStringLiteral("^Max file size +%1 +%1 +bytes *$").arg(kLimit),
                                              QRegularExpression::MultilineOption);
            QVERIFY2(fileSize.match(limits).hasMatch(), qPrintable(limits));
        }
        QVERIFY2(drove, qPrintable(QStringLiteral("the drive did not end in time\n") + what));
        QVERIFY2(seen.value(0) == QStringLiteral("config ") + config, qPrintable(what));
        QVERIFY2(seen.contains(QStringLiteral("done")), qPrintable(what));

        QStringList shownBoxes;
        for (const QString& s : seen)
            if (s.startsWith(QStringLiteral("box ")))
                shownBoxes << s.mid(4);
        QVERIFY2(shownBoxes == boxes, qPrintable(what));
        QVERIFY2(seen.contains(QStringLiteral("presets ") + presetShown), qPrintable(what));

        // Every write landed whole, or left the files as they were; nothing beside them either way.
        if (limited) {
            QVERIFY(readFile(config) == oldConfig);
            QVERIFY(readFile(backup) == kOldBackup);
        } else {
            QVERIFY(readFile(backup) == oldConfig);
            const CConfigFile stored(config);
            QCOMPARE(stored.listedPresets(CConfigFile::groupName(kAddress, kMac, QString())).value(0).name, kRenamed);
            QCOMPARE(stored.listedPresets(kOtherGroup).value(0).name, QStringLiteral("导入1"));
        }
        QCOMPARE(entries(configFolder), QStringList{ "default.ini" });
        QCOMPARE(entries(exchange.path()), (QStringList{ "backup.ini", "import.ini" }));
    }
};

QTEST_GUILESS_MAIN(TestFileSizeLimit)
#include "tst_filesizelimit_netns.moc"

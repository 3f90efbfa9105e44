// Writes of the configuration on a disk that cannot take them: a full file system (the temporary
// folder elsewhere or on it), one with a page or two left, a read-only folder, and a write error.
// Import, export, a channel rename, a preset save and a preset rename each either land whole and
// say so, or say they failed and leave default.ini (or the exported backup) byte for byte as it was.
//
// The configuration folder becomes a tmpfs of 1 MB for each case, mounted in a mount namespace of
// this process's own, made at start (as root) before any thread exists. Where none can be made
// the cases are skipped.
#include "app/configfile.h"
#include "app/widget.h"
#include "matrix/elidedlabel.h"
#include "matrix/matrixwidget.h"
#include "setting/matrixpreinfoframe.h"
#include "setting/presetbtn.h"
#include "tests/support/matrixfixture.h"
#include "tests/support/modalcloser.h"
#include "tests/support/statepacketbuilder.h"
#include "tests/support/suitesetup.h"
#include "tests/support/testfiles.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace matrixtest;

namespace {

bool g_privateMounts = false;

const QString kGroup = QStringLiteral("AA:BB:CC:DD:EE:FF");
const QByteArray kOldConfig = "[Normal]\nconfPath=\n\n[AA%3ABB%3ACC%3ADD%3AEE%3AFF]\n"
                              "inChannelName=\"甲;乙;丙;丁;戊;己;庚;辛;\"\nmatrixIp=127.0.0.1\n"
                              "name_1=早会\ndata_1=1 2 3 4 5 6 7 8\n";
const QByteArray kOldBackup = "[Normal]\nconfPath=old backup\n";
const QByteArray kImported = "[AA%3ABB%3ACC%3ADD%3AEE%3AFF]\ninChannelName=\"导入;\"\n";
const QString kNewName = QStringLiteral("新名字");
const QString kNewPreset = QStringLiteral("新预设");
const QString kRenamedPreset = QStringLiteral("午会");

enum Condition { Full, FullTempOnIt, OnePageLeft, TwoPagesLeft, ReadOnly, WriteError };
enum Operation { Import, Export, Rename, PresetSave, PresetRename };

// The configuration folder as a small tmpfs of its own, brought into the case's condition.
class SmallDisk
{
public:
    explicit SmallDisk(const QString& dir) : m_dir(dir) {}
    ~SmallDisk()
    {
        if (m_limited) {
            struct rlimit unlimited = { RLIM_INFINITY, RLIM_INFINITY };
            ::setrlimit(RLIMIT_FSIZE, &unlimited);
        }
        if (!m_oldTemp.isNull())
            qputenv("TMPDIR", m_oldTemp);
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir).constData(), MNT_DETACH);
    }

    bool mount()
    {
        QDir().mkpath(m_dir);
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir).constData(), "tmpfs", 0, "size=1m,mode=0755") == 0;
        return m_mounted;
    }

    // Fills the file system, then gives back `pages` pages of it.
    bool fill(int pages)
    {
        const int fd = ::open(QFile::encodeName(m_dir + "/filler").constData(), O_WRONLY | O_CREAT, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        off_t size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
            if (n <= 0)
                break;
            size += n;
        }
        const bool ok = ::ftruncate(fd, std::max<off_t>(0, size - off_t(pages) * 4096)) == 0;
        ::close(fd);
        return ok;
    }

    void tempHere()
    {
        const QString temp = m_dir + "/tmp";
        QDir().mkpath(temp);
        m_oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp));
    }

    bool readOnly()
    {
        return ::mount("tmpfs", QFile::encodeName(m_dir).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m") == 0;
    }

    // From here every write that would make a file longer than a few bytes fails (EFBIG): the
    // application's own start (ignoreFileSizeSignal) keeps the signal from ending the process.
    void limitWrites()
    {
        ignoreFileSizeSignal();
        struct rlimit limit = { 16, RLIM_INFINITY };
        m_limited = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }

    void liftLimit()
    {
        struct rlimit unlimited = { RLIM_INFINITY, RLIM_INFINITY };
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        m_limited = false;
    }

private:
    QString m_dir;
    bool m_mounted = false;
    bool m_limited = false;
    QByteArray m_oldTemp;
};

// Runs `act` and closes the box it brings (at once or once the event loop runs); returns the
// box's message, empty when none came.
QString nextBoxText(const std::function<void()>& act)
{
    ModalCloser closer(QString(), 3000);
    act();
    if (!QTest::qWaitFor([&] { return closer.seen(); }, 1000))
        return QString();
    return closer.texts().value(closer.texts().size() - 1);
}

} // namespace

class TestConfigDisk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
        if (!g_privateMounts)
            QSKIP("no private mount namespace (it needs root and unshare): the small disks cannot be made");
    }

    void writes_data()
    {
        QTest::addColumn<int>("condition");
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("lands");
        const struct
        {
            const char* name;
            Condition condition;
            bool importLands; // import and export, a few hundred bytes to a new file
            bool saveLands;   // a save, which needs a scratch copy and Qt's lock file besides
        } conditions[] = {
            { "full, temporary folder elsewhere", Full, false, false },
            { "full, temporary folder on it", FullTempOnIt, false, false },
            // Room for the new file alone: a save's scratch copy takes it, Qt's lock file fails.
            { "one page left", OnePageLeft, true, false },
            // Room for the scratch copy and the lock file: Qt's writer reports no error and leaves
            // the copy empty, which the check of the copy finds.
            { "two pages left", TwoPagesLeft, true, false },
            { "read-only folder", ReadOnly, false, false },
            { "write error", WriteError, false, false },
        };
        const struct
        {
            const char* name;
            Operation operation;
        } operations[] = { { "import", Import },           { "export", Export },
                           { "rename", Rename },           { "preset save", PresetSave },
                           { "preset rename", PresetRename } };
        for (const auto& c : conditions)
            for (const auto& o : operations)
                QTest::addRow("%s: %s", c.name, o.name)
                    << int(c.condition) << int(o.operation)
                    << (o.operation == Import || o.operation == Export ? c.importLands : c.saveLands);
    }

    void writes()
    {
        QFETCH(int, condition);
        QFETCH(int, operation);
        QFETCH(bool, lands);

        QTemporaryDir outside; // on the suite's own disk: the file chosen for an import
        const QString chosen = outside.filePath("chosen.ini");
        writeFile(chosen, kImported);

        const QString configDir = QFileInfo(configFilePath()).absolutePath();
        const QString backup = configDir + "/backup/default.ini";
        SmallDisk disk(configDir);
        QVERIFY(disk.mount());
        writeFile(configFilePath(), kOldConfig);
        writeFile(backup, kOldBackup);

        // Everything that exists before the disk is spoilt.
        std::unique_ptr<Widget> window;
        std::unique_ptr<CMatrixWidget> renamed;
        LinkedWidget linked;
        CMatrixPreInfoFrame presets;
        if (operation == Import || operation == Export) {
            window.reset(new Widget);
            window->ensureMatrixPage();
        } else if (operation == Rename) {
            renamed.reset(new CMatrixWidget(MATRIX_MODEL_ZMX800));
            renamed->m_iniGroup = kGroup;
            renamed->loadChannelNames();
            QCOMPARE(renamed->inputChannel(0).name->fullText(), QStringLiteral("甲"));
        } else if (operation == PresetSave) {
            QVERIFY(linked.start(MATRIX_MODEL_ZMX800, StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build()));
        } else {
            presets.m_iniGroup = kGroup;
            presets.loadPresets(configFilePath());
            QVERIFY(presets.presetButton(0));
        }

        switch (Condition(condition)) {
        case FullTempOnIt:
            disk.tempHere();
            QVERIFY(disk.fill(0));
            break;
        case Full:
            QVERIFY(disk.fill(0));
            break;
        case OnePageLeft:
            QVERIFY(disk.fill(1));
            break;
        case TwoPagesLeft:
            QVERIFY(disk.fill(2));
            break;
        case ReadOnly:
            QVERIFY(disk.readOnly());
            break;
        case WriteError:
            disk.limitWrites();
            break;
        }

        QString shown;
        bool reported = false;
        switch (Operation(operation)) {
        case Import:
            shown = nextBoxText([&] { window->sl_importSelected(chosen); });
            disk.liftLimit();
            reported = shown == QStringLiteral("文件导入成功!");
            QVERIFY2(reported || shown == QStringLiteral("文件导入失败!"), qPrintable(shown));
            break;
        case Export:
            shown = nextBoxText([&] { window->sl_exportSelected(backup); });
            disk.liftLimit();
            reported = shown == QStringLiteral("文件导出成功!");
            QVERIFY2(reported || shown == QStringLiteral("文件导出失败!"), qPrintable(shown));
            break;
        case Rename:
            shown = nextBoxText([&] {
                reported = renamed->setChannelName(0, kNewName);
                disk.liftLimit();
            });
            // The label shows what is stored, and only a failure has a box.
            QCOMPARE(renamed->inputChannel(0).name->fullText(), reported ? kNewName : QStringLiteral("甲"));
            QCOMPARE(shown, reported ? QString() : QStringLiteral("配置保存失败!"));
            break;
        case PresetSave:
            shown = nextBoxText([&] {
                reported = linked.widget->sl_savePresetINI(configFilePath(), kNewPreset, -1, true);
                disk.liftLimit();
            });
            QCOMPARE(shown, reported ? QString() : QStringLiteral("配置保存失败!"));
            break;
        case PresetRename: {
            Q_EMIT presets.presetButton(0)->sig_clicked();
            ModalCloser rename([](QWidget* box) {
                box->findChild<QLineEdit*>("presetNameEdit")->setText(kRenamedPreset);
                box->findChild<QPushButton*>("okBtn")->click();
            });
            Q_EMIT presets.presetButton(0)->sig_double_clicked();
            disk.liftLimit();
            QVERIFY(rename.seen());
            shown = nextBoxText([] {});
            // The button shows the name that is stored.
            QVERIFY(presets.presetButton(0));
            reported = presets.presetButton(0)->m_name == kRenamedPreset;
            QCOMPARE(shown, reported ? QString() : QStringLiteral("配置保存失败!"));
            break;
        }
        }
        QCOMPARE(reported, lands);

        // Whole and new, or byte for byte old.
        const QByteArray config = readFile(configFilePath());
        const QByteArray exported = readFile(backup);
        if (!reported) {
            QCOMPARE(config, kOldConfig);
            QCOMPARE(exported, kOldBackup);
            return;
        }
        switch (Operation(operation)) {
        case Import:
            QCOMPARE(config, kImported);
            break;
        case Export:
            QCOMPARE(exported, kOldConfig);
            QCOMPARE(config, kOldConfig);
            break;
        case Rename:
            QCOMPARE(CConfigFile().channelNames(kGroup, MATRIX_INPUT).value(0), kNewName);
            QCOMPARE(CConfigFile().listedPresets(kGroup).value(0).name, QStringLiteral("早会"));
            break;
        case PresetSave: {
            const QList<CConfigFile::Preset> stored = CConfigFile().listedPresets(kGroup);
            QCOMPARE(stored.size(), 2);
            QCOMPARE(stored.at(1).name, kNewPreset);
            break;
        }
        case PresetRename:
            QCOMPARE(CConfigFile().listedPresets(kGroup).value(0).name, kRenamedPreset);
            break;
        }
    }
};

int main(int argc, char** argv)
{
    // The mount namespace is made while this process has one thread, so all of it is inside.
    g_privateMounts = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0
        && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    QApplication app(argc, argv);
    TestConfigDisk test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_configdisk.moc"

// Channel names and presets of the switching widget in default.ini (test mode location).
#include "app/configfile.h"
#include "link/cmdmaker.h"
#include "link/matrixcatalogue.h"
#include "link/routetable.h"
#include "link/textcommands.h"
#include "matrix/elidedlabel.h"
#include "matrix/iocardlabel.h"
#include "tests/support/folderlockholder.h"
#include "tests/support/matrixfixture.h"
#include "tests/support/modalcloser.h"
#include "tests/support/suitesetup.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

using namespace matrixtest;

namespace {

const QString kGroup = QStringLiteral("AA:BB:CC:DD:EE:FF");

QSettings* openConfig()
{
    auto* s = new QSettings(configFilePath(), QSettings::IniFormat);
    s->setIniCodec("UTF-8");
    return s;
}

QVariant groupValue(const QString& group, const QString& key)
{
    std::unique_ptr<QSettings> s(openConfig());
    return s->value(group + QLatin1Char('/') + key);
}

void writeGroup(const QString& group, const QMap<QString, QVariant>& values)
{
    std::unique_ptr<QSettings> s(openConfig());
    s->beginGroup(group);
    for (auto it = values.begin(); it != values.end(); ++it)
        s->setValue(it.key(), it.value());
}

} // namespace

class TestMatrixConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
    }

    void init() { QFile::remove(configFilePath()); }

    // --- Channel names ------------------------------------------------------------------------

    void savedNames()
    {
        {
            CMatrixWidget w(MATRIX_MODEL_ZMX800);
            w.m_iniGroup = kGroup;
            w.inputChannel(1).name->setFullText(QStringLiteral("A"));
            w.outputChannel(7).name->setFullText(QStringLiteral("投影仪"));
        } // saved by the destructor
        QCOMPARE(groupValue(kGroup, "inChannelName").toString(),
                 QStringLiteral("输入1;A;输入3;输入4;输入5;输入6;输入7;输入8;"));
        QCOMPARE(groupValue(kGroup, "outChannelName").toString(),
                 QStringLiteral("输出1;输出2;输出3;输出4;输出5;输出6;输出7;投影仪;"));
        QCOMPARE(groupValue(kGroup, "matrixAlias").toString(), QStringLiteral("ZMX800"));
        QCOMPARE(groupValue(kGroup, "matrixType").toString(), QStringLiteral("4"));
        QCOMPARE(groupValue(kGroup, "matrixPort").toInt(), 0);
        QCOMPARE(groupValue(QStringLiteral("Normal"), "confPath").toString(), QString());
        // Stored as UTF-8 text.
        QFile file(configFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains(QStringLiteral("投影仪").toUtf8()));
    }

    void savedAddress()
    {
        FakeMatrix fake;
        QVERIFY(fake.listen());
        {
            CMatrixWidget w(MATRIX_MODEL_ZMX2000);
            w.m_iniGroup = kGroup;
            w.setConnection(fake.address(), fake.port(), QStringLiteral("mac"));
        }
        QCOMPARE(groupValue(kGroup, "matrixIp").toString(), QStringLiteral("127.0.0.1"));
        QCOMPARE(groupValue(kGroup, "matrixPort").toInt(), int(fake.port()));
        QCOMPARE(groupValue(kGroup, "matrixAlias").toString(), QStringLiteral("ZMX2000"));
        QCOMPARE(groupValue(kGroup, "inChannelName").toString().count(';'), 20);
    }

    // A widget that was never entered has no group and writes nothing.
    void neverEnteredSavesNothing()
    {
        {
            CMatrixWidget w(MATRIX_MODEL_ZMX800);
            w.setChannelName(0, QStringLiteral("x"));
        }
        QVERIFY(!QFile::exists(configFilePath()));
    }

    void loadedNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("expected");
        const QStringList defaults = { "输入1", "输入2", "输入3", "输入4", "输入5", "输入6", "输入7", "输入8" };
        QTest::newRow("three names") << "a;b;c;" << QStringList{ "a", "b", "c", "输入4", "输入5", "输入6", "输入7", "输入8" };
        QTest::newRow("without last semicolon") << "a;b;c" << QStringList{ "a", "b", "输入3", "输入4", "输入5", "输入6", "输入7", "输入8" };
        QTest::newRow("empty") << "" << defaults;
        QTest::newRow("one part") << "single" << defaults;
        QTest::newRow("empty names") << ";;x;" << QStringList{ "", "", "x", "输入4", "输入5", "输入6", "输入7", "输入8" };
        QTest::newRow("more than ports") << "1;2;3;4;5;6;7;8;9;10;" << QStringList{ "1", "2", "3", "4", "5", "6", "7", "8" };
    }

    void loadedNames()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, expected);
        writeGroup(kGroup, { { "inChannelName", stored } });
        CMatrixWidget w(MATRIX_MODEL_ZMX800);
        w.m_iniGroup = kGroup;
        w.inputChannel(3).name->setFullText(QStringLiteral("old"));
        w.loadChannelNames();
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(w.inputChannel(k).name->fullText(), expected.at(k));
            QCOMPARE(w.inputChannel(k).name->minimumWidth(),
                     qMin(w.inputChannel(k).name->fontMetrics().horizontalAdvance(expected.at(k)), 50));
            QCOMPARE(w.outputChannel(k).name->fullText(), QStringLiteral("输出%1").arg(k + 1));
        }
        w.m_iniGroup.clear(); // nothing written back by this test
    }

    // A widget that only loaded its names does not write them back when it is destroyed: a
    // configuration imported meanwhile keeps its names.
    void loadedNamesAreNotWrittenBack()
    {
        writeGroup(kGroup, { { "inChannelName", "a;b;" } });
        {
            CMatrixWidget w(MATRIX_MODEL_ZMX800);
            w.m_iniGroup = kGroup;
            w.loadChannelNames();
            QCOMPARE(w.inputChannel(0).name->fullText(), QStringLiteral("a"));
            writeGroup(kGroup, { { "inChannelName", "imported;" } }); // an import replaces the file
        }
        QCOMPARE(groupValue(kGroup, "inChannelName").toString(), QStringLiteral("imported;"));

        // A name changed without a save is still saved at the end.
        {
            CMatrixWidget w(MATRIX_MODEL_ZMX800);
            w.m_iniGroup = kGroup;
            w.loadChannelNames();
            w.inputChannel(1).name->setFullText(QStringLiteral("x"));
        }
        QVERIFY(groupValue(kGroup, "inChannelName").toString().startsWith(QStringLiteral("imported;x;输入3;")));
    }

    void missingFileGivesDefaults()
    {
        CMatrixWidget w(MATRIX_MODEL_ZMX2000);
        w.m_iniGroup = kGroup;
        w.inputChannel(0).name->setFullText(QStringLiteral("x"));
        w.loadChannelNames();
        QCOMPARE(w.inputChannel(0).name->fullText(), QStringLiteral("输入1"));
        QCOMPARE(w.outputChannel(19).name->fullText(), QStringLiteral("输出20"));
        w.m_iniGroup.clear();
    }

    // A ";" in a name is stored as "；", so the names after it keep their places.
    void semicolonInName()
    {
        {
            CMatrixWidget w(MATRIX_MODEL_ZMX800);
            w.m_iniGroup = kGroup;
            w.inputChannel(1).name->setFullText(QStringLiteral("a;b"));
        }
        QCOMPARE(groupValue(kGroup, "inChannelName").toString(),
                 QStringLiteral("输入1;a；b;输入3;输入4;输入5;输入6;输入7;输入8;"));
        CMatrixWidget w(MATRIX_MODEL_ZMX800);
        w.m_iniGroup = kGroup;
        w.loadChannelNames();
        QCOMPARE(w.inputChannel(1).name->fullText(), QStringLiteral("a；b"));
        QCOMPARE(w.inputChannel(2).name->fullText(), QStringLiteral("输入3"));
    }

    void rename_data()
    {
        QTest::addColumn<int>("lastClickedOutput"); // 0 input, 1 output
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("input") << 0 << 2 << true;
        QTest::newRow("output") << 1 << 2 << true;
        QTest::newRow("beyond the ports") << 0 << 8 << false;
        QTest::newRow("negative") << 1 << -1 << false;
    }

    // Renaming follows the side of the last clicked card label and saves at once.
    void rename()
    {
        QFETCH(int, lastClickedOutput);
        QFETCH(int, index);
        QFETCH(bool, renamed);
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX800, StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build(), 0));
        CMatrixWidget& w = *linked.widget;
        if (lastClickedOutput)
            clickOutput(w, 1);
        else
            clickInput(w, 1);
        w.setChannelName(index, QStringLiteral("新名字"));
        const QString in = groupValue(kGroup, "inChannelName").toString();
        const QString out = groupValue(kGroup, "outChannelName").toString();
        if (!renamed) {
            QVERIFY(in.isEmpty() && out.isEmpty());
            return;
        }
        CElidedLabel* label = lastClickedOutput ? w.outputChannel(index).name : w.inputChannel(index).name;
        QCOMPARE(label->fullText(), QStringLiteral("新名字"));
        QCOMPARE((lastClickedOutput ? out : in).split(';').at(index), QStringLiteral("新名字"));
        QCOMPARE((lastClickedOutput ? in : out).split(';').at(index), lastClickedOutput ? QStringLiteral("输入3") : QStringLiteral("输出3"));
    }

    // A rename as the operator makes it: the name is shown and stored as typed, read back by a
    // fresh reader, without a box; or, where it cannot be stored as typed or another process holds
    // the configuration folder past the bound of a save's wait, "配置保存失败!" comes over the
    // window within that bound and the channel keeps its old name.
    void renameStoresWhatWasTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("locked"); // by another process, past the bound
        QTest::addColumn<bool>("stored");
        QTest::newRow("an emoji") << QString::fromUtf8("会议室😀") << false << true;
        QTest::newRow("half a character") << QStringLiteral("坏") + QChar(0xD83D) << false << false;
        QTest::newRow("CJK Extension B") << QString::fromUtf8("𠮷") << false << true;
        QTest::newRow("the folder locked by another process") << QStringLiteral("新名") << true << false;
        QTest::newRow("U+FEFF inside") << QStringLiteral("会议") + QChar(0xFEFF) + QStringLiteral("室") << false << true;
        QTest::newRow("U+FEFF first") << QChar(0xFEFF) + QStringLiteral("cafe") << false << true;
        QTest::newRow("a tab") << QStringLiteral("左\t右") << false << true;
        QTest::newRow("a tab last") << QStringLiteral("左右\t") << false << true;
        QTest::newRow("plain Chinese") << QStringLiteral("投影仪") << false << true;
        QTest::newRow("an empty name") << QString() << false << true;
    }

    void renameStoresWhatWasTyped()
    {
        QFETCH(QString, name);
        QFETCH(bool, locked);
        QFETCH(bool, stored);
        // Every box is closed, also one a failing row leaves coming: the rows after it still run.
        ModalCloser closer(QString(), 30000);
        closer.setRepeat(true);
        const auto closeLateBoxes = qScopeGuard([] { QTest::qWait(50); });
        CMatrixWidget w(MATRIX_MODEL_ZMX800);
        w.m_iniGroup = kGroup;
        const auto noSaveAtTheEnd = qScopeGuard([&w] { w.m_iniGroup.clear(); });
        w.setGeometry(50, 50, 800, 500);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.setChannelName(1, QStringLiteral("旧名")));
        QTest::qWait(50);
        QVERIFY2(!closer.seen(), qPrintable(closer.text()));
        // Held far past the bound, but let go by itself in the end: a save that waits for it
        // without a bound succeeds once it is let go, instead of hanging the suite.
        std::unique_ptr<FolderLockHolder> holder;
        if (locked) {
            holder = std::make_unique<FolderLockHolder>(QFileInfo(configFilePath()).absolutePath(), 10 * CONFIG_LOCK_WAIT_MS);
            QVERIFY(holder->holding());
        }
        QCOMPARE(w.setChannelName(1, name), stored);
        // It gave up while the lock was still held (a busy machine only makes the wait longer).
        if (holder)
            QVERIFY2(holder->stillHolding(), "the save gave up only once the lock was let go");
        holder.reset();
        QCOMPARE(w.inputChannel(1).name->fullText(), stored ? name : QStringLiteral("旧名"));
        QCOMPARE(CConfigFile().channelNames(kGroup, MATRIX_INPUT).value(1), stored ? name : QStringLiteral("旧名"));
        if (stored) {
            QTest::qWait(50);
            QVERIFY(!closer.seen());
        } else {
            QTRY_VERIFY(closer.seen());
            QVERIFY2(closer.texts().contains(QStringLiteral("配置保存失败!")), qPrintable(closer.text()));
            QVERIFY(closer.centredOn(&w));
        }
    }

    // --- Presets ------------------------------------------------------------------------------

    void routeText()
    {
        const int values[] = { 3, 0, 144, 12 };
        QCOMPARE(CMatrixWidget::routeText(values, 4), QStringLiteral("3 0 144 12 "));
        QCOMPARE(CMatrixWidget::routeText(values, 0), QString());
    }

    void newPresetNumber_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << QStringList{} << 1;
        QTest::newRow("1 2 5") << QStringList{ "data_1", "data_2", "data_5" } << 6;
        QTest::newRow("far and negative keys ignored") << QStringList{ "data_1", "data_200", "data_-3", "data_x" } << 2;
        // From data_3: with presets from data_1 up, counting them would give the same number.
        QTest::newRow("names only count when taken") << QStringList{ "data_3", "name_4" } << 5;
        QTest::newRow("name beyond data") << QStringList{ "data_3", "name_4", "name_5" } << 6;
        QTest::newRow("case matters") << QStringList{ "Data_7", "data_2" } << 3;
        // The preset frame lists 1 to 100 only: past 100, the lowest free number is taken.
        QTest::newRow("99") << QStringList{ "data_99" } << 100;
        QTest::newRow("100") << QStringList{ "data_1", "data_100" } << 2;
        QTest::newRow("143 and 144") << QStringList{ "data_143", "data_144" } << 1;
        QTest::newRow("gap below the highest") << QStringList{ "data_1", "name_2", "data_3", "data_100" } << 4;
    }

    // A new preset takes the highest stored number plus one, and never an existing one.
    void newPresetNumber()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, expected);
        QMap<QString, QVariant> values;
        for (const QString& key : keys)
            values.insert(key, QStringLiteral("old"));
        writeGroup(kGroup, values);

        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX2000, StatePacketBuilder::standard(MATRIX_MODEL_ZMX2000).build()));
        CMatrixWidget& w = *linked.widget;
        w.sl_savePresetINI(configFilePath(), QStringLiteral("晚会"), 0, true);
        QCOMPARE(groupValue(kGroup, QStringLiteral("name_%1").arg(expected)).toString(), QStringLiteral("晚会"));
        const QString data = groupValue(kGroup, QStringLiteral("data_%1").arg(expected)).toString();
        // New presets store all 144 outputs.
        QCOMPARE(data.split(' ', Qt::SkipEmptyParts).size(), 144);
        QVERIFY(data.startsWith(QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 0 0 ")));
        for (const QString& key : keys)
            QCOMPARE(groupValue(kGroup, key).toString(), QStringLiteral("old"));
        QCOMPARE(groupValue(kGroup, "matrixType").toInt(), 3);
        QCOMPARE(groupValue(kGroup, "matrixAlias").toString(), QStringLiteral("ZMX2000"));
        QCOMPARE(groupValue(kGroup, "matrixIp").toString(), QStringLiteral("127.0.0.1"));
    }

    // With 1 to 100 all taken nothing is written, not even the matrix's address.
    void fullPresetsSaveNothing()
    {
        QMap<QString, QVariant> values;
        for (int n = 1; n <= 100; ++n)
            values.insert(QString::fromLatin1(n % 2 ? "name_%1" : "data_%1").arg(n), QStringLiteral("old"));
        writeGroup(kGroup, values);

        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX2000, StatePacketBuilder::standard(MATRIX_MODEL_ZMX2000).build()));
        linked.widget->sl_savePresetINI(configFilePath(), QStringLiteral("晚会"), 0, true);
        std::unique_ptr<QSettings> s(::openConfig());
        s->beginGroup(kGroup);
        QCOMPARE(s->childKeys().size(), 100);
        QVERIFY(!s->contains("name_101"));
        QVERIFY(!s->contains("matrixIp"));
    }

    void overwrittenPreset()
    {
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX2000, StatePacketBuilder::standard(MATRIX_MODEL_ZMX2000).build()));
        CMatrixWidget& w = *linked.widget;
        w.sl_savePresetINI(configFilePath(), QStringLiteral("A"), 0, true);
        perform(w, "in 3; out 1");
        w.sl_savePresetINI(configFilePath(), QStringLiteral("B"), 1, false);
        QCOMPARE(groupValue(kGroup, "name_1").toString(), QStringLiteral("B"));
        const QString data = groupValue(kGroup, "data_1").toString();
        QCOMPARE(data, QStringLiteral("3 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 "));
    }

    void presetWithoutConnectionSavesNothing()
    {
        CMatrixWidget w(MATRIX_MODEL_ZMX800);
        w.sl_savePresetINI(configFilePath(), QStringLiteral("x"), 0, true);
        QVERIFY(!QFile::exists(configFilePath()));
    }

    // The widget applies a preset as the routing table has it (tests/link/tst_switching holds
    // each text's command and routing): it sends the preset command, and only then shows the
    // table's routing; a text the table refuses sends nothing and changes nothing.
    void applyPreset_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("applied") << "3 0 0 5 " << true;
        QTest::newRow("refused") << "1 2 x" << false;
    }

    void applyPreset()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        const int model = MATRIX_MODEL_ZMX800;
        const int id = 7;
        LinkedWidget linked;
        QVERIFY(linked.start(model, StatePacketBuilder::standard(model).build()));
        CMatrixWidget& w = *linked.widget;
        CRouteTable table(matrixPortCount(model));
        table.setFromRecord(w.param());
        QByteArray inputs;
        QCOMPARE(table.presetInputs(text, &inputs), accepted);
        table.applyPreset(text);
        QSignalSpy info(&w, &CMatrixWidget::sig_switchInfo);
        w.sl_applyPreset(id, text);
        if (accepted) {
            const QByteArray command = MatrixText::applyPreset(id, inputs.constData());
            QCOMPARE(linked.receivedAfter(command.size()), command);
            QVERIFY(info.count() >= w.portCount());
        } else {
            QCOMPARE(info.count(), 0);
            w.refreshState();
            QCOMPARE(linked.receivedAfter(FakeMatrix::STATE_QUERY.size()), FakeMatrix::STATE_QUERY);
        }
        for (int k = 0; k < MATRIX_MAX_PORTS; ++k)
            QCOMPARE(w.route(k), table[k]);
    }

    // With an input selected the outputs of the applied routing show at once.
    void applyRedrawsTheSelection()
    {
        LinkedWidget linked;
        QVERIFY(linked.start(MATRIX_MODEL_ZMX800, StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build()));
        CMatrixWidget& w = *linked.widget;
        perform(w, "in 2; undo");
        QVERIFY(w.redoPending());
        w.sl_applyPreset(4, QStringLiteral("2 2 2 2 0 0 0 2"));
        for (int k = 0; k < 8; ++k)
            QCOMPARE(w.outputChannel(k).card->m_selected, k < 4 || k == 7);
        QVERIFY(w.cardNumLabel(0)->m_selected);
        QVERIFY(!w.redoPending());
    }
};

QTEST_MAIN(TestMatrixConfig)
#include "tst_matrixconfig.moc"

// The configuration file as a fixed series of the operator's actions leaves it, compared byte for
// byte with a recording: files written by earlier versions and copied between installations are
// read by this one, so its keys, their order, the types and escapes of their values, the
// encoding of channel names and the routing text must stay as they are.
#include "app/configfile.h"
#include "matrix/matrixwidget.h"
#include "setting/matrixpreinfoframe.h"
#include "setting/matrixsettingpage.h"
#include "setting/presetbtn.h"
#include "tests/support/fakematrix.h"
#include "tests/support/matrixfixture.h"
#include "tests/support/modalcloser.h"
#include "tests/support/recordingplayer.h"
#include "tests/support/statepacketbuilder.h"
#include "tests/support/suitesetup.h"
#include "tests/support/testfiles.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace matrixtest;

namespace {

// The recording, made by the code before the configuration file had a class of its own. The ports
// of the simulated matrices change from run to run and stand there as @PORT_A@ and @PORT_B@.
const QString kRecording = QStringLiteral(KORVANE_TEST_DATA_DIR "/recorded-default.ini");

// Enters the matrix on the page and waits until its widget has the first state record.
bool enter(CMatrixSettingPage& page, const FakeMatrix& fake, const QString& mac, int model, const QString& name)
{
    CMatrixWidget* widget = page.ensureMatrixWidget(model);
    QSignalSpy records(widget, &CMatrixWidget::sig_updateBanCard);
    page.setMatrixInfo(fake.address(), fake.port(), mac, model, name);
    return QTest::qWaitFor([&] { return records.count() >= 1 && widget->cmdMaker()->m_connected; }, 10000);
}

// Saves the routing shown as a new preset through the preset frame's dialog.
void saveNewPreset(CMatrixSettingPage& page, const QString& name)
{
    ModalCloser closer([name](QWidget* box) {
        box->findChild<QLineEdit*>("newNameEdit")->setText(name);
        box->findChild<QPushButton*>("okBtn")->click();
    });
    page.presetFrame()->findChild<QPushButton*>("savePresetBtn")->click();
    QVERIFY(closer.seen());
}

// Saves the routing shown over the stored preset `number` through the same dialog, whose buttons
// carry the preset numbers themselves.
void overwritePreset(CMatrixSettingPage& page, int number)
{
    ModalCloser closer([number](QWidget* box) {
        for (CPresetBtn* button : box->findChildren<CPresetBtn*>())
            if (button->m_id == number)
                Q_EMIT button->sig_clicked();
        box->findChild<QPushButton*>("okBtn")->click();
    });
    page.presetFrame()->findChild<QPushButton*>("savePresetBtn")->click();
    QVERIFY(closer.seen());
}

// Renames preset `index` (0 for preset 1) by a double click in the preset frame.
void renamePreset(CMatrixSettingPage& page, int index, const QString& name)
{
    ModalCloser closer([name](QWidget* box) {
        box->findChild<QLineEdit*>("presetNameEdit")->setText(name);
        box->findChild<QPushButton*>("okBtn")->click();
    });
    CPresetBtn* button = page.presetFrame()->presetButton(index);
    QVERIFY(button);
    Q_EMIT button->sig_clicked();
    Q_EMIT button->sig_double_clicked();
    QVERIFY(closer.seen());
}

// Renames a channel as the card dialog does: the side is that of the card label clicked last.
void renameChannel(CMatrixSettingPage& page, CMatrixWidget& widget, MATRIX_IS_IO io, int index, const QString& name)
{
    if (io == MATRIX_OUTPUT)
        clickOutput(widget, index + 1);
    else
        clickInput(widget, index + 1);
    QCOMPARE(widget.lastClickedIo(), io);
    page.sl_updateBanCardName(index, name);
}

} // namespace

class TestConfigBytes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
    }

    void sameBytesForTheSameActions()
    {
        FakeMatrix a;
        FakeMatrix b;
        QVERIFY(a.listen());
        QVERIFY(b.listen());
        a.setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build());
        b.setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX2000).build());
        {
            CMatrixSettingPage page;
            page.setPreviewPlayer(new RecordingPlayer);
            page.resize(1087, 520);
            page.show();

            // Names of the first matrix, kept under its MAC. In setting mode a click on a card
            // shows it and picks the side a rename applies to.
            QVERIFY(enter(page, a, QStringLiteral(" AA:BB:CC:DD:EE:01 "), MATRIX_MODEL_ZMX800, QString()));
            CMatrixWidget& zmx800 = *page.ensureMatrixWidget(MATRIX_MODEL_ZMX800);
            renameChannel(page, zmx800, MATRIX_INPUT, 0, QStringLiteral("大厅"));
            renameChannel(page, zmx800, MATRIX_INPUT, 1, QStringLiteral("a;b"));
            renameChannel(page, zmx800, MATRIX_INPUT, 2, QStringLiteral("x, y = \"z\""));
            renameChannel(page, zmx800, MATRIX_OUTPUT, 7, QStringLiteral("投影仪"));
            renameChannel(page, zmx800, MATRIX_OUTPUT, 0, QStringLiteral(" #1\\前"));
            page.sl_previewAddressChosen(QStringLiteral("192.168.1.105"));

            // Presets: two new ones, the first overwritten after a switch, the second renamed.
            page.findChild<QPushButton*>("switch_btn")->click();
            saveNewPreset(page, QStringLiteral("晚会, 第1场"));
            perform(zmx800, "in 3; out 1");
            saveNewPreset(page, QStringLiteral("早会"));
            perform(zmx800, "in 5; out 2");
            overwritePreset(page, 1);
            renamePreset(page, 1, QStringLiteral("午间=新闻"));

            // The second matrix has a name; its group is that name without path separators.
            QVERIFY(enter(page, b, QStringLiteral("AA:BB:CC:DD:EE:02"), MATRIX_MODEL_ZMX2000, QStringLiteral("演播/厅 2")));
            CMatrixWidget& zmx2000 = *page.ensureMatrixWidget(MATRIX_MODEL_ZMX2000);
            renameChannel(page, zmx2000, MATRIX_INPUT, 19, QStringLiteral("末;"));
            saveNewPreset(page, QStringLiteral("p"));
            page.sl_previewAddressChosen(QString());

            // Back on the first matrix: its stored address plays again, a third preset follows.
            QVERIFY(enter(page, a, QStringLiteral(" AA:BB:CC:DD:EE:01 "), MATRIX_MODEL_ZMX800, QString()));
            saveNewPreset(page, QStringLiteral("三"));
            page.closeMatrix();
        }

        QByteArray produced = readFile(configFilePath());
        produced.replace("matrixPort=" + QByteArray::number(a.port()) + '\n', "matrixPort=@PORT_A@\n");
        produced.replace("matrixPort=" + QByteArray::number(b.port()) + '\n', "matrixPort=@PORT_B@\n");
        const QString keep = qEnvironmentVariable("KORVANE_KEEP_CONFIG");
        if (!keep.isEmpty())
            writeFile(keep, produced);

        const QByteArray recorded = readFile(kRecording);
        QVERIFY2(!recorded.isEmpty(), qPrintable(kRecording));
        // Line by line first, so a difference names its line; then every byte.
        const QList<QByteArray> producedLines = produced.split('\n');
        const QList<QByteArray> recordedLines = recorded.split('\n');
        for (int k = 0; k < qMin(producedLines.size(), recordedLines.size()); ++k)
            QCOMPARE(producedLines.at(k), recordedLines.at(k));
        QCOMPARE(produced, recorded);
    }
};

QTEST_MAIN(TestConfigBytes)
#include "tst_configbytes.moc"

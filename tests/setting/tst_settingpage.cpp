#include "app/configfile.h"
#include "matrix/elidedlabel.h"
#include "matrix/matrixmainwidget.h"
#include "matrix/matrixwidget.h"
#include "setting/matrixinfoframe.h"
#include "setting/matrixpreinfoframe.h"
#include "setting/matrixsettingpage.h"
#include "setting/presetbtn.h"
#include "status/matrixstatuspage.h"
#include "video/videowidget.h"
#include "tests/support/fakematrix.h"
#include "tests/support/modalcloser.h"
#include "tests/support/recordingplayer.h"
#include "tests/support/statepacketbuilder.h"
#include "tests/support/suitesetup.h"
#include "tests/support/textentry.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

namespace {

QString label(QWidget* page, const char* name)
{
    return page->findChild<QLabel*>(name)->text();
}

// The page shown and entered into an 8-port matrix (a fake one that answers with its state) whose
// group "AA" holds preset 1, "早会".
struct EnteredPage
{
    FakeMatrix fake;
    CMatrixSettingPage page;
    CMatrixWidget* widget = nullptr;

    // The caller returns where this failed (QTest::currentTestFailed()).
    void enter()
    {
        QVERIFY(fake.listen());
        fake.setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build());
        {
            auto config = openConfig();
            config->setValue("AA/name_1", QStringLiteral("早会"));
            config->setValue("AA/data_1", "1 2 3 4");
        }
        page.setPreviewPlayer(new RecordingPlayer(nullptr));
        page.setGeometry(40, 30, 900, 640);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        widget = page.ensureMatrixWidget(MATRIX_MODEL_ZMX800);
        QSignalSpy records(widget, &CMatrixWidget::sig_updateBanCard);
        page.setMatrixInfo(fake.address(), fake.port(), "AA", MATRIX_MODEL_ZMX800, QString());
        QTRY_VERIFY(records.count() >= 1);
        QVERIFY(page.presetFrame()->presetButton(0));
    }

    // Opens the dialog of class `dialog` as the operator does: a double click on preset 1, the
    // button that saves a preset, a double click on the video, or the card settings of input 1.
    void openDialog(const QString& dialog)
    {
        CMatrixPreInfoFrame* presets = page.presetFrame();
        if (dialog == "CPresetNameEditDlg") {
            Q_EMIT presets->presetButton(0)->sig_clicked();
            Q_EMIT presets->presetButton(0)->sig_double_clicked();
        } else if (dialog == "COpenPresetDlg") {
            presets->findChild<QPushButton*>("savePresetBtn")->click();
        } else if (dialog == "CLineInputDlg") {
            QTest::mouseDClick(page.findChild<CVideoWidget*>("video"), Qt::LeftButton);
        } else {
            QTest::mouseClick(widget->inputFrame(0), Qt::LeftButton);
            auto* edit = page.infoFrame()->findChild<QPushButton*>("banEditBtn");
            QTRY_VERIFY(edit->isEnabled());
            edit->click();
        }
    }
};

} // namespace

class TestSettingPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
    }

    void init()
    {
        removeConfiguration();
    }

    void construction()
    {
        CMatrixSettingPage page;
        QCOMPARE(page.currentModel(), 5);
        QVERIFY(page.infoFrame()->isVisibleTo(&page));
        QVERIFY(!page.presetFrame()->isVisibleTo(&page));
        for (int model = 0; model < 5; ++model) {
            QCOMPARE(page.ensureMatrixWidget(model)->model(), model);
            QVERIFY(!page.ensureMatrixWidget(model)->isVisibleTo(&page));
            QCOMPARE(page.ensureMatrixWidget(model)->mode(), 0);
        }
        QVERIFY(page.findChild<QFrame*>("frame_left")->styleSheet().contains("setting_press.png"));
        // Nothing entered: the forwarding slots do nothing.
        page.refreshState();
        page.sl_sendHexStr("01 02");
        page.sl_sendAsciiStr("x");
        page.sl_applyIni(1, "1 2");
        page.sl_savePresetINI(configFilePath(), "a", -1, true);
        page.sl_updateBanCardName(0, "n");
        QVERIFY(!QFile::exists(configFilePath()));
    }

    void groupName_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::newRow("mac trimmed") << "10.0.0.5" << "  00:11:22:33:44:55 " << "" << "00:11:22:33:44:55";
        QTest::newRow("name kept with blanks") << "10.0.0.5" << "00:11" << " hall " << " hall ";
        QTest::newRow("separators replaced") << "10.0.0.5" << "a/b\\c" << "" << "a_b_c";
        QTest::newRow("blank mac: the address") << "10.0.0.5" << "   " << "" << "10.0.0.5";
        QTest::newRow("empty mac: the address") << "192.168.1.20" << "" << "" << "192.168.1.20";
        QTest::newRow("address sanitised too") << "1/2\\3" << "\t" << "" << "1_2_3";
    }

    void groupName()
    {
        QFETCH(QString, ip);
        QFETCH(QString, mac);
        QFETCH(QString, name);
        QFETCH(QString, group);
        QCOMPARE(CConfigFile::groupName(ip, mac, name), group);
    }

    // A device whose discovery reply carries no MAC keeps its names and presets under its address.
    void deviceWithoutMacKeepsNamesAndPresets()
    {
        {
            CMatrixSettingPage page;
            page.setMatrixInfo("127.0.0.1", 1, "  ", 4, QString());
            CMatrixWidget* widget = page.ensureMatrixWidget(4);
            QCOMPARE(widget->m_iniGroup, QStringLiteral("127.0.0.1"));
            widget->setChannelName(0, QStringLiteral("大厅"));
            page.sl_savePresetINI(configFilePath(), QStringLiteral("早会"), -1, true);
            page.closeMatrix();
            // Another device in between loads its own names.
            page.setMatrixInfo("127.0.0.1", 1, "AA", 4, QString());
            QCOMPARE(widget->inputChannel(0).name->fullText(), QStringLiteral("输入1"));
            QVERIFY(page.presetFrame()->presetNames().isEmpty());
            page.closeMatrix();
        }
        CMatrixSettingPage page;
        page.setMatrixInfo("127.0.0.1", 1, QString(), 4, QString());
        QCOMPARE(page.ensureMatrixWidget(4)->inputChannel(0).name->fullText(), QStringLiteral("大厅"));
        QCOMPARE(page.presetFrame()->presetNames(), QStringList({ QStringLiteral("早会") }));
        page.closeMatrix();
    }

    // A widget readied ahead of an entry is the one the entry shows. One readied and not entered
    // goes when another model is entered, and is not built again by its late polish; one entered
    // before stays, hidden, as every entered one does.
    void preparedWidgets()
    {
        CMatrixSettingPage page;
        QVERIFY(page.prepareMatrixWidget(4));
        CMatrixWidget* readied = page.findChild<CMatrixWidget*>();
        QVERIFY(readied && readied->model() == 4 && !readied->isVisibleTo(&page));
        QVERIFY(!page.prepareMatrixWidget(4)); // built already
        QVERIFY(!page.prepareMatrixWidget(5));
        QVERIFY(!page.prepareMatrixWidget(-1));
        page.polishPreparedWidget(4);
        QVERIFY(readied->testAttribute(Qt::WA_WState_Polished));

        page.setMatrixInfo("127.0.0.1", 1, "AA", 4, QString());
        QCOMPARE(page.ensureMatrixWidget(4), readied);
        QVERIFY(readied->isVisibleTo(&page));

        // Model 3 readied, model 2 readied, model 2 entered: 3 goes, 4 (entered before) stays.
        QVERIFY(page.prepareMatrixWidget(3));
        QPointer<CMatrixWidget> dropped = page.findChildren<CMatrixWidget*>().last();
        QCOMPARE(dropped->model(), 3);
        QVERIFY(page.prepareMatrixWidget(2));
        page.setMatrixInfo("127.0.0.1", 1, "AA", 2, QString());
        QVERIFY(dropped.isNull());
        page.polishPreparedWidget(3);
        QList<int> built;
        for (CMatrixWidget* widget : page.findChildren<CMatrixWidget*>())
            built << widget->model();
        std::sort(built.begin(), built.end());
        QCOMPARE(built, QList<int>({ 2, 4 }));
        QVERIFY(!readied->isVisibleTo(&page));

        // Entered once, a model is never dropped: readying another and entering it keeps both.
        QVERIFY(page.prepareMatrixWidget(1));
        page.setMatrixInfo("127.0.0.1", 1, "AA", 1, QString());
        QCOMPARE(page.findChildren<CMatrixWidget*>().size(), 3);
        page.closeMatrix();
    }

    // A card name that cannot be stored (here the configuration's place is taken by a folder) is
    // shown neither on the channel nor in the card's frame: the operator is told instead, in a box
    // over the page's window.
    void unstoredNameIsNotShown()
    {
        FakeMatrix fake;
        QVERIFY(fake.listen());
        fake.setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build());
        CMatrixSettingPage page;
        page.setPreviewPlayer(new RecordingPlayer(nullptr));
        page.setGeometry(40, 30, 900, 640);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        CMatrixWidget* widget = page.ensureMatrixWidget(MATRIX_MODEL_ZMX800);
        QSignalSpy records(widget, &CMatrixWidget::sig_updateBanCard);
        page.setMatrixInfo(fake.address(), fake.port(), "AA", MATRIX_MODEL_ZMX800, QString());
        QTRY_VERIFY(records.count() >= 1);
        QCOMPARE(widget->lastClickedIo(), MATRIX_INPUT);
        QVERIFY(QDir().mkpath(configFilePath()));
        ModalCloser closer;
        page.infoFrame()->sl_updateCardInfo2(MATRIX_INPUT, 0, QStringLiteral("大厅"), QStringLiteral("1080P60"),
                                             BAN_CARD_STATE(1), BAN_CARD_AUDIO_INSIDE(0), BAN_CARD_AUDIO_OPEN(0),
                                             BAN_CARD_IOMODEL(0));
        QTRY_VERIFY(closer.seen());
        QVERIFY(closer.texts().contains(QStringLiteral("配置保存失败!")));
        QVERIFY(closer.centredOn(&page));
        QCOMPARE(widget->inputChannel(0).name->fullText(), QStringLiteral("输入1"));
        QCOMPARE(page.infoFrame()->findChild<CElidedLabel*>("titleLab")->fullText(), QStringLiteral("输入1"));
        QVERIFY(QDir().rmdir(configFilePath()));

        // Once the file can be written the name is stored and shown.
        page.infoFrame()->sl_updateCardInfo2(MATRIX_INPUT, 0, QStringLiteral("大厅"), QStringLiteral("1080P60"),
                                             BAN_CARD_STATE(1), BAN_CARD_AUDIO_INSIDE(0), BAN_CARD_AUDIO_OPEN(0),
                                             BAN_CARD_IOMODEL(0));
        QCOMPARE(widget->inputChannel(0).name->fullText(), QStringLiteral("大厅"));
        QCOMPARE(page.infoFrame()->findChild<CElidedLabel*>("titleLab")->fullText(), QStringLiteral("大厅"));
        QCOMPARE(CConfigFile().channelNames("AA", MATRIX_INPUT).value(0), QStringLiteral("大厅"));
        page.closeMatrix();
    }

    // A change asked for in a dialog that cannot be stored (the configuration's place is taken by
    // a folder) is reported once that dialog has gone, in a box over the page's window.
    void unstoredChangeReportedAfterItsDialog_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("preset rename") << "CPresetNameEditDlg";
        QTest::newRow("new preset") << "COpenPresetDlg";
        QTest::newRow("preview address") << "CLineInputDlg";
    }

    void unstoredChangeReportedAfterItsDialog()
    {
        QFETCH(QString, dialog);
        EnteredPage entered;
        entered.enter();
        if (QTest::currentTestFailed())
            return;
        CMatrixSettingPage& page = entered.page;
        QVERIFY(QFile::remove(configFilePath()));
        QVERIFY(QDir().mkpath(configFilePath()));

        // The dialog is given a new text and confirmed; the box that follows is closed, noting
        // whether the dialog was still in sight.
        bool dialogInSight = true;
        ModalCloser closer([&](QWidget* box) {
            if (box->metaObject()->className() == dialog) {
                QLineEdit* address = box->findChild<QLineEdit*>("ipStrEdit");
                if (address)
                    address->setText("10.0.0.7");
                else if (auto* name = box->findChild<QLineEdit*>())
                    name->setText(QStringLiteral("晚会"));
                box->findChild<QPushButton*>(address ? "ok_btn" : "okBtn")->click();
                return;
            }
            dialogInSight = false;
            for (QWidget* window : QApplication::topLevelWidgets())
                dialogInSight = dialogInSight || (window->isVisible() && window->metaObject()->className() == dialog);
            box->close();
        });
        closer.setRepeat(true);
        entered.openDialog(dialog);
        QTRY_COMPARE(closer.count(), 2);
        QCOMPARE(closer.className(), QStringLiteral("message_dlg"));
        QVERIFY2(closer.texts().contains(QStringLiteral("配置保存失败!")), qPrintable(closer.text()));
        QVERIFY(!dialogInSight);
        QVERIFY(closer.centredOn(&page));
        QVERIFY(QDir().rmdir(configFilePath()));
        page.closeMatrix();
    }

    // A name typed to the limit of its field with a character beyond the BMP last, which does not
    // fit whole: the field leaves it out, and the name shown (on the channel, on the preset's
    // button) is the name stored, without a box.
    void nameTypedToTheLimitIsStoredAsShown_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("preset rename") << "CPresetNameEditDlg";
        QTest::newRow("new preset") << "COpenPresetDlg";
        QTest::newRow("card name") << "CBanCardEditDlg";
    }

    void nameTypedToTheLimitIsStoredAsShown()
    {
        QFETCH(QString, dialog);
        const QString typed = QString::fromUtf8("abcdefghijklmn😀");
        const QString kept = QStringLiteral("abcdefghijklmn");
        EnteredPage entered;
        entered.enter();
        if (QTest::currentTestFailed())
            return;
        CMatrixPreInfoFrame* presets = entered.page.presetFrame();
        if (dialog != "CBanCardEditDlg")
            entered.page.sl_switchClicked();

        // The operator types into the dialog's name field and confirms; any other box is noted.
        QStringList boxes;
        ModalCloser closer([&](QWidget* box) {
            if (box->metaObject()->className() != dialog) {
                boxes << box->metaObject()->className() + QStringLiteral(": ")
                        + QStringList(closer.texts()).join(QLatin1Char(' '));
                box->close();
                return;
            }
            auto* card = box->findChild<QLineEdit*>("cardName_edit");
            QLineEdit* name = card ? card : box->findChild<QLineEdit*>();
            name->clear();
            enterText(name, typed, TextEntry::Keys);
            if (card)
                box->findChild<QPushButton*>("cardNameSettingBtn")->click();
            box->findChild<QPushButton*>("okBtn")->click();
        }, 20000);
        closer.setRepeat(true);
        entered.openDialog(dialog);
        QTRY_VERIFY(closer.count() >= 1);
        QTest::qWait(100); // a box that reports the save comes after the dialog has gone
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
        const CConfigFile config;
        if (dialog == "CBanCardEditDlg") {
            QCOMPARE(entered.widget->inputChannel(0).name->fullText(), kept);
            QCOMPARE(config.channelNames("AA", MATRIX_INPUT).value(0), kept);
        } else {
            const int index = dialog == "CPresetNameEditDlg" ? 0 : 1;
            QVERIFY(presets->presetButton(index));
            QCOMPARE(presets->presetButton(index)->m_name, kept);
            QCOMPARE(config.listedPresets("AA").value(index).name, kept);
        }
        entered.page.closeMatrix();
    }

    void unknownModel()
    {
        CMatrixSettingPage page;
        page.setMatrixInfo("127.0.0.1", 5000, "AA", 5, QString());
        QCOMPARE(label(&page, "matrixTypeLab"), QStringLiteral("未知"));
        QCOMPARE(label(&page, "matrixIPLab"), QStringLiteral("127.0.0.1"));
        QCOMPARE(label(&page, "matrixPortLab"), QStringLiteral("5000"));
        for (int model = 0; model < 5; ++model) {
            QVERIFY(!page.ensureMatrixWidget(model)->isVisibleTo(&page));
            QVERIFY(!page.ensureMatrixWidget(model)->cmdMaker());
        }
        QCOMPARE(page.presetFrame()->rowCount(), 144);
    }

    // The value labels grow to their text, so the longest address is never cut, and stay lined
    // up; the page has the width it gets in a main window of 1280 x 720.
    void longAddressFits()
    {
        CMatrixSettingPage page;
        page.resize(1087, 520);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.setMatrixInfo("192.168.100.200", 50000, "AA", 5, QString());
        QTRY_VERIFY(page.findChild<QLabel*>("matrixIPLab")->width()
                    >= page.findChild<QLabel*>("matrixIPLab")->fontMetrics().horizontalAdvance("192.168.100.200"));
        int x = -1;
        for (const char* name : { "matrixTypeLab", "matrixIPLab", "matrixPortLab" }) {
            QLabel* value = page.findChild<QLabel*>(name);
            QVERIFY2(value->width() >= 80, name);
            QVERIFY2(value->width() >= value->fontMetrics().horizontalAdvance(value->text()), name);
            // Inside the visible part of its frame.
            QVERIFY2(value->mapTo(page.findChild<QFrame*>("frame_normal"), QPoint(value->width(), 0)).x()
                         <= page.findChild<QFrame*>("frame_normal")->width(), name);
            const int left = value->mapTo(&page, QPoint()).x();
            if (x >= 0)
                QCOMPARE(left, x);
            x = left;
        }
    }

    // Only the records of the entered model reach the status page, each once, with the port.
    void relayOfTheEnteredModel()
    {
        FakeMatrix fake;
        QVERIFY(fake.listen());
        fake.setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build());
        CMatrixSettingPage page;
        QSignalSpy relayed(&page, &CMatrixSettingPage::sig_updateBanCard);
        page.setMatrixInfo(fake.address(), fake.port(), " 00:11:22:33:44:66 ", 4, QString());
        QCOMPARE(label(&page, "matrixTypeLab"), QStringLiteral("ZMX800"));
        QVERIFY(page.ensureMatrixWidget(4)->isVisibleTo(&page));
        QCOMPARE(page.ensureMatrixWidget(4)->m_iniGroup, QStringLiteral("00:11:22:33:44:66"));
        QTRY_COMPARE(relayed.count(), 1);
        QCOMPARE(relayed[0][1].value<ushort>(), fake.port());
        QCOMPARE(relayed[0][0].value<_BAN_CARD_PARAM_T>().model, 4);
        QCOMPARE(page.presetFrame()->rowCount(), 8);

        // Another model's record, and a variant that is no record, are dropped.
        fake.setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX2000).build());
        // Waits for the record itself, however slow the machine: it reached the entered model's
        // widget, and the page did not pass it on.
        QSignalSpy arrived(page.ensureMatrixWidget(4), &CMatrixWidget::sig_updateBanCard);
        page.refreshState();
        QTRY_COMPARE(fake.stateQueryCount(), 2);
        QTRY_COMPARE(arrived.count(), 1);
        page.sl_updateCurrMatrixInfo(QVariant(42));
        page.sl_updateCurrMatrixInfo(QVariant());
        QCOMPARE(relayed.count(), 1);
        page.closeMatrix();
    }

    void modeSurvivesEntries()
    {
        CMatrixSettingPage page;
        page.findChild<QPushButton*>("switch_btn")->click();
        QVERIFY(page.presetFrame()->isVisibleTo(&page));
        QVERIFY(!page.infoFrame()->isVisibleTo(&page));
        QVERIFY(page.findChild<QFrame*>("frame_left")->styleSheet().contains("QPushButton#switch_btn{ border-image:url(:/images/switch_press.png); }"));
        for (int model = 0; model < 5; ++model)
            QCOMPARE(page.ensureMatrixWidget(model)->mode(), 1);
        page.setMatrixInfo("127.0.0.1", 1, "AA", 3, QString());
        page.setMatrixInfo("127.0.0.1", 1, "BB", 2, QString());
        QVERIFY(page.presetFrame()->isVisibleTo(&page));
        QCOMPARE(page.ensureMatrixWidget(2)->mode(), 1);
        QVERIFY(!page.ensureMatrixWidget(3)->isVisibleTo(&page));
        page.findChild<QPushButton*>("setting_btn")->click();
        QVERIFY(page.infoFrame()->isVisibleTo(&page));
        page.closeMatrix();
    }

    // After an import every widget entered before takes the imported names, so none writes its
    // old names back over them.
    void namesReloadedAfterImport()
    {
        CMatrixSettingPage page;
        page.setMatrixInfo("127.0.0.1", 1, "AA", 4, QString());
        page.setMatrixInfo("127.0.0.1", 1, "BB", 3, QString());
        page.closeMatrix();

        QTemporaryDir dir;
        const QString chosen = dir.filePath("import.ini");
        {
            QSettings file(chosen, QSettings::IniFormat);
            file.setIniCodec("UTF-8");
            file.setValue("AA/inChannelName", QStringLiteral("甲;乙;"));
            file.setValue("BB/inChannelName", QStringLiteral("丙;"));
        }
        QVERIFY(page.sl_loadPrestByFile(chosen));
        QCOMPARE(page.ensureMatrixWidget(4)->inputChannel(0).name->fullText(), QStringLiteral("甲"));
        QCOMPARE(page.ensureMatrixWidget(4)->inputChannel(1).name->fullText(), QStringLiteral("乙"));
        QCOMPARE(page.ensureMatrixWidget(3)->inputChannel(0).name->fullText(), QStringLiteral("丙"));
        QVERIFY(!page.sl_loadPrestByFile(dir.filePath("missing.ini")));
    }

    void preview()
    {
        QStringList log;
        CMatrixSettingPage page;
        page.setPreviewPlayer(new RecordingPlayer(&log));
        {
            auto config = openConfig();
            config->setValue("AA/ipviewIp", "10.0.007.010");
        }
        // Entering a matrix with a stored address plays it and writes it back.
        page.setMatrixInfo("127.0.0.1", 1, "AA", 4, QString());
        QCOMPARE(log, QStringList({ "stop", "stop", "open udp://@228.228.7.10:20001" }));
        QCOMPARE(label(&page, "videoTitleLab"), QStringLiteral("udp://@228.228.7.10:20001"));
        QCOMPARE(page.previewIp(), QStringLiteral("10.0.007.010"));

        // The same input twice restarts once; another input again.
        log.clear();
        const QStringList restart = { "stop", "stop", "open udp://@228.228.7.10:20001" };
        page.sl_chnChangedReplay(2, "", "");
        page.sl_chnChangedReplay(2, "", "");
        QCOMPARE(log, restart);
        page.sl_chnChangedReplay(3, "", "");
        QCOMPARE(log, restart + restart);

        // Entering another matrix stops the previous matrix's stream, of the same model or not,
        // and forgets the input last restarted for.
        log.clear();
        page.setMatrixInfo("127.0.0.2", 1, "CC", 4, QString());
        QCOMPARE(log, QStringList({ "stop" }));
        QVERIFY(page.previewIp().isEmpty());
        QCOMPARE(label(&page, "videoTitleLab"), QString());
        log.clear();
        page.setMatrixInfo("127.0.0.3", 1, "CC", 3, QString());
        QCOMPARE(log, QStringList({ "stop" }));

        // Back in the first matrix: its stream plays again, and selecting input 3 again restarts
        // it, since the input remembered belonged to the earlier entry.
        log.clear();
        page.setMatrixInfo("127.0.0.1", 1, "AA", 4, QString());
        QCOMPARE(log, QStringList({ "stop", "stop", "open udp://@228.228.7.10:20001" }));
        log.clear();
        page.sl_chnChangedReplay(3, "", "");
        QCOMPARE(log, restart);
        page.closeMatrix();
    }
};

QTEST_MAIN(TestSettingPage)
#include "tst_settingpage.moc"

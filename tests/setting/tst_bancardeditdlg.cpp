/*
 * Drives the card-settings dialog through its whole use: its fixed form, which rows and resolution
 * lists each card type shows, the button looks a loaded card sets, the exact frames each setting
 * writes to a fake matrix on loopback, and what happens when the link is down, still connecting or
 * cannot write. Fixture pairs one dialog with a FakeMatrix: load() hands the dialog a card, open()
 * connects it, and receivedSettled() drains what the fake got, so each comparison sees only the
 * steps since the previous drain. Spies on the dialog's info, mode and refresh signals check what
 * the owner hears, and ModalCloser answers the boxes the dialog raises. The last tests go through
 * CMatrixInfoFrame, which builds and opens the dialog itself.
 */
#include "link/cmdmaker.h"
#include "link/matrixcatalogue.h"
#include "link/matrixtypes.h"
#include "link/tcpclient.h"
#include "setting/bancardeditdlg.h"
#include "setting/matrixinfoframe.h"
#include "tests/support/fakematrix.h"
#include "tests/support/modalcloser.h"
#include "tests/support/suitesetup.h"
#include "tests/support/unansweredport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

namespace {

// The exact style sheets a button carries after a load. looksFromCard matches pressed buttons only
// by the image name. buttonReportsSettings shows that some clicked buttons carry these texts with
// a trailing semicolon, so exact comparisons against these two hold only where a test expects this
// form.
const QString kPressed = QStringLiteral("border-image:url(:/images/btn_press.png)");
const QString kNormal = QStringLiteral("border-image:url(:/images/btn.png)");

// Every widget that a row operation shows or hides.
const QStringList kRowWidgets = {
    "label_2", "cardRes_combo", "label_3", "HDMIModeBtn", "DVIModeBtn", "autoModeBtn", "byPassModeBtn",
    "scalerDownModeBtn", "label_7", "CVBSBtn", "YUVBtn", "VGABtn", "label_4", "aOpenBtn", "aCloseBtn", "label_5",
    "aInsideBtn", "aOutsideBtn", "vPortParamLab", "label_9", "swingup_combox", "label_10", "balance_combo",
    "videoPortSetBtn", "videoZoomLab", "transverseReduceBtn", "transverseEnlargeBtn", "portraitReduceBtn",
    "portraitEnlargeBtn", "vMoveLab", "hRightBtn", "hLeftBtn", "vUpBtn", "vDownBtn", "VGAAutoLab", "VGAAutoPosBtn",
    "label_6", "reset_btn",
};

// The row lists below are summed from these groups. A widget shows and hides together with its
// label, so each group names both. A row list must not name a widget twice, because shown() yields
// each name once and the sorted comparison would then fail.
const QStringList kRes = { "label_2", "cardRes_combo" };
const QStringList kReset = { "label_6", "reset_btn" };
const QStringList kMode3 = { "label_3", "HDMIModeBtn", "DVIModeBtn", "autoModeBtn" };
const QStringList kVgaIn = { "label_7", "CVBSBtn", "YUVBtn", "VGABtn" };
// Output VGA-family cards show the same mode label without the CVBS button, as the output rows of
// vgaModeChange expect.
const QStringList kVgaOut = { "label_7", "YUVBtn", "VGABtn" };
const QStringList kASwitch = { "label_4", "aOpenBtn", "aCloseBtn" };
const QStringList kASource = { "label_5", "aInsideBtn", "aOutsideBtn" };
const QStringList kZoom = { "videoZoomLab", "transverseReduceBtn", "transverseEnlargeBtn", "portraitReduceBtn",
                            "portraitEnlargeBtn" };
const QStringList kMove = { "vMoveLab", "hRightBtn", "hLeftBtn", "vUpBtn", "vDownBtn" };
const QStringList kVgaAuto = { "VGAAutoLab", "VGAAutoPosBtn" };

// The resolution lists the dialog shows: those of the card catalogue, by name (tst_matrixtypes
// holds their entries).
QStringList namesOf(CardResolutionList list)
{
    // Names come in catalogue order, and listItems() compares lists in order, so reordering the
    // catalogue changes every expected list.
    QStringList names;
    for (BAN_CARD_RESOLUTION code : cardResolutions(list))
        names << resolutionName(code);
    return names;
}

// These lists are built during static initialisation, before QTEST_MAIN creates the application
// object. The SdiOut list also serves as the HD output list: both YPBPRM and SDIM cards expect it.
const QStringList kVgaInList = namesOf(CardResolutionList::VgaIn);
const QStringList kSdiInList = namesOf(CardResolutionList::SdiIn);
const QStringList kDviInList = namesOf(CardResolutionList::DviIn);
const QStringList kHdOutList = namesOf(CardResolutionList::SdiOut);
const QStringList kDviOutList = namesOf(CardResolutionList::DviOut);
const QStringList kCvbsOutList = namesOf(CardResolutionList::CvbsOut);
const QStringList k4kOutList = namesOf(CardResolutionList::UhdOut);

QByteArray hex(const char* text)
{
    // fromHex skips characters that are not hex digits, so the spaces inside some frame strings
    // only aid reading and add no bytes.
    return QByteArray::fromHex(text);
}

} // namespace

// A dialog with a card loaded and, when asked, a live link to a fake matrix on loopback.
struct Fixture
{
    // Members are destroyed in reverse order, so the fake is declared first and outlives the
    // dialog. The dialog's link therefore goes down while the fake still exists.
    FakeMatrix fake;
    CBanCardEditDlg dlg;

    void load(int type, MATRIX_IS_IO io, int index, int res = 0, int model = 0, int aInside = 0, int aOpen = 0,
              const QString& title = QStringLiteral("card"))
    {
        // setCardInfo takes no type, so the type field is written first. Passing the type through
        // int lets rows use codes outside the enum, such as 4000 and -7. The state is
        // BAN_CARD_STATE_SIGNAL for every load made here.
        dlg.m_cardType = BAN_CARD_TYPE(type);
        dlg.setCardInfo(io, index, title, BAN_CARD_RESOLUTION(res), BAN_CARD_STATE_SIGNAL, BAN_CARD_AUDIO_INSIDE(aInside),
                        BAN_CARD_AUDIO_OPEN(aOpen), BAN_CARD_IOMODEL(model));
    }
    bool open()
    {
        // Returns false at once, instead of waiting, when the fake cannot listen.
        if (!fake.listen())
            return false;
        dlg.setConnection(fake.address(), fake.port());
        // Waits for both ends: the dialog's connected flag and exactly one open connection at the
        // fake. A second, stray connection keeps this false until qWaitFor's default five-second
        // timeout.
        return QTest::qWaitFor([this] { return dlg.linkConnected() && fake.openConnectionCount() == 1; });
    }
    QPushButton* button(const QString& name) { return dlg.findChild<QPushButton*>(name); }
    QComboBox* resBox() { return dlg.findChild<QComboBox*>("cardRes_combo"); }
    QLineEdit* nameEdit() { return dlg.findChild<QLineEdit*>("cardName_edit"); }
    QStringList shown()
    {
        QStringList names;
        // Only names in kRowWidgets count, in that list's order. A name with no widget is skipped.
        // isHidden() is used rather than isVisible(), so this also works on a dialog that was
        // never shown.
        for (const QString& name : kRowWidgets) {
            auto* w = dlg.findChild<QWidget*>(name);
            if (w && !w->isHidden())
                names << name;
        }
        return names;
    }
    QStringList listItems()
    {
        QStringList items;
        // Items are collected in list order, because tests compare them with catalogue-ordered
        // lists.
        for (int i = 0; i < resBox()->count(); ++i)
            items << resBox()->itemText(i);
        return items;
    }
    // Everything the dialog has written so far, returned and forgotten.
    QByteArray receivedSettled() { return fake.takeAllSentBy(dlg.linkConnected() ? dlg.cmdMaker() : nullptr); }
};

// The link stays "connected" but its socket can no longer write: every frame is refused.
static void breakSocket(CBanCardEditDlg& dlg)
{
    QVERIFY(dlg.cmdMaker() && dlg.cmdMaker()->m_tcpClient);
    // The socket is found as a child of the TCP client. Blocking its signals before abort() keeps
    // the client from seeing the state change, so linkConnected() stays true while every later
    // write fails.
    auto* socket = dlg.cmdMaker()->m_tcpClient->findChild<QTcpSocket*>();
    QVERIFY(socket);
    socket->blockSignals(true); // the link does not hear of it
    socket->abort();
}

// Takes the list by value, so the caller's list keeps its order. capabilities and vgaModeChange
// sort both sides, because row order carries no meaning.
static QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Each private slot is one test, run in declaration order. A slot whose name ends in _data
// supplies the rows that its partner then runs once per row.
class TestBanCardEditDlg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
    }

    void form()
    {
        CBanCardEditDlg dlg;
        // These checks cover the fixed form of a fresh dialog, before any card is loaded.
        QCOMPARE(dlg.windowTitle(), QString("板卡设置"));
        QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(dlg.isModal());
        QCOMPARE(dlg.size(), QSize(550, 590));
        QCOMPARE(dlg.findChild<QLineEdit*>("cardName_edit")->maxLength(), 15);
        auto* res = dlg.findChild<QComboBox*>("cardRes_combo");
        QCOMPARE(res->maxVisibleItems(), 60);
        // The twelve entries and the first entry's text come from the dialog's own form. Once a
        // card is loaded, the list holds catalogue names instead, and their spelling differs:
        // compare "800x600@60Hz" here with "800x600p60Hz" in preselection.
        QCOMPARE(res->count(), 12);
        QCOMPARE(res->itemText(0), QString("800x600@60Hz"));
        QCOMPARE(dlg.findChild<QComboBox*>("swingup_combox")->itemText(0), QString("9"));
        QCOMPARE(dlg.findChild<QComboBox*>("balance_combo")->count(), 4);
        QCOMPARE(dlg.findChild<QLabel*>("label_3")->text(), QString("模式：        "));
        // The label is compared down to its padding: the prefix followed by exactly 17 spaces.
        QCOMPARE(dlg.findChild<QLabel*>("label_7")->text(), QString("模式：") + QString(17, ' '));
        QCOMPARE(dlg.findChild<QPushButton*>("VGAAutoPosBtn")->text(), QString("视频自动调整位置"));
        // Tab order: each one follows the one before in the focus chain.
        const QStringList order = { "cardName_edit", "cardNameSettingBtn", "cardRes_combo", "HDMIModeBtn",
                                    "DVIModeBtn", "autoModeBtn", "aOpenBtn", "aCloseBtn", "aInsideBtn",
                                    "aOutsideBtn", "reset_btn", "okBtn", "closeBtn" };
        // For each pair, walks forward from the earlier widget, skipping widgets that take no
        // focus, such as labels, and expects the next focusable one to be the later widget. A new
        // focusable widget placed between two entries breaks this check.
        for (int i = 1; i < order.size(); ++i) {
            QWidget* w = dlg.findChild<QWidget*>(order.at(i - 1))->nextInFocusChain();
            while (w->focusPolicy() == Qt::NoFocus)
                w = w->nextInFocusChain();
            QCOMPARE(w->objectName(), order.at(i));
        }
        const QList<QPushButton*> buttons = dlg.findChildren<QPushButton*>();
        // The button count is pinned, so adding a button means updating it. No button may be
        // default or auto-default, so Return in the dialog presses none; lifeCycle relies on this.
        QCOMPARE(buttons.size(), 26);
        for (QPushButton* b : buttons)
            QVERIFY2(!b->autoDefault() && !b->isDefault(), qPrintable(b->objectName()));
    }

    void capabilities_data()
    {
        // Each row gives a card type code, the row widgets that type must show, and the resolution
        // list it must hold, in order.
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("list");

        // Codes with no settings of their own still show the reset row. Codes 9, 28 and 29 show no
        // row at all, not even reset.
        QTest::newRow("0 no card") << 0 << kReset << QStringList();
        QTest::newRow("1 CVBS") << 1 << kReset + kRes + kVgaIn + kZoom + kMove << kVgaInList;
        QTest::newRow("2 SVIDEO") << 2 << kReset + kRes + kVgaIn + kVgaAuto << kVgaInList;
        QTest::newRow("3 YPBPR") << 3 << kReset + kRes + kVgaIn << kVgaInList;
        QTest::newRow("4 VGA") << 4 << kReset + kRes + kVgaIn + kVgaAuto << kVgaInList;
        QTest::newRow("5 RGB") << 5 << kReset << QStringList();
        QTest::newRow("6 DVI") << 6 << kReset + kRes + kMode3 + kASwitch + kASource << kDviInList;
        QTest::newRow("7 HDMI") << 7 << kReset + kRes + kMode3 + kASwitch + kASource << kDviInList;
        QTest::newRow("8 SDI") << 8 << kReset + kRes << kSdiInList;
        QTest::newRow("9 IP") << 9 << QStringList() << QStringList();
        QTest::newRow("11 DVI_S") << 11 << kReset << QStringList();
        QTest::newRow("13 DVI_S") << 13 << kReset << QStringList();
        QTest::newRow("14 DVI_S") << 14 << kReset + kRes + kMode3 + kASwitch + kASource << kDviInList;
        QTest::newRow("16 DVIM_S") << 16 << kReset + kRes + kMode3 + kASwitch + kZoom + kMove << kDviOutList;
        QTest::newRow("22 HDMIM") << 22 << kReset + kRes + kMode3 + kASwitch + kZoom + kMove << kDviOutList;
        QTest::newRow("18 VGAM") << 18 << kReset + kRes + kVgaOut + kASwitch + kZoom + kMove << kDviOutList;
        QTest::newRow("19 YPBPRM") << 19 << kReset + kRes + kVgaOut + kASwitch + kZoom + kMove << kHdOutList;
        QTest::newRow("20 CVBSM") << 20 << kReset + kRes + kASwitch << kCvbsOutList;
        QTest::newRow("21 SDIM") << 21 << kReset + kRes + kASwitch << kHdOutList;
        // The 4K HDMI and DP codes show the mode label with only the bypass and scaler-down
        // buttons, plus audio source, and have an empty resolution list.
        QTest::newRow("26 4K_HDMI")
            << 26 << kReset + QStringList { "label_3", "byPassModeBtn", "scalerDownModeBtn" } + kASource
            << QStringList();
        QTest::newRow("31 DP") << 31 << kReset + QStringList { "label_3", "byPassModeBtn", "scalerDownModeBtn" } + kASource
                               << QStringList();
        // Three 4K-class output codes share a two-button mode row that has no auto button.
        const QStringList hd2 = { "label_3", "HDMIModeBtn", "DVIModeBtn" };
        QTest::newRow("27 4K_HDMIM") << 27 << kReset + kRes + hd2 + kASwitch << k4kOutList;
        QTest::newRow("30 OVER_IPM") << 30 << kReset + kRes + hd2 + kASwitch << k4kOutList;
        QTest::newRow("32 DPM") << 32 << kReset + kRes + hd2 + kASwitch << k4kOutList;
        QTest::newRow("28 preview") << 28 << QStringList() << QStringList();
        QTest::newRow("29 OVER_IP") << 29 << QStringList() << QStringList();
        QTest::newRow("33 unnamed") << 33 << kReset << QStringList();
        QTest::newRow("63 unnamed") << 63 << kReset << QStringList();
        // Codes past the end and negative codes fall back to the reset row alone.
        QTest::newRow("out of range") << 4000 << kReset << QStringList();
        QTest::newRow("negative") << -7 << kReset << QStringList();
    }

    void capabilities()
    {
        QFETCH(int, type);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, list);
        Fixture f;
        // A previous card with every row shown must not leave anything behind.
        f.load(1, MATRIX_INPUT, 0, 31);
        f.dlg.setPortRowVisible(true);
        f.dlg.showSignalModeRow();
        f.load(type, MATRIX_INPUT, 3, 31);
        // Rows are compared sorted because their order is free; the list must match in order.
        QCOMPARE(sorted(f.shown()), sorted(rows));
        QCOMPARE(f.listItems(), list);
        // The name edit and OK lie outside kRowWidgets and stay visible for every type.
        QVERIFY(f.dlg.findChild<QWidget*>("cardName_edit")->isVisibleTo(&f.dlg));
        QVERIFY(f.dlg.findChild<QWidget*>("okBtn")->isVisibleTo(&f.dlg));
    }

    // Each list entry is selected by the name of the reported code; an unknown or missing name
    // leaves the first entry shown.
    void preselection_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        // Each row loads an output card with the given code and checks the entry shown. Codes 0
        // and 63 on type 6, and code 19 on type 21, land on the first entry of the card's list.
        QTest::newRow("VGA 31") << 4 << 31 << "1920x1080p60Hz";
        QTest::newRow("CVBSM PAL") << 20 << 5 << "720x576p50Hz(PAL)";
        QTest::newRow("4K 4096") << 27 << 42 << "4096x2160p30Hz";
        QTest::newRow("code 0") << 6 << 0 << "800x600p60Hz";
        QTest::newRow("not supported") << 6 << 63 << "800x600p60Hz";
        QTest::newRow("not in list") << 21 << 19 << "1280x720p50Hz";
    }

    void preselection()
    {
        QFETCH(int, type);
        QFETCH(int, code);
        QFETCH(QString, shown);
        Fixture f;
        f.load(type, MATRIX_OUTPUT, 2, code);
        QCOMPARE(f.resBox()->currentText(), shown);
    }

    void looksFromCard_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("aInside");
        QTest::addColumn<int>("aOpen");
        QTest::addColumn<QStringList>("pressed");
        QTest::addColumn<QStringList>("normal");
        const QStringList three = { "HDMIModeBtn", "DVIModeBtn", "autoModeBtn" };
        // Columns give the loaded model, audio-inside and audio-open codes, and which buttons must
        // look pressed or normal. Traced from the rows: models 1, 2 and 3 press HDMI, DVI and
        // auto; inside 1 presses the inside button and 2 the outside one; open 2 presses open and
        // 1 presses close. A zero or unlisted code presses neither button of its pair.
        QTest::newRow("HDMI, embedded, on")
            << 1 << 1 << 2 << QStringList { "HDMIModeBtn", "aInsideBtn", "aOpenBtn" }
            << QStringList { "DVIModeBtn", "autoModeBtn", "aOutsideBtn", "aCloseBtn" };
        QTest::newRow("DVI, external, off")
            << 2 << 2 << 1 << QStringList { "DVIModeBtn", "aOutsideBtn", "aCloseBtn" }
            << QStringList { "HDMIModeBtn", "autoModeBtn", "aInsideBtn", "aOpenBtn" };
        QTest::newRow("AUTO, unknown audio") << 3 << 3 << 0 << QStringList { "autoModeBtn" }
                                             << QStringList { "HDMIModeBtn", "DVIModeBtn", "aInsideBtn",
                                                              "aOutsideBtn", "aOpenBtn", "aCloseBtn" };
        QTest::newRow("bypass") << 4 << 0 << 0 << QStringList { "byPassModeBtn" }
                                << QStringList { "scalerDownModeBtn" };
        QTest::newRow("scaler down") << 5 << 0 << 0 << QStringList { "scalerDownModeBtn" }
                                     << QStringList { "byPassModeBtn" };
        QTest::newRow("model 7") << 7 << 0 << 0 << QStringList() << three;
    }

    void looksFromCard()
    {
        QFETCH(int, model);
        QFETCH(int, aInside);
        QFETCH(int, aOpen);
        QFETCH(QStringList, pressed);
        QFETCH(QStringList, normal);
        Fixture f;
        // Every row loads a DVI input card with code 31, so only the model and audio codes vary.
        f.load(6, MATRIX_INPUT, 0, 31, model, aInside, aOpen);
        // Pressed buttons are matched only by their image; normal ones must match the whole style
        // sheet.
        for (const QString& name : pressed)
            QVERIFY2(f.button(name)->styleSheet().contains("btn_press.png"), qPrintable(name));
        for (const QString& name : normal)
            QCOMPARE(f.button(name)->styleSheet(), kNormal);
    }

    // Loading a card sets all five mode buttons: no button stays pressed from the card before.
    void loadingSetsEveryModeButton_data()
    {
        QTest::addColumn<int>("firstModel");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("pressed"); // empty: none
        // Each row loads two cards one after the other. After the second load, only the named
        // button may look pressed, so models 0 and 9 leave all five buttons normal, even right
        // after a card that pressed one.
        QTest::newRow("HDMI, then BYPASS") << 1 << 4 << "byPassModeBtn";
        QTest::newRow("SCALERDOWN, then DVI") << 5 << 2 << "DVIModeBtn";
        QTest::newRow("AUTO, then none") << 3 << 0 << "";
        QTest::newRow("BYPASS, then none") << 4 << 9 << "";
    }

    void loadingSetsEveryModeButton()
    {
        QFETCH(int, firstModel);
        QFETCH(int, model);
        QFETCH(QString, pressed);
        Fixture f;
        f.load(6, MATRIX_INPUT, 0, 31, firstModel);
        f.load(6, MATRIX_INPUT, 1, 31, model);
        // All five buttons are compared exactly, including the pair a DVI card keeps hidden.
        for (const char* name : { "HDMIModeBtn", "DVIModeBtn", "autoModeBtn", "byPassModeBtn", "scalerDownModeBtn" })
            QCOMPARE(f.button(name)->styleSheet(), QLatin1String(name) == pressed ? kPressed : kNormal);
    }

    void vgaFamilyLooks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("mode");
        // Types 1 and 20 press CVBS, 2 and 18 press VGA, and 3 and 19 press YUV. In each row the
        // mode text follows the pressed button.
        QTest::newRow("1") << 1 << "CVBSBtn" << "CVBS模式";
        QTest::newRow("2") << 2 << "VGABtn" << "VGA模式";
        QTest::newRow("3") << 3 << "YUVBtn" << "YUV模式";
        QTest::newRow("18") << 18 << "VGABtn" << "VGA模式";
        QTest::newRow("19") << 19 << "YUVBtn" << "YUV模式";
        QTest::newRow("20") << 20 << "CVBSBtn" << "CVBS模式";
    }

    // The pressed look follows the type, and the type's mode text goes to the owner with the
    // next setting (here a move button).
    void vgaFamilyLooks()
    {
        QFETCH(int, type);
        QFETCH(QString, pressed);
        QFETCH(QString, mode);
        Fixture f;
        f.load(type, MATRIX_INPUT, 0, 31);
        for (const char* name : { "CVBSBtn", "YUVBtn", "VGABtn" })
            QCOMPARE(f.button(name)->styleSheet(), pressed == name ? kPressed : kNormal);
        QVERIFY(f.open());
        QSignalSpy mode_spy(&f.dlg, &CBanCardEditDlg::sig_updateVGAMode);
        // click() acts on a hidden button as long as it is enabled. The move button therefore
        // raises the mode signal even for types whose move row the load hid.
        f.button("vUpBtn")->click();
        QCOMPARE(mode_spy.count(), 1);
        QCOMPARE(mode_spy.at(0).at(0).toString(), mode);
    }

    // The bytes each setting button sends, by card type, side and channel.
    void settingFrames_data()
    {
        // Each row gives the card type, the side as an int cast to MATRIX_IS_IO (0 for in and 1
        // for out, as the row names show; 2 names neither), the channel index, the button to press
        // and the expected bytes. An empty array means nothing may be sent.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("io");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("frame");

        QTest::newRow("HDMI mode in") << 6 << 0 << 6 << "HDMIModeBtn" << hex("3e000b0001000701000501 08aa3c");
        QTest::newRow("HDMI mode out") << 17 << 1 << 6 << "HDMIModeBtn" << hex("3e000b0002000701000501 08aa3c");
        QTest::newRow("DVI mode in") << 7 << 0 << 0 << "DVIModeBtn" << hex("3e000b0001000101000501 07aa3c");
        QTest::newRow("DVI mode out") << 22 << 1 << 0 << "DVIModeBtn" << hex("3e000b0002000101000501 07aa3c");
        QTest::newRow("AUTO mode in") << 6 << 0 << 11 << "autoModeBtn" << hex("3e000b0001001201000501 01aa3c");
        QTest::newRow("AUTO mode out") << 16 << 1 << 11 << "autoModeBtn" << hex("3e000b0002001201000501 01aa3c");
        QTest::newRow("bypass in") << 26 << 0 << 1 << "byPassModeBtn" << hex("3e000b0001000201000501 0baa3c");
        // Bypass and scaler down send only on the input side; their output rows expect nothing.
        QTest::newRow("bypass out") << 26 << 1 << 1 << "byPassModeBtn" << QByteArray();
        QTest::newRow("scaler down in") << 31 << 0 << 1 << "scalerDownModeBtn" << hex("3e000b00010002010005010caa3c");
        QTest::newRow("scaler down out") << 31 << 1 << 1 << "scalerDownModeBtn" << QByteArray();
        // A side of 2 sends no mode frame at all.
        QTest::newRow("mode, side 2") << 6 << 2 << 1 << "HDMIModeBtn" << QByteArray();

        QTest::newRow("audio on DVI") << 6 << 0 << 2 << "aOpenBtn" << hex("3e000b0001000301000c0101aa3c");
        QTest::newRow("audio off DVI_S") << 14 << 0 << 2 << "aCloseBtn" << hex("3e000b0001000301000c0100aa3c");
        QTest::newRow("audio on DVIM") << 17 << 1 << 2 << "aOpenBtn" << hex("3e000b0002000301000c0101aa3c");
        QTest::newRow("audio off 4K_HDMIM") << 27 << 1 << 2 << "aCloseBtn" << hex("3e000b0002000301000c0100aa3c");
        QTest::newRow("audio on SDIM") << 21 << 1 << 2 << "aOpenBtn" << hex("3e000b0002000301000c0101aa3c");
        QTest::newRow("audio off CVBSM") << 20 << 1 << 2 << "aCloseBtn" << hex("3e000b0002000301000c0100aa3c");
        // This output-side row for an input type expects the same bytes as the "audio on DVI" row.
        // For the audio switch, the frame therefore follows the card type, not the io argument.
        QTest::newRow("audio on, type by side") << 6 << 1 << 2 << "aOpenBtn" << hex("3e000b0001000301000c0101aa3c");
        // An SDI input sends no audio switch frame, and audio source is sent on the input side
        // only.
        QTest::newRow("audio on SDI in") << 8 << 0 << 2 << "aOpenBtn" << QByteArray();
        QTest::newRow("audio inside") << 7 << 0 << 4 << "aInsideBtn" << hex("3e000b0001000501010201 02aa3c");
        QTest::newRow("audio outside") << 7 << 0 << 4 << "aOutsideBtn" << hex("3e000b0001000501010201 03aa3c");
        QTest::newRow("audio outside out") << 7 << 1 << 4 << "aOutsideBtn" << QByteArray();

        // The row name counts ports from one, so index 119 is port 120.
        QTest::newRow("CVBS in, port 120") << 4 << 0 << 119 << "CVBSBtn" << hex("3e000c00010120010002010101aa3c");
        QTest::newRow("YUV in") << 1 << 0 << 0 << "YUVBtn" << hex("3e000c00010001010002010301aa3c");
        QTest::newRow("VGA in") << 3 << 0 << 0 << "VGABtn" << hex("3e000c00010001010002010401aa3c");
        QTest::newRow("CVBS out") << 18 << 1 << 0 << "CVBSBtn" << QByteArray();
        // Index 143 is the highest index for which any row here sends; index 144, further down,
        // sends nothing.
        QTest::newRow("YUV out") << 18 << 1 << 143 << "YUVBtn" << hex("3e000c00020144010002011302aa3c");
        QTest::newRow("VGA out") << 19 << 1 << 8 << "VGABtn" << hex("3e000c00020009010002011202aa3c");

        QTest::newRow("h reduce CVBS") << 1 << 0 << 4 << "transverseReduceBtn" << hex("3e000c0001000501002001 0102aa3c");
        QTest::newRow("h enlarge DVIM") << 17 << 1 << 4 << "transverseEnlargeBtn" << hex("3e000c0002000501002001 0202aa3c");
        QTest::newRow("v reduce VGAM") << 18 << 1 << 4 << "portraitReduceBtn" << hex("3e000c0002000501002001 0302aa3c");
        QTest::newRow("v enlarge YPBPR") << 3 << 0 << 4 << "portraitEnlargeBtn" << hex("3e000c0001000501002001 0402aa3c");
        QTest::newRow("left VGA") << 4 << 0 << 8 << "hLeftBtn" << hex("3e000c0001000901002101 0102aa3c");
        QTest::newRow("right HDMIM") << 22 << 1 << 8 << "hRightBtn" << hex("3e000c0002000901002101 0202aa3c");
        QTest::newRow("up YPBPRM") << 19 << 1 << 8 << "vUpBtn" << hex("3e000c0002000901002101 0302aa3c");
        QTest::newRow("down DVIM_S") << 16 << 1 << 8 << "vDownBtn" << hex("3e000c0002000901002101 0402aa3c");
        QTest::newRow("down SVIDEO") << 2 << 0 << 8 << "vDownBtn" << hex("3e000c0001000901002101 0402aa3c");
        // Move and zoom send nothing for a DVI input or a CVBSM output, and VGA auto position
        // sends nothing on the output side.
        QTest::newRow("down DVI") << 6 << 0 << 8 << "vDownBtn" << QByteArray();
        QTest::newRow("zoom CVBSM") << 20 << 1 << 8 << "transverseReduceBtn" << QByteArray();
        QTest::newRow("auto position VGA") << 4 << 0 << 4 << "VGAAutoPosBtn" << hex("3e000a0001000501040201aa3c");
        QTest::newRow("auto position SVIDEO") << 2 << 0 << 4 << "VGAAutoPosBtn" << hex("3e000a0001000501040201aa3c");
        QTest::newRow("auto position VGAM") << 18 << 1 << 4 << "VGAAutoPosBtn" << QByteArray();

        // An index from the peer that names no channel sends nothing.
        QTest::newRow("index 144") << 6 << 0 << 144 << "HDMIModeBtn" << QByteArray();
        // -1 is refused the same way, on a VGA card that sends auto position for a valid index.
        QTest::newRow("index -1") << 4 << 0 << -1 << "VGAAutoPosBtn" << QByteArray();
    }

    void settingFrames()
    {
        QFETCH(int, type);
        QFETCH(int, io);
        QFETCH(int, index);
        QFETCH(QString, button);
        QFETCH(QByteArray, frame);
        Fixture f;
        // Every row loads with resolution code 31 and opens the link only after loading.
        f.load(type, MATRIX_IS_IO(io), index, 31);
        QVERIFY(f.open());
        QSignalSpy info(&f.dlg, &CBanCardEditDlg::sig_updateCardInfo2);
        f.button(button)->click();
        // receivedSettled() empties the fake's record, so the second comparison sees only the
        // second click's bytes.
        QCOMPARE(f.receivedSettled(), frame);
        // The owner is told after every button, sent or not.
        QCOMPARE(info.count(), 1);
        // Pressing it again sends it again.
        f.button(button)->click();
        QCOMPARE(f.receivedSettled(), frame);
    }

    // The fields and looks a button changes reach the owner.
    void buttonReportsSettings()
    {
        Fixture f;
        // Loads a DVI input at index 3 with code 0, model 1, inside 1, open 1 and the name "abc".
        // The three clicks then set model 3, open 2 and inside 2, and the last report carries
        // these values.
        f.load(6, MATRIX_INPUT, 3, 0, 1, 1, 1, "abc");
        QVERIFY(f.open());
        QSignalSpy info(&f.dlg, &CBanCardEditDlg::sig_updateCardInfo2);
        QSignalSpy mode(&f.dlg, &CBanCardEditDlg::sig_updateVGAMode);
        f.button("autoModeBtn")->click();
        f.button("aOpenBtn")->click();
        f.button("aOutsideBtn")->click();
        // There is one report per click. Argument 4 is not checked here.
        QCOMPARE(info.count(), 3);
        const QList<QVariant> last = info.last();
        QCOMPARE(last.at(0).value<MATRIX_IS_IO>(), MATRIX_INPUT);
        QCOMPARE(last.at(1).toInt(), 3);
        QCOMPARE(last.at(2).toString(), QString("abc"));
        QCOMPARE(last.at(3).toString(), QString("未知")); // the card's own text, not the entry shown
        QCOMPARE(int(last.at(5).value<BAN_CARD_AUDIO_INSIDE>()), 2);
        QCOMPARE(int(last.at(6).value<BAN_CARD_AUDIO_OPEN>()), 2);
        QCOMPARE(int(last.at(7).value<BAN_CARD_IOMODEL>()), 3);
        QCOMPARE(mode.count(), 0); // not a VGA-family card
        // Buttons set by these clicks carry the style text with a trailing semicolon, while the
        // audio source pair carries the kPressed/kNormal form, so the expected texts differ by
        // button.
        QCOMPARE(f.button("autoModeBtn")->styleSheet(), QString("border-image:url(:/images/btn_press.png);"));
        QCOMPARE(f.button("HDMIModeBtn")->styleSheet(), QString("border-image:url(:/images/btn.png);"));
        QCOMPARE(f.button("aOpenBtn")->styleSheet(), QString("border-image:url(:/images/btn_press.png);"));
        QCOMPARE(f.button("aCloseBtn")->styleSheet(), QString("border-image:url(:/images/btn.png);"));
        QCOMPARE(f.button("aOutsideBtn")->styleSheet(), kPressed);
        QCOMPARE(f.button("aInsideBtn")->styleSheet(), kNormal);
        // ByPass on an output card: fields and looks change, nothing is sent.
        f.receivedSettled();
        // The reload keeps the open link. The output card at index 3 then takes bypass as model 4,
        // in both its report and its look, without sending a frame.
        f.load(16, MATRIX_OUTPUT, 3, 31);
        f.button("byPassModeBtn")->click();
        QCOMPARE(f.receivedSettled(), QByteArray());
        QCOMPARE(int(info.last().at(7).value<BAN_CARD_IOMODEL>()), 4);
        QCOMPARE(f.button("byPassModeBtn")->styleSheet(), QString("border-image:url(:/images/btn_press.png);"));
    }

    void linkDownChangesNothing()
    {
        Fixture f;
        // Loaded with model 1, inside 1 and open 2, so the DVI button starts normal and must stay
        // so.
        f.load(6, MATRIX_INPUT, 0, 31, 1, 1, 2);
        QSignalSpy info(&f.dlg, &CBanCardEditDlg::sig_updateCardInfo2);
        const QStringList before = f.shown();
        const QString look = f.button("DVIModeBtn")->styleSheet();
        {
            // Never opened: no link at all.
            ModalCloser closer;
            // ModalCloser catches the box the click raises and records its texts; with no link,
            // those texts must include the link-down message.
            f.button("DVIModeBtn")->click();
            QVERIFY(closer.texts().contains("矩阵已断开连接!"));
        }
        {
            // A link whose matrix is gone.
            QVERIFY(f.open());
            // closeAll ends the fake's connections, and the wait lets the dialog notice before the
            // click.
            f.fake.closeAll();
            QVERIFY(QTest::qWaitFor([&] { return !f.dlg.linkConnected(); }));
            ModalCloser closer;
            // The VGA button is hidden on this DVI card but can still be clicked, and it also
            // raises the link-down box.
            f.button("VGABtn")->click();
            QVERIFY(closer.texts().contains("矩阵已断开连接!"));
        }
        // Neither refused click reached the owner, changed a look, or showed or hid a row.
        QCOMPARE(info.count(), 0);
        QCOMPARE(f.button("DVIModeBtn")->styleSheet(), look);
        QCOMPARE(f.shown(), before);
    }

    // The name is stored by the owner, not in the matrix: it is taken with or without a link, and
    // nothing goes to the matrix for it.
    void nameSetting()
    {
        Fixture f;
        f.load(8, MATRIX_OUTPUT, 5, 0); // code 0: the first entry is shown, "未知" is the card's
        QSignalSpy info(&f.dlg, &CBanCardEditDlg::sig_updateCardInfo2);
        // The edit's maxLength of 15 cuts this 18-character text down to its first 15 characters.
        f.nameEdit()->setText("0123456789abcdefgh");
        QCOMPARE(f.nameEdit()->text(), QString("0123456789abcde"));
        f.nameEdit()->setText("新名称");
        // Return and Enter in the edit report nothing; only the button takes the name.
        QTest::keyClick(f.nameEdit(), Qt::Key_Return);
        QTest::keyClick(f.nameEdit(), Qt::Key_Enter);
        QCOMPARE(info.count(), 0);
        {
            // Without a link the name is taken all the same, and no box says otherwise.
            ModalCloser closer(QString(), 300);
            f.button("cardNameSettingBtn")->click();
            QCOMPARE(info.count(), 1);
            // Gives a queued box time to appear before seen() is read.
            QTest::qWait(50);
            QVERIFY(!closer.seen());
        }
        QVERIFY(f.open());
        f.nameEdit()->setText("名称二");
        f.button("cardNameSettingBtn")->click(); // nothing goes to the matrix
        QCOMPARE(f.receivedSettled(), QByteArray());
        QCOMPARE(info.count(), 2);
        // Every report carries index 5 and the card's own text for code 0, not the first list
        // entry on screen.
        for (const QList<QVariant>& taken : info) {
            QCOMPARE(taken.at(1).toInt(), 5);
            QCOMPARE(taken.at(3).toString(), QString("未知"));
        }
        QCOMPARE(info.at(0).at(2).toString(), QString("新名称"));
        QCOMPARE(info.at(1).at(2).toString(), QString("名称二"));

        // After the link is lost, too.
        f.fake.closeAll();
        QVERIFY(QTest::qWaitFor([&] { return !f.dlg.linkConnected(); }));
        // A third report, sent after the link had been up and was then lost.
        f.button("cardNameSettingBtn")->click();
        QCOMPARE(info.count(), 3);
    }

    void resolutionChange()
    {
        Fixture f;
        // The second load replaces this one; the frame checked below belongs to the second card.
        f.load(4, MATRIX_INPUT, 6, 31);
        f.load(6, MATRIX_OUTPUT, 143, 31); // two loads, still one connection
        QVERIFY(f.open());
        QCOMPARE(f.receivedSettled(), QByteArray()); // loading sends nothing
        QSignalSpy info(&f.dlg, &CBanCardEditDlg::sig_updateCardInfo2);
        QSignalSpy mode(&f.dlg, &CBanCardEditDlg::sig_updateVGAMode);
        // setCurrentText on an existing entry changes the index, which makes the dialog write at
        // once.
        f.resBox()->setCurrentText("800x600p60Hz");
        QCOMPARE(f.receivedSettled(), hex("3e000b0002014401000601 12aa3c"));
        QCOMPARE(info.count(), 1);
        // After a successful write, the report carries the newly chosen name, unlike the card's
        // own text seen in nameSetting.
        QCOMPARE(info.at(0).at(3).toString(), QString("800x600p60Hz"));
        QCOMPARE(mode.count(), 0);

        // A VGA card tells the owner its mode too.
        f.load(4, MATRIX_INPUT, 6, 19);
        // The card is now a VGA input at index 6 with code 19. Choosing another entry sends a
        // frame and, for type 4, also the mode text.
        f.resBox()->setCurrentText("1920x1080p60Hz");
        QCOMPARE(f.receivedSettled(), hex("3e000b0001000701000601 1faa3c"));
        QCOMPARE(mode.count(), 1);
        QCOMPARE(mode.at(0).at(0).toString(), QString("VGA模式"));

        // Clearing the list sends nothing and tells nobody.
        f.resBox()->clear();
        // clear() leaves the box at index -1, for which the dialog writes nothing; the count stays
        // at the two earlier reports.
        QCOMPARE(f.receivedSettled(), QByteArray());
        QCOMPARE(info.count(), 2);
    }

    // A resolution that cannot be written is not reported as set, the operator is told, and the
    // list goes back to the entry it showed, also for a card whose own resolution is not in the
    // list (code 0 "未知", code 63 "不支持": the first entry, as loading left it).
    void resolutionNotSent_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("writeFails"); // link up but its socket cannot write
        // Rows give the loaded code, the entry the list must show afterwards, and how the write is
        // stopped: by closing the fake, or by breakSocket while the link still counts as up.
        QTest::newRow("listed, link down") << 31 << "1920x1080p60Hz" << false;
        QTest::newRow("unknown, link down") << 0 << "800x600p60Hz" << false;
        QTest::newRow("unsupported, link down") << 63 << "800x600p60Hz" << false;
        QTest::newRow("unknown, write fails") << 0 << "800x600p60Hz" << true;
    }

    void resolutionNotSent()
    {
        QFETCH(int, code);
        QFETCH(QString, shown);
        QFETCH(bool, writeFails);
        Fixture f;
        f.load(6, MATRIX_INPUT, 0, code);
        QVERIFY(f.open());
        if (writeFails) {
            // The link still reads as connected, so this path reaches a real write, which then
            // fails.
            breakSocket(f.dlg);
        } else {
            f.fake.closeAll();
            QVERIFY(QTest::qWaitFor([&] { return !f.dlg.linkConnected(); }));
        }
        QSignalSpy info(&f.dlg, &CBanCardEditDlg::sig_updateCardInfo2);
        ModalCloser closer;
        // Choosing a new entry raises the link-down box, which the closer answers; the list then
        // goes back to its earlier entry.
        f.resBox()->setCurrentText("1366x768p60Hz");
        QVERIFY(closer.texts().contains("矩阵已断开连接!"));
        QCOMPARE(info.count(), 0);
        QCOMPARE(f.resBox()->currentText(), shown);
        QCOMPARE(f.receivedSettled(), QByteArray());
        // The name setting then still carries the card's own resolution text.
        if (writeFails) {
            // A name report right after the failed write carries resolutionName(code), which shows
            // that the refused choice did not replace the card's own text.
            f.button("cardNameSettingBtn")->click();
            QCOMPARE(info.count(), 1);
            QCOMPARE(info.at(0).at(3).toString(), resolutionName(code));
        }
    }

    // A resolution chosen while the link is still connecting is refused like one on a link that
    // is down: the socket would take the frame, keep it and send it once connected, but the
    // operator was told it was set long before. Nothing is kept for later.
    void resolutionWhileConnecting()
    {
        Fixture f;
        f.load(6, MATRIX_INPUT, 0, 31);
        UnansweredPort deaf; // answers only when told to, so the link stays connecting
        QVERIFY(deaf.open());
        // Replaces any earlier link with one that stays connecting until the port is told to
        // answer.
        f.dlg.setConnection(QStringLiteral("127.0.0.1"), deaf.port());
        QVERIFY(f.dlg.cmdMaker() && f.dlg.cmdMaker()->m_tcpClient);
        auto* socket = f.dlg.cmdMaker()->m_tcpClient->findChild<QTcpSocket*>();
        QVERIFY(socket);
        // Confirms the starting state: connecting, and not yet connected.
        QCOMPARE(socket->state(), QAbstractSocket::ConnectingState);
        QSignalSpy info(&f.dlg, &CBanCardEditDlg::sig_updateCardInfo2);
        {
            ModalCloser closer;
            f.resBox()->setCurrentText("1366x768p60Hz");
            QVERIFY(closer.texts().contains("矩阵已断开连接!"));
        }
        QCOMPARE(info.count(), 0);
        // The list is back on code 31's entry, the one the load showed.
        QCOMPARE(f.resBox()->currentText(), QString("1920x1080p60Hz"));

        // Once answered, the link must connect within 15 seconds. The extra 50 ms lets any kept
        // frame arrive before the port's record is read.
        QVERIFY(deaf.answer());
        QVERIFY(QTest::qWaitFor([&] { return f.dlg.linkConnected(); }, 15000));
        QTest::qWait(50);
        QCOMPARE(deaf.received(), QByteArray());
    }

    // A setting button whose frame cannot be written changes no look, field, row or list, and
    // the owner hears nothing.
    void settingNotWritten_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("io");
        QTest::addColumn<QString>("button");
        QTest::newRow("signal mode") << 6 << 0 << "DVIModeBtn";
        QTest::newRow("audio switch") << 17 << 1 << "aCloseBtn";
        QTest::newRow("audio source") << 7 << 0 << "aOutsideBtn";
        QTest::newRow("VGA mode") << 4 << 0 << "YUVBtn";
        QTest::newRow("zoom") << 1 << 0 << "transverseEnlargeBtn";
    }

    void settingNotWritten()
    {
        QFETCH(int, type);
        QFETCH(int, io);
        QFETCH(QString, button);
        Fixture f;
        // All rows use index 2, code 31, model 1, inside 1 and open 2, so each button would change
        // something if its write went through.
        f.load(type, MATRIX_IS_IO(io), 2, 31, 1, 1, 2);
        QVERIFY(f.open());
        breakSocket(f.dlg);
        QSignalSpy info(&f.dlg, &CBanCardEditDlg::sig_updateCardInfo2);
        QSignalSpy mode(&f.dlg, &CBanCardEditDlg::sig_updateVGAMode);
        QStringList looks;
        // Takes a snapshot of every button's name and style, in findChildren order; it is compared
        // whole after the click.
        for (QPushButton* b : f.dlg.findChildren<QPushButton*>())
            looks << b->objectName() + b->styleSheet();
        const QStringList rows = f.shown();
        const QStringList items = f.listItems();
        ModalCloser closer;
        f.button(button)->click();
        QVERIFY(closer.texts().contains("矩阵已断开连接!"));
        QCOMPARE(info.count(), 0);
        QCOMPARE(mode.count(), 0);
        QStringList after;
        for (QPushButton* b : f.dlg.findChildren<QPushButton*>())
            after << b->objectName() + b->styleSheet();
        QCOMPARE(after, looks);
        QCOMPARE(f.shown(), rows);
        QCOMPARE(f.listItems(), items);
    }

    void vgaModeChange_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("io");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("mode");

        // The row lists expected after the mode change. Inputs keep the VGA-family row, and
        // outputs also show the audio switch. CVBS on an input, and YUV or VGA on an output, add
        // zoom and move. VGA on an input adds auto position.
        const QStringList in = kReset + kRes + kVgaIn;
        const QStringList out = kReset + kRes + kVgaOut + kASwitch;
        QTest::newRow("VGA in, YUV") << 4 << 0 << 31 << "YUVBtn" << kVgaInList << "1920x1080p60Hz" << in << "YUV模式";
        QTest::newRow("VGA in, CVBS") << 4 << 0 << 31 << "CVBSBtn" << kVgaInList << "1920x1080p60Hz"
                                      << in + kZoom + kMove << "CVBS模式";
        QTest::newRow("YPBPR in, VGA") << 3 << 0 << 19 << "VGABtn" << kVgaInList << "1024x768p60Hz" << in + kVgaAuto
                                       << "VGA模式";
        // Outputs refill the list by mode: YUV gives the HD output list, VGA the DVI output list,
        // and CVBS the CVBS list. Each keeps the card's entry where the new list has it and
        // otherwise shows the first entry.
        QTest::newRow("VGAM, YUV") << 18 << 1 << 19 << "YUVBtn" << kHdOutList << "1280x720p50Hz"
                                   << out + kZoom + kMove << "YUV模式";
        QTest::newRow("YPBPRM, VGA") << 19 << 1 << 31 << "VGABtn" << kDviOutList << "1920x1080p60Hz"
                                     << out + kZoom + kMove << "VGA模式";
        QTest::newRow("VGAM, CVBS") << 18 << 1 << 31 << "CVBSBtn" << kCvbsOutList << "720x480i60Hz(NTSC)" << out
                                    << "CVBS模式";
    }

    // A VGA-family mode button refills the list and rows by side, keeps the card's resolution
    // where the new list has it, and sends no resolution frame for the reselection.
    void vgaModeChange()
    {
        QFETCH(int, type);
        QFETCH(int, io);
        QFETCH(int, code);
        QFETCH(QString, button);
        QFETCH(QStringList, list);
        QFETCH(QString, shown);
        QFETCH(QStringList, rows);
        QFETCH(QString, mode);
        Fixture f;
        f.load(type, MATRIX_IS_IO(io), 0, code);
        QVERIFY(f.open());
        QSignalSpy info(&f.dlg, &CBanCardEditDlg::sig_updateCardInfo2);
        QSignalSpy modeSpy(&f.dlg, &CBanCardEditDlg::sig_updateVGAMode);
        f.button(button)->click();
        const QByteArray sent = f.receivedSettled();
        // This byte run appears in every resolution frame that resolutionChange expects, so its
        // absence means the reselection wrote no resolution.
        QVERIFY(!sent.contains(hex("01000601"))); // no resolution frame
        QCOMPARE(f.listItems(), list);
        QCOMPARE(f.resBox()->currentText(), shown);
        QCOMPARE(sorted(f.shown()), sorted(rows));
        QCOMPARE(modeSpy.count(), 1);
        QCOMPARE(modeSpy.at(0).at(0).toString(), mode);
        // With no resolution written, the report keeps the card's own text.
        QCOMPARE(info.at(0).at(3).toString(), resolutionName(code));
        QCOMPARE(f.button(button)->styleSheet(), kPressed);

        // The chosen mode stays the one the owner is told, and the list is live again.
        f.resBox()->setCurrentIndex(f.resBox()->count() - 1);
        // Picking the last entry writes a resolution again, and the mode sent with it is the
        // chosen one, not the one the type would give.
        QVERIFY(f.receivedSettled().contains(hex("01000601")));
        QCOMPARE(modeSpy.count(), 2);
        QCOMPARE(modeSpy.at(1).at(0).toString(), mode);
    }

    void lifeCycle()
    {
        Fixture f;
        f.load(6, MATRIX_INPUT, 0, 31);
        // Made non-modal so that show() returns and the test can go on while the dialog is open.
        QSignalSpy refresh(&f.dlg, &CBanCardEditDlg::sig_refreshMatrixState);
        f.dlg.setWindowModality(Qt::NonModal);

        // Opened: a link of its own. Closed: released, fresh state asked for.
        f.dlg.show();
        // open() after show() sets up the link the dialog keeps while it is open.
        QVERIFY(f.open());
        f.button("closeBtn")->click();
        QVERIFY(f.dlg.isHidden());
        QCOMPARE(refresh.count(), 1);
        QVERIFY(QTest::qWaitFor([&] { return f.fake.openConnectionCount() == 0; }));

        // OK does the same.
        f.dlg.setConnection(f.fake.address(), f.fake.port());
        // Each reopening first calls setConnection. The counts 2, 3 and 4 passed to
        // waitForConnections follow the number of connections made so far.
        f.dlg.show();
        QVERIFY(f.fake.waitForConnections(2));
        f.button("okBtn")->click();
        QVERIFY(f.dlg.isHidden());
        QCOMPARE(refresh.count(), 2);
        QVERIFY(QTest::qWaitFor([&] { return f.fake.openConnectionCount() == 0; }));

        // Escape hides, asks for nothing and keeps the link; the next opening replaces it.
        f.dlg.setConnection(f.fake.address(), f.fake.port());
        f.dlg.show();
        QVERIFY(f.fake.waitForConnections(3));
        // No button is default (see form), so Return leaves the dialog open.
        QTest::keyClick(&f.dlg, Qt::Key_Return);
        QVERIFY(f.dlg.isVisible());
        QTest::keyClick(&f.dlg, Qt::Key_Escape);
        QVERIFY(f.dlg.isHidden());
        QCOMPARE(refresh.count(), 2);
        // A short wait, so that a release of the link, if there were one, would show at the fake.
        QTest::qWait(150);
        QCOMPARE(f.fake.openConnectionCount(), 1);
        // setConnection over the kept link ends again with one open connection, the old one
        // released.
        f.dlg.setConnection(f.fake.address(), f.fake.port());
        QVERIFY(f.fake.waitForConnections(4));
        QVERIFY(QTest::qWaitFor([&] { return f.fake.openConnectionCount() == 1; }));
    }

    // A second opening releases the first link before making the next, and does not carry the
    // first link's connected flag over: until the new link reports, every button says the matrix
    // is not there and nothing is kept to be sent later.
    void reopenedLink()
    {
        Fixture f;
        // An HDMI input at index 1 with model 1, inside 1 and open 2, so the close button starts
        // normal.
        f.load(7, MATRIX_INPUT, 1, 31, 1, 1, 2);
        QVERIFY(f.open());
        UnansweredPort second; // answers only when told to, so the new link stays connecting
        QVERIFY(second.open());
        QSignalSpy info(&f.dlg, &CBanCardEditDlg::sig_updateCardInfo2);
        f.dlg.setConnection(QStringLiteral("127.0.0.1"), second.port());
        // The flag drops as soon as setConnection is called, before the new link reports.
        QVERIFY(!f.dlg.linkConnected());
        for (const char* name : { "aCloseBtn", "reset_btn" }) {
            ModalCloser closer;
            f.button(name)->click();
            // Each button raises the link-down box while the new link is still connecting.
            QVERIFY2(closer.texts().contains("矩阵已断开连接!"), name);
        }
        QCOMPARE(info.count(), 0);
        QCOMPARE(f.button("aCloseBtn")->styleSheet(), kNormal);
        {
            // A quick click on the name, right after opening, is taken: the name needs no link.
            ModalCloser closer(QString(), 300);
            f.button("cardNameSettingBtn")->click();
            QVERIFY(!closer.seen());
            QCOMPARE(info.count(), 1);
        }
        // The first link is released, and the first fake never received a byte.
        QVERIFY(QTest::qWaitFor([&] { return f.fake.openConnectionCount() == 0; }));
        QCOMPARE(f.fake.received(), QByteArray());

        QVERIFY(second.answer());
        QVERIFY(QTest::qWaitFor([&] { return f.dlg.linkConnected(); }, 15000));
        QTest::qWait(50);
        QCOMPARE(second.received(), QByteArray()); // nothing was kept for later
        f.button("aCloseBtn")->click();
        // The expected frame is 14 bytes long, so the wait ends once the frame could be complete.
        QVERIFY(QTest::qWaitFor([&] { return second.received().size() >= 14; }));
        QCOMPARE(second.received(), hex("3e000b0001000201000c0100aa3c"));
        // Two reports in total: the name, then this audio switch.
        QCOMPARE(info.count(), 2);
    }

    // The boxes stand over the dialog, wherever it was opened or dragged.
    void boxesStandOverTheDialog_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("text");
        QTest::newRow("link down") << "DVIModeBtn" << false << "矩阵已断开连接!";
        QTest::newRow("card reset question") << "reset_btn" << true << "确定恢复出厂设置吗?";
    }

    void boxesStandOverTheDialog()
    {
        QFETCH(QString, button);
        QFETCH(bool, linked);
        QFETCH(QString, text);
        Fixture f;
        f.load(6, MATRIX_INPUT, 0, 31);
        f.dlg.setWindowModality(Qt::NonModal); // the box is then the modal window
        // An offset position, so the check shows that the box follows the dialog rather than some
        // default place.
        f.dlg.move(40, 10);
        f.dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.dlg));
        // The reset question needs a live link; the link-down row clicks without one.
        if (linked)
            QVERIFY(f.open());
        ModalCloser closer;
        f.button(button)->click();
        QVERIFY(closer.seen());
        QVERIFY(closer.texts().contains(text));
        QVERIFY(closer.centredOn(&f.dlg));
    }

    void cardReset_data()
    {
        QTest::addColumn<int>("io");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QByteArray>("frame");
        // Rows give the side, whether the operator confirms, and the expected frame. Side 2 sends
        // nothing even when the reset is confirmed.
        QTest::newRow("input") << 0 << true << hex("3e000a0001001001000901aa3c");
        QTest::newRow("output") << 1 << true << hex("3e000a0002001001000901aa3c");
        QTest::newRow("side 2") << 2 << true << QByteArray();
        QTest::newRow("not confirmed") << 0 << false << QByteArray();
    }

    void cardReset()
    {
        QFETCH(int, io);
        QFETCH(bool, confirm);
        QFETCH(QByteArray, frame);
        Fixture f;
        f.load(7, MATRIX_IS_IO(io), 9, 31);
        f.dlg.setWindowModality(Qt::NonModal); // the box is then the modal window
        f.dlg.show();
        QVERIFY(f.open());
        QSignalSpy refresh(&f.dlg, &CBanCardEditDlg::sig_refreshMatrixState);
        ModalCloser closer(confirm ? QStringLiteral("okBtn") : QString());
        f.button("reset_btn")->click();
        QVERIFY(closer.texts().contains("确定恢复出厂设置吗?"));
        QCOMPARE(f.receivedSettled(), frame);
        // With confirmation, the dialog hides and asks for a refresh on every row, side 2
        // included, even though side 2 wrote nothing. Without confirmation, the dialog stays open
        // and asks for nothing.
        QCOMPARE(refresh.count(), confirm ? 1 : 0);
        QCOMPARE(f.dlg.isHidden(), confirm);
        // In either case, the one connection made by open() stays.
        QCOMPARE(f.fake.openConnectionCount(), 1); // the link stays
    }

    // A card reset that cannot reach the matrix says so, and the dialog neither asks for a fresh
    // state nor closes as if the card had been reset.
    void cardResetWithoutLink_data()
    {
        // Case 0: no link is ever made. Case 1: the link is made, then closed by the fake. Case 2:
        // the link is up through the question, and its socket is broken while the box is shown.
        QTest::addColumn<int>("when");
        QTest::newRow("never opened") << 0;
        QTest::newRow("link lost") << 1;
        QTest::newRow("write fails after the confirmation") << 2;
    }

    void cardResetWithoutLink()
    {
        QFETCH(int, when);
        Fixture f;
        f.load(7, MATRIX_INPUT, 9, 31);
        f.dlg.setWindowModality(Qt::NonModal);
        f.dlg.show();
        if (when > 0)
            QVERIFY(f.open());
        if (when == 1) {
            f.fake.closeAll();
            QVERIFY(QTest::qWaitFor([&] { return !f.dlg.linkConnected(); }));
        }
        QSignalSpy refresh(&f.dlg, &CBanCardEditDlg::sig_refreshMatrixState);
        QStringList texts;
        // Runs for every box: records its non-empty label texts, breaks the socket during the
        // question in case 2, then confirms if the box has an OK button and closes it otherwise.
        ModalCloser closer([&](QWidget* box) {
            for (QLabel* l : box->findChildren<QLabel*>())
                if (!l->text().isEmpty())
                    texts << l->text();
            if (when == 2)
                breakSocket(f.dlg); // the link goes while the operator is asked
            if (auto* ok = box->findChild<QPushButton*>("okBtn"))
                ok->click();
            else
                box->close();
        });
        // Keeps the closer active after the first box, so the link-down box that may follow the
        // question is handled too.
        closer.setRepeat(true);
        f.button("reset_btn")->click();
        // Polls until the link-down text has been seen.
        QTRY_VERIFY(texts.contains("矩阵已断开连接!"));
        // The question is seen only in case 2; without a link, the dialog reports the loss before
        // asking.
        QCOMPARE(texts.contains("确定恢复出厂设置吗?"), when == 2);
        QCOMPARE(refresh.count(), 0);
        QVERIFY(!f.dlg.isHidden());
        QCOMPARE(f.receivedSettled(), QByteArray());
    }

    void drag()
    {
        CBanCardEditDlg dlg;
        dlg.setWindowModality(Qt::NonModal);
        // The events below are sent straight to the dialog, so their positions are in the dialog's
        // own coordinates and no window system is involved.
        dlg.move(100, 100);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QPoint start = dlg.pos();
        // A right-button press and drag must not move the dialog.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 300), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(320, 310), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &move);
        QCOMPARE(dlg.pos(), start);
        // Releases the right button before the left-button drag begins.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(320, 310), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &release);
        QMouseEvent lpress(QEvent::MouseButtonPress, QPointF(300, 300), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &lpress);
        QMouseEvent lmove(QEvent::MouseMove, QPointF(320, 310), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &lmove);
        // The left drag moves the window by the mouse's offset: from (300,300) to (320,310) is
        // (20,10).
        QCOMPARE(dlg.pos(), start + QPoint(20, 10));
    }

    // Through the card information frame: the edit button runs the dialog modally on its own
    // link, and OK releases it.
    // The information frame shows the mode of a VGA-family card as the dialog does, from the
    // first showing on: an S-Video card reads "VGA模式", not its signal-mode code's text.
    void infoFrameModeText_data()
    {
        // Rows pair a type with the expected mode label text. Every row loads code 31 and the HDMI
        // model, so only the VGA-family types replace the model's text.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("CVBS") << 1 << "CVBS模式";
        QTest::newRow("S-Video") << 2 << "VGA模式";
        QTest::newRow("YPbPr") << 3 << "YUV模式";
        QTest::newRow("VGA") << 4 << "VGA模式";
        QTest::newRow("VGAM") << 18 << "VGA模式";
        QTest::newRow("YPbPrM") << 19 << "YUV模式";
        QTest::newRow("CVBSM") << 20 << "CVBS模式";
        QTest::newRow("HDMI keeps its signal mode") << 7 << "HDMI模式";
    }

    void infoFrameModeText()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        CMatrixInfoFrame frame;
        frame.sl_updateMatrixIp(QStringLiteral("127.0.0.1"), 1);
        frame.sl_updateBancardType(MATRIX_INPUT, 0, BAN_CARD_TYPE(type));
        frame.sl_updateCardInfo(MATRIX_INPUT, 0, "in 1", BAN_CARD_RESOLUTION(31), BAN_CARD_STATE_SIGNAL,
                                BAN_CARD_AUDIO_EMBEDDED, BAN_CARD_AUDIO_ON, BAN_CARD_IOMODEL_HDMI);
        QCOMPARE(frame.findChild<QLabel*>("modeLab")->text(), text);
    }

    // The dialog is built at its first opening; it then shows the card last shown exactly as a
    // dialog built with the frame and loaded with every card in turn: every widget it shows, with
    // its look and content. (Buttons of rows a card hides may keep an earlier card's look in the
    // older dialog; loading a card that shows them sets them all.) Cards are inputs and outputs
    // in turn, with changing codes.
    void dialogBuiltLaterShowsTheLastCard_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("one HDMI input") << QList<int>{ 7 };
        QTest::newRow("VGA, then DVI") << QList<int>{ 4, 6 };
        QTest::newRow("DVI, then VGA output") << QList<int>{ 6, 18 };
        QTest::newRow("YPbPr, CVBSM, then 4K HDMI output") << QList<int>{ 3, 20, 27 };
        QTest::newRow("SDI output, then preview") << QList<int>{ 21, 28 };
        QTest::newRow("unknown type") << QList<int>{ 40 };
    }

    void dialogBuiltLaterShowsTheLastCard()
    {
        QFETCH(QList<int>, types);
        // Records, for each child shown within the dialog, its name, style sheet and content: an
        // edit's text, or a combo's items with the current one marked by an asterisk.
        const auto looks = [](const QWidget* dialog) {
            QStringList out;
            for (const QWidget* w : dialog->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(dialog))
                    continue;
                QString value;
                if (const auto* edit = qobject_cast<const QLineEdit*>(w))
                    value = edit->text();
                else if (const auto* combo = qobject_cast<const QComboBox*>(w))
                    for (int k = 0; k < combo->count(); ++k)
                        value += combo->itemText(k) + (k == combo->currentIndex() ? "*;" : ";");
                out << QStringLiteral("%1|%2|%3").arg(w->objectName(), w->styleSheet(), value);
            }
            return out;
        };
        CMatrixInfoFrame early;
        // This frame's dialog exists before any card, so it receives every update; the other
        // frame's dialog is first asked for only at the comparison.
        early.ensureEditDialog(); // built before any card
        CMatrixInfoFrame late;
        int k = 0;
        // Both frames get the same sequence. For types 3, 20 and 27: k=0 is an input at index 0
        // with code 5, state 1, inside 0, open 0, model 0; k=1 is an output at index 1 with code
        // 31, state 2, inside 1, open 1, model 1; k=2 is an input at index 2 with code 5, state 1,
        // inside 2, open 0, model 2.
        for (int type : types) {
            for (CMatrixInfoFrame* frame : { &early, &late }) {
                frame->sl_updateBancardType(MATRIX_IS_IO(k % 2), k, BAN_CARD_TYPE(type));
                frame->sl_updateCardInfo(MATRIX_IS_IO(k % 2), k, QStringLiteral("card %1").arg(k),
                                         BAN_CARD_RESOLUTION(k % 2 ? 31 : 5), BAN_CARD_STATE(1 + k % 2),
                                         BAN_CARD_AUDIO_INSIDE(k % 3), BAN_CARD_AUDIO_OPEN(k % 2),
                                         BAN_CARD_IOMODEL(k % 5));
            }
            ++k;
        }
        QCOMPARE(late.findChild<QLabel*>("modeLab")->text(), early.findChild<QLabel*>("modeLab")->text());
        QCOMPARE(looks(late.ensureEditDialog()), looks(early.ensureEditDialog()));
        // The stored type is compared as well, since several types show the same rows and looks
        // alone cannot tell them apart.
        QCOMPARE(late.ensureEditDialog()->m_cardType, early.ensureEditDialog()->m_cardType);
    }

    void openedByInfoFrame()
    {
        FakeMatrix fake;
        QVERIFY(fake.listen());
        CMatrixInfoFrame frame;
        // The frame points the dialog at the fake, so pressing edit makes the dialog connect
        // there.
        frame.sl_updateMatrixIp(fake.address(), fake.port());
        frame.sl_updateBancardType(MATRIX_INPUT, 0, BAN_CARD_TYPE_HDMI);
        frame.sl_updateCardInfo(MATRIX_INPUT, 0, "in 1", BAN_CARD_RESOLUTION(31), BAN_CARD_STATE_SIGNAL,
                                BAN_CARD_AUDIO_EMBEDDED, BAN_CARD_AUDIO_ON, BAN_CARD_IOMODEL_HDMI);
        QSignalSpy refresh(&frame, &CMatrixInfoFrame::sig_refreshMatrixState);
        bool hadLink = false;
        // Runs while the dialog is the modal window: waits for its connection, records whether
        // exactly one is open, then presses the dialog's OK.
        ModalCloser closer([&](QWidget* box) {
            QVERIFY(fake.waitForConnections(1));
            hadLink = fake.openConnectionCount() == 1;
            box->findChild<QPushButton*>("okBtn")->click();
        });
        auto* edit = frame.findChild<QPushButton*>("banEditBtn");
        // The edit button is enabled here directly.
        edit->setEnabled(true);
        frame.setGeometry(30, 10, 740, 580);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // The checks after this line rely on the click having run the dialog to its end.
        edit->click();
        QCOMPARE(closer.className(), QString("CBanCardEditDlg"));
        QVERIFY(closer.centredOn(&frame)); // over the window it was opened from
        QVERIFY(hadLink);
        // The dialog's refresh request reaches the frame's own signal.
        QCOMPARE(refresh.count(), 1);
        // Pressing OK released the dialog's link.
        QVERIFY(QTest::qWaitFor([&] { return fake.openConnectionCount() == 0; }));
    }
};

// Builds the application object and runs the slots. The moc file included below is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestBanCardEditDlg)
#include "tst_bancardeditdlg.moc"

// The device list page: model text to model index and picture, and what the main window hears
// when rows are clicked, refreshed, saved and entered.

#include "devices/devicelist.h"
#include "devices/devicelistwidget.h"
#include "devices/matrixsettingdlg.h"
#include "devices/tableitem.h"
#include "link/matrixcatalogue.h"
#include "tests/devices/discoveryfixture.h"
#include "tests/support/modalcloser.h"
#include "tests/support/suitesetup.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds the event at the widget's centre, with the matching global position, and delivers it
// through QApplication::sendEvent. The handlers therefore run before this returns, and no window
// system is involved, so it also works on a page that was never shown, as in clicks().
void sendMouse(QWidget* w, QEvent::Type type)
{
    const QPoint pos(w->width() / 2, w->height() / 2);
    // Only the release carries no held buttons: after the button goes up nothing is pressed, while
    // the changed button stays Qt::LeftButton in every case.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, w->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void click(QWidget* w)
{
    sendMouse(w, QEvent::MouseButtonPress);
    sendMouse(w, QEvent::MouseButtonRelease);
}

// Follows Qt's order for a real double click: the second press arrives as MouseButtonDblClick,
// framed by the releases.
void doubleClick(QWidget* w)
{
    click(w);
    sendMouse(w, QEvent::MouseButtonDblClick);
    sendMouse(w, QEvent::MouseButtonRelease);
}

// What the main window would be told, in order.
struct PageLog
{
    // Each signal becomes one text line in arrival order, so a whole sequence can be checked with
    // one QCOMPARE on a QStringList.
    QStringList events;
    explicit PageLog(CDeviceListWidget& page)
    {
        QObject::connect(&page, &CDeviceListWidget::sig_clicked_ip, [this](QString ip, ushort port, int type) {
            events << QStringLiteral("ip %1:%2 model %3").arg(ip).arg(port).arg(type);
        });
        QObject::connect(&page, &CDeviceListWidget::sig_clicked_mac, [this](QString mac) { events << "mac " + mac; });
        QObject::connect(&page, &CDeviceListWidget::sig_enterMatrixPage, [this] { events << "enter"; });
    }
};

} // namespace

// Drives CDeviceListWidget through synthetic mouse events and button clicks. Tests that need real
// replies point the shared responder at the page's own listen port.
class TestDeviceListWidget : public QObject
{
    Q_OBJECT

    DiscoveryResponder* m_responder = nullptr;

    // Feeds a row straight into the table, as if a discovery reply had arrived, so no network is
    // used. The arguments follow the order of dev_node::sig_dev_info: address, port 5000, host,
    // device name, type, MAC "mac-<ip>", and an empty last text.
    static void addDevice(CDeviceListWidget& page, const QString& ip, const QString& type)
    {
        page.deviceList()->sl_update_dev_list(ip, 5000, "host", "dev", type, "mac-" + ip, QString());
    }

private Q_SLOTS:
    // One responder serves the whole suite. Its settings become the node defaults, so the dev_node
    // behind each page's list talks to it instead of the real discovery group.
    void initTestCase()
    {
        startWidgetSuite();
        m_responder = new DiscoveryResponder;
        dev_node::setDefaultSettings(m_responder->settings());
    }

    void cleanupTestCase()
    {
        delete m_responder;
    }

    // No device of a test that stopped halfway answers the next one.
    void init()
    {
        m_responder->clearDevices();
        // Each test that wants replies sets the port again from its own page's node.
        m_responder->setReplyPort(0);
    }

    // Model index, image name and picture size for each type text. A known name must stand at the
    // very start of the text, with the same case. Everything else falls back to index 5, the image
    // ZMX_xx and an invalid QSize.
    void modelMapping_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QSize>("size");
        QTest::newRow("VAR14400") << "VAR14400 Matrix" << 0 << "ZMX_1440" << QSize(200, 300);
        QTest::newRow("ZMX7200") << "ZMX7200 Matrix" << 1 << "ZMX_7200" << QSize(200, 300);
        QTest::newRow("ZMX3600") << "ZMX3600 Matrix" << 2 << "ZMX_3600" << QSize(450, 150);
        QTest::newRow("ZMX2000") << "ZMX2000 Matrix" << 3 << "ZMX_2000" << QSize(400, 200);
        QTest::newRow("ZMX800") << "ZMX800 Matrix" << 4 << "ZMX_800" << QSize(450, 200);
        // Only a prefix is compared: "ZMX800whatever follows" starts with ZMX800, so it gets index
        // 4.
        QTest::newRow("only the beginning counts") << "ZMX800whatever follows" << 4 << "ZMX_800" << QSize(450, 200);
        QTest::newRow("name alone") << "ZMX2000" << 3 << "ZMX_2000" << QSize(400, 200);
        // The image ZMX_1440 belongs to the text VAR14400; the text ZMX1440 is no known name.
        QTest::newRow("ZMX1440 is not VAR14400") << "ZMX1440 Matrix" << 5 << "ZMX_xx" << QSize();
        QTest::newRow("lower case") << "zmx800 Matrix" << 5 << "ZMX_xx" << QSize();
        QTest::newRow("lower-case VAR") << "var14400 Matrix" << 5 << "ZMX_xx" << QSize();
        QTest::newRow("name later in the text") << "Matrix ZMX3600" << 5 << "ZMX_xx" << QSize();
        QTest::newRow("leading blank") << " ZMX3600 Matrix" << 5 << "ZMX_xx" << QSize();
        // "ZMX720 Matrix" does not start with "ZMX7200", so the shortened name is unknown.
        QTest::newRow("shortened name") << "ZMX720 Matrix" << 5 << "ZMX_xx" << QSize();
        QTest::newRow("empty") << "" << 5 << "ZMX_xx" << QSize();
    }

    // The two free functions must agree with each other, and with what the page does when given
    // the same text.
    void modelMapping()
    {
        QFETCH(QString, type);
        QFETCH(int, model);
        QFETCH(QString, image);
        QFETCH(QSize, size);
        const MatrixModelPicture picture = matrixModelPicture(type);
        QCOMPARE(picture.model, model);
        QCOMPARE(matrixModelOfType(type), model);
        // Example: image ZMX_800 gives the rule "QLabel#matrixPic_lab{ border-image:
        // url(:/images/ZMX_800.png); }".
        QCOMPARE(picture.styleSheet,
                 QStringLiteral("QLabel#matrixPic_lab{ border-image: url(:/images/%1.png); }").arg(image));
        QCOMPARE(picture.size, size);

        // On the page: the whole style sheet becomes the rule; the picture takes the size.
        CDeviceListWidget page;
        auto* pic = page.findChild<QLabel*>("matrixPic_lab");
        // Kept so the fallback rows can show that an unknown model leaves the label's size alone.
        const QSize before = pic->minimumSize();
        page.sl_showMatrixPic(type);
        QCOMPARE(page.styleSheet(), picture.styleSheet);
        QCOMPARE(page.modelIndex(), model);
        // An equal minimum and maximum fix the picture's size; an invalid size marks the fallback
        // rows.
        if (size.isValid()) {
            QCOMPARE(pic->minimumSize(), size);
            QCOMPARE(pic->maximumSize(), size);
        } else {
            QCOMPARE(pic->minimumSize(), before);
        }
    }

    // Before any device, the index is already the fallback 5. The page carries only its background
    // rule, which sl_showMatrixPic later replaces as a whole.
    void construction()
    {
        CDeviceListWidget page;
        QCOMPARE(page.modelIndex(), 5);
        QCOMPARE(page.minimumSize(), QSize(850, 450));
        QCOMPARE(page.styleSheet(), QStringLiteral("QWidget { background-color:rgb(4,8,43);}"));
        QVERIFY(page.deviceList());
        QCOMPARE(page.deviceList()->objectName(), QStringLiteral("devWidget"));
        auto* enter = page.findChild<QPushButton*>("enterBtn");
        QCOMPARE(enter->minimumSize(), QSize(200, 60));
        QCOMPARE(page.findChild<QLabel*>("label")->styleSheet(), QStringLiteral("border-image: url(:/images/preview.png);"));
    }

    // A 36-port device and then an 8-port one: the picture follows, each address carries its index.
    void clicks()
    {
        CDeviceListWidget page;
        addDevice(page, "127.0.0.2", "ZMX3600 Matrix");
        addDevice(page, "127.0.0.3", "ZMX800 Matrix");
        // Built after the rows are added, so only the clicks are logged.
        PageLog log(page);
        auto* pic = page.findChild<QLabel*>("matrixPic_lab");

        // Table lines start at 1. Column 2 is clicked here, but any column selects the row: other
        // tests click columns 0 and 4.
        click(page.deviceList()->item(1, 2));
        QCOMPARE(page.modelIndex(), 2);
        QCOMPARE(pic->size(), QSize(450, 150));
        QVERIFY(page.styleSheet().contains("ZMX_3600.png"));
        click(page.deviceList()->item(2, 2));
        QCOMPARE(page.modelIndex(), 4);
        QCOMPARE(pic->maximumSize(), QSize(450, 200));
        // Each click sends the address signal first, with the model index the picture came from,
        // and then the MAC.
        QCOMPARE(log.events, QStringList({ "ip 127.0.0.2:5000 model 2", "mac mac-127.0.0.2",
                                           "ip 127.0.0.3:5000 model 4", "mac mac-127.0.0.3" }));
    }

    // A refresh empties the table: until the device answers, nothing is selected, so no picture
    // is shown (its place stays), nothing can be entered and the enter button says so.
    void refreshResetsTheCurrentDevice()
    {
        CDeviceListWidget page;
        // Sized and shown so the layout runs; isVisible() is only true for a shown widget whose
        // ancestors are shown too.
        page.resize(900, 500);
        page.show();
        addDevice(page, "127.0.0.2", "ZMX3600 Matrix");
        click(page.deviceList()->item(1, 0));
        auto* pic = page.findChild<QLabel*>("matrixPic_lab");
        auto* preview = page.findChild<QLabel*>("label");
        QVERIFY(pic->isVisible());
        QVERIFY(page.hasCurrentDevice());
        // Waits until the layout has placed the preview below the picture, so the recorded
        // position is a laid-out one.
        QTRY_VERIFY(preview->y() > 0);
        const QPoint previewAt = preview->pos();
        PageLog log(page);
        // The only signal is the reset: empty address, port 0, model 5, and no MAC line.
        page.deviceList()->sl_refresh();
        QCOMPARE(log.events, QStringList({ "ip :0 model 5" }));
        QVERIFY(!pic->isVisible());
        QCOMPARE(page.modelIndex(), 5);
        QVERIFY(!page.hasCurrentDevice());
        // Lets any pending layout pass run before the position is compared.
        QTest::qWait(20);
        QCOMPARE(preview->pos(), previewAt); // nothing below the picture moves
        ModalCloser closer;
        page.findChild<QPushButton*>("enterBtn")->click();
        QCOMPARE(closer.className(), QString("message_dlg"));
        QVERIFY(closer.texts().contains(QStringLiteral("请先选择一个矩阵!")));
        // The refusal goes through a message_dlg only: the main window is told nothing more.
        QCOMPARE(log.events, QStringList({ "ip :0 model 5" }));
    }

    // A device that misses refreshes keeps its selection: while it is away nothing is selected
    // and the enter button says so; when it answers again, also under a new address (known by its
    // MAC) or without a MAC (known by its address), it is selected, shown and entered again.
    void deviceBackAfterMissedRefreshes_data()
    {
        // In the row without a MAC only the address can identify the device, so it comes back at
        // the same address.
        QTest::addColumn<QByteArray>("mac");
        QTest::addColumn<QString>("backAt");
        QTest::newRow("by MAC, same address") << QByteArray("00:11:22:33:44:55") << "127.0.0.4";
        QTest::newRow("by MAC, new address") << QByteArray("00:11:22:33:44:55") << "127.0.0.6";
        QTest::newRow("by address, no MAC") << QByteArray() << "127.0.0.4";
    }

    void deviceBackAfterMissedRefreshes()
    {
        QFETCH(QByteArray, mac);
        QFETCH(QString, backAt);
        // Both replies come from the responder over loopback; ZMX2000 maps to index 3 and ZMX800
        // to index 4.
        DiscoveryReply chosen = DiscoveryReply::matrix("ZMX2000 Matrix", 4000);
        chosen.mac = mac;
        DiscoveryReply other = DiscoveryReply::matrix("ZMX800 Matrix", 4001);
        // A different MAC, so the other device can never be taken for the chosen one.
        other.mac = "00:11:22:33:44:66";
        m_responder->clearDevices();
        m_responder->addDevice("127.0.0.5", other);
        m_responder->addDevice("127.0.0.4", chosen);
        CDeviceListWidget page;
        page.resize(900, 500);
        page.show();
        CDeviceList* list = page.deviceList();
        // Replies go to this page's node only once the responder knows its listen port.
        m_responder->setReplyPort(list->node()->listenPort());
        QTRY_COMPARE(list->rowCount(), 2);
        const int line = list->item(1, 4)->fullText() == "127.0.0.4" ? 1 : 2;
        click(list->item(line, 0));
        auto* pic = page.findChild<QLabel*>("matrixPic_lab");
        QVERIFY(pic->isVisible());
        QCOMPARE(page.modelIndex(), 3);

        // Away for two refreshes; the other device answers both.
        m_responder->clearDevices();
        m_responder->addDevice("127.0.0.5", other);
        // Built after the first selection, so only the away and back rounds are logged.
        PageLog log(page);
        // Two rounds show that the selection is kept across more than one missed refresh.
        for (int refresh = 0; refresh < 2; ++refresh) {
            list->sl_refresh();
            QTRY_COMPARE(list->rowCount(), 1);
            // -1 means no line is selected.
            QCOMPARE(list->selectedLine(), -1);
            QVERIFY(!pic->isVisible());
            QCOMPARE(page.modelIndex(), 5);
            ModalCloser closer;
            page.findChild<QPushButton*>("enterBtn")->click();
            QVERIFY(closer.texts().contains(QStringLiteral("请先选择一个矩阵!")));
        }

        // Back.
        m_responder->addDevice(backAt, chosen);
        // Drops the two reset lines from the away rounds, so only the return is checked.
        log.events.clear();
        list->sl_refresh();
        // The chosen device may answer before the other, so its selection is checked first. The
        // next wait then lets the other arrive too.
        QTRY_VERIFY(list->selectedLine() > 0);
        QCOMPARE(list->row(list->selectedLine())->ip->fullText(), backAt);
        QTRY_COMPARE(list->rowCount(), 2);
        QCOMPARE(list->row(list->selectedLine())->ip->fullText(), backAt); // the other did not take it
        QVERIFY(pic->isVisible());
        QCOMPARE(page.modelIndex(), 3);
        QVERIFY(page.styleSheet().contains("ZMX_2000.png"));
        page.findChild<QPushButton*>("enterBtn")->click();
        // Reset, then re-selection under the address it answered from and the port 4000 of its
        // reply, then its MAC, then entering. Without a MAC the line is just "mac ".
        QCOMPARE(log.events, QStringList({ "ip :0 model 5", QStringLiteral("ip %1:4000 model 3").arg(backAt),
                                           "mac " + QString::fromLatin1(mac), "enter" }));
        // The responder stays quiet for later tests; init also clears it.
        m_responder->clearDevices();
    }

    // When the selected device answers the refresh, the main window is told about it again, so
    // the enter button enters it instead of doing nothing under its picture.
    void refreshKeepsAnsweringDevice()
    {
        // DiscoveryReply::matrix gives the MAC 00:11:22:33:44:55, as the expected log shows.
        m_responder->addDevice("127.0.0.4", DiscoveryReply::matrix("ZMX2000 Matrix", 4000));
        CDeviceListWidget page;
        m_responder->setReplyPort(page.deviceList()->node()->listenPort());
        QTRY_COMPARE(page.deviceList()->rowCount(), 1);
        click(page.deviceList()->item(1, 0));
        PageLog log(page);
        page.deviceList()->sl_refresh();
        // Three lines: the refresh's reset, then the address and MAC once the device answers
        // again.
        QTRY_COMPARE(log.events.size(), 3);
        QCOMPARE(log.events, QStringList({ "ip :0 model 5", "ip 127.0.0.4:4000 model 3", "mac 00:11:22:33:44:55" }));
        page.findChild<QPushButton*>("enterBtn")->click();
        QCOMPARE(log.events.last(), QStringLiteral("enter"));
        m_responder->clearDevices();
    }

    void savedSettingsKeepTheModel()
    {
        CDeviceListWidget page;
        addDevice(page, "127.0.0.2", "ZMX2000 Matrix");
        click(page.deviceList()->item(1, 0));
        // Opens the setting dialog for the selected row; it is hidden so the test can go on
        // without it on screen.
        page.findChild<QPushButton*>("editBtn")->click();
        page.deviceList()->settingDialog()->hide();
        PageLog log(page);
        // The dialog's save signal is sent directly with a list of field texts.
        Q_EMIT page.deviceList()->settingDialog()->sig_devInfoEdit(
            { "n", "127.0.0.2", "127.0.0.1", "255.0.0.0", "mac-127.0.0.2", "7000" });
        // The device is announced again with the saved port 7000, and with index 3 from the row's
        // ZMX2000 type rather than the fallback.
        QCOMPARE(log.events, QStringList({ "ip 127.0.0.2:7000 model 3", "mac mac-127.0.0.2" }));
    }

    // The enter button and a double click enter a device of a known model; otherwise they say
    // why nothing is entered instead of doing nothing.
    void enter_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("refusal"); // empty: entered
        // ZMX7200 maps to index 1.
        QTest::newRow("known model") << "ZMX7200 Matrix" << "";
        // ZMX1440 falls back to index 5, which is refused with a message about an unknown model.
        QTest::newRow("unknown model") << "ZMX1440 Matrix" << "未知的矩阵型号!";
    }

    void enter()
    {
        QFETCH(QString, type);
        QFETCH(QString, refusal);
        const bool enters = refusal.isEmpty();
        CDeviceListWidget page;
        addDevice(page, "127.0.0.5", type);
        PageLog log(page);
        auto* enterBtn = page.findChild<QPushButton*>("enterBtn");

        {
            // A row exists, but nothing is selected yet, so entering is refused with the prompt
            // and nothing is emitted.
            ModalCloser closer; // before any click: no device to enter
            enterBtn->click();
            QVERIFY(closer.texts().contains(QStringLiteral("请先选择一个矩阵!")));
            QVERIFY(log.events.isEmpty());
        }

        // The second argument is short when no dialog is expected and long when the refusal box
        // must appear.
        ModalCloser closer(QString(), enters ? 300 : 5000);
        // A double click on the address column both selects the row, which emits address and MAC,
        // and tries to enter it.
        doubleClick(page.deviceList()->item(1, 4));
        // An unknown model is still selected and announced with index 5; only entering is refused.
        QStringList expected = { QStringLiteral("ip 127.0.0.5:5000 model %1").arg(enters ? 1 : 5), "mac mac-127.0.0.5" };
        if (enters)
            expected << "enter";
        QCOMPARE(log.events, expected);
        if (!enters)
            QVERIFY(closer.texts().contains(refusal));

        log.events.clear();
        ModalCloser again(QString(), enters ? 300 : 5000);
        enterBtn->click(); // bound by name only: one request per click
        QCOMPARE(log.events, enters ? QStringList({ "enter" }) : QStringList());
        // The button refuses with a dialog only for the unknown model.
        QCOMPARE(again.seen(), !enters);
        if (!enters)
            QVERIFY(again.texts().contains(refusal));
    }
};

// Creates the application object and runs the private slots in declaration order, with
// initTestCase, init and cleanupTestCase in their special roles.
QTEST_MAIN(TestDeviceListWidget)
#include "tst_devicelistwidget.moc"

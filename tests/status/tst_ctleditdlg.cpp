#include "app/resourceinit.h"
#include "link/cmdmaker.h"
#include "link/tcpclient.h"
#include "status/matrixctleditdlg.h"
#include "tests/support/fakematrix.h"
#include "tests/support/modalcloser.h"
#include "tests/support/mouseevents.h"
#include "tests/support/unansweredport.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

namespace {

const QString kPressed = QString::fromLatin1(CMatrixCtlEditDlg::PRESSED_LOOK);
const QString kNormal = QString::fromLatin1(CMatrixCtlEditDlg::NORMAL_LOOK);
const QStringList kFanButtons = { "fan30Btn", "fan50Btn", "fan60Btn", "fan80Btn", "fan100Btn" };
const QStringList kBaudButtons = { "b115200Btn", "b38400Btn", "b14400Btn", "b9600Btn" };
const QStringList kSettingButtons = kFanButtons + QStringList{ "beerOpenBtn", "beerCloseBtn", "autoOpenBtn", "autoCloseBtn" } + kBaudButtons;

// A dialog whose link is connected to a fake matrix on loopback.
struct LinkedDialog
{
    FakeMatrix fake;
    CMatrixCtlEditDlg dlg;

    bool open()
    {
        if (!fake.listen())
            return false;
        dlg.setConnection(fake.address(), fake.port());
        return QTest::qWaitFor([this] { return dlg.isLinkConnected(); });
    }
    QPushButton* button(const QString& name) const { return dlg.findChild<QPushButton*>(name); }
};

// The link stays "connected" but its socket can no longer write: every frame is refused.
void breakSocket(CMatrixCtlEditDlg& dlg)
{
    QVERIFY(dlg.cmdMaker() && dlg.cmdMaker()->m_tcpClient);
    auto* socket = dlg.cmdMaker()->m_tcpClient->findChild<QTcpSocket*>();
    QVERIFY(socket);
    socket->blockSignals(true); // the link does not hear of it
    socket->abort();
}

QString look(const CMatrixCtlEditDlg& dlg, const QString& name)
{
    return dlg.findChild<QPushButton*>(name)->styleSheet();
}

// The names of the buttons among `names` that show the pressed look.
QStringList pressedAmong(const CMatrixCtlEditDlg& dlg, const QStringList& names)
{
    QStringList pressed;
    for (const QString& name : names)
        if (look(dlg, name) == kPressed)
            pressed << name;
    return pressed;
}

} // namespace

class TestCtlEditDlg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initKorvaneResources();
    }

    void form()
    {
        CMatrixCtlEditDlg dlg;
        QCOMPARE(dlg.objectName(), QString("CMatrixCtlEditDlg"));
        QCOMPARE(dlg.windowTitle(), QString("矩阵控制卡设置"));
        QCOMPARE(dlg.windowFlags() & (Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint),
                 Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
        QCOMPARE(dlg.size(), QSize(524, 300));
        QCOMPARE(dlg.maximumSize(), QSize(530, 300));
        dlg.show();
        QVERIFY(!dlg.findChild<QPushButton*>("fanAutoBtn")->isVisible());
        for (QPushButton* button : dlg.findChildren<QPushButton*>()) {
            QVERIFY2(!button->autoDefault() && !button->isDefault(), qPrintable(button->objectName()));
        }
        QCOMPARE(dlg.cmdMaker(), nullptr);
        QVERIFY(!dlg.isLinkConnected());
    }

    // Each setting button sends its frame, presses itself, releases its group and reports the
    // texts kept so far.
    void settingButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QStringList>("group");
        QTest::addColumn<QStringList>("texts"); // fan, buzzer, adaptive, baud, input mode

        const QStringList beer = { "beerOpenBtn", "beerCloseBtn" };
        const QStringList adaptive = { "autoOpenBtn", "autoCloseBtn" };
        QTest::newRow("fan30") << "fan30Btn" << QByteArray::fromHex("3E000C0003000101 0C120103 1E AA3C") << kFanButtons
                               << QStringList{ "30%", "", "", "", "" };
        QTest::newRow("fan50") << "fan50Btn" << QByteArray::fromHex("3E000C00030001010C120103 32 AA3C") << kFanButtons
                               << QStringList{ "50%", "", "", "", "" };
        QTest::newRow("fan60") << "fan60Btn" << QByteArray::fromHex("3E000C00030001010C120103 3C AA3C") << kFanButtons
                               << QStringList{ "60%", "", "", "", "" };
        QTest::newRow("fan80") << "fan80Btn" << QByteArray::fromHex("3E000C00030001010C120103 50 AA3C") << kFanButtons
                               << QStringList{ "80%", "", "", "", "" };
        QTest::newRow("fan100") << "fan100Btn" << QByteArray::fromHex("3E000C00030001010C120103 64 AA3C") << kFanButtons
                                << QStringList{ "100%", "", "", "", "" };
        QTest::newRow("buzzer on") << "beerOpenBtn" << QByteArray::fromHex("3E000B00030001010C030101AA3C") << beer
                                   << QStringList{ "", "开", "", "", "" };
        QTest::newRow("buzzer off") << "beerCloseBtn" << QByteArray::fromHex("3E000B00030001010C030100AA3C") << beer
                                    << QStringList{ "", "关", "", "", "" };
        QTest::newRow("adaptive on") << "autoOpenBtn" << QByteArray::fromHex("3E000B00030001010C180101AA3C") << adaptive
                                     << QStringList{ "", "", "自适应打开", "", "" };
        QTest::newRow("adaptive off") << "autoCloseBtn" << QByteArray::fromHex("3E000B00030001010C180100AA3C") << adaptive
                                      << QStringList{ "", "", "自适应关闭", "", "" };
        QTest::newRow("115200") << "b115200Btn" << QByteArray::fromHex("3E000E0003000101000701 01 080100AA3C") << kBaudButtons
                                << QStringList{ "", "", "", "115200", "" };
        QTest::newRow("38400") << "b38400Btn" << QByteArray::fromHex("3E000E0003000101000701 04 080100AA3C") << kBaudButtons
                               << QStringList{ "", "", "", "38400", "" };
        QTest::newRow("14400") << "b14400Btn" << QByteArray::fromHex("3E000E0003000101000701 06 080100AA3C") << kBaudButtons
                               << QStringList{ "", "", "", "14400", "" };
        QTest::newRow("9600") << "b9600Btn" << QByteArray::fromHex("3E000E0003000101000701 07 080100AA3C") << kBaudButtons
                              << QStringList{ "", "", "", "9600", "" };
    }

    void settingButtons()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, frame);
        QFETCH(QStringList, group);
        QFETCH(QStringList, texts);

        LinkedDialog d;
        QVERIFY(d.open());
        // Start from the other member of the group pressed, so the press visibly moves.
        for (const QString& name : group)
            d.button(name)->setStyleSheet(name == button ? kNormal : kPressed);
        QSignalSpy info(&d.dlg, &CMatrixCtlEditDlg::sig_upateInfoList);

        d.button(button)->click();

        QVERIFY(d.fake.waitForReceived(frame.size()));
        QCOMPARE(d.fake.received().toHex(' '), frame.toHex(' '));
        QCOMPARE(pressedAmong(d.dlg, group), QStringList{ button });
        QCOMPARE(info.count(), 1);
        QStringList sent;
        for (const QVariant& arg : info.first())
            sent << arg.toString();
        QCOMPARE(sent, texts);
        // Nothing else goes out.
        QTest::qWait(50);
        QCOMPARE(d.fake.received().size(), frame.size());
    }

    // The texts accumulate over presses and over the settings shown from records; the fan and
    // adaptive texts come only from presses.
    void reportedTexts()
    {
        LinkedDialog d;
        QVERIFY(d.open());
        QSignalSpy info(&d.dlg, &CMatrixCtlEditDlg::sig_upateInfoList);
        d.dlg.setCtlInfo(60, true, true, 4);
        d.button("b9600Btn")->click();
        QCOMPARE(info.last(), (QVariantList{ "", "开", "", "9600", "" }));
        d.button("fan80Btn")->click();
        d.button("autoCloseBtn")->click();
        QCOMPARE(info.last(), (QVariantList{ "80%", "开", "自适应关闭", "9600", "" }));
        d.dlg.setCtlInfo(30, false, true, 1);
        d.button("beerOpenBtn")->click();
        QCOMPARE(info.last(), (QVariantList{ "80%", "开", "自适应关闭", "115200", "" }));
        QCOMPARE(info.count(), 4);
    }

    void setCtlInfo_data()
    {
        QTest::addColumn<int>("fan");
        QTest::addColumn<bool>("buzzer");
        QTest::addColumn<bool>("adaptive");
        QTest::addColumn<int>("baud");
        QTest::addColumn<QStringList>("pressed");
        QTest::addColumn<QString>("beerText");
        QTest::addColumn<QString>("baudText");

        QTest::newRow("all on") << 100 << true << true << 1
                                << QStringList{ "fan100Btn", "beerOpenBtn", "autoOpenBtn", "b115200Btn" } << "开" << "115200";
        QTest::newRow("all off") << 30 << false << false << 7
                                 << QStringList{ "fan30Btn", "beerCloseBtn", "autoCloseBtn", "b9600Btn" } << "关" << "9600";
        QTest::newRow("38400") << 50 << false << true << 4
                               << QStringList{ "fan50Btn", "beerCloseBtn", "autoOpenBtn", "b38400Btn" } << "关" << "38400";
        QTest::newRow("14400") << 80 << true << false << 6
                               << QStringList{ "fan80Btn", "beerOpenBtn", "autoCloseBtn", "b14400Btn" } << "开" << "14400";
        // A speed without a button presses none; an unknown baud code keeps the earlier 9600.
        QTest::newRow("fan 45, baud 2") << 45 << true << false << 2
                                        << QStringList{ "beerOpenBtn", "autoCloseBtn", "b9600Btn" } << "开" << "9600";
        QTest::newRow("fan 0, baud 255") << 0 << false << false << 255
                                         << QStringList{ "beerCloseBtn", "autoCloseBtn", "b9600Btn" } << "关" << "9600";
    }

    void setCtlInfo()
    {
        QFETCH(int, fan);
        QFETCH(bool, buzzer);
        QFETCH(bool, adaptive);
        QFETCH(int, baud);
        QFETCH(QStringList, pressed);
        QFETCH(QString, beerText);
        QFETCH(QString, baudText);

        LinkedDialog d;
        QVERIFY(d.open());
        d.dlg.setCtlInfo(60, !buzzer, !adaptive, 7); // an earlier record
        QSignalSpy info(&d.dlg, &CMatrixCtlEditDlg::sig_upateInfoList);
        d.dlg.setCtlInfo(fan, buzzer, adaptive, baud);
        QCOMPARE(info.count(), 0);
        QCOMPARE(pressedAmong(d.dlg, kSettingButtons), pressed);
        for (const QString& name : kSettingButtons)
            QVERIFY2(look(d.dlg, name) == kPressed || look(d.dlg, name) == kNormal, qPrintable(name));

        // The kept texts show in the next report; a press outside the prefix table changes none.
        d.button("fan30Btn")->click();
        QCOMPARE(info.count(), 1);
        QCOMPARE(info.first().at(1).toString(), beerText);
        QCOMPARE(info.first().at(2).toString(), QString());
        QCOMPARE(info.first().at(3).toString(), baudText);
        QVERIFY(d.fake.waitForReceived(15));
        QTest::qWait(20);
        QCOMPARE(d.fake.received().size(), 15); // only the fan frame; setCtlInfo sends nothing
    }

    // Before any state record no button is marked as current: a matrix that does not answer
    // shows no settings, neither the form's nor those of the matrix shown before (clearCtlInfo),
    // and the next report carries none of the old texts.
    void noSettingsBeforeARecord()
    {
        LinkedDialog d;
        QVERIFY(d.open());
        QCOMPARE(pressedAmong(d.dlg, kSettingButtons), QStringList());

        d.dlg.setCtlInfo(60, true, false, 1); // the matrix shown before
        d.button("autoOpenBtn")->click();
        QVERIFY(!pressedAmong(d.dlg, kSettingButtons).isEmpty());
        d.dlg.hide();
        d.dlg.show();
        d.dlg.setCtlInfo(60, true, false, 1); // kept for the next showing while hidden
        d.dlg.hide();
        d.dlg.setCtlInfo(80, false, true, 4);
        d.dlg.clearCtlInfo();
        d.dlg.show();
        QCOMPARE(pressedAmong(d.dlg, kSettingButtons), QStringList());
        for (const QString& name : kSettingButtons)
            QCOMPARE(look(d.dlg, name), kNormal);

        QSignalSpy info(&d.dlg, &CMatrixCtlEditDlg::sig_upateInfoList);
        d.button("fan30Btn")->click();
        QCOMPARE(info.count(), 1);
        QCOMPARE(info.first(), (QVariantList{ "30%", "", "", "", "" }));
        QCOMPARE(pressedAmong(d.dlg, kSettingButtons), QStringList{ "fan30Btn" });

        // The next matrix's record shows again.
        d.dlg.setCtlInfo(100, false, true, 7);
        QCOMPARE(pressedAmong(d.dlg, kSettingButtons),
                 (QStringList{ "fan100Btn", "beerCloseBtn", "autoOpenBtn", "b9600Btn" }));
    }

    // The boxes stand over the dialog, wherever it was opened or dragged.
    void boxesStandOverTheDialog_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("not connected") << "fan50Btn" << "矩阵未连接!";
        QTest::newRow("factory reset question") << "resetBtn" << "确定恢复出厂设置吗?";
    }

    void boxesStandOverTheDialog()
    {
        QFETCH(QString, button);
        QFETCH(QString, text);
        CMatrixCtlEditDlg dlg;
        dlg.move(30, 20);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        ModalCloser closer;
        dlg.findChild<QPushButton*>(button)->click();
        QVERIFY(closer.seen());
        QVERIFY(closer.texts().contains(text));
        QVERIFY(closer.centredOn(&dlg));
    }

    // Without a connected link a setting button shows "矩阵未连接!" and does nothing else.
    void notConnected_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("no link") << "none";
        QTest::newRow("port 0") << "port0";
        QTest::newRow("empty address") << "noaddress";
        QTest::newRow("not yet connected") << "connecting";
        QTest::newRow("connection lost") << "lost";
        QTest::newRow("after close button") << "closed";
    }

    void notConnected()
    {
        QFETCH(QString, state);
        LinkedDialog d;
        if (state == "lost") {
            QVERIFY(d.open());
            d.fake.closeAll();
            QTRY_VERIFY(!d.dlg.isLinkConnected());
        } else if (state == "closed") {
            QVERIFY(d.open());
            d.button("closeBtn")->click();
        } else if (state == "port0") {
            QVERIFY(d.fake.listen());
            d.dlg.setConnection(d.fake.address(), 0);
        } else if (state == "noaddress") {
            QVERIFY(d.fake.listen());
            d.dlg.setConnection(QString(), d.fake.port());
        } else if (state == "connecting") {
            // Connected once; the reopening starts a new link that has not reported yet.
            QVERIFY(d.open());
            d.dlg.setConnection(d.fake.address(), d.fake.port());
        }
        const QStringList before = pressedAmong(d.dlg, kSettingButtons);
        QSignalSpy info(&d.dlg, &CMatrixCtlEditDlg::sig_upateInfoList);
        // The box runs an event loop, in which a connecting link may come up: press once then.
        QStringList presses = { "fan50Btn", "beerOpenBtn", "b9600Btn" };
        if (state == "connecting")
            presses = QStringList{ "beerOpenBtn" };
        for (const QString& name : presses) {
            ModalCloser closer("ok_btn");
            d.button(name)->click();
            QVERIFY2(closer.seen(), qPrintable(name));
            QCOMPARE(closer.className(), QString("message_dlg"));
            QVERIFY(closer.texts().contains("矩阵未连接!"));
        }
        QCOMPARE(info.count(), 0);
        QCOMPARE(pressedAmong(d.dlg, kSettingButtons), before);
        QTest::qWait(50);
        QCOMPARE(d.fake.received(), QByteArray());
    }

    // Called without a sender (not through a button) the slot only shows the box.
    void slotWithoutSender()
    {
        LinkedDialog d;
        QVERIFY(d.open());
        QSignalSpy info(&d.dlg, &CMatrixCtlEditDlg::sig_upateInfoList);
        ModalCloser closer("ok_btn");
        d.dlg.sl_btns_clicked();
        QVERIFY(closer.seen());
        QVERIFY(closer.texts().contains("矩阵未连接!"));
        QCOMPARE(info.count(), 0);
    }

    // Each opening has a link of its own: a new one replaces the old, the close button ends it,
    // OK and Escape keep it.
    void linkLifeCycle()
    {
        LinkedDialog d;
        QVERIFY(d.open());
        QPointer<CCmdMaker> first = d.dlg.cmdMaker();
        QCOMPARE(d.fake.connectionCount(), 1);

        d.dlg.setConnection(d.fake.address(), d.fake.port());
        QVERIFY(!d.dlg.isLinkConnected());
        QVERIFY(d.dlg.cmdMaker() != first);
        QTRY_VERIFY(first.isNull());
        QTRY_VERIFY(d.dlg.isLinkConnected());
        QTRY_COMPARE(d.fake.openConnectionCount(), 1);
        QCOMPARE(d.fake.connectionCount(), 2);

        // OK and Escape hide the dialog and keep the link.
        CCmdMaker* second = d.dlg.cmdMaker();
        d.dlg.show();
        d.button("okBtn")->click();
        QVERIFY(!d.dlg.isVisible());
        d.dlg.show();
        QTest::keyClick(&d.dlg, Qt::Key_Escape);
        QVERIFY(!d.dlg.isVisible());
        QCOMPARE(d.dlg.cmdMaker(), second);
        QVERIFY(d.dlg.isLinkConnected());

        // The close button ends it.
        QPointer<CCmdMaker> released = second;
        d.dlg.show();
        d.button("closeBtn")->click();
        QVERIFY(!d.dlg.isVisible());
        QCOMPARE(d.dlg.cmdMaker(), nullptr);
        QVERIFY(!d.dlg.isLinkConnected());
        QTRY_VERIFY(released.isNull());
        QTRY_COMPARE(d.fake.openConnectionCount(), 0);

        // An opening without a port makes no link.
        d.dlg.setConnection(d.fake.address(), 0);
        QCOMPARE(d.dlg.cmdMaker(), nullptr);
        QTest::qWait(50);
        QCOMPARE(d.fake.connectionCount(), 2);
    }

    // A link released while its report is on its way never sets the flag of the next one.
    void lateReportOfReleasedLink()
    {
        FakeMatrix fake;
        QVERIFY(fake.listen());
        CMatrixCtlEditDlg dlg;
        dlg.setConnection(fake.address(), fake.port());
        dlg.setConnection(fake.address(), 0);
        QTest::qWait(100);
        QVERIFY(!dlg.isLinkConnected());
    }

    void returnAndEnterDoNothing()
    {
        LinkedDialog d;
        QVERIFY(d.open());
        d.dlg.show();
        QSignalSpy ok(d.button("okBtn"), &QPushButton::clicked);
        for (Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
            d.button("fan30Btn")->setFocus();
            QTest::keyClick(&d.dlg, key);
            QTest::keyClick(d.button("okBtn"), key);
        }
        QVERIFY(d.dlg.isVisible());
        QCOMPARE(ok.count(), 0);
        QTest::qWait(20);
        QCOMPARE(d.fake.received(), QByteArray());
    }

    // A left press on a label or frame drags the dialog; a right press does not; every release
    // ends the drag and brings back the arrow.
    void dragging()
    {
        CMatrixCtlEditDlg dlg;
        dlg.move(100, 100);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QPoint start = dlg.pos();
        QWidget* title = dlg.findChild<QLabel*>("label");
        sendMouse(title, QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton);
        sendMouse(title, QEvent::MouseMove, QPoint(40, 30), Qt::RightButton);
        QCOMPARE(dlg.pos(), start);
        sendMouse(title, QEvent::MouseButtonRelease, QPoint(40, 30), Qt::RightButton);
        QCOMPARE(dlg.cursor().shape(), Qt::ArrowCursor);

        sendMouse(title, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
        QCOMPARE(dlg.cursor().shape(), Qt::SizeAllCursor);
        sendMouse(title, QEvent::MouseMove, QPoint(40, 30), Qt::LeftButton);
        QCOMPARE(dlg.pos(), start + QPoint(30, 20));
        sendMouse(title, QEvent::MouseButtonRelease, QPoint(40, 30), Qt::LeftButton);
        QCOMPARE(dlg.cursor().shape(), Qt::ArrowCursor);
        sendMouse(title, QEvent::MouseMove, QPoint(80, 80), Qt::NoButton);
        QCOMPARE(dlg.pos(), start + QPoint(30, 20));
    }

    // Confirmed on a connected link, the reset goes out, the dialog hides and asks once for the
    // way home. A reset that cannot reach the matrix (no link, a link that has not connected, a
    // write that fails) says "矩阵未连接!" and stays: the operator is not sent back to the device
    // list as if the matrix had been reset. Refused, nothing happens.
    void factoryReset_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("answer"); // button of the confirmation box
        QTest::addColumn<bool>("sent");
        QTest::newRow("confirmed") << "connected" << "okBtn" << true;
        QTest::newRow("confirmed while connecting") << "connecting" << "okBtn" << false;
        QTest::newRow("confirmed without link") << "none" << "okBtn" << false;
        QTest::newRow("confirmed, write fails") << "broken" << "okBtn" << false;
        QTest::newRow("closed") << "connected" << "closeBtn" << false;
    }

    void factoryReset()
    {
        QFETCH(QString, link);
        QFETCH(QString, answer);
        QFETCH(bool, sent);

        LinkedDialog d;
        UnansweredPort deaf;
        if (link == "connected" || link == "broken") {
            QVERIFY(d.open());
        } else if (link == "connecting") {
            QVERIFY(deaf.open());
            d.dlg.setConnection(QStringLiteral("127.0.0.1"), deaf.port());
        }
        d.dlg.show();
        QSignalSpy homeSpy(&d.dlg, &CMatrixCtlEditDlg::sig_gotoHomePage);
        bool hiddenBeforeHome = false;
        connect(&d.dlg, &CMatrixCtlEditDlg::sig_gotoHomePage, this, [&] { hiddenBeforeHome = !d.dlg.isVisible(); });
        QStringList boxes;
        QStringList texts;
        ModalCloser closer([&](QWidget* box) {
            boxes << QString::fromLatin1(box->metaObject()->className());
            for (QLabel* l : box->findChildren<QLabel*>())
                if (!l->text().isEmpty())
                    texts << l->text();
            if (link == "broken" && boxes.size() == 1)
                breakSocket(d.dlg); // the link goes while the operator is asked
            const QString button = boxes.size() == 1 ? answer : QStringLiteral("ok_btn");
            if (auto* b = box->findChild<QPushButton*>(button))
                b->click();
            else
                box->close();
        });
        closer.setRepeat(true);
        d.button("resetBtn")->click();
        QTRY_VERIFY(!boxes.isEmpty());
        QCOMPARE(boxes.first(), QString("CShowMessageDlg"));
        QVERIFY(texts.contains("确定恢复出厂设置吗?"));
        const bool refusedByLink = answer == "okBtn" && !sent;
        if (refusedByLink) {
            QTRY_COMPARE(boxes.size(), 2);
            QCOMPARE(boxes.last(), QString("message_dlg"));
            QVERIFY(texts.contains("矩阵未连接!"));
        }
        QCOMPARE(homeSpy.count(), sent ? 1 : 0);
        QCOMPARE(hiddenBeforeHome, sent);
        QCOMPARE(d.dlg.isVisible(), !sent);
        const QByteArray reset = QByteArray::fromHex("3E000A0003000101000901AA3C");
        if (sent) {
            QVERIFY(d.fake.waitForReceived(reset.size()));
            QCOMPARE(d.fake.received().toHex(' '), reset.toHex(' '));
            QVERIFY(d.dlg.cmdMaker()); // the link stays
        } else {
            QTest::qWait(50);
            QCOMPARE(d.fake.received(), QByteArray());
        }
    }

    // A setting whose frame the link cannot write changes no look and no text.
    void settingNotWritten()
    {
        LinkedDialog d;
        QVERIFY(d.open());
        d.dlg.setCtlInfo(60, true, false, 1);
        const QStringList before = pressedAmong(d.dlg, kSettingButtons);
        breakSocket(d.dlg);
        QSignalSpy info(&d.dlg, &CMatrixCtlEditDlg::sig_upateInfoList);
        for (const char* name : { "fan30Btn", "beerCloseBtn", "autoOpenBtn", "b9600Btn" }) {
            ModalCloser closer("ok_btn");
            d.button(name)->click();
            QVERIFY2(closer.texts().contains("矩阵未连接!"), qPrintable(name));
        }
        QCOMPARE(info.count(), 0);
        QCOMPARE(pressedAmong(d.dlg, kSettingButtons), before);
    }
};

QTEST_MAIN(TestCtlEditDlg)
#include "tst_ctleditdlg.moc"

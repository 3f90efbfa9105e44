// The network settings dialog against a fake matrix on loopback: what it shows, what it accepts,
// the bytes a save or a factory reset puts on the wire, and the keys it ignores.

#include "devices/matrixsettingdlg.h"
#include "link/cmdmaker.h"
#include "tests/support/fakematrix.h"
#include "tests/support/modalcloser.h"
#include "tests/support/mouseevents.h"
#include "tests/support/statepacketbuilder.h"
#include "tests/support/suitesetup.h"
#include "tests/support/unansweredport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

namespace {

// Exercises the matrix settings dialog against a FakeMatrix on loopback, through its slots,
// buttons, keys and mouse. The checks cover the form it builds, the values it takes from a device
// record, how it validates typed input and where it then leaves the keyboard, the bytes a save or
// factory reset writes, and what it refuses while its link is down. The helpers here find widgets
// by object name and build a device record. open() and Offline::open() bring a dialog to a known
// link state before a test types into it. ModalCloser answers each box the dialog raises, so the
// modal loop returns and the test can read what the box said.
const QString kEmpty = QStringLiteral("输入内容不能为空");
// kEmpty is the box text for an empty field; this one is for a field that has text but is
// rejected. The validation rows use each to tell the two cases apart.
const QString kWrong = QStringLiteral("输入错误，请重新输入");
// The box text for a save or factory reset tried while the link is not connected. It takes
// precedence over any field error.
const QString kOffline = QStringLiteral("矩阵未连接!");

// Finds a line edit by object name anywhere under the dialog, or returns null. Tests that
// dereference the result at once therefore depend on the dialog's object names.
QLineEdit* edit(QWidget& dlg, const char* name)
{
    return dlg.findChild<QLineEdit*>(QLatin1String(name));
}

// Does what edit() does, for labels. The tests read text() and textFormat() from the result.
QLabel* label(QWidget& dlg, const char* name)
{
    return dlg.findChild<QLabel*>(QLatin1String(name));
}

// The MAC set here is what validation() and saveSendsFrameThenName() expect back at index 4 of the
// saved list. Gateway and mask are not set, so a dialog opened with this record shows them empty
// until a state record fills them. saveWithoutConnection relies on that.
DevInfo deviceAt(const QString& ip, quint16 port)
{
    DevInfo info;
    info.name = QStringLiteral("host-a");
    info.type = QStringLiteral("ZMX3600 Matrix");
    info.ip = ip;
    info.mac = QStringLiteral("00:11:22:33:44:55");
    info.port = port;
    return info;
}

// Sets the five editable fields in one call. Tests call it only after open(), so a state record
// arriving late cannot overwrite what it typed.
void fill(QWidget& dlg, const QString& name, const QString& ip, const QString& gateway, const QString& mask,
          const QString& port)
{
    edit(dlg, "devNameEdit")->setText(name);
    edit(dlg, "devIpEdit")->setText(ip);
    edit(dlg, "devGwEdit")->setText(gateway);
    edit(dlg, "devMaskEdit")->setText(mask);
    edit(dlg, "tcpSvrPortEdit")->setText(port);
}

// A port on loopback where nothing listens.
quint16 closedPort()
{
    // Binds an ephemeral loopback port, and the server is destroyed on return, closing it. A
    // connection to the returned port is then refused, unless something else takes the port in
    // between.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace

// Each test slot creates its own dialog and, where it needs one, its own FakeMatrix or Offline
// helper. No link or connection is shared between tests.
class TestMatrixSettingDlg : public QObject
{
    Q_OBJECT

private:
    // A dialog opened on the fake, with the state query answered and its record shown, so that
    // nothing overwrites what a test types afterwards.
    static void open(MatrixSettingDlg& dlg, FakeMatrix& fake)
    {
        // setDeviceInfo creates the link. The spy can only be made after it, because link() is
        // null on a fresh dialog (form() checks this).
        dlg.setDeviceInfo(deviceAt(fake.address(), fake.port()));
        QSignalSpy record(dlg.link(), &CCmdMaker::sig_updateBanCard);
        dlg.show();
        // Waits for both the record and m_connected, so the form holds the device's values before
        // the test types anything.
        QVERIFY(QTest::qWaitFor([&] { return record.count() >= 1 && dlg.link()->m_connected; }));
        // Drops the opening state query from the fake's buffer. Later checks of received() then
        // see only what the test itself triggers.
        fake.takeReceived();
    }

    // A dialog whose link never came up: refused, or a handshake never answered (the socket is
    // still connecting and would keep whatever is written).
    struct Offline
    {
        // Used only for the still-connecting case. refusedSaveIsNotSentLater later calls answer()
        // on it to let the pending connection complete.
        UnansweredPort deaf;
        quint16 port = 0;

        // Returns false if the deaf port could not be opened, or if the link came up after all. A
        // test therefore never goes on with a connected link while believing it is offline.
        bool open(MatrixSettingDlg& dlg, bool refused)
        {
            if (refused) {
                port = closedPort();
            } else {
                if (!deaf.open())
                    return false;
                port = deaf.port();
            }
            dlg.setDeviceInfo(deviceAt(QStringLiteral("127.0.0.1"), port));
            dlg.show();
            // In the refused case, waits until a send fails with a negative result, which shows
            // the refusal has reached the link. Without this wait, the check below could pass
            // while the connection attempt is still pending. The still-connecting case has nothing
            // to wait for.
            if (refused && !QTest::qWaitFor([&] { return dlg.link()->sendGetMatrixState() < 0; }))
                return false;
            return !dlg.link()->m_connected;
        }
    };

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
    }

    // A fresh dialog with no device is frameless, modal and 484 by 376. Its result label is hidden
    // and the port field's placeholder shows the allowed range.
    void form()
    {
        MatrixSettingDlg dlg;
        QCOMPARE(dlg.objectName(), QStringLiteral("MatrixSettingDlg"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("矩阵设置"));
        QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(dlg.isModal());
        QCOMPARE(dlg.size(), QSize(484, 376));
        QCOMPARE(label(dlg, "titleLab")->text(), QStringLiteral("编辑"));
        QVERIFY(label(dlg, "resultLab")->isHidden());
        QCOMPARE(edit(dlg, "tcpSvrPortEdit")->placeholderText(), QStringLiteral("2001~49999"));
        // No button may be default or auto-default. Otherwise Return in a line edit would press
        // one, and keys() checks that no save and no box follow such a key.
        for (QPushButton* button : dlg.findChildren<QPushButton*>()) {
            QVERIFY2(!button->autoDefault(), qPrintable(button->objectName()));
            QVERIFY(!button->isDefault());
        }
        // Device type, serial number and MAC are shown as plain text, so a value containing markup
        // appears exactly as received rather than being rendered.
        for (const char* name : { "devTypeLab", "devSNLab", "devMaclab" })
            QCOMPARE(label(dlg, name)->textFormat(), Qt::PlainText);
        // The dialog creates a link only in setDeviceInfo.
        QVERIFY(dlg.link() == nullptr);
    }

    void setDeviceInfoFillsTheForm()
    {
        FakeMatrix fake;
        QVERIFY(fake.listen());
        // With the device silent, the form shows exactly what setDeviceInfo put there and is never
        // overwritten by a state record.
        fake.setQueryReply(FakeMatrix::ReplySilent);
        MatrixSettingDlg dlg;
        DevInfo info = deviceAt(fake.address(), fake.port());
        // Markup in the serial number is compared verbatim. This works together with the
        // plain-text format checked in form().
        info.sn = QStringLiteral("<b>SN</b>");
        info.gateway = QStringLiteral("1.2.3.4");
        info.mask = QStringLiteral("255.0.0.0");
        dlg.setDeviceInfo(info);
        QCOMPARE(label(dlg, "devTypeLab")->text(), info.type);
        QCOMPARE(label(dlg, "devSNLab")->text(), info.sn);
        QCOMPARE(label(dlg, "devMaclab")->text(), info.mac);
        QCOMPARE(edit(dlg, "devNameEdit")->text(), info.name);
        QCOMPARE(edit(dlg, "devIpEdit")->text(), info.ip);
        QCOMPARE(edit(dlg, "devGwEdit")->text(), info.gateway);
        QCOMPARE(edit(dlg, "devMaskEdit")->text(), info.mask);
        // The port field is filled from the record's port as a decimal number.
        QCOMPARE(edit(dlg, "tcpSvrPortEdit")->text(), QString::number(fake.port()));
        QVERIFY(dlg.link());
        // One state query on a link of its own; no heartbeat follows.
        QVERIFY(QTest::qWaitFor([&] { return fake.stateQueryCount() == 1; }));
        // The whole buffer is compared, not a prefix, so one state query and not a single other
        // byte may have been sent.
        QCOMPARE(fake.received(), FakeMatrix::STATE_QUERY);
    }

    void stateRecordCompletesTheForm()
    {
        FakeMatrix fake;
        QVERIFY(fake.listen());
        // The record's serial, address, mask and gateway differ from the DevInfo values. This
        // shows which form fields the record sets.
        fake.setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX3600)
                                .serial("SN-0042")
                                .ip("10.1.2.3")
                                .mask("255.255.0.0")
                                .gateway("10.1.0.254")
                                .build());
        MatrixSettingDlg dlg;
        dlg.setDeviceInfo(deviceAt(fake.address(), fake.port()));
        edit(dlg, "devIpEdit")->setText("192.168.9.9"); // typed before the answer: overwritten
        // The serial label changing marks the record's arrival. The address, mask and gateway are
        // checked after it, because the same record sets them.
        QTRY_COMPARE(label(dlg, "devSNLab")->text(), QStringLiteral("SN-0042"));
        QCOMPARE(edit(dlg, "devIpEdit")->text(), QStringLiteral("10.1.2.3"));
        QCOMPARE(edit(dlg, "devMaskEdit")->text(), QStringLiteral("255.255.0.0"));
        QCOMPARE(edit(dlg, "devGwEdit")->text(), QStringLiteral("10.1.0.254"));
        // The name field keeps what setDeviceInfo put there. The state record does not replace it.
        QCOMPARE(edit(dlg, "devNameEdit")->text(), QStringLiteral("host-a"));
    }

    // The serial field is 20 bytes. A 21st byte with no NUL is dropped, so the letters A to U show
    // as A to T. The bytes are decoded as UTF-8, and markup stays literal text.
    void serialNumber_data()
    {
        QTest::addColumn<QByteArray>("serial");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << QByteArray("A1") << "A1";
        QTest::newRow("20 characters") << QByteArray("ABCDEFGHIJKLMNOPQRST") << "ABCDEFGHIJKLMNOPQRST";
        QTest::newRow("21 without NUL, cut to 20") << QByteArray("ABCDEFGHIJKLMNOPQRSTU") << "ABCDEFGHIJKLMNOPQRST";
        QTest::newRow("UTF-8") << QByteArray("\xE7\x9F\xA9\xE9\x98\xB5-1") << QStringLiteral("矩阵-1");
        QTest::newRow("markup stays text") << QByteArray("<b>x</b>") << "<b>x</b>";
    }

    void serialNumber()
    {
        QFETCH(QByteArray, serial);
        QFETCH(QString, shown);
        MatrixSettingDlg dlg;
        // record() builds the structure directly. The slot is therefore exercised on a dialog that
        // has no link at all.
        const _BAN_CARD_PARAM_T rec = StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).serial(serial).record();
        dlg.sl_updateMatrixInfo(QVariant::fromValue(rec));
        QCOMPARE(label(dlg, "devSNLab")->text(), shown);
        QCOMPARE(label(dlg, "devSNLab")->textFormat(), Qt::PlainText);
    }

    // A QVariant that holds no state record, whether an int or an invalid one, is ignored. Typed
    // input is kept and the serial label stays empty.
    void otherVariantsAreIgnored()
    {
        MatrixSettingDlg dlg;
        edit(dlg, "devIpEdit")->setText("1.2.3.4");
        dlg.sl_updateMatrixInfo(QVariant(42));
        dlg.sl_updateMatrixInfo(QVariant());
        QCOMPARE(edit(dlg, "devIpEdit")->text(), QStringLiteral("1.2.3.4"));
        QCOMPARE(label(dlg, "devSNLab")->text(), QString());
    }

    // Each row gives the box text (empty means saved), the address expected in the saved list, and
    // the field that should hold the keyboard after the box. Fields are checked in order: name,
    // address, gateway, mask, port. The first failing field alone decides the box and the focus.
    // For example, an empty name with port 50000 gives the empty-field text on the name field.
    void validation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("sentIp");
        QTest::addColumn<QString>("field"); // the field that has the keyboard after the box

        // Shared valid values, so each row changes only the one or two fields it is about.
        const QString n = "matrix-1", ip = "192.168.1.10", gw = "192.168.1.1", mask = "255.255.255.0";
        QTest::newRow("valid") << n << ip << gw << mask << "20000" << "" << ip << "";
        // The port must lie within 2001 to 49999 inclusive. 2000 and 50000 are the nearest values
        // outside the range on either side.
        QTest::newRow("port 2000") << n << ip << gw << mask << "2000" << kWrong << "" << "tcpSvrPortEdit";
        QTest::newRow("port 2001") << n << ip << gw << mask << "2001" << "" << ip << "";
        QTest::newRow("port 49999") << n << ip << gw << mask << "49999" << "" << ip << "";
        QTest::newRow("port 50000") << n << ip << gw << mask << "50000" << kWrong << "" << "tcpSvrPortEdit";
        // An empty port gets the wrong-input text, not the empty-field text, unlike the other four
        // fields.
        QTest::newRow("port empty") << n << ip << gw << mask << "" << kWrong << "" << "tcpSvrPortEdit";
        QTest::newRow("port 0") << n << ip << gw << mask << "0" << kWrong << "" << "tcpSvrPortEdit";
        QTest::newRow("port with a dot") << n << ip << gw << mask << "20.00" << kWrong << "" << "tcpSvrPortEdit";
        QTest::newRow("address ends in 255") << n << "192.168.1.255" << gw << mask << "20000" << kWrong << "" << "devIpEdit";
        QTest::newRow("gateway ends in 255") << n << ip << "192.168.1.255" << mask << "20000" << kWrong << "" << "devGwEdit";
        // Only a last octet of 255 is refused, in the address, the gateway and the mask alike. A
        // mask ending in 0 passes.
        QTest::newRow("mask 255.255.255.255") << n << ip << gw << "255.255.255.255" << "20000" << kWrong << "" << "devMaskEdit";
        QTest::newRow("mask 255.255.255.0") << n << ip << gw << "255.255.255.0" << "20000" << "" << ip << "";
        // The first three octets may be 255; only the last octet is checked against it.
        QTest::newRow("first octets may be 255") << n << "255.255.255.1" << gw << mask << "20000" << "" << "255.255.255.1" << "";
        QTest::newRow("octet 256") << n << "256.168.1.10" << gw << mask << "20000" << kWrong << "" << "devIpEdit";
        // Octets of up to three digits with leading zeros are accepted. The saved address drops
        // those zeros octet by octet (010 becomes 10), while four digits in one octet are refused.
        QTest::newRow("leading zeros") << n << "192.168.001.010" << "192.168.001.001" << "255.255.255.000" << "20000" << ""
                                       << "192.168.1.10" << "";
        QTest::newRow("four digits") << n << "192.168.1.0010" << gw << mask << "20000" << kWrong << "" << "devIpEdit";
        QTest::newRow("three octets") << n << "192.168.1" << gw << mask << "20000" << kWrong << "" << "devIpEdit";
        QTest::newRow("five octets") << n << "192.168.1.1.1" << gw << mask << "20000" << kWrong << "" << "devIpEdit";
        QTest::newRow("trailing dot") << n << "192.168.1.1." << gw << mask << "20000" << kWrong << "" << "devIpEdit";
        QTest::newRow("empty name") << "" << ip << gw << mask << "20000" << kEmpty << "" << "devNameEdit";
        QTest::newRow("empty address") << n << "" << gw << mask << "20000" << kEmpty << "" << "devIpEdit";
        QTest::newRow("empty gateway") << n << ip << "" << mask << "20000" << kEmpty << "" << "devGwEdit";
        QTest::newRow("empty mask") << n << ip << gw << "" << "20000" << kEmpty << "" << "devMaskEdit";
        QTest::newRow("wrong address and gateway") << n << "192.168.1.255" << "192.168.1.256" << mask << "20000" << kWrong << ""
                                                   << "devIpEdit";
        QTest::newRow("wrong gateway and port") << n << ip << "1.2.3" << mask << "0" << kWrong << "" << "devGwEdit";
        QTest::newRow("empty name before a wrong port") << "" << ip << gw << mask << "50000" << kEmpty << "" << "devNameEdit";
        // Two fields wrong at once: one box, about the first of them, and both keep what was typed.
        QTest::newRow("empty name and address") << "" << "" << gw << mask << "20000" << kEmpty << "" << "devNameEdit";
        QTest::newRow("wrong gateway and mask") << n << ip << "192.168.1.255" << "255.255.255.255" << "20000" << kWrong << ""
                                                << "devGwEdit";
    }

    void validation()
    {
        QFETCH(QString, name);
        QFETCH(QString, ip);
        QFETCH(QString, gateway);
        QFETCH(QString, mask);
        QFETCH(QString, port);
        QFETCH(QString, message);
        QFETCH(QString, sentIp);
        QFETCH(QString, field);

        FakeMatrix fake;
        QVERIFY(fake.listen());
        MatrixSettingDlg dlg;
        // open() waits for the state answer: arriving later, on a busy machine while the box is
        // open, it would fill the form with the matrix's own settings over the operator's input.
        open(dlg, fake);
        QSignalSpy saved(&dlg, &MatrixSettingDlg::sig_devInfoEdit);
        fill(dlg, name, ip, gateway, mask, port);

        // The window must be active for focus to move for real, so that
        // QApplication::focusWidget() can later report the offending field.
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        auto* save = dlg.findChild<QPushButton*>("saveBtn");
        // click() does not move focus by itself. Giving the save button focus first proves that
        // the dialog moves focus back to the field on its own.
        save->setFocus(Qt::MouseFocusReason); // as the click on it does
        // The closer must exist before the click, because the box opens inside click() and would
        // block it until something closes the box.
        ModalCloser closer;
        save->click();
        if (!message.isEmpty()) {
            QVERIFY(closer.seen());
            QCOMPARE(closer.className(), QStringLiteral("message_dlg"));
            QCOMPARE(closer.texts().last(), message);
            QCOMPARE(saved.count(), 0);
            QVERIFY(dlg.isVisible());
            // The operator's input stays, in every field.
            QCOMPARE(edit(dlg, "devNameEdit")->text(), name);
            QCOMPARE(edit(dlg, "devIpEdit")->text(), ip);
            QCOMPARE(edit(dlg, "devGwEdit")->text(), gateway);
            QCOMPARE(edit(dlg, "devMaskEdit")->text(), mask);
            QCOMPARE(edit(dlg, "tcpSvrPortEdit")->text(), port);
            // A refused save writes nothing to the fake through the dialog's link.
            QVERIFY(fake.takeAllSentBy(dlg.link()).isEmpty());
            // The keyboard is back in the field the box was about, its text selected: typing
            // replaces it.
            QLineEdit* offending = edit(dlg, qPrintable(field));
            // A null result here means a field name in the table does not match the dialog's
            // object names.
            QVERIFY(offending);
            // The dialog is activated again, because the box that was just closed may still hold
            // activation.
            QApplication::setActiveWindow(&dlg);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(offending));
            QCOMPARE(offending->selectedText(), offending->text());
            // One typed key replaces the whole text. This confirms that the selection covered all
            // of it.
            QTest::keyClicks(QApplication::focusWidget(), "7");
            QCOMPARE(offending->text(), QStringLiteral("7"));
            return;
        }
        QVERIFY(!closer.seen());
        QCOMPARE(saved.count(), 1);
        const QStringList list = saved.at(0).at(0).toStringList();
        // The saved list is name, address, gateway, mask, MAC, port, as the full comparison in
        // saveSendsFrameThenName shows.
        QCOMPARE(list.size(), 6);
        QCOMPARE(list.at(0), name);
        QCOMPARE(list.at(1), sentIp);
        QCOMPARE(list.at(4), QStringLiteral("00:11:22:33:44:55"));
        QCOMPARE(list.at(5), port);
        QVERIFY(!dlg.isVisible());
        // Saving hides the dialog but does not drop its link.
        QVERIFY(dlg.link()); // kept until the next opening or the close button
        // 27 is the byte length of the network frame shown in saveSendsFrameThenName. Reaching it
        // shows the save went out on the wire.
        QVERIFY(fake.waitForReceived(27));
    }

    // The exact bytes of a save: the network frame, then the name command, nothing else.
    void saveSendsFrameThenName()
    {
        FakeMatrix fake;
        QVERIFY(fake.listen());
        MatrixSettingDlg dlg;
        open(dlg, fake);
        QSignalSpy saved(&dlg, &MatrixSettingDlg::sig_devInfoEdit);
        fill(dlg, "矩阵-7", "192.168.1.010", "192.168.001.1", "255.255.255.0", "20000");
        // The slot is called directly, because no box is expected in this test.
        dlg.on_saveBtn_clicked();

        // 192.168.1.10, 255.255.255.0, 192.168.1.1, port 20000 (4E 20)
        const QByteArray expectedFrame = QByteArray::fromHex("3e001800030001010c0b01c0a8010affffff00c0a801014e20aa3c");
        // The name command is a text prefix followed by the name's GBK bytes, with no terminator
        // after them.
        const QByteArray name = QByteArray("QX-MAT-setmatrixname-") + QByteArray::fromHex("bed8d5f3") + "-7"; // GBK
        // Waits for the frame and the name together. Reading earlier could catch only the frame.
        QVERIFY(fake.waitForReceived(expectedFrame.size() + name.size()));
        // The comparison covers everything the link wrote since open() cleared the query, so any
        // extra byte fails. The spaced hex makes a mismatch readable in the output.
        QCOMPARE(fake.takeAllSentBy(dlg.link()).toHex(' '), (expectedFrame + name).toHex(' '));
        QCOMPARE(saved.count(), 1);
        // The signal carries the address and gateway with the typed leading zeros removed.
        QCOMPARE(saved.at(0).at(0).toStringList(),
                 QStringList({ "矩阵-7", "192.168.1.10", "192.168.1.1", "255.255.255.0", "00:11:22:33:44:55", "20000" }));
    }

    // A save while the link is not up is reported and changes nothing: the dialog stays and the
    // table keeps the device's values. The link is what the operator hears of first: a matrix
    // that does not answer never filled in its serial number, gateway and mask, and empty or
    // wrong fields are not the reason the save cannot be done.
    void saveWithoutConnection_data()
    {
        // True gives a refused connection; false gives one that is still being established.
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("gateway"); // "-": as the table opened the dialog (empty)
        QTest::addColumn<QString>("port");
        QTest::newRow("refused") << true << "192.168.1.1" << "20000";
        QTest::newRow("still connecting") << false << "192.168.1.1" << "20000";
        // These rows leave the fields as setDeviceInfo left them, with gateway and mask empty.
        // This shows that the offline box comes before the empty-field check.
        QTest::newRow("refused, fields as opened") << true << "-" << "";
        QTest::newRow("still connecting, fields as opened") << false << "-" << "";
        // A port of 50000 would be refused on its own, but the offline box is still the one shown.
        QTest::newRow("refused, wrong port") << true << "192.168.1.1" << "50000";
    }

    void saveWithoutConnection()
    {
        QFETCH(bool, refused);
        QFETCH(QString, gateway);
        QFETCH(QString, port);
        MatrixSettingDlg dlg;
        Offline offline;
        // Fails if the link came up, because the rest of the test assumes it is down.
        QVERIFY(offline.open(dlg, refused));
        if (gateway != "-")
            fill(dlg, "n", "192.168.1.10", gateway, "255.255.255.0", port);
        else
            QVERIFY(edit(dlg, "devGwEdit")->text().isEmpty() && edit(dlg, "devMaskEdit")->text().isEmpty());
        QSignalSpy saved(&dlg, &MatrixSettingDlg::sig_devInfoEdit);
        ModalCloser closer;
        dlg.on_saveBtn_clicked();
        QVERIFY(closer.seen());
        // Exactly one box appears. No validation box follows the offline one.
        QCOMPARE(closer.count(), 1);
        QCOMPARE(closer.texts().last(), kOffline);
        QCOMPARE(saved.count(), 0);
        QVERIFY(dlg.isVisible());
    }

    // Each box stands over the dialog, wherever the operator has dragged it.
    void boxesStandOverTheDialog_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("wrong input") << "saveBtn" << kWrong;
        QTest::newRow("factory reset question") << "resetBtn" << QStringLiteral("确定恢复出厂设置吗?");
    }

    // Each row's button raises a box: port 50000 makes the save show the wrong-input box, and
    // reset asks its question. The box is centred on the dialog's position after the move, not its
    // first one.
    void boxesStandOverTheDialog()
    {
        QFETCH(QString, button);
        QFETCH(QString, text);
        FakeMatrix fake;
        QVERIFY(fake.listen());
        MatrixSettingDlg dlg;
        open(dlg, fake);
        // The dialog is moved only once it is exposed, so the move acts on a shown window as a
        // drag would.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.move(20, 30); // as a drag does
        fill(dlg, "n", "192.168.1.10", "192.168.1.1", "255.255.255.0", "50000");
        ModalCloser closer;
        dlg.findChild<QPushButton*>(button)->click();
        QVERIFY(closer.seen());
        QVERIFY(closer.text().contains(text));
        QVERIFY(closer.centredOn(&dlg));
    }

    // A save refused while the handshake is still unanswered is not kept in the socket: when the
    // device answers at last, it gets the state query of the opening and nothing else.
    void refusedSaveIsNotSentLater()
    {
        MatrixSettingDlg dlg;
        Offline offline;
        // Opens on the deaf port, so the socket is still connecting when the save is refused.
        QVERIFY(offline.open(dlg, false));
        fill(dlg, "n", "192.168.1.10", "192.168.1.1", "255.255.255.0", "20000");
        {
            ModalCloser closer;
            dlg.on_saveBtn_clicked();
            QVERIFY(closer.seen());
            QCOMPARE(closer.texts().last(), kOffline);
        }
        // answer() lets the pending connection complete. The long wait below leaves room for the
        // link to see it.
        QVERIFY(offline.deaf.answer());
        QVERIFY(QTest::qWaitFor([&] { return dlg.link()->m_connected; }, 15000));
        QVERIFY(QTest::qWaitFor([&] { return !offline.deaf.received().isEmpty(); }));
        // A short pause gives any bytes queued before the refusal time to arrive, so the exact
        // comparison below would catch them.
        QTest::qWait(100);
        QCOMPARE(offline.deaf.received(), FakeMatrix::STATE_QUERY);
    }

    void factoryReset_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("sent");
        // okBtn confirms the reset question, while closeBtn dismisses it and nothing is sent.
        QTest::newRow("confirmed") << "okBtn" << true;
        QTest::newRow("closed") << "closeBtn" << false;
    }

    void factoryReset()
    {
        QFETCH(QString, button);
        QFETCH(bool, sent);
        FakeMatrix fake;
        QVERIFY(fake.listen());
        MatrixSettingDlg dlg;
        open(dlg, fake);
        // The closer presses the named button inside the reset question.
        ModalCloser closer(button);
        dlg.findChild<QPushButton*>("resetBtn")->click();
        QCOMPARE(closer.className(), QStringLiteral("CShowMessageDlg"));
        QVERIFY(closer.text().contains(QStringLiteral("确定恢复出厂设置吗?")));
        if (sent) {
            // 13 is the byte length of the reset frame compared on the next line.
            QVERIFY(fake.waitForReceived(13));
            QCOMPARE(fake.received(), QByteArray::fromHex("3e000a0003000101000901aa3c"));
            // A confirmed reset hides the dialog but leaves the link in place.
            QVERIFY(!dlg.isVisible());
            QVERIFY(dlg.link()); // the link is not dropped
        } else {
            QVERIFY(fake.takeAllSentBy(dlg.link()).isEmpty());
            QVERIFY(dlg.isVisible());
        }
    }

    void factoryResetWithoutConnection_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("still connecting") << false;
    }

    // A reset tried offline shows two boxes: the reset question and the offline message. The
    // closer presses okBtn in any box that has one and closes the rest. setRepeat makes it handle
    // every box, not just the first, and it collects all non-empty label texts.
    void factoryResetWithoutConnection()
    {
        QFETCH(bool, refused);
        MatrixSettingDlg dlg;
        Offline offline;
        QVERIFY(offline.open(dlg, refused));
        QStringList texts;
        ModalCloser closer([&texts](QWidget* box) {
            for (QLabel* l : box->findChildren<QLabel*>())
                if (!l->text().isEmpty())
                    texts << l->text();
            if (auto* ok = box->findChild<QPushButton*>("okBtn"))
                ok->click();
            else
                box->close();
        });
        closer.setRepeat(true);
        dlg.on_resetBtn_clicked();
        QCOMPARE(closer.count(), 2);
        QVERIFY(texts.contains(kOffline));
        QVERIFY(dlg.isVisible());
    }

    // Return and Enter in any field or on the focused save button, and Enter on the dialog, must
    // open no box, emit no save and send nothing.
    void keys()
    {
        FakeMatrix fake;
        QVERIFY(fake.listen());
        MatrixSettingDlg dlg;
        open(dlg, fake);
        QApplication::setActiveWindow(&dlg);
        QSignalSpy saved(&dlg, &MatrixSettingDlg::sig_devInfoEdit);
        fill(dlg, "n", "192.168.1.10", "192.168.1.1", "255.255.255.0", "20000");

        // The dialog itself is modal: count only the boxes it might open.
        int boxes = 0;
        ModalCloser closer(
            [&boxes](QWidget* box) {
                // The dialog is itself modal and may be seen by the closer. It is skipped, so only
                // boxes it opens are counted and closed.
                if (qobject_cast<MatrixSettingDlg*>(box))
                    return;
                ++boxes;
                box->close();
            },
            300);
        closer.setRepeat(true);
        for (const char* name : { "devNameEdit", "devIpEdit", "tcpSvrPortEdit" }) {
            QLineEdit* e = edit(dlg, name);
            e->setFocus();
            QTest::keyClick(e, Qt::Key_Return);
            QTest::keyClick(e, Qt::Key_Enter);
        }
        dlg.findChild<QPushButton*>("saveBtn")->setFocus();
        QTest::keyClick(dlg.findChild<QPushButton*>("saveBtn"), Qt::Key_Return);
        QTest::keyClick(&dlg, Qt::Key_Enter);
        // The wait gives a box that might open late the chance to appear before the count is
        // checked.
        QTest::qWait(350);
        QCOMPARE(boxes, 0);
        QVERIFY(dlg.isVisible());
        QCOMPARE(saved.count(), 0);
        QVERIFY(fake.received().isEmpty());

        // Escape hides the dialog and keeps the link.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        QVERIFY(dlg.link());
    }

    // Address, gateway, mask and port take only digits and dots: "1a.B2-3 " keeps only 1.23. The
    // port holds at most 5 characters, the address 15, and the name 20.
    void inputRules()
    {
        MatrixSettingDlg dlg;
        dlg.show();
        for (const char* name : { "devIpEdit", "devGwEdit", "devMaskEdit", "tcpSvrPortEdit" }) {
            QLineEdit* e = edit(dlg, name);
            e->clear();
            QTest::keyClicks(e, "1a.B2-3 ");
            QCOMPARE(e->text(), QStringLiteral("1.23"));
        }
        QLineEdit* port = edit(dlg, "tcpSvrPortEdit");
        port->clear();
        QTest::keyClicks(port, "1234567");
        QCOMPARE(port->text(), QStringLiteral("12345"));
        QLineEdit* ip = edit(dlg, "devIpEdit");
        ip->clear();
        QTest::keyClicks(ip, "1234567890123456789");
        // 15 characters is the length of four three-digit octets with three dots.
        QCOMPARE(ip->text().size(), 15);
        QLineEdit* name = edit(dlg, "devNameEdit");
        name->clear();
        QTest::keyClicks(name, "abcdefghijklmnopqrstuvwxyz");
        QCOMPARE(name->text(), QStringLiteral("abcdefghijklmnopqrst"));
    }

    void closeAndReopen()
    {
        FakeMatrix fake;
        QVERIFY(fake.listen());
        MatrixSettingDlg dlg;
        open(dlg, fake);
        // waitForConnections counts connections ever made, while openConnectionCount counts those
        // still open.
        QVERIFY(fake.waitForConnections(1));

        // A second opening replaces the link: the old connection goes, a new one comes.
        dlg.setDeviceInfo(deviceAt(fake.address(), fake.port()));
        // A second setDeviceInfo opens a new connection, and the open count returning to 1 shows
        // that the old one was closed rather than kept alongside it.
        QVERIFY(fake.waitForConnections(2));
        QVERIFY(QTest::qWaitFor([&] { return fake.openConnectionCount() == 1; }));

        // Unlike saving and Escape, the close button discards the link and its connection.
        dlg.findChild<QPushButton*>("closeBtn")->click();
        QVERIFY(!dlg.isVisible());
        QVERIFY(dlg.link() == nullptr);
        QVERIFY(QTest::qWaitFor([&] { return fake.openConnectionCount() == 0; }));
    }

    // Only a left-button drag moves the dialog. A right-button press and move leaves it in place.
    // A left press sets the move cursor, and moving from (10,10) to (40,30) shifts the dialog by
    // (30,20). After release the arrow cursor returns, and a move without a button does nothing.
    void dragging()
    {
        MatrixSettingDlg dlg;
        dlg.move(100, 100);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QPoint start = dlg.pos();
        sendMouse(&dlg, QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton);
        sendMouse(&dlg, QEvent::MouseMove, QPoint(40, 30), Qt::NoButton);
        QCOMPARE(dlg.pos(), start);
        sendMouse(&dlg, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
        QCOMPARE(dlg.cursor().shape(), Qt::SizeAllCursor);
        sendMouse(&dlg, QEvent::MouseMove, QPoint(40, 30), Qt::LeftButton);
        QCOMPARE(dlg.pos(), start + QPoint(30, 20));
        sendMouse(&dlg, QEvent::MouseButtonRelease, QPoint(40, 30), Qt::LeftButton);
        QCOMPARE(dlg.cursor().shape(), Qt::ArrowCursor);
        sendMouse(&dlg, QEvent::MouseMove, QPoint(80, 80), Qt::NoButton);
        QCOMPARE(dlg.pos(), start + QPoint(30, 20));
    }

    // isValidAddress refuses a last octet of 255 and any blank or newline around the text.
    // decimalAddress drops leading zeros per octet, so 010 becomes 10 and 000 becomes 0. It is
    // checked only on valid rows.
    void addressHelpers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("decimal");
        QTest::newRow("plain") << "10.0.0.1" << true << "10.0.0.1";
        QTest::newRow("leading zeros") << "010.000.001.009" << true << "10.0.1.9";
        QTest::newRow("last 254") << "1.2.3.254" << true << "1.2.3.254";
        QTest::newRow("last 255") << "1.2.3.255" << false << "1.2.3.255";
        QTest::newRow("blank before") << " 1.2.3.4" << false << "1.2.3.4";
        QTest::newRow("newline after") << "1.2.3.4\n" << false << "1.2.3.4";
    }

    void addressHelpers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, decimal);
        QCOMPARE(MatrixSettingDlg::isValidAddress(text), valid);
        if (valid)
            QCOMPARE(MatrixSettingDlg::decimalAddress(text), decimal);
    }
};

// QTEST_MAIN creates the QApplication that the widget tests need.
QTEST_MAIN(TestMatrixSettingDlg)
#include "tst_matrixsettingdlg.moc"

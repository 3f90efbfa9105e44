// End to end with the real discovery group and ports: the simulated matrix plays two devices,
// a device table with its default settings finds both, and the settings dialog reaches one.
//
// This suite joins and sends to 225.1.0.0, so it runs only inside a private network namespace
// whose only interface is loopback (the test command makes one); anywhere else it skips.

#include "devices/dev_node.h"
#include "devices/devicelist.h"
#include "devices/matrixsettingdlg.h"
#include "devices/tableitem.h"
#include "tests/support/devicewait.h"
#include "tests/support/simprocess.h"
#include "tests/support/suitesetup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

int lineOf(const CDeviceList& list, const QString& ip)
{
    for (int line = 1; line <= list.rowCount(); ++line)
        if (list.item(line, 4)->fullText() == ip)
            return line;
    return -1;
}


} // namespace

class TestDiscoveryNetns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!inPrivateNetworkNamespace())
            QSKIP("needs a private network namespace with loopback only (see tools/run-tests.sh)");
        startWidgetSuite();
        // The built-in settings: 225.1.0.0, request port 3333, replies on any address at 3334.
        dev_node::setDefaultSettings(DiscoverySettings());
    }

    void twoDevicesAreListed()
    {
        SimProcess sim;
        QVERIFY2(sim.start({ "--count", "2", "--model", "2,4", "--port", "0", "--host-name", "hall-a,hall-b" }),
                 qPrintable(sim.log()));
        QCOMPARE(sim.discovery(), QStringLiteral("225.1.0.0:3333"));

        CDeviceList list;
        QCOMPARE(list.node()->settings().requestAddress, QStringLiteral("225.1.0.0"));
        QVERIFY(list.node()->isBound());
        QCOMPARE(list.node()->listenPort(), quint16(3334));
        QVERIFY2(waitForDeviceRows(list, 2), qPrintable(sim.log()));
        QCOMPARE(list.rowCount(), 2);

        const int a = lineOf(list, "127.0.0.2");
        const int b = lineOf(list, "127.0.0.3");
        QVERIFY(a > 0 && b > 0);
        QCOMPARE(list.item(a, 2)->fullText(), QStringLiteral("hall-a"));
        QCOMPARE(list.item(a, 3)->fullText(), QStringLiteral("ZMX3600 Matrix Switcher"));
        QCOMPARE(list.item(a, 5)->fullText(), QStringLiteral("00:1A:4B:5C:6D:01"));
        QCOMPARE(list.row(a)->port, sim.devicePort(0));
        QCOMPARE(list.item(b, 2)->fullText(), QStringLiteral("hall-b"));
        QCOMPARE(list.item(b, 3)->fullText(), QStringLiteral("ZMX800 Matrix Switcher"));
        QVERIFY(sim.log().contains("discovery datagram from 127.0.0.1"));
        QVERIFY(sim.log().contains("04 00 00 00 05 00 00 00"));

        // The settings dialog of the first device: filled from its state, saved back to it.
        list.sl_itemClicked(a);
        list.findChild<QPushButton*>("editBtn")->click();
        MatrixSettingDlg* dlg = list.settingDialog();
        QVERIFY(dlg->isVisible());
        QTRY_COMPARE(dlg->findChild<QLabel*>("devSNLab")->text(), QStringLiteral("SIMZMX3600-0001"));
        QCOMPARE(dlg->findChild<QLineEdit*>("devIpEdit")->text(), QStringLiteral("127.0.0.2"));
        QCOMPARE(dlg->findChild<QLineEdit*>("devMaskEdit")->text(), QStringLiteral("255.0.0.0"));
        QCOMPARE(dlg->findChild<QLineEdit*>("devGwEdit")->text(), QStringLiteral("127.0.0.1"));
        dlg->findChild<QLineEdit*>("devNameEdit")->setText(QStringLiteral("stage-left"));
        dlg->findChild<QLineEdit*>("tcpSvrPortEdit")->setText(QString::number(sim.devicePort(0) % 40000 + 2001));
        const QString newPort = dlg->findChild<QLineEdit*>("tcpSvrPortEdit")->text();
        QSignalSpy clicked(&list, &CDeviceList::sig_clicked_ip);
        dlg->findChild<QPushButton*>("saveBtn")->click();
        QVERIFY(!dlg->isVisible());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(list.item(a, 2)->fullText(), QStringLiteral("stage-left"));
        QCOMPARE(QString::number(list.row(a)->port), newPort);
        QVERIFY2(sim.waitForLog("name set to stage-left"), qPrintable(sim.log()));
        QVERIFY(sim.waitForLog("port " + newPort));

        // The next discovery shows what the device now says of itself.
        list.sl_refresh();
        QVERIFY(waitForDeviceRows(list, 2));
        const int again = lineOf(list, "127.0.0.2");
        QCOMPARE(list.item(again, 2)->fullText(), QStringLiteral("stage-left"));
        QCOMPARE(QString::number(list.row(again)->port), newPort);
    }
};

QTEST_MAIN(TestDiscoveryNetns)
#include "tst_discovery_netns.moc"

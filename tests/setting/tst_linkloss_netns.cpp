// The matrix switched off and on again while the operator is inside it, against the simulated
// matrix: the switching page says the matrix is gone within one heartbeat, and once the matrix
// is back the link is rebuilt by the next attempt and the state it reports is shown within 3 s.
//
// The simulator is stopped and started again on the same loopback address and port, which only
// the private network namespace of the test command keeps to this suite; anywhere else it skips.
// The heartbeat and reply window are shortened through the switching widget's setter.

#include "app/message_dlg.h"
#include "matrix/matrixmainwidget.h"
#include "setting/matrixsettingpage.h"
#include "tests/support/matrixfixture.h"
#include "tests/support/simprocess.h"
#include "tests/support/suitesetup.h"

#include <QSignalSpy>
#include <QtTest>

using namespace matrixtest;

namespace {

constexpr int kHeartBeatMs = 1500;
constexpr int kReplyWindowMs = 700;
const QString kAddress = QStringLiteral("127.0.0.61");

} // namespace

class TestLinkLoss : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!inPrivateNetworkNamespace())
            QSKIP("needs a private network namespace with loopback only (see tools/run-tests.sh)");
        startWidgetSuite();
    }

    void matrixSwitchedOffAndOn()
    {
        const QStringList common = { "--model", "4", "--first-address", kAddress, "--discovery-address", "127.0.0.1",
                                     "--request-port", "0" };
        SimProcess sim;
        QVERIFY2(sim.start(common + QStringList{ "--port", "0" }), qPrintable(sim.log()));
        const quint16 port = sim.devicePort(0);

        CMatrixMainWidget page;
        page.show();
        CMatrixWidget* widget = page.settingPage()->ensureMatrixWidget(MATRIX_MODEL_ZMX800);
        widget->setHeartBeatTiming(kHeartBeatMs, kReplyWindowMs);
        QSignalSpy records(widget, &CMatrixWidget::sig_updateBanCard);
        page.enter(kAddress, port, QStringLiteral("00:1A:4B:5C:6D:61"), MATRIX_MODEL_ZMX800, QString());
        QVERIFY(QTest::qWaitFor([&] { return records.count() >= 1 && widget->cmdMaker()->m_connected; }, 10000));

        // A routing the simulator applies, so that a fresh state is told from the old one.
        page.settingPage()->sl_switchClicked();
        perform(*widget, "in 3; out 2");
        QVERIFY(sim.waitForLog(QStringLiteral("rx frame"), 10000));
        int before = records.count();
        widget->refreshState();
        QVERIFY(QTest::qWaitFor([&] { return records.count() > before; }, 10000));
        QCOMPARE(widget->route(1), 3);
        QVERIFY(!widget->messageBox()->isVisible());

        // Switched off: the page says so within one heartbeat and keeps saying it.
        QSignalSpy ticks(widget->cmdMaker(), &CCmdMaker::sig_heartBeat);
        sim.stop();
        ticks.clear();
        QVERIFY(QTest::qWaitFor([&] { return widget->messageBox()->isVisible(); }, 10 * kHeartBeatMs));
        QVERIFY2(ticks.count() <= 1, qPrintable(QString::number(ticks.count())));
        QCOMPARE(widget->messageBox()->infoText(), QStringLiteral("矩阵已断开连接!"));
        QVERIFY(!widget->cmdMaker()->m_connected);
        QTest::qWait(2 * kHeartBeatMs); // ticks keep trying, the box stays
        QVERIFY(widget->messageBox()->isVisible());
        // KORVANE_SHOT_DIR names a directory: the page and its box are kept there, to look at.
        const QString shots = qEnvironmentVariable("KORVANE_SHOT_DIR");
        if (!shots.isEmpty()) {
            page.resize(1280, 720);
            page.grab().save(QDir(shots).filePath(QStringLiteral("linkloss-page.png")));
            widget->messageBox()->grab().save(QDir(shots).filePath(QStringLiteral("linkloss-box.png")));
        }
        QVERIFY(!widget->cmdMaker()->m_connected);
        QCOMPARE(widget->route(1), 3);

        // Switched on again, with its factory routing: the next attempt rebuilds the link, and
        // the state is there by the second tick after the matrix is back at the latest.
        bool up = false;
        connect(widget->cmdMaker(), &CCmdMaker::sig_isConnected, this, [&](bool conn, bool) { up = up || conn; });
        before = records.count();
        QVERIFY2(sim.start(common + QStringList{ "--port", QString::number(port) }), qPrintable(sim.log()));
        ticks.clear();
        QCOMPARE(sim.devicePort(0), port);
        QVERIFY(QTest::qWaitFor([&] { return records.count() > before; }, 10 * kHeartBeatMs));
        QVERIFY2(ticks.count() <= 2, qPrintable(QString::number(ticks.count())));
        QVERIFY(up);
        QCOMPARE(widget->route(1), 2);
        QVERIFY(!widget->messageBox()->isVisible());
        QVERIFY(widget->cmdMaker()->m_connected);
    }
};

QTEST_MAIN(TestLinkLoss)
#include "tst_linkloss_netns.moc"

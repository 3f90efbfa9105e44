// The main window on a real desktop: Xvfb with the openbox window manager (tests/support/
// desktopsession.h), the simulated matrix found by discovery and entered from the device list.
// While the matrix is switched off, the link-loss box stays above the main window in the window
// manager's stacking order, through a click on the main window, a heartbeat tick and a refused
// click; once the matrix is back the box is gone and its state shown within 3 s.
//
// The heartbeat is shortened through the switching widget's setter, and still longer than 3 s, so
// only the attempts made between the ticks can bring the state back in time. The simulator is
// stopped and started again on the same loopback address and port, and discovery uses the real
// group: the suite runs only inside the private network namespace of the test command, and skips
// where that namespace, Xvfb, openbox or xdotool is missing. KORVANE_SHOT_DIR names a folder for
// screenshots of the screen during the outage.

#include "app/message_dlg.h"
#include "app/widget.h"
#include "devices/dev_node.h"
#include "devices/devicelist.h"
#include "devices/devicelistwidget.h"
#include "link/cmdmaker.h"
#include "matrix/matrixmainwidget.h"
#include "setting/matrixsettingpage.h"
#include "tests/support/desktopsession.h"
#include "tests/support/devicewait.h"
#include "tests/support/matrixfixture.h"
#include "tests/support/simprocess.h"
#include "tests/support/suitesetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr int kHeartBeatMs = 5000;
constexpr int kReplyWindowMs = 1000;
const QString kAddress = QStringLiteral("127.0.0.64");
const int kModel = MATRIX_MODEL_ZMX800;

DesktopSession* g_desktop = nullptr;

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!inPrivateNetworkNamespace())
            QSKIP("needs a private network namespace with loopback only (see tools/run-tests.sh)");
        if (!g_desktop->isRunning())
            QSKIP(qPrintable(QStringLiteral("needs a desktop of its own (Debian packages xvfb, openbox, xdotool): ")
                             + g_desktop->failure()));
        startWidgetSuite();
        dev_node::setDefaultSettings(DiscoverySettings());
    }

    void linkLossBoxStaysInSight()
    {
        const QStringList common = { "--model", QString::number(kModel), "--first-address", kAddress };
        SimProcess sim;
        QVERIFY2(sim.start(common + QStringList{ "--port", "0" }), qPrintable(sim.log()));
        const quint16 port = sim.devicePort(0);

        Widget window;
        CMatrixWidget* widget = window.ensureMatrixPage()->settingPage()->ensureMatrixWidget(kModel);
        widget->setHeartBeatTiming(kHeartBeatMs, kReplyWindowMs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CDeviceList* list = window.devicePage()->deviceList();
        QVERIFY2(waitForDeviceRows(*list, 1), qPrintable(sim.log()));
        list->sl_itemClicked(1);
        QSignalSpy records(widget, &CMatrixWidget::sig_updateBanCard);
        window.devicePage()->on_enterBtn_clicked();
        QVERIFY(QTest::qWaitFor([&] { return records.count() >= 1 && widget->cmdMaker()->m_connected; }, 10000));
        message_dlg* box = widget->messageBox();
        QVERIFY(!box->isVisible());
        const unsigned long mainId = window.winId();
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->stacking().contains(mainId); }, 5000));

        // Switched off: the box comes, a separate window of its own that the window manager keeps
        // above the main window.
        sim.stop();
        QVERIFY(QTest::qWaitFor([&] { return box->isVisible(); }, 5000));
        QCOMPARE(box->infoText(), QStringLiteral("矩阵已断开连接!"));
        QVERIFY(!box->parentWidget());
        const unsigned long boxId = box->winId();
        QVERIFY(boxId != mainId);
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->isAbove(boxId, mainId); }, 5000));

        // The operator clicks the main window (its title bar): the window manager raises it and
        // gives it the focus, and the box stays above it.
        QVERIFY(g_desktop->click(window.mapToGlobal(QPoint(400, 12))));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == mainId; }, 5000));
        QTest::qWait(200);
        QVERIFY2(g_desktop->isAbove(boxId, mainId), qPrintable(stackingText(boxId, mainId)));
        QVERIFY(box->isVisible());
        shoot(QStringLiteral("outage-after-click.png"));

        // Past a heartbeat tick the box is still there, above, and has the focus.
        QSignalSpy ticks(widget->cmdMaker(), &CCmdMaker::sig_heartBeat);
        QVERIFY(ticks.wait(kHeartBeatMs + 5000));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == boxId; }, 3000));
        QVERIFY2(g_desktop->isAbove(boxId, mainId), qPrintable(stackingText(boxId, mainId)));
        QCOMPARE(box->infoText(), QStringLiteral("矩阵已断开连接!"));
        shoot(QStringLiteral("outage-after-click-and-tick.png"));

        // A refused click on an input: the same box says so, above the main window.
        window.ensureMatrixPage()->settingPage()->sl_switchClicked();
        QVERIFY(g_desktop->click(widget->inputFrame(0)->mapToGlobal(widget->inputFrame(0)->rect().center())));
        QVERIFY(QTest::qWaitFor([&] { return box->infoText() == QStringLiteral("矩阵未连接!"); }, 3000));
        QTest::qWait(300);
        QVERIFY2(g_desktop->isAbove(boxId, mainId), qPrintable(stackingText(boxId, mainId)));
        QVERIFY(box->isVisible());
        QVERIFY(!widget->inputChannel(0).card->m_selected);
        shoot(QStringLiteral("outage-refused-click.png"));

        // Switched on again right after a tick, so the next tick is a whole period away: the state
        // is there, and the box gone, within 3 s of the matrix being back.
        ticks.clear();
        QVERIFY(ticks.wait(kHeartBeatMs + 5000));
        const int before = records.count();
        QVERIFY2(sim.start(common + QStringList{ "--port", QString::number(port) }), qPrintable(sim.log()));
        QElapsedTimer back;
        back.start();
        QVERIFY(QTest::qWaitFor([&] { return records.count() > before && !box->isVisible(); }, 10000));
        QVERIFY2(back.elapsed() <= 3000, qPrintable(QString::number(back.elapsed())));
        QVERIFY(widget->cmdMaker()->m_connected);
        QVERIFY(QTest::qWaitFor([&] { return !g_desktop->stacking().contains(boxId); }, 3000));
        shoot(QStringLiteral("matrix-back.png"));
    }

private:
    static QString stackingText(unsigned long box, unsigned long main)
    {
        QStringList ids;
        for (unsigned long id : g_desktop->stacking())
            ids << (id == box ? QStringLiteral("box") : id == main ? QStringLiteral("main") : QString::number(id, 16));
        return QStringLiteral("stacking, bottom first: ") + ids.join(QLatin1Char(' '));
    }

    static void shoot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("KORVANE_SHOT_DIR");
        if (folder.isEmpty())
            return;
        QTest::qWait(300); // the windows have painted what the last change uncovered
        g_desktop->screenshot(QDir(folder).filePath(name));
    }
};

// The desktop is started before the application object, which opens the xcb platform on it.
int main(int argc, char** argv)
{
    DesktopSession desktop;
    if (!desktop.start(QSize(1920, 1080)))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // the tests skip, saying why
    g_desktop = &desktop;
    int result = 0;
    {
        QApplication app(argc, argv);
        TestDesktop test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    desktop.stop();
    return result;
}

#include "tst_desktop_netns.moc"

// The link-loss box on a real desktop (Xvfb with openbox, tests/support/desktopsession.h) whose
// window manager does not answer as it should: one that lags behind a tick (held across it), one
// that has ended and left its properties on the root, one that never sets the active window, and
// one busy restacking another program's windows. The box believes the window manager only while
// one answers and once it has acted: it never stays above another program the window manager has
// made active, it is shown where no window manager answers, and a restack costs Korvane little.
//
// The simulator is switched off on a loopback address, and discovery uses the real group: the
// suite runs only inside the private network namespace of the test command, and skips where that
// namespace, Xvfb, openbox or xdotool is missing (the cases with another program also where
// xmessage is). Openbox is held, ended and started again by the PID the suite started it with.
// KORVANE_SHOT_DIR names a folder for screenshots.

#include "app/windowsystem.h"
#include "tests/support/desktopmatrix.h"

#include <QGuiApplication>
#include <QtTest>

#include <csignal>

using namespace desktoptest;

namespace {

constexpr int kHeartBeatMs = 1500;
const QString kAddress = QStringLiteral("127.0.0.66");

DesktopSession* g_desktop = nullptr;

// The matrix entered with another program beside it, then lost with Korvane in front: the box is
// up, above the main window as the window manager stacks it. False where a step did not come
// (the case has then failed or skipped).
bool lostWithAnotherProgram(EnteredMatrix& m, OtherProgram& other)
{
    if (!other.started() || !m.entered(kHeartBeatMs))
        return false;
    if (!g_desktop->activate(m.mainId)
        || !QTest::qWaitFor([&] { return g_desktop->activeWindow() == m.mainId; }, 5000)) {
        QTest::qFail("the main window was not made active", __FILE__, __LINE__);
        return false;
    }
    return m.lost();
}

} // namespace

class TestLinkBoxWindowManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startDesktopSuite(*g_desktop);
    }

    // The operator goes to another program a moment before a tick, and the window manager has not
    // activated it yet when the tick asks who is in front (held across the tick, then let go):
    // once the window manager has acted, the box is not above that program, which keeps the
    // keyboard, and Korvane's task bar entry asks for attention, through the next tick too. Back
    // in Korvane, the box is above the main window. Where the window manager then stacks the box
    // above the program (asked to raise it after it made the program active), the box goes.
    void windowManagerLaggingBehindATick_data()
    {
        QTest::addColumn<bool>("pressedAway");
        QTest::addColumn<bool>("raisedLate");
        QTest::newRow("box up at the switch") << false << false;
        QTest::newRow("box pressed away before the switch") << true << false;
        QTest::newRow("box stacked above the program once it is active") << false << true;
    }

    void windowManagerLaggingBehindATick()
    {
        QFETCH(bool, pressedAway);
        QFETCH(bool, raisedLate);
        if (const char* missing = OtherProgram::missing())
            QSKIP(missing);
        EnteredMatrix m(*g_desktop, kAddress);
        OtherProgram other(*g_desktop);
        if (!lostWithAnotherProgram(m, other))
            return;
        const unsigned long boxId = m.box()->winId();
        const QMap<unsigned long, QString> names = { { boxId, "box" }, { m.mainId, "main" }, { other.id, "other" } };
        QVERIFY2(QTest::qWaitFor([&] { return g_desktop->isMapped(boxId) && g_desktop->isAbove(boxId, m.mainId); }, 3000),
                 qPrintable(stackingText(*g_desktop, names)));
        if (pressedAway)
            m.pressBoxAway();
        QVERIFY(settle(*g_desktop));
        QVERIFY(!g_desktop->demandsAttention(m.mainId));

        {
            HeldWindowManager held(*g_desktop);
            QVERIFY(held.held);
            QVERIFY(g_desktop->activate(other.id));
            m.passTick(50, false);
            // The tick has read the front before the window manager moved it, and asked for the
            // box above the main window.
            QCOMPARE(g_desktop->activeWindow(), m.mainId);
            QVERIFY(m.box()->isVisible());
        }
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == other.id; }, 5000));
        QVERIFY(settle(*g_desktop));
        if (raisedLate) {
            g_desktop->raise(boxId);
            QVERIFY(settle(*g_desktop));
        }
        const auto otherInFront = [&](const char* when) {
            const QString where = QLatin1String(when) + QLatin1String(": ") + stackingText(*g_desktop, names);
            QVERIFY2(g_desktop->activeWindow() == other.id, qPrintable(where));
            QVERIFY2(g_desktop->isAbove(other.id, m.mainId), qPrintable(where));
            QVERIFY2(!g_desktop->isMapped(boxId) || g_desktop->isAbove(other.id, boxId), qPrintable(where));
            QVERIFY2(QTest::qWaitFor([&] { return g_desktop->demandsAttention(m.mainId); }, 5000), qPrintable(where));
        };
        otherInFront("once the window manager has acted");
        if (QTest::currentTestFailed())
            return;
        shoot(*g_desktop, QStringLiteral("outage-window-manager-lagging.png"));
        m.passTick();
        otherInFront("at the next tick");
        if (QTest::currentTestFailed())
            return;

        QVERIFY(g_desktop->activate(m.mainId));
        QVERIFY2(QTest::qWaitFor([&] { return g_desktop->isMapped(boxId) && g_desktop->isAbove(boxId, m.mainId); }, 3000),
                 qPrintable(stackingText(*g_desktop, names)));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == m.mainId; }, 3000));
        QCOMPARE(m.box()->infoText(), QStringLiteral("矩阵已断开连接!"));
    }

    // The operator goes to another program with the box up, and the window manager reports the
    // program active before it raises it (fluxbox does; here openbox, held in between): the box,
    // which stood among Korvane's windows all along, stays up and goes under the program once the
    // window manager has raised it, where it was taken for stacked above the program and went to
    // wait for the operator's return. The task bar entry asks for attention.
    void activeReportedBeforeTheRaise()
    {
        if (const char* missing = OtherProgram::missing())
            QSKIP(missing);
        EnteredMatrix m(*g_desktop, kAddress);
        OtherProgram other(*g_desktop);
        if (!lostWithAnotherProgram(m, other))
            return;
        const unsigned long boxId = m.box()->winId();
        const QMap<unsigned long, QString> names = { { boxId, "box" }, { m.mainId, "main" }, { other.id, "other" } };
        QVERIFY2(QTest::qWaitFor([&] { return g_desktop->isMapped(boxId) && g_desktop->isAbove(boxId, other.id); }, 3000),
                 qPrintable(stackingText(*g_desktop, names)));
        QVERIFY(settle(*g_desktop));
        {
            HeldWindowManager held(*g_desktop);
            QVERIFY(held.held);
            QSignalSpy changed(CWindowSystem::instance(), &CWindowSystem::desktopChanged);
            g_desktop->reportActive(other.id);
            QVERIFY(changed.wait(5000)); // Korvane has taken in the report
            drainEvents();
            QCursor::pos(); // and done what it does about it
            QVERIFY2(g_desktop->isMapped(boxId), qPrintable(QStringLiteral("the box went: ") + stackingText(*g_desktop, names)));
        }
        QVERIFY(g_desktop->activate(other.id));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->isAbove(other.id, boxId); }, 5000));
        QVERIFY(settle(*g_desktop));
        const QString where = stackingText(*g_desktop, names);
        QVERIFY2(g_desktop->isMapped(boxId) && g_desktop->isAbove(other.id, boxId) && g_desktop->isAbove(boxId, m.mainId),
                 qPrintable(where));
        QVERIFY2(QTest::qWaitFor([&] { return g_desktop->demandsAttention(m.mainId); }, 5000), qPrintable(where));
    }

    // The window manager ends while the operator works in another program, and the operator goes
    // on in Korvane; then the matrix goes away. What the window manager left on the root names
    // the other program as active, and nothing changes it any more: the box is up at the loss,
    // and again at a tick after it was pressed away, as on a desktop that has no window manager.
    // So it is with a window manager that answers the check but never sets the active window. A
    // window manager of the suite's own is started again afterwards.
    void noWindowManagerToBelieve_data()
    {
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("standIn");
        QTest::newRow("window manager ended (its check and active window left on the root)") << int(SIGTERM) << false;
        QTest::newRow("window manager killed (all its properties left on the root)") << int(SIGKILL) << false;
        QTest::newRow("a window manager that never sets the active window") << int(SIGKILL) << true;
    }

    void noWindowManagerToBelieve()
    {
        QFETCH(int, end);
        QFETCH(bool, standIn);
        if (const char* missing = OtherProgram::missing())
            QSKIP(missing);
        struct Restart
        {
            ~Restart() { QVERIFY2(g_desktop->startWindowManager(), "openbox did not start again"); }
        } restart;
        EnteredMatrix m(*g_desktop, kAddress);
        OtherProgram other(*g_desktop);
        if (!m.entered(kHeartBeatMs) || !other.started())
            return;
        QVERIFY(g_desktop->activate(other.id));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == other.id; }, 5000));
        QVERIFY(QTest::qWaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 5000));
        QVERIFY(g_desktop->endWindowManager(end));
        if (standIn)
            QVERIFY(g_desktop->standInWithoutActiveWindow());
        else
            QCOMPARE(g_desktop->activeWindow(), other.id);

        // The operator goes on in Korvane (a click on its title bar), and the matrix goes away.
        QVERIFY(g_desktop->click(g_desktop->onScreen(m.mainId, QPoint(400, 12))));
        QVERIFY(QTest::qWaitFor([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, 5000));
        m.sim.stop();
        const unsigned long boxId = m.box()->winId();
        QVERIFY2(QTest::qWaitFor([&] { return g_desktop->isMapped(boxId); }, 5000), "no box at the loss");
        m.widget->cmdMaker()->stopHeartBeat();
        QCOMPARE(m.box()->infoText(), QStringLiteral("矩阵已断开连接!"));
        shoot(*g_desktop, QStringLiteral("outage-without-window-manager.png"));
        m.pressBoxAway();
        QVERIFY(QTest::qWaitFor([&] { return !g_desktop->isMapped(boxId); }, 3000));
        m.passTick();
        QVERIFY2(QTest::qWaitFor([&] { return g_desktop->isMapped(boxId); }, 5000), "no box at a tick");
    }

    // Another program restacks its windows over and over while the box is up above the main
    // window: each restack costs Korvane at most one request that waits for the X server (the new
    // stacking order); what has not changed (whether a window manager answers, which window is
    // active) is not asked again. The box stays above the main window.
    void restacksOfAnotherProgramCostLittle()
    {
        EnteredMatrix m(*g_desktop, kAddress);
        if (!m.entered(kHeartBeatMs) || !m.lost())
            return;
        const unsigned long windows[] = { g_desktop->openWindow(100, 100, 300, 200),
                                          g_desktop->openWindow(200, 150, 300, 200) };
        struct Close
        {
            ~Close()
            {
                for (unsigned long window : opened)
                    if (window)
                        g_desktop->closeWindow(window);
            }
            const unsigned long (&opened)[2];
        } close { windows };
        QVERIFY(windows[0] && windows[1]);
        QVERIFY(g_desktop->activate(m.mainId));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == m.mainId; }, 5000));
        QVERIFY(settle(*g_desktop));
        const unsigned long boxId = m.box()->winId();
        QVERIFY(g_desktop->isMapped(boxId) && g_desktop->isAbove(boxId, m.mainId));

        constexpr int kRestacks = 40;
        const quint64 before = CWindowSystem::instance()->roundTrips();
        for (int k = 0; k < kRestacks; ++k) {
            const unsigned long raised = windows[k % 2];
            g_desktop->raise(raised);
            QVERIFY(settle(*g_desktop));
            QVERIFY2(g_desktop->isAbove(raised, windows[(k + 1) % 2]),
                     qPrintable(stackingText(*g_desktop, { { raised, "raised" } })));
        }
        const quint64 cost = CWindowSystem::instance()->roundTrips() - before;
        QVERIFY2(cost <= quint64(kRestacks),
                 qPrintable(QStringLiteral("%1 round trips for %2 restacks").arg(cost).arg(kRestacks)));
        QVERIFY(g_desktop->isMapped(boxId) && g_desktop->isAbove(boxId, m.mainId));
        QCOMPARE(g_desktop->activeWindow(), m.mainId);
    }
};

int main(int argc, char** argv)
{
    return runDesktopSuite<TestLinkBoxWindowManager>(argc, argv, g_desktop, QStringLiteral("openbox"));
}

#include "tst_linkboxwm_netns.moc"

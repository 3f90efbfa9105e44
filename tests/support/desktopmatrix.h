#pragma once

// The main window on a desktop of the suite's own (DesktopSession: Xvfb and openbox), entered on
// the simulated matrix found by discovery on the real group, for the suites that watch what the
// window manager does with Korvane's windows while the matrix is switched off. Header only: the
// suite defines KORVANE_MATRIX_SIM (see SimProcess).
//
//   EnteredMatrix m(desktop, "127.0.0.64");
//   m.enter(5000);                    // QVERIFYs: return when QTest::currentTestFailed()
//   m.lose();                         // switched off, the box up, the heartbeat held
//   m.passTick();                     // one tick of the outage, and what the window manager did
//   shoot(desktop, "outage.png");     // into KORVANE_SHOT_DIR, when set

#include "app/message_dlg.h"
#include "app/widget.h"
#include "devices/dev_node.h"
#include "devices/devicelist.h"
#include "devices/devicelistwidget.h"
#include "link/cmdmaker.h"
#include "matrix/matrixmainwidget.h"
#include "matrix/matrixwidget.h"
#include "setting/matrixsettingpage.h"
#include "tests/support/desktopsession.h"
#include "tests/support/devicewait.h"
#include "tests/support/drainevents.h"
#include "tests/support/simprocess.h"
#include "tests/support/suitesetup.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace desktoptest {

constexpr int kReplyWindowMs = 1000;
// The period of the ticks a case lets pass while the heartbeat is otherwise held.
constexpr int kTickMs = 700;
const int kModel = MATRIX_MODEL_ZMX800;

// The start of a desktop suite, for its initTestCase(): it skips where it cannot run here (no
// private network namespace of the test command, or a program of the desktop not installed), and
// fails where the desktop did not come up although everything is installed: a suite never passes
// having run nothing. Otherwise the suite's start is made (resources, test configuration,
// discovery on the real group inside the namespace).
inline void startDesktopSuite(const DesktopSession& desktop)
{
    if (!inPrivateNetworkNamespace())
        QSKIP("needs a private network namespace with loopback only (see tools/run-tests.sh)");
    const QStringList missing = DesktopSession::missingPrograms(desktop.windowManager());
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("needs a desktop of its own (Debian packages xvfb, xdotool and the window manager): not installed: ")
                         + missing.join(QLatin1String(", "))));
    QVERIFY2(desktop.isRunning(), qPrintable(QStringLiteral("the desktop did not start: ") + desktop.failure()));
    startWidgetSuite();
    dev_node::setDefaultSettings(DiscoverySettings());
}

// The window managers a run of a desktop suite goes through: those KORVANE_WINDOW_MANAGERS names
// (a comma-separated list, so that CTest runs one suite as several, side by side), or every one.
inline QStringList windowManagersOfThisRun()
{
    const QString named = qEnvironmentVariable("KORVANE_WINDOW_MANAGERS");
    return named.isEmpty() ? DesktopSession::windowManagers() : named.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The stacking order of the named windows and the active one, for a failure's message.
inline QString stackingText(const DesktopSession& desktop, const QMap<unsigned long, QString>& names)
{
    const auto name = [&](unsigned long id) { return names.value(id, QString::number(id, 16)); };
    QStringList ids;
    for (unsigned long id : desktop.stacking())
        ids << name(id);
    return QStringLiteral("stacking, bottom first: ") + ids.join(QLatin1Char(' ')) + QStringLiteral("; active: ")
        + name(desktop.activeWindow());
}

// The whole screen into KORVANE_SHOT_DIR, when that names a folder.
inline void shoot(const DesktopSession& desktop, const QString& name)
{
    const QString folder = qEnvironmentVariable("KORVANE_SHOT_DIR");
    if (folder.isEmpty())
        return;
    QTest::qWait(300); // the windows have painted what the last change uncovered
    desktop.screenshot(QDir(folder).filePath(name));
}

// Waits until the window manager has done what Korvane asked of it so far and Korvane has taken
// in what the window manager did, three times over (what Korvane does about it may ask the window
// manager again): the point after which nothing moves on the desktop until someone acts. Without
// a window manager, until Korvane has taken in what the X server sent it. False when the window
// manager does not answer.
inline bool settle(const DesktopSession& desktop)
{
    for (int round = 0; round < 3; ++round) {
        // Where the pointer is, asked on Qt's own connection: once the X server has answered,
        // it has taken every request Korvane made before, and sent every event before the
        // answer.
        QCursor::pos();
        if (desktop.isRunning() && !desktop.windowManagerDone())
            return false;
        drainEvents();
    }
    return true;
}

// The window manager lagging behind (tests/support/desktopsession.h), let go again when the
// case leaves it, whatever happened meanwhile.
struct HeldWindowManager
{
    explicit HeldWindowManager(const DesktopSession& session) : desktop(session) { held = desktop.holdWindowManager(); }
    ~HeldWindowManager() { release(); }
    void release()
    {
        if (held)
            desktop.releaseWindowManager();
        held = false;
    }
    const DesktopSession& desktop;
    bool held = false;
};

// The centre of a widget on the screen, where the operator's click lands: found from where the X
// server has the widget's window, which Qt may not know yet for a window just shown.
inline QPoint centreOf(const DesktopSession& desktop, const QWidget* widget)
{
    const QWidget* window = widget->window();
    return desktop.onScreen(window->winId(), widget->mapTo(window, widget->rect().center()));
}

// Runs `checks` inside the modal window that `open` opens (found by `find` once it is shown), as
// the operator meets it; the window is closed when they return, if they left it open. True when
// the checks ran and the window is gone again.
inline bool insideModal(const std::function<void()>& open, const std::function<QWidget*()>& find,
                        const std::function<void(QWidget*)>& checks, int timeoutMs = 60000)
{
    bool ran = false;
    QTimer inside;
    QObject::connect(&inside, &QTimer::timeout, [&] {
        QWidget* modal = find();
        if (ran || !modal || !modal->isVisible())
            return;
        ran = true;
        inside.stop();
        checks(modal);
        if (modal->isVisible()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    inside.start(20);
    open();
    if (!QTest::qWaitFor([&] { return ran; }, 10000)) {
        qWarning("the modal window did not open");
        return false;
    }
    return QTest::qWaitFor([&] {
        QWidget* modal = find();
        return !(modal && modal->isVisible());
    }, timeoutMs);
}

// Another program, started and ended by the case (by its PID), over the middle of the screen
// where Korvane's boxes open. start() is QVERIFYs.
struct OtherProgram
{
    explicit OtherProgram(const DesktopSession& session) : desktop(session) {}

    ~OtherProgram() { end(); }

    // The program ends, as the operator closing it does, and its window goes with it.
    void end()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
        process.waitForFinished(1000);
    }

    // Why the cases with another program cannot run here, or nullptr.
    static const char* missing()
    {
        return QStandardPaths::findExecutable(QStringLiteral("xmessage")).isEmpty()
            ? "needs xmessage (Debian package x11-utils) as the other program"
            : nullptr;
    }

    // start() for a case that goes on only when it passed.
    bool started()
    {
        start();
        return !QTest::currentTestFailed();
    }

    void start()
    {
        const QVector<unsigned long> before = desktop.stacking();
        process.start(QStringLiteral("xmessage"), { "-geometry", "+880+500", "another program, in front of Korvane" });
        QVERIFY(QTest::qWaitFor([&] {
            for (unsigned long window : desktop.stacking())
                if (!before.contains(window))
                    id = window;
            return id != 0;
        }, 5000));
    }

    const DesktopSession& desktop;
    QProcess process;
    unsigned long id = 0; // its window, once started
};

// The main window entered on the simulated matrix, connected and showing its state. The checks
// are QVERIFYs: the caller returns when QTest::currentTestFailed().
struct EnteredMatrix
{
    EnteredMatrix(const DesktopSession& session, const QString& address)
        : desktop(session), common{ "--model", QString::number(kModel), "--first-address", address }
    {
    }

    const DesktopSession& desktop;
    SimProcess sim;
    QStringList common;
    quint16 port = 0;
    Widget window;
    CMatrixWidget* widget = nullptr;
    std::unique_ptr<QSignalSpy> records;
    unsigned long mainId = 0;

    void enter(int heartBeatMs)
    {
        QVERIFY2(sim.start(common + QStringList{ "--port", "0" }), qPrintable(sim.log()));
        port = sim.devicePort(0);
        widget = window.ensureMatrixPage()->settingPage()->ensureMatrixWidget(kModel);
        widget->setHeartBeatTiming(heartBeatMs, kReplyWindowMs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CDeviceList* list = window.devicePage()->deviceList();
        QVERIFY2(waitForDeviceRows(*list, 1), qPrintable(sim.log()));
        list->sl_itemClicked(1);
        records.reset(new QSignalSpy(widget, &CMatrixWidget::sig_updateBanCard));
        window.devicePage()->on_enterBtn_clicked();
        QVERIFY(QTest::qWaitFor([&] { return records->count() >= 1 && widget->cmdMaker()->m_connected; }, 10000));
        QVERIFY(!widget->messageBox()->isVisible());
        mainId = window.winId();
        QVERIFY(QTest::qWaitFor([&] { return desktop.stacking().contains(mainId); }, 5000));
    }

    // enter() and lose() for a case that goes on only when they passed.
    bool entered(int heartBeatMs)
    {
        enter(heartBeatMs);
        return !QTest::currentTestFailed();
    }
    bool lost()
    {
        lose();
        return !QTest::currentTestFailed();
    }

    message_dlg* box() const { return widget->messageBox(); }

    // The matrix switched off: the box is up, and the heartbeat held so that no tick moves it
    // before the case has looked.
    void lose()
    {
        sim.stop();
        QVERIFY(QTest::qWaitFor([&] { return box()->isVisible(); }, 5000));
        widget->cmdMaker()->stopHeartBeat();
    }

    // The operator presses the box's 确认, and the box is gone.
    void pressBoxAway()
    {
        QVERIFY(desktop.click(centreOf(desktop, box()->findChild<QPushButton*>(QStringLiteral("ok_btn")))));
        QVERIFY(QTest::qWaitFor([&] { return !box()->isVisible(); }, 3000));
    }

    // The matrix switched on again, with the heartbeat running at short ticks: its state is there
    // and the box gone.
    void comeBack()
    {
        const int before = records->count();
        QVERIFY2(sim.start(common + QStringList{ "--port", QString::number(port) }), qPrintable(sim.log()));
        widget->cmdMaker()->startHeartBeat(kTickMs);
        QVERIFY(QTest::qWaitFor([&] { return records->count() > before && !box()->isVisible(); }, 10000));
    }

    // One heartbeat tick of the outage, `afterMs` from now, the heartbeat held again afterwards,
    // and what the window manager does with what the tick asked of it done (settle()); `settled`
    // false where the window manager is held.
    void passTick(int afterMs = kTickMs, bool settled = true)
    {
        QSignalSpy ticks(widget->cmdMaker(), &CCmdMaker::sig_heartBeat);
        widget->cmdMaker()->startHeartBeat(afterMs);
        QVERIFY(ticks.count() > 0 || ticks.wait(afterMs + 5000));
        widget->cmdMaker()->stopHeartBeat();
        if (settled)
            QVERIFY(settle(desktop));
        else
            drainEvents();
    }
};

// The main() of a desktop suite: the desktop is started before the application object, which opens
// the xcb platform on it (without one the suite fails or skips, as startDesktopSuite() says, on
// the offscreen platform); `session` points at it while the cases run. It runs `windowManager`,
// or the first window manager of the run.
template <class Suite>
int runDesktopSuite(int argc, char** argv, DesktopSession*& session, QString windowManager = QString())
{
    if (windowManager.isEmpty())
        windowManager = windowManagersOfThisRun().value(0, QStringLiteral("openbox"));
    DesktopSession desktop;
    if (!desktop.start(QSize(1920, 1080), windowManager))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    session = &desktop;
    int result = 0;
    {
        QApplication app(argc, argv);
        Suite suite;
        result = QTest::qExec(&suite, argc, argv);
    }
    desktop.stop();
    session = nullptr;
    return result;
}

} // namespace desktoptest

// The link-loss box on the desktops operators use: each case runs under every window manager of
// the run (openbox, xfwm4, metacity, fluxbox, icewm, jwm, twm, none; KORVANE_WINDOW_MANAGERS names
// a part of them, so that CTest runs the suite once per window manager, side by side), on a desktop
// of the suite's own (Xvfb, tests/support/desktopsession.h). The window managers differ where the
// box is concerned: some give the keyboard to any window that says it takes input, some offer it
// to a window that takes none and leave it nowhere, twm gives it to the window under the pointer,
// some iconify a window's own boxes with it and leave them so, some list their stacking order top
// first, some drop a window mapped again before they have withdrawn it, and a window manager
// started again may get the ids of the one that ended. Whatever the window manager, the box is
// shown at the loss above Korvane's top-most window, never has the keyboard, stays above the
// Korvane window now on top when a dialog closes, which then has the keyboard, keeps out of another
// program's way while the task bar entry asks for attention (and asks no longer once the operator
// is back), goes with the main window when it is minimised through the window manager and comes
// back above it when the window manager restores it (and the main window does come back), and is
// shown where no window manager answers any more.
//
// A case a window manager cannot take part in skips, saying why (without a window manager nothing
// minimises, restores or brings another program to the front; twm activates no window asked for).
// Every case ends with a look at the X server's focus events: the box never had the keyboard.
//
// The simulator is switched off on a loopback address, and discovery uses the real group: the
// suite runs only inside the private network namespace of the test command, and skips where that
// namespace, Xvfb, xdotool, the window manager (dbus-daemon for xfwm4) or xmessage, the other
// program, is missing. KORVANE_SHOT_DIR names a folder for screenshots.

#include "app/message_dlg.h"
#include "app/showmessagedlg.h"
#include "app/windowsystem.h"
#include "matrix/cardchnframe.h"
#include "setting/bancardeditdlg.h"
#include "setting/matrixinfoframe.h"
#include "tests/support/desktopmatrix.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <csignal>

using namespace desktoptest;

namespace {

constexpr int kHeartBeatMs = 1500;
const QString kAddress = QStringLiteral("127.0.0.67");

DesktopSession* g_desktop = nullptr;
unsigned long g_box = 0; // the box of the case running, watched for the keyboard

// Why a case that asks the window manager to activate a window (as a task bar does) cannot run.
constexpr const char* kActivatesNone =
    "twm activates no window asked for (no _NET_ACTIVE_WINDOW): it gives the keyboard to the window under the "
    "pointer, and restores a window from its icon";

bool withoutWindowManager()
{
    return g_desktop->windowManager() == QLatin1String("none");
}

// Why a case that has the operator go to another program and back cannot run, or none.
const char* noOtherProgramInFront()
{
    if (!g_desktop->activates())
        return withoutWindowManager() ? "without a window manager no program is brought in front of another"
                                      : kActivatesNone;
    return OtherProgram::missing();
}

QString where(const EnteredMatrix& m, const QMap<unsigned long, QString>& more = {})
{
    QMap<unsigned long, QString> names = more;
    names.insert(m.box()->winId(), QStringLiteral("box"));
    names.insert(m.mainId, QStringLiteral("main"));
    return g_desktop->windowManager() + QLatin1String(g_desktop->isRunning() ? ": " : " (ended on its own): ")
        + stackingText(*g_desktop, names)
        + QStringLiteral("; keyboard: ") + names.value(g_desktop->inputFocus(), QString::number(g_desktop->inputFocus(), 16));
}

// The window manager has activated one of Korvane's windows (some activate the box, which says it
// takes no keyboard, and leave the keyboard with the main window).
bool korvaneActive(const EnteredMatrix& m)
{
    const unsigned long active = g_desktop->activeWindow();
    return active == m.mainId || active == m.box()->winId();
}

// The screen as the operator sees it, in KORVANE_SHOT_DIR, named after the case and the window
// manager.
void shootCase(const char* name)
{
    shoot(*g_desktop, QStringLiteral("%1-%2.png").arg(QLatin1String(name), g_desktop->windowManager()));
}

QPushButton* mainButton(Widget& window, const char* name)
{
    return window.findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

class TestLinkBoxWindowManagers : public QObject
{
    Q_OBJECT

private:
    // One row per window manager of the run; with a `column` of its own, two, named after the
    // window manager and `yes` where the column is true, `no` where it is false.
    static void windowManagerRows(const char* column = nullptr, const char* yes = nullptr, const char* no = nullptr)
    {
        QTest::addColumn<QString>("windowManager");
        if (column)
            QTest::addColumn<bool>(column);
        for (const QString& name : windowManagersOfThisRun()) {
            if (!column) {
                QTest::newRow(qPrintable(name)) << name;
                continue;
            }
            QTest::addRow("%s: %s", qPrintable(name), yes) << name << true;
            QTest::addRow("%s: %s", qPrintable(name), no) << name << false;
        }
    }

    // Entered on the simulated matrix, with the box watched for the keyboard from its first
    // showing on, and Korvane's main window in front (activated by the window manager where there
    // is one). The checks are QVERIFYs: the caller returns when QTest::currentTestFailed().
    static bool enteredInFront(EnteredMatrix& m)
    {
        if (!m.entered(kHeartBeatMs))
            return false;
        g_box = m.box()->winId();
        g_desktop->watchKeyboard(g_box);
        [&] {
            if (!g_desktop->activates()) {
                // Nobody activates a window asked for: the operator's click on it makes Qt give it
                // the keyboard (twm gives it to the window under the pointer).
                QVERIFY(g_desktop->click(g_desktop->onScreen(m.mainId, QPoint(400, 12))));
                QVERIFY2(QTest::qWaitFor([&] { return g_desktop->inputFocus() == m.mainId; }, 5000), qPrintable(where(m)));
            } else {
                QVERIFY(g_desktop->activate(m.mainId));
                QVERIFY2(QTest::qWaitFor([&] { return korvaneActive(m); }, 5000), qPrintable(where(m)));
            }
            QVERIFY(QTest::qWaitFor([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, 5000));
        }();
        return !QTest::currentTestFailed();
    }

    // enteredInFront(), then the matrix switched off: the box is up above the main window, which
    // keeps the keyboard.
    static bool lostInFront(EnteredMatrix& m)
    {
        if (!enteredInFront(m) || !m.lost())
            return false;
        boxAbove(m, m.mainId, m.mainId, "at the loss");
        return !QTest::currentTestFailed();
    }

    // Another program in front, activated by the window manager, with the keyboard: Korvane's main
    // window is under it, the box is not shown above it, and the task bar entry asks for attention.
    static void otherProgramInFront(const EnteredMatrix& m, const OtherProgram& other, const char* when)
    {
        const QString at = QLatin1String(when) + QLatin1String(": ") + where(m, { { other.id, "other" } });
        QVERIFY2(g_desktop->activeWindow() == other.id, qPrintable(at));
        QVERIFY2(g_desktop->isAbove(other.id, m.mainId), qPrintable(at));
        QVERIFY2(!g_desktop->isMapped(g_box) || g_desktop->isAbove(other.id, g_box), qPrintable(at));
        QVERIFY2(g_desktop->inputFocus() != g_box, qPrintable(at));
        QVERIFY2(QTest::qWaitFor([&] { return g_desktop->demandsAttention(m.mainId); }, 5000), qPrintable(at));
    }

    // A Korvane dialog has just closed over `top`, the Korvane window now on top (the main window,
    // or the dialog beneath), with the box up: `top` has the keyboard, as its focus events tell,
    // the box is in sight above it, and Korvane, in front, asks for no attention; the same once a
    // tick has passed.
    static void inFrontAfterAClose(EnteredMatrix& m, unsigned long top, const char* when,
                                   const QMap<unsigned long, QString>& names)
    {
        for (const bool ticked : { false, true }) {
            const QString moment = QLatin1String(when) + QLatin1String(ticked ? ", a tick later" : ", at once");
            const auto at = [&] { return moment + QLatin1String(": ") + where(m, names); };
            if (ticked)
                m.passTick();
            QVERIFY2(QTest::qWaitFor([&] { return g_desktop->hasKeyboard(top); }, 5000),
                     qPrintable(QStringLiteral("the keyboard in no Korvane window ") + at()));
            boxAbove(m, top, top, qPrintable(moment), names);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(settle(*g_desktop));
            QVERIFY2(!g_desktop->demandsAttention(m.mainId), qPrintable(QStringLiteral("attention asked ") + at()));
            QVERIFY2(g_desktop->hasKeyboard(top) && g_desktop->isMapped(g_box) && g_desktop->isAbove(g_box, top),
                     qPrintable(at()));
        }
    }

    // The operator's click on a button of a dialog, at its end away from the dialog's centre: the
    // box, centred on the dialog, may reach over the rest of it.
    static bool clickButton(QWidget* dialog, const char* name)
    {
        auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
        if (!button || !button->isVisible())
            return false;
        const bool rightHalf = button->mapTo(dialog, button->rect().center()).x() > dialog->width() / 2;
        const QPoint local = button->mapTo(dialog, QPoint(rightHalf ? button->width() - 4 : 4, button->height() / 2));
        return g_desktop->click(g_desktop->onScreen(dialog->winId(), local));
    }

    // The box on the screen above `owner`, the keyboard with `keyboard` (0: wherever the window
    // manager gives it back, as after a dialog closed).
    static void boxAbove(const EnteredMatrix& m, unsigned long owner, unsigned long keyboard, const char* when,
                         const QMap<unsigned long, QString>& names = {})
    {
        const auto shown = [&] { return g_desktop->isMapped(g_box) && g_desktop->isAbove(g_box, owner); };
        QVERIFY2(QTest::qWaitFor(shown, 3000), qPrintable(QLatin1String(when) + QLatin1String(": ") + where(m, names)));
        if (keyboard)
            QVERIFY2(QTest::qWaitFor([&] { return g_desktop->inputFocus() == keyboard; }, 3000),
                     qPrintable(QLatin1String(when) + QLatin1String(": ") + where(m, names)));
        QVERIFY2(g_desktop->inputFocus() != g_box, qPrintable(QLatin1String(when) + QLatin1String(": ") + where(m, names)));
        QCOMPARE(m.box()->infoText(), QStringLiteral("矩阵已断开连接!"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        startDesktopSuite(*g_desktop);
    }

    // Each case on the window manager of its row, started in place of the one before where it
    // differs (and started again where a case ended it).
    void init()
    {
        QFETCH(QString, windowManager);
        g_box = 0;
        const QStringList missing = DesktopSession::missingPrograms(windowManager);
        if (!missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("not installed: ") + missing.join(QLatin1String(", "))));
        QVERIFY2(g_desktop->useWindowManager(windowManager), qPrintable(windowManager + QStringLiteral(" did not start")));
        // A key that xdotool holds down while it waits for the CPU is not repeated, whatever the
        // window manager sets.
        QVERIFY2(g_desktop->keyRepeatOff(), qPrintable(windowManager + QStringLiteral(" turned key autorepeat on")));
    }

    // Whatever happened in the case, the window manager never gave the box the keyboard.
    void cleanup()
    {
        if (g_box)
            QVERIFY2(!g_desktop->keyboardTaken(g_box),
                     qPrintable(g_desktop->windowManager() + QStringLiteral(" gave the box the keyboard")));
        g_box = 0;
    }

    // The matrix goes away while the operator works in Korvane: the box is up above the main
    // window at once, and after a tick, and the keyboard stays with the main window.
    void lossWithKorvaneInFront_data() { windowManagerRows(); }
    void lossWithKorvaneInFront()
    {
        EnteredMatrix m(*g_desktop, kAddress);
        if (!lostInFront(m))
            return;
        shootCase("loss");
        m.passTick();
        boxAbove(m, m.mainId, m.mainId, "after a tick");
    }

    // The operator works in another program when the matrix goes away: neither the loss nor a
    // tick puts the box above that program or takes its keyboard, and the task bar entry asks for
    // attention; back in Korvane the box is above the main window. Off to the other program again
    // with the box up, a tick leaves the box with Korvane's windows, under the program.
    void tickWithAnotherProgramInFront_data() { windowManagerRows(); }
    void tickWithAnotherProgramInFront()
    {
        if (withoutWindowManager())
            QSKIP("without a window manager no program is brought in front of another, and nothing shows "
                  "that a window asks for attention");
        if (!g_desktop->activates())
            QSKIP(kActivatesNone);
        if (const char* missing = OtherProgram::missing())
            QSKIP(missing);
        EnteredMatrix m(*g_desktop, kAddress);
        OtherProgram other(*g_desktop);
        if (!enteredInFront(m) || !other.started())
            return;
        const QMap<unsigned long, QString> names = { { other.id, "other" } };
        QVERIFY(g_desktop->activate(other.id));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == other.id; }, 5000));
        QVERIFY(QTest::qWaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 5000));

        m.sim.stop();
        QVERIFY2(QTest::qWaitFor([&] { return g_desktop->demandsAttention(m.mainId); }, 5000), qPrintable(where(m, names)));
        m.widget->cmdMaker()->stopHeartBeat();
        m.passTick();
        otherProgramInFront(m, other, "a tick after the loss");
        if (QTest::currentTestFailed())
            return;
        shootCase("behind-another-program");

        QVERIFY(g_desktop->activate(m.mainId));
        boxAbove(m, m.mainId, m.mainId, "back in Korvane", names);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(g_desktop->isAbove(m.mainId, other.id), qPrintable(where(m, names)));
        // The operator is back: the task bar entry asks no longer, in any way (the urgency hint,
        // which jwm shows for as long as it is set, included).
        QVERIFY2(QTest::qWaitFor([&] { return !g_desktop->demandsAttention(m.mainId); }, 5000),
                 qPrintable(QStringLiteral("attention still asked back in Korvane: ") + where(m, names)));

        // Once the window manager has brought the program in front (a tick before it has raised
        // the program finds the box above it, and the box goes to wait for the operator's return).
        QVERIFY(g_desktop->activate(other.id));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == other.id; }, 5000));
        QVERIFY(settle(*g_desktop));
        m.passTick();
        otherProgramInFront(m, other, "a tick after the operator went to the program again");
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(g_desktop->isMapped(g_box) && g_desktop->isAbove(g_box, m.mainId), qPrintable(where(m, names)));
    }

    // The operator works in another program during the outage and closes it: the window manager
    // gives the keyboard back to Korvane's main window, never to the box, which takes none (jwm
    // gives it to the main window or, depending on when its turn comes, to no window; Korvane then
    // takes nothing for itself, and the operator clicks into the main window). Once the operator
    // is back the task bar entry asks for attention no longer, in any way, and the box is above
    // the main window; the same at the next tick.
    void anotherProgramClosedDuringTheOutage_data() { windowManagerRows(); }
    void anotherProgramClosedDuringTheOutage()
    {
        if (const char* why = noOtherProgramInFront())
            QSKIP(why);
        // The other program is started first, with no window in front: openbox flashes a window
        // it maps beside the one the operator works in, and ends (SIGSEGV, 3.6.1 frees the frame
        // under its flashing timer) when that window is closed within a moment of its last flash.
        EnteredMatrix m(*g_desktop, kAddress);
        OtherProgram other(*g_desktop);
        if (!other.started() || !lostInFront(m))
            return;
        g_desktop->watchKeyboard(m.mainId);
        QVERIFY(g_desktop->activate(other.id));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == other.id; }, 5000));
        QVERIFY2(QTest::qWaitFor([&] { return g_desktop->demandsAttention(m.mainId); }, 5000), qPrintable(where(m)));
        other.end();
        QVERIFY(QTest::qWaitFor([&] { return !g_desktop->stacking().contains(other.id); }, 5000));
        QVERIFY(settle(*g_desktop));
        if (g_desktop->windowManager() == QLatin1String("jwm") && g_desktop->activeWindow() == 0)
            QVERIFY(g_desktop->click(g_desktop->onScreen(m.mainId, QPoint(400, 12))));
        QVERIFY2(QTest::qWaitFor([&] { return !g_desktop->demandsAttention(m.mainId); }, 5000),
                 qPrintable(QStringLiteral("attention still asked with the operator back: ") + where(m)));
        inFrontAfterAClose(m, m.mainId, "the other program closed", {});
    }

    // The operator goes from the about box, open during the outage, to another program, and the
    // task bar entry asks for attention; back in the about box (a click on it), the entry asks no
    // longer, in any way, though the main window itself was never activated, and the box is above
    // the about box, which has the keyboard.
    void attentionEndsBackInADialog_data() { windowManagerRows(); }
    void attentionEndsBackInADialog()
    {
        if (const char* why = noOtherProgramInFront())
            QSKIP(why);
        EnteredMatrix m(*g_desktop, kAddress);
        OtherProgram other(*g_desktop);
        if (!other.started() || !enteredInFront(m)) // started first: see anotherProgramClosedDuringTheOutage
            return;
        const auto findAbout = []() -> QWidget* {
            auto* box = qobject_cast<CShowMessageDlg*>(QApplication::activeModalWidget());
            return box && box->isAboutBox() ? box : nullptr;
        };
        QVERIFY(insideModal([&] { QVERIFY(g_desktop->click(centreOf(*g_desktop, mainButton(m.window, "aboutBtn")))); },
                            findAbout, [&](QWidget* about) {
            const unsigned long aboutId = about->winId();
            const QMap<unsigned long, QString> names = { { aboutId, "about" }, { other.id, "other" } };
            g_desktop->watchKeyboard(aboutId);
            QVERIFY2(QTest::qWaitFor([&] { return g_desktop->hasKeyboard(aboutId); }, 5000), qPrintable(where(m, names)));
            if (!m.lost())
                return;
            boxAbove(m, aboutId, aboutId, "at the loss", names);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(g_desktop->activate(other.id));
            QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == other.id; }, 5000));
            m.passTick();
            QVERIFY2(QTest::qWaitFor([&] { return g_desktop->demandsAttention(m.mainId); }, 5000),
                     qPrintable(where(m, names)));
            // Back: a click on the about box's title, at its left end (the box, and the other
            // program's window, cover its middle).
            QVERIFY(g_desktop->click(g_desktop->onScreen(aboutId, QPoint(6, 12))));
            QVERIFY2(QTest::qWaitFor([&] { return g_desktop->hasKeyboard(aboutId); }, 5000), qPrintable(where(m, names)));
            QVERIFY2(QTest::qWaitFor([&] { return !g_desktop->demandsAttention(m.mainId); }, 5000),
                     qPrintable(QStringLiteral("attention still asked back in the about box: ") + where(m, names)));
            boxAbove(m, aboutId, aboutId, "back in the about box", names);
        }));
    }

    // Minimised through the window manager (as its button or the task bar does) during an
    // outage: the box goes with the main window and no tick shows it alone, and the task bar
    // entry asks for attention. Restored through the window manager (_NET_ACTIVE_WINDOW, as the
    // task bar does): the main window is back and stays, with the box above it. The box minimised
    // alone (from a task bar that lists it) is back above the main window at the next tick.
    void minimisedAndRestoredThroughTheWindowManager_data() { windowManagerRows("boxAlone", "the box alone", "the main window"); }
    void minimisedAndRestoredThroughTheWindowManager()
    {
        QFETCH(bool, boxAlone);
        if (withoutWindowManager())
            QSKIP("without a window manager nothing minimises or restores a window");
        EnteredMatrix m(*g_desktop, kAddress);
        if (!lostInFront(m))
            return;
        if (boxAlone) {
            QVERIFY(g_desktop->minimise(g_box));
            if (!QTest::qWaitFor([&] { return !g_desktop->isMapped(g_box); }, 3000))
                QSKIP(qPrintable(g_desktop->windowManager() + QStringLiteral(" does not minimise a window's own box alone")));
            QVERIFY(settle(*g_desktop));
            if (!g_desktop->isMapped(m.mainId))
                QSKIP(qPrintable(g_desktop->windowManager() + QStringLiteral(" minimises a window's own box only with the window")));
            if (!g_desktop->activates()) {
                // twm puts the box's icon under the pointer, which has the keyboard there: the
                // operator goes on in the main window.
                QVERIFY(g_desktop->click(g_desktop->onScreen(m.mainId, QPoint(400, 12))));
                QVERIFY2(QTest::qWaitFor([&] { return g_desktop->inputFocus() == m.mainId; }, 5000), qPrintable(where(m)));
            }
            m.passTick();
            boxAbove(m, m.mainId, m.mainId, "a tick after the box was minimised");
            return;
        }
        if (!g_desktop->activates())
            QSKIP(kActivatesNone);
        QVERIFY(g_desktop->minimise(m.mainId));
        QVERIFY2(QTest::qWaitFor([&] { return !g_desktop->isMapped(m.mainId); }, 5000), qPrintable(where(m)));
        m.passTick();
        m.passTick();
        QVERIFY2(!g_desktop->isMapped(m.mainId) && !g_desktop->isMapped(g_box), qPrintable(where(m)));
        QVERIFY2(QTest::qWaitFor([&] { return g_desktop->demandsAttention(m.mainId); }, 5000), qPrintable(where(m)));
        shootCase("minimised");

        QVERIFY(g_desktop->activate(m.mainId));
        QVERIFY2(QTest::qWaitFor([&] { return g_desktop->isMapped(m.mainId); }, 5000),
                 qPrintable(QStringLiteral("the main window did not come back: ") + where(m)));
        boxAbove(m, m.mainId, m.mainId, "restored");
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(QTest::qWaitFor([&] { return !g_desktop->demandsAttention(m.mainId); }, 5000),
                 qPrintable(QStringLiteral("attention still asked once restored: ") + where(m)));
        QVERIFY(settle(*g_desktop));
        QVERIFY2(g_desktop->isMapped(m.mainId), qPrintable(QStringLiteral("minimised again: ") + where(m)));
        shootCase("restored");
        m.passTick();
        QVERIFY2(g_desktop->isMapped(m.mainId), qPrintable(where(m)));
        boxAbove(m, m.mainId, m.mainId, "a tick after the restore");
    }

    // The about box stays open as long as the operator leaves it: the box stands above it, at
    // once and after a tick, whether it was open at the loss or opened during the outage (three
    // times over: the box shown anew over it must not be lost to a window manager still
    // withdrawing it), and the keyboard stays with the about box; closed, the box is above the
    // main window again.
    void aboveTheAboutBox_data() { windowManagerRows("openAtTheLoss", "open at the loss", "opened during the outage"); }
    void aboveTheAboutBox()
    {
        QFETCH(bool, openAtTheLoss);
        EnteredMatrix m(*g_desktop, kAddress);
        if (!enteredInFront(m))
            return;
        if (!openAtTheLoss && !m.lost())
            return;
        const auto findAbout = []() -> QWidget* {
            auto* box = qobject_cast<CShowMessageDlg*>(QApplication::activeModalWidget());
            return box && box->isAboutBox() ? box : nullptr;
        };
        for (int opening = 1; opening <= (openAtTheLoss ? 1 : 3); ++opening) {
            QVERIFY(insideModal([&] { QVERIFY(g_desktop->click(centreOf(*g_desktop, mainButton(m.window, "aboutBtn")))); },
                                findAbout, [&](QWidget* about) {
                const unsigned long aboutId = about->winId();
                const QMap<unsigned long, QString> names = { { aboutId, "about" } };
                QVERIFY2(QTest::qWaitFor([&] { return g_desktop->isMapped(aboutId) && g_desktop->inputFocus() == aboutId; }, 5000),
                         qPrintable(where(m, names)));
                if (openAtTheLoss && !m.lost())
                    return;
                boxAbove(m, aboutId, aboutId, "the about box open", names);
                if (QTest::currentTestFailed())
                    return;
                if (opening == 1)
                    shootCase(openAtTheLoss ? "about-box-open-at-the-loss" : "about-box-opened-during-the-outage");
                m.passTick();
                boxAbove(m, aboutId, aboutId, "a tick later", names);
            }));
            if (QTest::currentTestFailed())
                return;
            boxAbove(m, m.mainId, 0, "the about box closed");
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A Korvane dialog is closed during the outage with the box up above it: the board-card dialog
    // open at the loss, in which a refusal is closed first (over the dialog beneath), or the about
    // box opened during the outage. Each time the keyboard is in the Korvane window now on top,
    // where the operator goes on typing, the box is in sight above that window, and Korvane asks
    // for no attention, at once and at the next tick.
    void dialogClosedDuringTheOutage_data() { windowManagerRows("aboutBox", "the about box", "the board-card dialog"); }
    void dialogClosedDuringTheOutage()
    {
        QFETCH(bool, aboutBox);
        EnteredMatrix m(*g_desktop, kAddress);
        if (!enteredInFront(m))
            return;
        g_desktop->watchKeyboard(m.mainId);
        QWidget* dialog = nullptr;
        std::function<void()> open;
        if (aboutBox) {
            if (!m.lost())
                return;
            open = [&] { QVERIFY(g_desktop->click(centreOf(*g_desktop, mainButton(m.window, "aboutBtn")))); };
        } else {
            // The operator picks input 1 and opens its settings.
            CCardChnFrame* card = m.widget->inputFrame(0);
            QVERIFY(g_desktop->click(centreOf(*g_desktop, card)));
            CMatrixInfoFrame* info = m.window.ensureMatrixPage()->settingPage()->infoFrame();
            auto* edit = info->findChild<QPushButton*>(QStringLiteral("banEditBtn"));
            QVERIFY(QTest::qWaitFor([&] { return edit->isEnabled(); }, 5000));
            dialog = info->ensureEditDialog();
            open = [&, edit] { QVERIFY(g_desktop->click(centreOf(*g_desktop, edit))); };
        }
        const auto find = [&]() -> QWidget* {
            if (dialog)
                return dialog;
            auto* box = qobject_cast<CShowMessageDlg*>(QApplication::activeModalWidget());
            return box && box->isAboutBox() ? box : nullptr;
        };
        QVERIFY(insideModal(open, find, [&](QWidget* opened) {
            const unsigned long openedId = opened->winId();
            const QMap<unsigned long, QString> names = { { openedId, aboutBox ? "about" : "card" } };
            g_desktop->watchKeyboard(openedId);
            QVERIFY2(QTest::qWaitFor([&] { return g_desktop->isMapped(openedId) && g_desktop->hasKeyboard(openedId); }, 5000),
                     qPrintable(where(m, names)));
            if (!aboutBox && !m.lost())
                return;
            boxAbove(m, openedId, openedId, "the dialog open", names);
            if (QTest::currentTestFailed())
                return;
            if (!aboutBox) {
                // A setting the card cannot be given with the matrix gone: the refusal is pressed
                // away, over the board-card dialog.
                const auto findRefusal = [&]() -> QWidget* {
                    auto* box = qobject_cast<message_dlg*>(QApplication::activeModalWidget());
                    return box && box != m.box() ? box : nullptr;
                };
                QVERIFY(insideModal([&] { QVERIFY(clickButton(opened, "reset_btn")); }, findRefusal,
                                    [&](QWidget* refusal) {
                    QVERIFY(QTest::qWaitFor([&] { return g_desktop->isMapped(refusal->winId()); }, 5000));
                    QVERIFY(settle(*g_desktop));
                    QVERIFY(clickButton(refusal, "ok_btn"));
                    QVERIFY(QTest::qWaitFor([&] { return !refusal->isVisible(); }, 5000));
                }));
                if (QTest::currentTestFailed())
                    return;
                shootCase("refusal-closed-over-the-board-card-dialog");
                inFrontAfterAClose(m, openedId, "the refusal closed over the board-card dialog", names);
                if (QTest::currentTestFailed())
                    return;
            }
            QVERIFY(clickButton(opened, "closeBtn"));
            QVERIFY(QTest::qWaitFor([&] { return !opened->isVisible(); }, 5000));
        }));
        if (QTest::currentTestFailed())
            return;
        shootCase(aboutBox ? "about-box-closed" : "board-card-dialog-closed");
        inFrontAfterAClose(m, m.mainId, aboutBox ? "the about box closed" : "the board-card dialog closed", {});
        if (QTest::currentTestFailed())
            return;
        // The operator types on, into the main window.
        auto* field = m.window.ensureMatrixPage()->settingPage()->infoFrame()->findChild<QPlainTextEdit*>(
            QStringLiteral("cmdTextEdit"));
        QVERIFY(field);
        field->setFocus();
        QVERIFY(g_desktop->type(QStringLiteral("a b")));
        QVERIFY(settle(*g_desktop));
        QCOMPARE(field->toPlainText(), QStringLiteral("a b"));
    }

    // The window manager lags behind (held) when the matrix goes away and the about box opens a
    // moment later: the box is mapped over the main window, the about box over it, and something
    // else moves on the desktop (another program's menu) before the window manager has taken
    // either. The box is moved over the about box only once the window manager has taken it: let
    // go, it takes the box, the about box and the activation in turn, and the box ends up in sight
    // above the about box, which has the keyboard, with no tick between.
    void boxPlacedAgainWithTheWindowManagerHeld_data() { windowManagerRows(); }
    void boxPlacedAgainWithTheWindowManagerHeld()
    {
        if (withoutWindowManager() || !g_desktop->activates())
            QSKIP("no window manager that Korvane believes takes the box (twm answers no EWMH check): nothing to "
                  "wait for");
        EnteredMatrix m(*g_desktop, kAddress);
        if (!enteredInFront(m))
            return;
        const auto findAbout = []() -> QWidget* {
            auto* box = qobject_cast<CShowMessageDlg*>(QApplication::activeModalWidget());
            return box && box->isAboutBox() ? box : nullptr;
        };
        HeldWindowManager held(*g_desktop);
        QVERIFY(held.held);
        m.lose();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!g_desktop->isMapped(g_box)); // mapped by Korvane, not yet taken
        // The about box opens at once (a click would wait for the window manager's grab).
        QVERIFY(insideModal([&] { m.window.on_aboutBtn_clicked(); }, findAbout, [&](QWidget* about) {
            const unsigned long aboutId = about->winId();
            const QMap<unsigned long, QString> names = { { aboutId, "about" } };
            QSignalSpy changed(CWindowSystem::instance(), &CWindowSystem::desktopChanged);
            const unsigned long menu = g_desktop->openPopup(100, 100, 80, 120);
            QVERIFY(changed.wait(5000)); // Korvane has taken in the menu
            g_desktop->closeWindow(menu);
            held.release();
            boxAbove(m, aboutId, aboutId, "the window manager let go", names);
            if (QTest::currentTestFailed())
                return;
            m.passTick();
            boxAbove(m, aboutId, aboutId, "a tick later", names);
        }));
    }

    // The operator types a command into the command field while the matrix goes away and the
    // heartbeat ticks: every key, Space and Return included, lands in the field, and the box is
    // still up. Its button works with the mouse, and the next tick brings the box back, still
    // without the keyboard.
    void keyboardNeverOnTheBox_data() { windowManagerRows(); }
    void keyboardNeverOnTheBox()
    {
        EnteredMatrix m(*g_desktop, kAddress);
        if (!enteredInFront(m))
            return;
        auto* field = m.window.ensureMatrixPage()->settingPage()->infoFrame()->findChild<QPlainTextEdit*>(
            QStringLiteral("cmdTextEdit"));
        QVERIFY(field);
        QVERIFY(g_desktop->click(centreOf(*g_desktop, field)));
        QVERIFY(QTest::qWaitFor([&] { return field->hasFocus(); }, 5000));
        QString typed = QStringLiteral("a b");
        QVERIFY(g_desktop->type(typed));
        m.lose();
        if (QTest::currentTestFailed())
            return;
        boxAbove(m, m.mainId, m.mainId, "at the loss");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(g_desktop->type(QStringLiteral(" c ")));
        m.passTick();
        QVERIFY(g_desktop->key(QStringLiteral("Return")));
        QVERIFY(g_desktop->type(QStringLiteral("d e")));
        typed += QStringLiteral(" c \nd e");
        QVERIFY(settle(*g_desktop));
        QCOMPARE(field->toPlainText(), typed);
        QVERIFY2(m.box()->isVisible() && g_desktop->isMapped(g_box), qPrintable(where(m)));

        m.pressBoxAway();
        if (QTest::currentTestFailed())
            return;
        m.passTick();
        boxAbove(m, m.mainId, m.mainId, "a tick after the box was pressed away");
        QVERIFY(g_desktop->type(QStringLiteral(" f")));
        typed += QStringLiteral(" f");
        QVERIFY(settle(*g_desktop));
        QCOMPARE(field->toPlainText(), typed);
        QVERIFY(m.box()->isVisible());
    }

    // The window manager dies with the box up (its WM_STATE left saying the box is shown), the
    // operator presses the box away while none runs, and one is started again, which never took
    // the box (or took it as the WM_STATE said, and shows it: metacity): the next tick shows the
    // box above the main window, where it waited for a withdrawal no window manager was ever to
    // make, and the operator can press it away.
    void boxHiddenWhileNoWindowManagerRan_data() { windowManagerRows(); }
    void boxHiddenWhileNoWindowManagerRan()
    {
        if (withoutWindowManager() || !g_desktop->activates())
            QSKIP("no window manager that Korvane believes to start again");
        EnteredMatrix m(*g_desktop, kAddress);
        if (!lostInFront(m))
            return;
        QVERIFY(g_desktop->endWindowManager(SIGKILL));
        QVERIFY2(QTest::qWaitFor([] { return !CWindowSystem::instance()->canTell(); }, 5000), qPrintable(where(m)));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->isMapped(g_box); }, 5000));
        m.pressBoxAway();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(g_desktop->startWindowManager(), "the window manager did not start again");
        // The main window is activated (metacity, which finds the keyboard in it already, reports
        // no window active).
        QVERIFY(g_desktop->activate(m.mainId));
        QVERIFY2(QTest::qWaitFor([&] { return g_desktop->inputFocus() == m.mainId; }, 5000), qPrintable(where(m)));
        QVERIFY(settle(*g_desktop));
        m.passTick();
        boxAbove(m, m.mainId, m.mainId, "a tick after the window manager started again");
        if (QTest::currentTestFailed())
            return;
        // The operator presses it away, and it goes.
        m.pressBoxAway();
        QVERIFY2(QTest::qWaitFor([&] { return !g_desktop->isMapped(g_box); }, 5000), qPrintable(where(m)));
    }

    // The window manager is started again (often under the ids of the one that ended, which the X
    // server hands on) and Korvane takes it in; then it is killed, leaving on the root another
    // program as the active window. Korvane believes it no longer: the box is up at the loss and
    // again at a tick, as on a desktop without window manager.
    void windowManagerStartedAgainThenKilled_data() { windowManagerRows(); }
    void windowManagerStartedAgainThenKilled()
    {
        if (withoutWindowManager())
            QSKIP("there is no window manager to start again");
        if (!g_desktop->activates())
            QSKIP("twm answers no EWMH check: Korvane never believes it, started again or not, and it brings no "
                  "program in front of another when asked");
        if (const char* missing = OtherProgram::missing())
            QSKIP(missing);
        EnteredMatrix m(*g_desktop, kAddress);
        OtherProgram other(*g_desktop);
        if (!enteredInFront(m) || !other.started())
            return;
        CWindowSystem* windows = CWindowSystem::instance();
        QVERIFY(g_desktop->activate(m.mainId));
        QVERIFY(QTest::qWaitFor([&] { return korvaneActive(m) && windows->applicationInFront(); }, 5000));

        QVERIFY(g_desktop->endWindowManager(SIGTERM));
        QVERIFY2(g_desktop->startWindowManager(), "the window manager did not start again");
        // Korvane asks the one started again who is in front.
        QVERIFY(g_desktop->activate(m.mainId));
        QVERIFY(QTest::qWaitFor([&] { return korvaneActive(m) && windows->canTell() && windows->applicationInFront(); }, 5000));
        QVERIFY(g_desktop->activate(other.id));
        QVERIFY(QTest::qWaitFor([&] { return g_desktop->activeWindow() == other.id; }, 5000));
        QVERIFY(QTest::qWaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 5000));
        QVERIFY(g_desktop->endWindowManager(SIGKILL));
        QCOMPARE(g_desktop->activeWindow(), other.id);

        // The operator goes on in Korvane (a click on its title bar), and the matrix goes away.
        QVERIFY(g_desktop->click(g_desktop->onScreen(m.mainId, QPoint(400, 12))));
        QVERIFY(QTest::qWaitFor([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, 5000));
        m.sim.stop();
        QVERIFY2(QTest::qWaitFor([&] { return g_desktop->isMapped(g_box); }, 5000),
                 qPrintable(QStringLiteral("no box at the loss: ") + where(m)));
        m.widget->cmdMaker()->stopHeartBeat();
        shootCase("window-manager-killed");
        m.pressBoxAway();
        QVERIFY(QTest::qWaitFor([&] { return !g_desktop->isMapped(g_box); }, 3000));
        m.passTick();
        QVERIFY2(QTest::qWaitFor([&] { return g_desktop->isMapped(g_box); }, 5000),
                 qPrintable(QStringLiteral("no box at a tick: ") + where(m)));
    }
};

int main(int argc, char** argv)
{
    return runDesktopSuite<TestLinkBoxWindowManagers>(argc, argv, g_desktop);
}

#include "tst_linkboxwms_netns.moc"

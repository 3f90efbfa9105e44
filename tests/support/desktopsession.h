#pragma once

// A desktop of a suite's own: a virtual X server (Xvfb) with a window manager of the suite's
// choice (openbox unless it names another: xfwm4, metacity, fluxbox, icewm, jwm, twm, or none), for
// the tests that need what only a window manager does (stacking, focus, transient windows,
// minimising). Xvfb picks a free display number itself (-displayfd), so suites never collide;
// every process is ended by the PID this class started it with. Started from the suite's own
// main() before the application object, which then opens Qt's xcb platform on it:
//
//   int main(int argc, char** argv)
//   {
//       DesktopSession desktop;
//       desktop.start(QSize(1920, 1080), "xfwm4"); // on failure desktop.failure() says why
//       QApplication app(argc, argv);
//       ...
//   }
//
//   desktop.stacking();          // the windows on the screen, bottom first
//   desktop.click(QPoint(300, 10));
//   desktop.screenshot("/tmp/shot.png");
//
// A program that is installed and does not come up is waited for a long time (a loaded machine
// starts Xvfb slowly) and then fails the start; only a program that is missing is a reason for a
// suite to skip (missingPrograms()).

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <sys/types.h>

struct _XDisplay; // Xlib's display; its header stays out of the suites (its macros clash with Qt's)

class DesktopSession
{
public:
    // The window managers a session can run, each the Debian package of that name, and "none".
    // Every one but twm answers the EWMH check and activates a window asked for through
    // _NET_ACTIVE_WINDOW (activates()).
    static QStringList windowManagers();

    DesktopSession() = default;
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;
    ~DesktopSession() { stop(); }

    // The programs a session with `windowManager` runs that are not found in PATH: Xvfb (xvfb),
    // the window manager, xdotool; dbus-daemon for xfwm4, which keeps its settings on a session
    // bus (one of the session's own).
    static QStringList missingPrograms(const QString& windowManager = QStringLiteral("openbox"));

    // Starts Xvfb with one screen of `size` and the window manager on it, and points DISPLAY at
    // it with the xcb platform for the application object made afterwards. False (with
    // failure()) when a program is missing or does not come up.
    bool start(QSize size, const QString& windowManager = QStringLiteral("openbox"));

    QString failure() const { return m_failure; }
    // True while the X server runs, and the window manager the session was asked for (none is
    // always running).
    bool isRunning() const;
    QByteArray display() const { return m_display; }
    // The window manager the session runs or was last asked for ("none" for none).
    QString windowManager() const { return m_wmName; }
    // Replaces the window manager by another on the same X server (the one there ends, and its
    // root properties go with it); true at once when it runs already.
    bool useWindowManager(const QString& windowManager);

    // The windows on the screen as the X server stacks them, bottom first: each top-level window
    // the window manager has framed (found inside its frame), or, without one, each mapped
    // top-level window. Asked of the X server itself rather than of the window manager's
    // _NET_CLIENT_LIST_STACKING, which not every window manager keeps bottom first (jwm lists it
    // top first) and none keeps without one. A minimised window is not on the screen.
    QVector<unsigned long> stacking() const;
    // The window the window manager gave the focus to; 0 for none.
    unsigned long activeWindow() const;
    // The window that has the X server's input focus (1 for PointerRoot, 0 for none): where the
    // operator's keys go.
    unsigned long inputFocus() const;
    // True when `upper` and `lower` are both on the screen and `upper` is stacked above `lower`.
    bool isAbove(unsigned long upper, unsigned long lower) const;
    // True when the window manager lists `atom` in _NET_SUPPORTED.
    bool supports(const char* atom) const;
    // True when a window manager runs that activates a window asked for (activate()); twm and
    // none do not.
    bool activates() const;
    // True when the X server repeats no key held down (the session turns key autorepeat off).
    bool keyRepeatOff() const;

    // The window asks for the operator's attention: the window manager's state
    // _NET_WM_STATE_DEMANDS_ATTENTION, or the urgency hint of its WM_HINTS.
    bool demandsAttention(unsigned long window) const;

    // The point of the screen where `local` of a window lies, as the X server has the window now:
    // Qt's own idea of a window's position can lag behind the window manager's placing of it.
    QPoint onScreen(unsigned long window, QPoint local) const;
    // True when the window is mapped on the screen (not iconified, not withdrawn).
    bool isMapped(unsigned long window) const;

    // Watches whether the window (or a window inside it) is given the keyboard from now on;
    // keyboardTaken() says whether it was since. Read from the X server's own focus events.
    void watchKeyboard(unsigned long window);
    bool keyboardTaken(unsigned long window) const;
    // True when the watched window (or a window inside it) has the keyboard now, as its focus
    // events since the watch began tell.
    bool hasKeyboard(unsigned long window) const;

    // A real click of the left button at a point of the screen, as the operator's mouse makes it:
    // the window manager sees it too.
    bool click(QPoint at) const;
    // Real key presses, as the operator's keyboard makes them, to whichever window has the
    // keyboard: the text typed character by character, or keys by their X names ("Return").
    bool type(const QString& text) const;
    bool key(const QString& name) const;
    // Asks the window manager to activate a window, as a click on its task bar entry does.
    bool activate(unsigned long window) const;
    // Asks the window manager to minimise a window, as its own button or the task bar does.
    bool minimise(unsigned long window) const;

    // True once the window manager has handled everything the X server gave it before the call;
    // false when none answers within the time. Without a window manager, at once.
    bool windowManagerDone(int timeoutMs = 10000) const;
    // The window manager held (SIGSTOP), as one that lags behind, and let go again (SIGCONT):
    // what is asked of it meanwhile waits in its queue.
    bool holdWindowManager() const;
    bool releaseWindowManager() const;
    // Ends the window manager with `signal` (SIGTERM: its own ending, which may leave its check
    // and its active window on the root; SIGKILL leaves all its properties there), and starts
    // another of the same kind, which manages the windows there are.
    bool endWindowManager(int signal);
    bool startWindowManager();

    // A window of the session's own (another program's) at x, y of width by height, mapped and
    // managed; 0 when the window manager does not take it.
    unsigned long openWindow(int x, int y, int width, int height);
    // A window of the session's own that no window manager manages (another program's menu or
    // tooltip), mapped at once, at x, y of width by height, even while the window manager is held.
    unsigned long openPopup(int x, int y, int width, int height);
    // Names `window` active on the root (_NET_ACTIVE_WINDOW) in the window manager's place, as one
    // that reports a window active before it raises it does in between (held meanwhile).
    void reportActive(unsigned long window);
    // Asks the window manager to raise a window of the session's own, as its program does.
    void raise(unsigned long window) const;
    void closeWindow(unsigned long window) const;
    // Stands in for a window manager that answers the check and says it sets the active window,
    // but never does: the root names a check window of the session's own and holds no active
    // window and no stacking order. For a desktop whose window manager has ended; the next
    // startWindowManager() takes it off.
    bool standInWithoutActiveWindow();
    // The whole screen into a PNG (ImageMagick's import).
    bool screenshot(const QString& path) const;

    // Ends the window manager, then Xvfb: each by the PID it was started with.
    void stop();

private:
    bool fail(const QString& why);
    // Waits until the window manager manages the root (it has selected the redirection of the
    // root's children) and answers the standard check: the window the root names in
    // _NET_SUPPORTING_WM_CHECK names itself there too (one that ended leaves the root's).
    bool waitForWindowManager(int timeoutMs);
    bool windowManagerAnswers() const;
    // The session bus xfwm4 keeps its settings on, started once.
    bool startSessionBus();
    QVector<unsigned long> windowList(const char* property) const { return longList(0, property, "WINDOW"); }
    // The items of a property of 32-bit items of `type`, on `window` (0: the root window).
    QVector<unsigned long> longList(unsigned long window, const char* property, const char* type) const;
    // Waits until the X server has handled everything asked of it so far.
    void sync() const;
    // Takes in the focus events of the watched windows that came so far.
    void takeInFocus() const;

    pid_t m_xvfb = 0;
    pid_t m_wm = 0;
    pid_t m_bus = 0;
    QByteArray m_busAddress;
    QString m_wmName = QStringLiteral("openbox");
    _XDisplay* m_x = nullptr;
    unsigned long m_standIn = 0; // the check window of standInWithoutActiveWindow()
    mutable QVector<unsigned long> m_keyboardWatched;
    mutable QVector<unsigned long> m_keyboardTaken;
    mutable QVector<unsigned long> m_keyboardHeld; // watched windows that have the keyboard now
    QByteArray m_display;
    QString m_failure;
};

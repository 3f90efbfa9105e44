#pragma once

// A desktop of a suite's own: a virtual X server (Xvfb) with the openbox window manager, for the
// tests that need what only a window manager does (stacking, focus, transient windows). Xvfb picks
// a free display number itself (-displayfd), so suites never collide; both processes are ended by
// the PIDs this class started them with. Started from the suite's own main() before the
// application object, which then opens Qt's xcb platform on it:
//
//   int main(int argc, char** argv)
//   {
//       DesktopSession desktop;
//       desktop.start(QSize(1920, 1080)); // on failure desktop.failure() says why
//       QApplication app(argc, argv);
//       ...
//   }
//
//   desktop.stacking();          // managed windows, bottom first
//   desktop.click(QPoint(300, 10));
//   desktop.screenshot("/tmp/shot.png");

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
    DesktopSession() = default;
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;
    ~DesktopSession() { stop(); }

    // The programs it runs that are not found in PATH: Xvfb (xvfb), openbox, xdotool.
    static QStringList missingPrograms();

    // Starts Xvfb with one screen of `size` and openbox on it, and points DISPLAY at it with the
    // xcb platform for the application object made afterwards. False (with failure()) when a
    // program is missing or does not come up.
    bool start(QSize size);

    QString failure() const { return m_failure; }
    bool isRunning() const { return m_x && m_openbox > 0; }
    QByteArray display() const { return m_display; }

    // The managed top-level windows as the window manager stacks them, bottom first.
    QVector<unsigned long> stacking() const { return windowList("_NET_CLIENT_LIST_STACKING"); }
    // The window the window manager gave the focus to; 0 for none.
    unsigned long activeWindow() const;
    // True when `upper` and `lower` are both managed and `upper` is stacked above `lower`.
    bool isAbove(unsigned long upper, unsigned long lower) const;

    // The window asks for the operator's attention: the window manager's state
    // _NET_WM_STATE_DEMANDS_ATTENTION, or the urgency hint of its WM_HINTS.
    bool demandsAttention(unsigned long window) const;

    // The point of the screen where `local` of a window lies, as the X server has the window now:
    // Qt's own idea of a window's position can lag behind the window manager's placing of it.
    QPoint onScreen(unsigned long window, QPoint local) const;
    // True when the window is mapped on the screen (not iconified, not withdrawn).
    bool isMapped(unsigned long window) const;

    // A real click of the left button at a point of the screen, as the operator's mouse makes it:
    // the window manager sees it too.
    bool click(QPoint at) const;
    // Real key presses, as the operator's keyboard makes them, to whichever window has the
    // keyboard: the text typed character by character, or keys by their X names ("Return").
    bool type(const QString& text) const;
    bool key(const QString& name) const;
    // Asks the window manager to activate a window, as a click on its task bar entry does.
    bool activate(unsigned long window) const;

    // True once the window manager has handled everything the X server gave it before the call
    // (the window manager answers a request for a window's frame as it comes to it); false when
    // none answers within the time.
    bool windowManagerDone(int timeoutMs = 10000) const;
    // The window manager held (SIGSTOP), as one that lags behind, and let go again (SIGCONT):
    // what is asked of it meanwhile waits in its queue.
    bool holdWindowManager() const;
    bool releaseWindowManager() const;
    // Ends the window manager with `signal` (SIGTERM: openbox's own ending, which leaves its
    // check and its active window on the root; SIGKILL leaves all its properties there), and
    // starts another, which manages the windows there are.
    bool endWindowManager(int signal);
    bool startWindowManager();

    // A window of the session's own (another program's) at x, y of width by height, mapped and
    // managed; 0 when the window manager does not take it.
    unsigned long openWindow(int x, int y, int width, int height);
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

    // Ends openbox, then Xvfb: each by the PID it was started with.
    void stop();

private:
    bool fail(const QString& why);
    // Waits until a window manager answers the standard check: the window the root names in
    // _NET_SUPPORTING_WM_CHECK names itself there too (one that ended leaves the root's).
    bool waitForWindowManager(int timeoutMs) const;
    bool windowManagerAnswers() const;
    QVector<unsigned long> windowList(const char* property) const { return longList(0, property, "WINDOW"); }
    // The items of a property of 32-bit items of `type`, on `window` (0: the root window).
    QVector<unsigned long> longList(unsigned long window, const char* property, const char* type) const;
    // Waits until the X server has handled everything asked of it so far.
    void sync() const;

    pid_t m_xvfb = 0;
    pid_t m_openbox = 0;
    _XDisplay* m_x = nullptr;
    unsigned long m_standIn = 0; // the check window of standInWithoutActiveWindow()
    QByteArray m_display;
    QString m_failure;
};

#include "tests/support/desktopsession.h"

#include "app/windowsystem.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts a program found in PATH with the current environment and `extraEnvironment`; its output
// goes to a file of the suite's temporary folder. It is sent `deathSignal` when the suite ends
// however it ends (a time limit that kills it included), so no X server or window manager outlives
// the suite. The PID, or 0.
pid_t spawn(const QList<QByteArray>& argv, int deathSignal, const QList<QByteArray>& extraEnvironment = {})
{
    QVector<char*> args;
    for (const QByteArray& a : argv)
        args << const_cast<char*>(a.constData());
    args << nullptr;
    QVector<char*> environment;
    for (char** variable = environ; *variable; ++variable)
        environment << *variable;
    for (const QByteArray& variable : extraEnvironment)
        environment << const_cast<char*>(variable.constData());
    environment << nullptr;
    const QByteArray log = QFile::encodeName(QDir::temp().filePath(QString::fromLatin1(argv.first()) + ".log"));
    const QByteArray program = QFile::encodeName(QStandardPaths::findExecutable(QString::fromLatin1(argv.first())));
    if (program.isEmpty())
        return 0;
    const pid_t suite = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only what may run between fork and exec.
        ::prctl(PR_SET_PDEATHSIG, deathSignal);
        if (::getppid() != suite)
            ::_exit(127);
        const int out = ::open(log.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        ::execve(program.constData(), args.data(), environment.data());
        ::_exit(127);
    }
    return pid > 0 ? pid : 0;
}

QByteArray readLine(int fd, int timeoutMs)
{
    QByteArray line;
    QElapsedTimer clock;
    clock.start();
    while (!line.endsWith('\n') && clock.elapsed() < timeoutMs) {
        pollfd p { fd, POLLIN, 0 };
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char c = 0;
        if (::read(fd, &c, 1) != 1)
            break;
        line += c;
    }
    return line.endsWith('\n') ? line.trimmed() : QByteArray();
}

// Starts a program that writes one line on the descriptor named by an argument when it is ready
// (`argv` holds "%fd" where the descriptor goes), and returns that line, waiting at most
// `timeoutMs`; empty when it does not come.
QByteArray spawnAndRead(QList<QByteArray> argv, int deathSignal, pid_t* pid, int timeoutMs)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return QByteArray();
    ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    for (QByteArray& a : argv)
        a.replace("%fd", QByteArray::number(ready[1]));
    *pid = spawn(argv, deathSignal);
    ::close(ready[1]);
    const QByteArray line = *pid > 0 ? readLine(ready[0], timeoutMs) : QByteArray();
    ::close(ready[0]);
    return line;
}

// Ends a process this class started, by its PID: politely, then for good.
void end(pid_t& pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = 0;
            return;
        }
        QThread::msleep(20);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = 0;
}

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool done = process.waitForFinished(15000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    if (!done)
        qWarning().noquote() << program << arguments.join(QLatin1Char(' ')) << "failed:" << process.errorString()
                             << process.readAll();
    return done;
}

// How long a program that is installed may take to come up on a loaded machine before the
// session gives up on it and fails.
constexpr int kStartMs = 60000;

// The command that starts each window manager. Compositing is off where a window manager has it
// (it paints every change once more, on a virtual screen, for nothing a test looks at), and so is
// session management (there is no session manager).
QList<QByteArray> windowManagerCommand(const QString& name)
{
    if (name == QLatin1String("openbox"))
        return { "openbox", "--sm-disable" };
    if (name == QLatin1String("xfwm4"))
        return { "xfwm4", "--compositor=off", "--sm-client-disable" };
    if (name == QLatin1String("metacity"))
        return { "metacity", "--sm-disable", "--no-composite" };
    if (name == QLatin1String("twm"))
        return { "twm", "-f", QFile::encodeName(QDir::temp().filePath(QStringLiteral("twmrc"))) };
    return { name.toLatin1() }; // fluxbox, icewm, jwm
}

// twm with settings of the session's own. Debian's have the operator place every new window with
// the mouse, which nobody does here: twm places them itself (where a window asks for no place of
// its own). They also bind moving a window to a click on its title or its icon, which a click of a
// suite's would start (twm puts an icon under the pointer): no button is bound to anything. It
// speaks no EWMH (no _NET_SUPPORTING_WM_CHECK, no _NET_ACTIVE_WINDOW) and gives the keyboard to
// the window under the pointer.
bool writeTwmSettings()
{
    QFile settings(QDir::temp().filePath(QStringLiteral("twmrc")));
    return settings.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && settings.write("RandomPlacement\nNoGrabServer\n") > 0;
}

// A window manager that answers the EWMH check: every one here but twm, which speaks only the
// ICCCM.
bool speaksEwmh(const QString& name)
{
    return name != QLatin1String("twm");
}

// Requests to windows that may be gone by the time the X server reads them (another program's
// windows, a window manager's frames) are refused without ending the suite while one lives.
struct IgnoredErrors
{
    IgnoredErrors() : before(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
    ~IgnoredErrors() { XSetErrorHandler(before); }
    XErrorHandler before;
};

bool hasWmState(Display* display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool has = XGetWindowProperty(display, window, XInternAtom(display, "WM_STATE", False), 0, 1, False,
                                        AnyPropertyType, &type, &format, &count, &after, &data)
            == Success
        && type != None;
    if (data)
        XFree(data);
    return has;
}

// The client window inside a window manager's frame: the first window, breadth first, that has a
// WM_STATE (every window manager sets it on the windows it manages); 0 where there is none.
Window clientInside(Display* display, Window frame, int depth = 0)
{
    if (hasWmState(display, frame))
        return frame;
    if (depth >= 4)
        return 0;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, frame, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int k = 0; k < count && !found; ++k)
        if (hasWmState(display, children[k]))
            found = children[k];
    for (unsigned int k = 0; k < count && !found; ++k)
        found = clientInside(display, children[k], depth + 1);
    if (children)
        XFree(children);
    return found;
}

} // namespace

QStringList DesktopSession::windowManagers()
{
    return { "openbox", "xfwm4", "metacity", "fluxbox", "icewm", "jwm", "twm", "none" };
}

QStringList DesktopSession::missingPrograms(const QString& windowManager)
{
    QStringList programs = { "Xvfb", "xdotool" };
    if (windowManager != QLatin1String("none"))
        programs << QString::fromLatin1(windowManagerCommand(windowManager).first());
    if (windowManager == QLatin1String("xfwm4"))
        programs << QStringLiteral("dbus-daemon");
    QStringList missing;
    for (const QString& name : programs)
        if (QStandardPaths::findExecutable(name).isEmpty())
            missing << name;
    return missing;
}

bool DesktopSession::start(QSize size, const QString& windowManager)
{
    m_wmName = windowManager;
    const QStringList missing = missingPrograms(windowManager);
    if (!missing.isEmpty())
        return fail(QStringLiteral("not installed: ") + missing.join(QLatin1String(", ")));
    const QByteArray screen = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()) + "x24";
    // Xvfb ends politely (it removes its lock and socket); a window manager may be held, and ends
    // at once. A loaded machine may take many seconds to start Xvfb: waited for, not skipped.
    // Suites side by side, each in a network namespace of its own, all get display 0, and Xvfb
    // compiles its keymap into a file named after the display (/tmp/server-0.xkm): one that
    // another overwrote meanwhile ends at once ("Failed to activate virtual core keyboard"), and is
    // started again.
    QElapsedTimer clock;
    clock.start();
    QByteArray number;
    for (int attempt = 1; number.isEmpty(); ++attempt) {
        const int left = int(qMax<qint64>(0, kStartMs - clock.elapsed()));
        // Key autorepeat off (-r): a key that xdotool holds down while it waits for the CPU on a
        // loaded machine would repeat ("aaaaaa b" for "a b").
        number = spawnAndRead({ "Xvfb", "-displayfd", "%fd", "-screen", "0", screen, "-nolisten", "tcp", "-noreset", "-r" },
                              SIGTERM, &m_xvfb, left);
        if (!number.isEmpty())
            break;
        // Its end closed the descriptor; it is reaped a moment later.
        bool ended = false;
        for (int wait = 0; m_xvfb > 0 && !ended && wait < 100; ++wait) {
            ended = ::waitpid(m_xvfb, nullptr, WNOHANG) == m_xvfb;
            if (!ended)
                QThread::msleep(20);
        }
        if (ended)
            m_xvfb = 0;
        if (!ended || attempt == 5 || clock.elapsed() >= kStartMs)
            return fail(ended ? QStringLiteral("Xvfb ended %1 times before it started (its log: Xvfb.log in the suite's "
                                               "temporary folder)")
                                    .arg(attempt)
                              : QStringLiteral("Xvfb did not start within %1 s").arg(kStartMs / 1000));
    }
    m_display = ":" + number;
    ::setenv("DISPLAY", m_display.constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    m_x = XOpenDisplay(m_display.constData());
    if (!m_x)
        return fail(QStringLiteral("cannot open ") + QString::fromLatin1(m_display));
    if (!startWindowManager())
        return fail(m_wm > 0 ? QStringLiteral("%1 did not start within %2 s").arg(m_wmName).arg(kStartMs / 1000)
                             : QStringLiteral("%1 ended before it started (its log: %1.log in the suite's temporary "
                                              "folder)")
                                   .arg(m_wmName));
    return true;
}

bool DesktopSession::isRunning() const
{
    if (!m_x)
        return false;
    if (m_wmName == QLatin1String("none"))
        return true;
    // A window manager that ended on its own (it crashed) is not running, though its PID is kept
    // until it is reaped.
    siginfo_t info {};
    return m_wm > 0 && ::waitid(P_PID, id_t(m_wm), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

bool DesktopSession::useWindowManager(const QString& windowManager)
{
    if (!m_x)
        return false;
    if (windowManager == m_wmName && isRunning())
        return true;
    if (m_wm > 0 && !isRunning()) {
        // It ended on its own during a case: said, and started again.
        qWarning().noquote() << m_wmName << "had ended on its own (its log:" << m_wmName + ".log in the suite's temporary folder)";
        ::waitpid(m_wm, nullptr, 0);
        m_wm = 0;
    }
    if (m_wm > 0)
        endWindowManager(SIGTERM);
    // What the one before left on the root is no word of the next.
    const Window root = DefaultRootWindow(m_x);
    for (const char* property : { "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_ACTIVE_WINDOW", "_NET_CLIENT_LIST",
                                  "_NET_CLIENT_LIST_STACKING" })
        XDeleteProperty(m_x, root, XInternAtom(m_x, property, False));
    sync();
    m_wmName = windowManager;
    return startWindowManager();
}

bool DesktopSession::startSessionBus()
{
    if (m_bus > 0)
        return true;
    m_busAddress = spawnAndRead({ "dbus-daemon", "--session", "--nofork", "--print-address=%fd" }, SIGTERM, &m_bus,
                                kStartMs);
    return m_bus > 0 && !m_busAddress.isEmpty();
}

bool DesktopSession::startWindowManager()
{
    if (m_wm > 0)
        return true;
    if (m_x && m_standIn) {
        XDestroyWindow(m_x, m_standIn);
        m_standIn = 0;
    }
    if (m_wmName == QLatin1String("none"))
        return m_x != nullptr;
    QList<QByteArray> environment;
    if (m_wmName == QLatin1String("xfwm4")) {
        // xfwm4 reads its settings through xfconf, on a session bus: without one it does not start.
        if (!startSessionBus())
            return false;
        environment << "DBUS_SESSION_BUS_ADDRESS=" + m_busAddress;
    }
    if (m_wmName == QLatin1String("twm") && !writeTwmSettings())
        return false;
    m_wm = spawn(windowManagerCommand(m_wmName), SIGKILL, environment);
    // Once it manages the root and answers the check, a request of a suite's own is answered after
    // it has taken the windows there are.
    if (m_wm <= 0 || !waitForWindowManager(kStartMs) || !windowManagerDone(kStartMs))
        return false;
    // Key autorepeat off again: metacity turns it on as it starts (its keyboard settings).
    XKeyboardControl control;
    control.auto_repeat_mode = AutoRepeatModeOff;
    XChangeKeyboardControl(m_x, KBAutoRepeatMode, &control);
    sync();
    return true;
}

bool DesktopSession::endWindowManager(int signal)
{
    if (m_wm <= 0)
        return false;
    ::kill(m_wm, SIGCONT); // a held one ends too
    ::kill(m_wm, signal);
    // fluxbox, ended a moment after it started on a loaded machine, now and then never ends
    // (its handler of the signal hangs): it is killed after a while, and the case goes on.
    bool ended = false;
    QElapsedTimer clock;
    clock.start();
    while (!(ended = ::waitpid(m_wm, nullptr, WNOHANG) == m_wm) && clock.elapsed() < 10000)
        QThread::msleep(20);
    if (!ended) {
        qWarning().noquote() << m_wmName << "did not end within 10 s of signal" << signal << "and is killed";
        ::kill(m_wm, SIGKILL);
        ended = ::waitpid(m_wm, nullptr, 0) == m_wm;
    }
    m_wm = 0;
    return ended;
}

bool DesktopSession::holdWindowManager() const
{
    return m_wm > 0 && ::kill(m_wm, SIGSTOP) == 0;
}

bool DesktopSession::releaseWindowManager() const
{
    return m_wm > 0 && ::kill(m_wm, SIGCONT) == 0;
}

bool DesktopSession::windowManagerDone(int timeoutMs) const
{
    if (!m_x)
        return false;
    sync();
    if (m_wm <= 0)
        return true; // nobody else takes requests from the X server
    // The request every window manager here answers in turn: a new size for an unmapped window
    // of the session's own, which the X server hands to the window manager (it has asked for the
    // requests of the root's children) and the window manager grants at once, telling the window
    // (ConfigureNotify). openbox, xfwm4, metacity, icewm and jwm also answer a
    // _NET_REQUEST_FRAME_EXTENTS, but fluxbox 1.3 does not (though it lists it as supported), nor
    // a change of _NET_WM_STATE; every one of them answers this. A window of its own for each
    // asking, so that no late answer to an earlier one counts.
    const Window asking = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), -100, -100, 1, 1, 0, 0, 0);
    XSelectInput(m_x, asking, StructureNotifyMask);
    const auto answered = [](Display*, XEvent* event, XPointer arg) -> Bool {
        return event->type == ConfigureNotify && event->xconfigure.window == *reinterpret_cast<const Window*>(arg);
    };
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    // Asked again now and then, for another size: a window manager that is starting drops what
    // comes before its first turn of its event loop (openbox does), though it already takes the
    // root's requests and answers the check.
    for (qint64 asked = -1000, times = 0; !done && clock.elapsed() < timeoutMs;) {
        if (clock.elapsed() - asked >= 500) {
            asked = clock.elapsed();
            XResizeWindow(m_x, asking, 2 + unsigned(times++ % 2), 1);
            XFlush(m_x);
        }
        XEvent event;
        done = XCheckIfEvent(m_x, &event, answered, reinterpret_cast<XPointer>(const_cast<Window*>(&asking)));
        if (!done) {
            pollfd p { ConnectionNumber(m_x), POLLIN, 0 };
            ::poll(&p, 1, 50);
        }
    }
    XDestroyWindow(m_x, asking);
    // Whatever else came for it.
    XSync(m_x, False);
    XEvent event;
    while (XCheckWindowEvent(m_x, asking, StructureNotifyMask, &event))
        ;
    return done;
}

unsigned long DesktopSession::openWindow(int x, int y, int width, int height)
{
    if (!m_x)
        return 0;
    const Window window = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), x, y, unsigned(width), unsigned(height), 1,
                                              BlackPixel(m_x, 0), WhitePixel(m_x, 0));
    XStoreName(m_x, window, "another program");
    XMapWindow(m_x, window);
    XFlush(m_x);
    QElapsedTimer clock;
    clock.start();
    while (!stacking().contains(window)) {
        if (clock.elapsed() > 10000)
            return 0;
        windowManagerDone();
    }
    return window;
}

unsigned long DesktopSession::openPopup(int x, int y, int width, int height)
{
    if (!m_x)
        return 0;
    XSetWindowAttributes attributes;
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(m_x, 0);
    const Window window = XCreateWindow(m_x, DefaultRootWindow(m_x), x, y, unsigned(width), unsigned(height), 1,
                                        CopyFromParent, InputOutput, CopyFromParent,
                                        CWOverrideRedirect | CWBackPixel, &attributes);
    XMapWindow(m_x, window);
    sync();
    return window;
}

void DesktopSession::reportActive(unsigned long window)
{
    if (!m_x)
        return;
    const Window active = window;
    XChangeProperty(m_x, DefaultRootWindow(m_x), XInternAtom(m_x, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&active), 1);
    sync();
}

void DesktopSession::raise(unsigned long window) const
{
    if (!m_x)
        return;
    XRaiseWindow(m_x, window);
    XFlush(m_x);
}

void DesktopSession::closeWindow(unsigned long window) const
{
    if (!m_x)
        return;
    XDestroyWindow(m_x, window);
    sync();
}

bool DesktopSession::standInWithoutActiveWindow()
{
    if (!m_x || m_wm > 0)
        return false;
    const Window root = DefaultRootWindow(m_x);
    const Atom check = XInternAtom(m_x, "_NET_SUPPORTING_WM_CHECK", False);
    if (!m_standIn)
        m_standIn = XCreateSimpleWindow(m_x, root, -100, -100, 1, 1, 0, 0, 0);
    const Window self = m_standIn;
    XChangeProperty(m_x, self, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&self), 1);
    const Atom supported[] = { check, XInternAtom(m_x, "_NET_ACTIVE_WINDOW", False),
                               XInternAtom(m_x, "_NET_CLIENT_LIST_STACKING", False) };
    XDeleteProperty(m_x, root, supported[1]);
    XDeleteProperty(m_x, root, supported[2]);
    XChangeProperty(m_x, root, XInternAtom(m_x, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(supported), 3);
    XChangeProperty(m_x, root, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&self), 1);
    sync();
    return windowManagerAnswers();
}

bool DesktopSession::keyRepeatOff() const
{
    if (!m_x)
        return false;
    XKeyboardState state;
    XGetKeyboardControl(m_x, &state);
    return state.global_auto_repeat == AutoRepeatModeOff;
}

bool DesktopSession::activates() const
{
    return m_wm > 0 && supports("_NET_ACTIVE_WINDOW");
}

unsigned long DesktopSession::activeWindow() const
{
    const QVector<unsigned long> active = windowList("_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? 0 : active.first();
}

unsigned long DesktopSession::inputFocus() const
{
    if (!m_x)
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_x, &focus, &revert);
    return focus;
}

QVector<unsigned long> DesktopSession::stacking() const
{
    QVector<unsigned long> order;
    if (!m_x)
        return order;
    sync();
    const IgnoredErrors ignored;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_x, DefaultRootWindow(m_x), &root, &parent, &children, &count))
        return order;
    const bool managed = m_wm > 0;
    for (unsigned int k = 0; k < count; ++k) { // bottom first
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_x, children[k], &attributes) || attributes.map_state != IsViewable
            || attributes.c_class == InputOnly)
            continue;
        // Some window managers make their frames override-redirect (icewm, fluxbox): a frame is
        // known by the window it holds. Without a window manager, a window that asks for none
        // (a menu, a tooltip) is not one of the windows managed.
        if (const Window client = clientInside(m_x, children[k]))
            order << client;
        else if (!managed && !attributes.override_redirect)
            order << children[k];
    }
    if (children)
        XFree(children);
    return order;
}

bool DesktopSession::isAbove(unsigned long upper, unsigned long lower) const
{
    const QVector<unsigned long> order = stacking();
    const int u = order.indexOf(upper);
    const int l = order.indexOf(lower);
    return u >= 0 && l >= 0 && u > l;
}

bool DesktopSession::supports(const char* atom) const
{
    return m_x && longList(0, "_NET_SUPPORTED", "ATOM").contains(XInternAtom(m_x, atom, False));
}

void DesktopSession::watchKeyboard(unsigned long window)
{
    if (!m_x)
        return;
    takeInFocus();
    m_keyboardTaken.removeAll(window);
    m_keyboardHeld.removeAll(window);
    if (!m_keyboardWatched.contains(window))
        m_keyboardWatched << window;
    XSelectInput(m_x, window, FocusChangeMask);
    sync();
    // Where the keyboard is now, as a focus event would have told it.
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_x, &focus, &revert);
    for (Window inside = focus; inside && inside != PointerRoot && inside != DefaultRootWindow(m_x);) {
        if (inside == window) {
            m_keyboardHeld << window;
            break;
        }
        Window root = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        const IgnoredErrors ignored;
        if (!XQueryTree(m_x, inside, &root, &inside, &children, &count))
            break;
        if (children)
            XFree(children);
    }
}

bool DesktopSession::keyboardTaken(unsigned long window) const
{
    sync();
    takeInFocus();
    return m_keyboardTaken.contains(window);
}

bool DesktopSession::hasKeyboard(unsigned long window) const
{
    sync();
    takeInFocus();
    return m_keyboardHeld.contains(window);
}

void DesktopSession::takeInFocus() const
{
    if (!m_x)
        return;
    const auto watched = [](Display*, XEvent* event, XPointer arg) -> Bool {
        const auto* windows = reinterpret_cast<const QVector<unsigned long>*>(arg);
        return (event->type == FocusIn || event->type == FocusOut) && windows->contains(event->xfocus.window);
    };
    XEvent event;
    while (XCheckIfEvent(m_x, &event, watched, reinterpret_cast<XPointer>(&m_keyboardWatched))) {
        // The window or one inside it has the keyboard (NotifyVirtual and NotifyNonlinearVirtual:
        // one inside it). NotifyPointer is only the pointer's window while the focus is the root's.
        const int detail = event.xfocus.detail;
        const unsigned long window = event.xfocus.window;
        if (detail == NotifyPointer || detail == NotifyPointerRoot || detail == NotifyDetailNone)
            continue;
        if (event.type == FocusIn) {
            if (!m_keyboardTaken.contains(window))
                m_keyboardTaken << window;
            if (!m_keyboardHeld.contains(window))
                m_keyboardHeld << window;
        } else if (detail != NotifyInferior) {
            // Gone from the window and from every window inside it (NotifyInferior: into one of
            // them).
            m_keyboardHeld.removeAll(window);
        }
    }
}

bool DesktopSession::demandsAttention(unsigned long window) const
{
    if (!m_x)
        return false;
    if (longList(window, "_NET_WM_STATE", "ATOM").contains(XInternAtom(m_x, "_NET_WM_STATE_DEMANDS_ATTENTION", False)))
        return true;
    XWMHints* hints = XGetWMHints(m_x, window);
    const bool urgent = hints && (hints->flags & XUrgencyHint);
    if (hints)
        XFree(hints);
    return urgent;
}

bool DesktopSession::isMapped(unsigned long window) const
{
    if (!m_x)
        return false;
    sync();
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_x, window, &attributes) && attributes.map_state == IsViewable;
}

QPoint DesktopSession::onScreen(unsigned long window, QPoint local) const
{
    int x = 0;
    int y = 0;
    Window child = 0;
    if (m_x)
        XTranslateCoordinates(m_x, window, DefaultRootWindow(m_x), local.x(), local.y(), &x, &y, &child);
    return QPoint(x, y);
}

bool DesktopSession::type(const QString& text) const
{
    return run(QStringLiteral("xdotool"), { "type", "--delay", "30", text });
}

bool DesktopSession::key(const QString& name) const
{
    return run(QStringLiteral("xdotool"), { "key", name });
}

bool DesktopSession::activate(unsigned long window) const
{
    return run(QStringLiteral("xdotool"), { "windowactivate", QString::number(window) });
}

bool DesktopSession::minimise(unsigned long window) const
{
    return run(QStringLiteral("xdotool"), { "windowminimize", QString::number(window) });
}

bool DesktopSession::click(QPoint at) const
{
    // xdotool's --sync waits for the pointer to move, for ever when it is already there.
    if (m_x) {
        Window root = 0;
        Window child = 0;
        int x = 0;
        int y = 0;
        int winX = 0;
        int winY = 0;
        unsigned int mask = 0;
        if (XQueryPointer(m_x, DefaultRootWindow(m_x), &root, &child, &x, &y, &winX, &winY, &mask) && QPoint(x, y) == at)
            return run(QStringLiteral("xdotool"), { "click", "1" });
    }
    return run(QStringLiteral("xdotool"),
               { "mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1" });
}

bool DesktopSession::screenshot(const QString& path) const
{
    return run(QStringLiteral("import"), { "-window", "root", path });
}

void DesktopSession::stop()
{
    releaseWindowManager();
    if (m_x) {
        XCloseDisplay(m_x);
        m_x = nullptr;
    }
    end(m_wm);
    end(m_bus);
    end(m_xvfb);
}

bool DesktopSession::fail(const QString& why)
{
    m_failure = why;
    stop();
    return false;
}

bool DesktopSession::waitForWindowManager(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        // One that has ended will not come up.
        if (::waitpid(m_wm, nullptr, WNOHANG) == m_wm) {
            m_wm = 0;
            return false;
        }
        // Some window managers name their check window before they take the root's requests,
        // and a request of the session's own would then be granted by the X server itself.
        XWindowAttributes root;
        if (XGetWindowAttributes(m_x, DefaultRootWindow(m_x), &root) && (root.all_event_masks & SubstructureRedirectMask)
            && (!speaksEwmh(m_wmName) || windowManagerAnswers()))
            return true;
        QThread::msleep(20);
    }
    return false;
}

bool DesktopSession::windowManagerAnswers() const
{
    const QVector<unsigned long> check = windowList("_NET_SUPPORTING_WM_CHECK");
    if (check.isEmpty())
        return false;
    // The window an ended window manager leaves named is gone: asked anyway, the X server refuses,
    // which must not end the suite.
    const XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const bool answers = longList(check.first(), "_NET_SUPPORTING_WM_CHECK", "WINDOW") == check;
    XSetErrorHandler(before);
    return answers;
}

QVector<unsigned long> DesktopSession::longList(unsigned long window, const char* property, const char* type) const
{
    sync();
    return CWindowSystem::longProperty(m_x, window, property, type);
}

void DesktopSession::sync() const
{
    if (m_x)
        XSync(m_x, False);
}

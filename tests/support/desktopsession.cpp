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

// Starts a program found in PATH with the current environment; its output goes to a file of the
// suite's temporary folder. It is sent `deathSignal` when the suite ends however it ends (a time
// limit that kills it included), so no X server or window manager outlives the suite. The PID, or
// 0.
pid_t spawn(const QList<QByteArray>& argv, int deathSignal)
{
    QVector<char*> args;
    for (const QByteArray& a : argv)
        args << const_cast<char*>(a.constData());
    args << nullptr;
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
        ::execv(program.constData(), args.data());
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

} // namespace

QStringList DesktopSession::missingPrograms()
{
    QStringList missing;
    for (const char* name : { "Xvfb", "openbox", "xdotool" })
        if (QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty())
            missing << QString::fromLatin1(name);
    return missing;
}

bool DesktopSession::start(QSize size)
{
    const QStringList missing = missingPrograms();
    if (!missing.isEmpty())
        return fail(QStringLiteral("not installed: ") + missing.join(QLatin1String(", ")));
    int ready[2];
    if (::pipe(ready) != 0)
        return fail(QStringLiteral("no pipe"));
    ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    const QByteArray screen = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()) + "x24";
    // Xvfb ends politely (it removes its lock and socket); openbox may be held, and ends at once.
    m_xvfb = spawn({ "Xvfb", "-displayfd", QByteArray::number(ready[1]), "-screen", "0", screen, "-nolisten", "tcp",
                     "-noreset" },
                   SIGTERM);
    ::close(ready[1]);
    const QByteArray number = readLine(ready[0], 10000);
    ::close(ready[0]);
    if (m_xvfb <= 0 || number.isEmpty())
        return fail(QStringLiteral("Xvfb did not start"));
    m_display = ":" + number;
    ::setenv("DISPLAY", m_display.constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    m_x = XOpenDisplay(m_display.constData());
    if (!m_x)
        return fail(QStringLiteral("cannot open ") + QString::fromLatin1(m_display));
    if (!startWindowManager())
        return fail(QStringLiteral("openbox did not start"));
    return true;
}

bool DesktopSession::startWindowManager()
{
    if (m_openbox > 0)
        return true;
    if (m_x && m_standIn) {
        XDestroyWindow(m_x, m_standIn);
        m_standIn = 0;
    }
    m_openbox = spawn({ "openbox", "--sm-disable" }, SIGKILL);
    // Answering the check comes early in its start: once it answers a request, it has taken
    // the windows there are.
    return m_openbox > 0 && waitForWindowManager(10000) && windowManagerDone();
}

bool DesktopSession::endWindowManager(int signal)
{
    if (m_openbox <= 0)
        return false;
    ::kill(m_openbox, SIGCONT); // a held one ends too
    ::kill(m_openbox, signal);
    const bool ended = ::waitpid(m_openbox, nullptr, 0) == m_openbox;
    m_openbox = 0;
    return ended;
}

bool DesktopSession::holdWindowManager() const
{
    return m_openbox > 0 && ::kill(m_openbox, SIGSTOP) == 0;
}

bool DesktopSession::releaseWindowManager() const
{
    return m_openbox > 0 && ::kill(m_openbox, SIGCONT) == 0;
}

bool DesktopSession::windowManagerDone(int timeoutMs) const
{
    if (!m_x)
        return false;
    // A window of its own for each asking: openbox may set the frame of one more than once for a
    // request, and a late answer to an earlier asking must not count.
    const Window asking = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 10, 10, 0, 0, 0);
    XSelectInput(m_x, asking, PropertyChangeMask);
    XEvent request {};
    request.xclient.type = ClientMessage;
    request.xclient.window = asking;
    request.xclient.message_type = XInternAtom(m_x, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    const auto answered = [](Display*, XEvent* event, XPointer arg) -> Bool {
        return event->type == PropertyNotify && event->xproperty.window == *reinterpret_cast<const Window*>(arg);
    };
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    // Asked again now and then: a window manager that is starting may not listen on the root yet
    // when it already answers the check, and a request made then reaches nobody.
    for (qint64 asked = -1000; !done && clock.elapsed() < timeoutMs;) {
        if (clock.elapsed() - asked >= 500) {
            asked = clock.elapsed();
            XSendEvent(m_x, DefaultRootWindow(m_x), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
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
    while (XCheckIfEvent(m_x, &event, answered, reinterpret_cast<XPointer>(const_cast<Window*>(&asking))))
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
    if (!m_x || m_openbox > 0)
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

unsigned long DesktopSession::activeWindow() const
{
    const QVector<unsigned long> active = windowList("_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? 0 : active.first();
}

bool DesktopSession::isAbove(unsigned long upper, unsigned long lower) const
{
    const QVector<unsigned long> order = stacking();
    const int u = order.indexOf(upper);
    const int l = order.indexOf(lower);
    return u >= 0 && l >= 0 && u > l;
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
    end(m_openbox);
    end(m_xvfb);
}

bool DesktopSession::fail(const QString& why)
{
    m_failure = why;
    stop();
    return false;
}

bool DesktopSession::waitForWindowManager(int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (windowManagerAnswers())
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

#include "app/windowsystem.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The application's windows that have a window of the window system, by that window's id.
QWindow* applicationWindow(unsigned long id)
{
    if (!id)
        return nullptr;
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && window->winId() == id)
            return window;
    return nullptr;
}

// The error of a request to a window that may be gone already (the check window of a window
// manager that has ended), taken instead of the handler in place, which may end the process.
int g_trappedError = Success;

int trapError(Display*, XErrorEvent* error)
{
    g_trappedError = error->error_code;
    return 0;
}

QVector<unsigned long> readItems(Display* display, Window window, Atom atom, Atom type, bool* present)
{
    QVector<unsigned long> items;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, window, atom, 0, 4096, False, type, &actualType, &format, &count,
                                         &after, &data)
            == Success
        && data && format == 32 && actualType == type;
    if (read) {
        const auto* values = reinterpret_cast<const unsigned long*>(data); // format 32 comes as long
        for (unsigned long k = 0; k < count; ++k)
            if (values[k])
                items << values[k];
    }
    if (present)
        *present = read && count > 0;
    if (data)
        XFree(data);
    return items;
}

} // namespace

CWindowSystem* CWindowSystem::instance()
{
    static QPointer<CWindowSystem> one;
    if (!one) {
        one = new CWindowSystem;
        // Gone with the application, which closes the connection before the platform's own.
        one->setParent(QCoreApplication::instance());
    }
    return one;
}

CWindowSystem::CWindowSystem()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // A connection of its own: the window manager's changes to the root window's properties come
    // here without disturbing Qt's own connection, and are read whenever they arrive.
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        return;
    m_root = DefaultRootWindow(m_display);
    m_checkAtom = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    m_supportedAtom = XInternAtom(m_display, "_NET_SUPPORTED", False);
    m_activeAtom = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    m_stackingAtom = XInternAtom(m_display, "_NET_CLIENT_LIST_STACKING", False);
    XSelectInput(m_display, m_root, PropertyChangeMask);
    XFlush(m_display);
    m_notifier = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        takeInEvents();
        announce();
    });
}

CWindowSystem::~CWindowSystem()
{
    delete m_notifier;
    if (m_display)
        XCloseDisplay(m_display);
}

void CWindowSystem::takeInEvents() const
{
    // Events that came in with a reply wait in Xlib's queue, where the socket no longer tells of
    // them: every one is taken here, those on the socket too.
    bool changed = false;
    while (m_display && XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == PropertyNotify && event.xproperty.window == m_root) {
            const Atom atom = event.xproperty.atom;
            if (atom == m_checkAtom || atom == m_supportedAtom) {
                m_managerKnown = false;
                changed = true;
            } else if (atom == m_activeAtom) {
                m_active.known = false;
                changed = true;
            } else if (atom == m_stackingAtom) {
                m_stacking.known = false;
                changed = true;
            }
        } else if (m_checkWindow
                   && ((event.type == DestroyNotify && event.xdestroywindow.window == m_checkWindow)
                       || (event.type == PropertyNotify && event.xproperty.window == m_checkWindow
                           && event.xproperty.atom == m_checkAtom))) {
            // The window manager has ended (its check window goes with its connection), or
            // another has taken over.
            m_managerKnown = false;
            changed = true;
        }
    }
    m_changed = m_changed || changed;
}

void CWindowSystem::catchUp() const
{
    takeInEvents();
    if (m_changed && !m_announcing) {
        // Taken in while an answer was asked for (inside whoever asked): announced once the
        // event loop is back.
        m_announcing = true;
        QMetaObject::invokeMethod(const_cast<CWindowSystem*>(this), &CWindowSystem::announce, Qt::QueuedConnection);
    }
}

void CWindowSystem::announce()
{
    m_announcing = false; // an announcement still waiting finds nothing left to say
    if (!m_changed)
        return;
    m_changed = false;
    Q_EMIT desktopChanged();
}

bool CWindowSystem::managerAnswers() const
{
    catchUp();
    if (!m_display)
        return false;
    if (m_managerKnown)
        return m_managerAnswers;
    m_managerKnown = true;
    m_managerAnswers = false;
    m_supported.clear();
    // What a window manager said is no longer known to be its.
    m_active.known = false;
    m_stacking.known = false;
    const QVector<unsigned long> named = items(m_root, m_checkAtom, XA_WINDOW);
    const Window check = named.isEmpty() ? 0 : named.first();
    if (!check)
        return false;
    // Watched before it is read, so that its end is reported however soon it comes; a window
    // that is gone already refuses both requests.
    const XErrorHandler before = XSetErrorHandler(trapError);
    g_trappedError = Success;
    if (check != m_checkWindow) {
        XSelectInput(m_display, check, StructureNotifyMask | PropertyChangeMask);
        m_checkWindow = check;
    }
    const QVector<unsigned long> self = items(check, m_checkAtom, XA_WINDOW);
    XSetErrorHandler(before);
    if (g_trappedError != Success || self.size() != 1 || self.first() != check)
        return false;
    m_supported = items(m_root, m_supportedAtom, XA_ATOM);
    m_managerAnswers = true;
    // The events that came with the answers above.
    catchUp();
    return m_managerAnswers;
}

bool CWindowSystem::canTell() const
{
    return managerAnswers() && m_supported.contains(m_stackingAtom)
        && rootProperty(m_stacking, m_stackingAtom, XA_WINDOW).present;
}

const CWindowSystem::RootProperty& CWindowSystem::rootProperty(RootProperty& cached, unsigned long atom,
                                                                 unsigned long type) const
{
    if (!cached.known) {
        cached.items = items(m_root, atom, type, &cached.present);
        cached.known = true;
        // A change reported with the answer is read at the next asking.
        catchUp();
    }
    return cached;
}

bool CWindowSystem::activeWindow(unsigned long* active) const
{
    // A window manager that has not set the property (it never does, or has activated nothing
    // yet) tells nothing about the front.
    if (!managerAnswers() || !m_supported.contains(m_activeAtom))
        return false;
    const RootProperty& property = rootProperty(m_active, m_activeAtom, XA_WINDOW);
    if (!property.present)
        return false;
    *active = property.items.isEmpty() ? 0 : property.items.first();
    return true;
}

const QVector<unsigned long>& CWindowSystem::stacking() const
{
    static const QVector<unsigned long> none;
    if (!canTell())
        return none;
    return rootProperty(m_stacking, m_stackingAtom, XA_WINDOW).items;
}

bool CWindowSystem::applicationInFront() const
{
    unsigned long active = 0;
    if (!activeWindow(&active))
        return QGuiApplication::applicationState() == Qt::ApplicationActive;
    return applicationWindow(active);
}

bool CWindowSystem::aboveAnotherProgram(const QWindow* window) const
{
    unsigned long active = 0;
    if (!window || !window->handle() || !activeWindow(&active) || !active || applicationWindow(active))
        return false;
    const QVector<unsigned long>& order = stacking();
    const int at = order.indexOf(window->winId());
    const int other = order.indexOf(active);
    return at >= 0 && other >= 0 && at > other;
}

QVector<QWindow*> CWindowSystem::windowsAbove(const QWindow* window) const
{
    QVector<QWindow*> above;
    if (!window || !window->handle())
        return above;
    const QVector<unsigned long>& order = stacking();
    const int at = order.indexOf(window->winId());
    if (at < 0)
        return above;
    for (int k = at + 1; k < order.size(); ++k)
        if (QWindow* upper = applicationWindow(order[k]))
            above << upper;
    return above;
}

QVector<unsigned long> CWindowSystem::items(unsigned long window, unsigned long atom, unsigned long type,
                                            bool* present) const
{
    ++m_roundTrips;
    return readItems(m_display, window, atom, type, present);
}

QVector<unsigned long> CWindowSystem::longProperty(_XDisplay* display, unsigned long window, const char* property,
                                                   const char* type)
{
    if (!display)
        return {};
    return readItems(display, window ? window : DefaultRootWindow(display), XInternAtom(display, property, False),
                     XInternAtom(display, type, False), nullptr);
}

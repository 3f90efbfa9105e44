#include "app/windowsystem.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWindow>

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
    m_activeAtom = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    m_stackingAtom = XInternAtom(m_display, "_NET_CLIENT_LIST_STACKING", False);
    XSelectInput(m_display, DefaultRootWindow(m_display), PropertyChangeMask);
    XFlush(m_display);
    m_notifier = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CWindowSystem::readEvents);
}

CWindowSystem::~CWindowSystem()
{
    delete m_notifier;
    if (m_display)
        XCloseDisplay(m_display);
}

void CWindowSystem::readEvents()
{
    bool changed = false;
    while (m_display && XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == PropertyNotify
            && (event.xproperty.atom == m_activeAtom || event.xproperty.atom == m_stackingAtom))
            changed = true;
    }
    if (changed)
        Q_EMIT desktopChanged();
}

bool CWindowSystem::canTell() const
{
    if (!m_display)
        return false;
    return !longProperty(m_display, 0, "_NET_SUPPORTING_WM_CHECK", "WINDOW").isEmpty();
}

void CWindowSystem::noticeQueuedEvents() const
{
    // Events that came in with a reply wait in Xlib's queue, where the socket no longer tells of
    // them.
    if (m_display && XEventsQueued(m_display, QueuedAlready) > 0)
        QMetaObject::invokeMethod(const_cast<CWindowSystem*>(this), &CWindowSystem::readEvents, Qt::QueuedConnection);
}

bool CWindowSystem::applicationInFront() const
{
    if (!canTell())
        return QGuiApplication::applicationState() == Qt::ApplicationActive;
    const QVector<unsigned long> active = longProperty(m_display, 0, "_NET_ACTIVE_WINDOW", "WINDOW");
    noticeQueuedEvents();
    return !active.isEmpty() && applicationWindow(active.first());
}

QVector<unsigned long> CWindowSystem::stacking() const
{
    if (!canTell())
        return {};
    const QVector<unsigned long> order = longProperty(m_display, 0, "_NET_CLIENT_LIST_STACKING", "WINDOW");
    noticeQueuedEvents();
    return order;
}

QVector<QWindow*> CWindowSystem::windowsAbove(const QWindow* window) const
{
    QVector<QWindow*> above;
    if (!window || !window->handle())
        return above;
    const QVector<unsigned long> order = stacking();
    const int at = order.indexOf(window->winId());
    if (at < 0)
        return above;
    for (int k = at + 1; k < order.size(); ++k)
        if (QWindow* upper = applicationWindow(order[k]))
            above << upper;
    return above;
}

bool CWindowSystem::isMapped(const QWindow* window) const
{
    if (!window || !window->handle())
        return false;
    if (!m_display)
        return window->isExposed();
    XWindowAttributes attributes;
    const bool mapped = XGetWindowAttributes(m_display, window->winId(), &attributes) && attributes.map_state == IsViewable;
    noticeQueuedEvents();
    return mapped;
}

QVector<unsigned long> CWindowSystem::longProperty(_XDisplay* display, unsigned long window, const char* property,
                                                   const char* type)
{
    QVector<unsigned long> items;
    if (!display)
        return items;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, property, False);
    const Atom wanted = XInternAtom(display, type, False);
    if (XGetWindowProperty(display, window ? window : DefaultRootWindow(display), atom, 0, 4096, False, wanted,
                           &actualType, &format, &count, &after, &data)
            == Success
        && data && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data); // format 32 comes as long
        for (unsigned long k = 0; k < count; ++k)
            if (values[k])
                items << values[k];
    }
    if (data)
        XFree(data);
    return items;
}

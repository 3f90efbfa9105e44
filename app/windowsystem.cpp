#include "app/windowsystem.h"

#include <algorithm>

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
    m_wmStateAtom = XInternAtom(m_display, "WM_STATE", False);
    m_protocolsAtom = XInternAtom(m_display, "WM_PROTOCOLS", False);
    m_netWmStateAtom = XInternAtom(m_display, "_NET_WM_STATE", False);
    m_demandsAttentionAtom = XInternAtom(m_display, "_NET_WM_STATE_DEMANDS_ATTENTION", False);
    m_takeFocusAtom = XInternAtom(m_display, "WM_TAKE_FOCUS", False);
    // The root's properties (the window manager's check, the active window), and its children
    // coming, going and being restacked.
    XSelectInput(m_display, m_root, PropertyChangeMask | SubstructureNotifyMask);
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
                m_restackedSinceActivation = false;
                changed = true;
            }
        } else if (takeInTopLevelEvent(event)) {
            m_restackedSinceActivation = true;
            changed = true;
        } else if (m_checkWindow
                   && ((event.type == DestroyNotify && event.xdestroywindow.window == m_checkWindow)
                       || (event.type == PropertyNotify && event.xproperty.window == m_checkWindow
                           && event.xproperty.atom == m_checkAtom))) {
            // The window manager has ended (its check window goes with its connection; its end
            // comes through the watch on the check window, and through that on the root's
            // children when it stands on the root, as every one here has it), or another has
            // taken over. What it wrote in the WM_STATE of windows no longer counts.
            m_managerKnown = false;
            ++m_managerEpoch;
            changed = true;
        } else if (event.type == PropertyNotify && event.xproperty.atom == m_protocolsAtom
                   && m_refusingOffers.contains(event.xproperty.window)) {
            // A window that refuses the window manager's offers of the keyboard has had its
            // WM_PROTOCOLS written anew (this connection's own writing, which lists no
            // WM_TAKE_FOCUS, comes back too and changes nothing).
            dropTakeFocus(event.xproperty.window);
        } else if (event.type == PropertyNotify && event.xproperty.atom == m_wmStateAtom) {
            // The window manager has taken, iconified or withdrawn one of the application's
            // windows (only those asked about are watched).
            if (m_statedIn.contains(event.xproperty.window))
                m_statedIn[event.xproperty.window] = m_managerEpoch;
            changed = true;
        } else if ((event.type == ReparentNotify && event.xreparent.event == event.xreparent.window)
                   || (event.type == DestroyNotify && event.xdestroywindow.event == event.xdestroywindow.window)) {
            // A window whose frame is known has been put in another (a window manager frames a
            // window anew each time it is shown) or is gone.
            m_topLevelOf.remove(event.xany.window);
            if (event.type == DestroyNotify) {
                m_selected.remove(event.xany.window);
                m_refusingOffers.removeAll(event.xany.window);
                m_statedIn.remove(event.xany.window);
            }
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
    const bool answered = m_managerAnswers;
    const unsigned long answeredWith = m_checkWindow;
    m_managerKnown = true;
    m_managerAnswers = false;
    // A window manager that answered and answers no longer, or not with its check, has ended
    // (where its end was not seen: its check window was gone before it was watched).
    const auto ended = [&] {
        if (answered && (!m_managerAnswers || m_checkWindow != answeredWith))
            ++m_managerEpoch;
    };
    m_supported.clear();
    // What a window manager said is no longer known to be its.
    m_active.known = false;
    const QVector<unsigned long> named = items(m_root, m_checkAtom, XA_WINDOW);
    const Window check = named.isEmpty() ? 0 : named.first();
    if (!check) {
        ended();
        return false;
    }
    // Watched before it is read, so that its end is reported however soon it comes; a window
    // that is gone already refuses both requests. Watched at every reading, even under the id
    // watched before: a window manager started again after one ended is often given the ended
    // one's ids (the X server hands its client slot on), and what was selected on the ended
    // one's check window went with that window; the new one's end would never be reported.
    const XErrorHandler before = XSetErrorHandler(trapError);
    g_trappedError = Success;
    XSelectInput(m_display, check, StructureNotifyMask | PropertyChangeMask);
    m_checkWindow = check;
    const QVector<unsigned long> self = items(check, m_checkAtom, XA_WINDOW);
    XSetErrorHandler(before);
    if (g_trappedError != Success || self.size() != 1 || self.first() != check) {
        ended();
        return false;
    }
    m_supported = items(m_root, m_supportedAtom, XA_ATOM);
    m_managerAnswers = true;
    ended();
    // The events that came with the answers above.
    catchUp();
    return m_managerAnswers;
}

bool CWindowSystem::canTell() const
{
    return managerAnswers();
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

bool CWindowSystem::takeInTopLevelEvent(const XEvent& event) const
{
    // Only what happens to the root's own children: the windows on the screen, each in the window
    // manager's frame or on its own.
    switch (event.type) {
    case ConfigureNotify: {
        if (event.xconfigure.event != m_root)
            return false;
        // A move or a new size leaves the window where it stands among its siblings (the one
        // under it, `above`, is the same): only a raise or a lower changes the stacking.
        const int at = m_topLevels.indexOf(event.xconfigure.window);
        const unsigned long under = at > 0 ? m_topLevels[at - 1] : 0;
        if (m_topLevelsKnown && at >= 0 && under == event.xconfigure.above)
            return false;
        m_topLevelsKnown = false;
        return true;
    }
    case CirculateNotify:
        if (event.xcirculate.event != m_root)
            return false;
        m_topLevelsKnown = false;
        return true;
    case CreateNotify:
        // A new window comes on top of its siblings, unmapped: nothing on the screen moved.
        if (event.xcreatewindow.parent == m_root && m_topLevelsKnown)
            m_topLevels << event.xcreatewindow.window;
        return false;
    case DestroyNotify:
        if (event.xdestroywindow.event != m_root)
            return false;
        m_topLevels.removeAll(event.xdestroywindow.window);
        return false;
    case ReparentNotify:
        if (event.xreparent.event != m_root)
            return false;
        // Put on the root (a window its window manager let go), it comes on top; taken off it (into
        // a frame), it leaves the root's children.
        m_topLevels.removeAll(event.xreparent.window);
        if (event.xreparent.parent == m_root && m_topLevelsKnown)
            m_topLevels << event.xreparent.window;
        return false;
    case MapNotify:
        // A window came on the screen or went: the stacking is the same, what stands above what
        // on the screen is not.
        return event.xmap.event == m_root;
    case UnmapNotify:
        return event.xunmap.event == m_root;
    default:
        return false;
    }
}

const QVector<unsigned long>& CWindowSystem::topLevels() const
{
    catchUp();
    if (!m_topLevelsKnown && m_display) {
        m_topLevels.clear();
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        ++m_roundTrips;
        if (XQueryTree(m_display, m_root, &root, &parent, &children, &count))
            for (unsigned int k = 0; k < count; ++k) // bottom first
                m_topLevels << children[k];
        if (children)
            XFree(children);
        m_topLevelsKnown = true;
        // A change reported with the answer is read at the next asking.
        catchUp();
    }
    return m_topLevels;
}

void CWindowSystem::watch(unsigned long window, long mask) const
{
    long& selected = m_selected[window];
    if ((selected | mask) == selected)
        return;
    selected |= mask;
    XSelectInput(m_display, window, selected);
}

unsigned long CWindowSystem::topLevelOf(unsigned long window) const
{
    const auto known = m_topLevelOf.constFind(window);
    if (known != m_topLevelOf.constEnd())
        return known.value();
    // Watched before it is looked up, so that a new frame after the lookup is reported.
    const XErrorHandler before = XSetErrorHandler(trapError);
    g_trappedError = Success;
    watch(window, StructureNotifyMask);
    Window current = window;
    // A window manager's frame is a few windows deep at most.
    for (int depth = 0; current && depth < 8; ++depth) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        ++m_roundTrips;
        const bool read = XQueryTree(m_display, current, &root, &parent, &children, &count) && g_trappedError == Success;
        if (children)
            XFree(children);
        if (!read)
            current = 0;
        else if (parent == m_root)
            break;
        else
            current = parent;
    }
    XSetErrorHandler(before);
    if (current)
        m_topLevelOf.insert(window, current);
    // A reparenting reported with the answers is taken in now, so the frame just found is not
    // kept past it.
    catchUp();
    return m_topLevelOf.value(window, current);
}

int CWindowSystem::stackingPlace(unsigned long window) const
{
    const unsigned long top = topLevelOf(window);
    return top ? topLevels().indexOf(top) : -1;
}

bool CWindowSystem::applicationInFront() const
{
    unsigned long active = 0;
    if (activeWindow(&active) && active)
        return applicationWindow(active);
    // No window manager that tells, or one that reports no window active (between two windows,
    // or metacity started again with the keyboard already in a window, which it never reports):
    // where the keyboard is.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        return true;
    if (!m_display)
        return false;
    const unsigned long focus = inputFocus();
    if (applicationWindow(focus))
        return true;
    // The keys go to the window under the pointer, and Qt, which takes that for no keyboard, to
    // none of its windows.
    if (focus != PointerRoot && focus != m_root)
        return false;
    const unsigned long under = topLevelUnderPointer();
    const QList<QWindow*> windows = QGuiApplication::allWindows();
    return under && std::any_of(windows.begin(), windows.end(), [&](const QWindow* window) {
        return window->isVisible() && window->isTopLevel() && window->handle() && topLevelOf(window->winId()) == under;
    });
}

bool CWindowSystem::mapped(const QWindow* window) const
{
    if (!m_display || !window || !window->handle())
        return false;
    // Qt maps and unmaps its windows on its own connection: once the X server has answered a
    // request there, it has carried out the mapping or unmapping asked for before, which this
    // connection's reading then sees.
    QCursor::pos();
    const XErrorHandler before = XSetErrorHandler(trapError);
    g_trappedError = Success;
    XWindowAttributes attributes;
    ++m_roundTrips;
    const bool read = XGetWindowAttributes(m_display, window->winId(), &attributes) && g_trappedError == Success;
    XSetErrorHandler(before);
    return read && attributes.map_state != IsUnmapped;
}

bool CWindowSystem::keyboardFollowsPointerInto(const QWindow* window) const
{
    if (!m_display || !window || !window->handle())
        return false;
    const unsigned long focus = inputFocus();
    if (focus != PointerRoot && focus != m_root)
        return false;
    const unsigned long under = topLevelUnderPointer();
    return under && under == topLevelOf(window->winId());
}

unsigned long CWindowSystem::inputFocus() const
{
    Window focus = 0;
    int revert = 0;
    ++m_roundTrips;
    XGetInputFocus(m_display, &focus, &revert);
    return focus;
}

unsigned long CWindowSystem::topLevelUnderPointer() const
{
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    ++m_roundTrips;
    const bool read = XQueryPointer(m_display, m_root, &root, &child, &x, &y, &windowX, &windowY, &mask);
    catchUp();
    return read ? child : 0;
}

bool CWindowSystem::aboveAnotherProgram(const QWindow* window) const
{
    unsigned long active = 0;
    if (!window || !window->handle() || !activeWindow(&active) || !active || applicationWindow(active))
        return false;
    const int at = stackingPlace(window->winId());
    const int other = stackingPlace(active);
    return at >= 0 && other >= 0 && at > other;
}

QVector<QWindow*> CWindowSystem::windowsAbove(const QWindow* window) const
{
    QVector<QWindow*> above;
    // The X server's own stacking, which needs no window manager to be read.
    if (!window || !window->handle() || !m_display)
        return above;
    const int at = stackingPlace(window->winId());
    if (at < 0)
        return above;
    QVector<QPair<int, QWindow*>> upper;
    for (QWindow* other : QGuiApplication::allWindows()) {
        if (other == window || !other->handle() || !other->isVisible() || !other->isTopLevel())
            continue;
        const int place = stackingPlace(other->winId());
        if (place > at)
            upper << qMakePair(place, other);
    }
    std::sort(upper.begin(), upper.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : upper)
        above << entry.second;
    return above;
}

void CWindowSystem::setAttention(const QWindow* window, bool asked)
{
    if (!m_display || !window || !window->handle())
        return;
    const Window id = window->winId();
    const XErrorHandler before = XSetErrorHandler(trapError);
    g_trappedError = Success;
    ++m_roundTrips;
    XWMHints* hints = XGetWMHints(m_display, id);
    XWMHints none {};
    XWMHints* changed = hints ? hints : &none;
    if (asked)
        changed->flags |= XUrgencyHint;
    else
        changed->flags &= ~XUrgencyHint;
    if (g_trappedError == Success)
        XSetWMHints(m_display, id, changed);
    if (hints)
        XFree(hints);
    if (managerAnswers()) {
        // The window manager keeps the window's _NET_WM_STATE: asked, as EWMH has it, by a
        // message to the root (1 adds, 0 removes; the source 1 is an application).
        XEvent message {};
        message.xclient.type = ClientMessage;
        message.xclient.window = id;
        message.xclient.message_type = m_netWmStateAtom;
        message.xclient.format = 32;
        message.xclient.data.l[0] = asked ? 1 : 0;
        message.xclient.data.l[1] = long(m_demandsAttentionAtom);
        message.xclient.data.l[3] = 1;
        XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    }
    XSync(m_display, False);
    XSetErrorHandler(before);
    catchUp();
}

void CWindowSystem::refuseKeyboardOffers(const QWindow* window)
{
    if (!m_display || !window || !window->handle())
        return;
    const unsigned long id = window->winId();
    // Qt writes the window's WM_PROTOCOLS on its own connection when it makes the window: once
    // the X server has answered a request there, it has taken that write, which this connection's
    // comes after.
    QCursor::pos();
    if (!m_refusingOffers.contains(id))
        m_refusingOffers << id;
    // Watched from now on: written again (by Qt or anyone), the list loses WM_TAKE_FOCUS again.
    const XErrorHandler before = XSetErrorHandler(trapError);
    g_trappedError = Success;
    watch(id, PropertyChangeMask | StructureNotifyMask);
    XSetErrorHandler(before);
    dropTakeFocus(id);
    catchUp();
}

void CWindowSystem::dropTakeFocus(unsigned long window) const
{
    const XErrorHandler before = XSetErrorHandler(trapError);
    g_trappedError = Success;
    Atom* protocols = nullptr;
    int count = 0;
    ++m_roundTrips;
    if (XGetWMProtocols(m_display, window, &protocols, &count) && g_trappedError == Success) {
        QVector<Atom> kept;
        for (int k = 0; k < count; ++k)
            if (protocols[k] != m_takeFocusAtom)
                kept << protocols[k];
        if (kept.size() != count)
            XSetWMProtocols(m_display, window, kept.data(), kept.size());
    }
    if (protocols)
        XFree(protocols);
    XSync(m_display, False);
    XSetErrorHandler(before);
}

CWindowSystem::Held CWindowSystem::held(const QWindow* window) const
{
    // Without a window manager that answers, nobody takes or withdraws anything (one that ended
    // leaves WM_STATE on the windows it managed, which would be waited on in vain).
    if (!window || !window->handle() || !managerAnswers())
        return Held::NoManager;
    const unsigned long id = window->winId();
    const XErrorHandler before = XSetErrorHandler(trapError);
    g_trappedError = Success;
    // Watched before it is read: a change after the reading is reported. What it holds when
    // first asked is taken for the present window manager's.
    watch(id, PropertyChangeMask);
    if (!m_statedIn.contains(id))
        m_statedIn.insert(id, m_managerEpoch);
    ++m_roundTrips;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Held held = Held::Not;
    if (XGetWindowProperty(m_display, id, m_wmStateAtom, 0, 2, False, m_wmStateAtom, &actualType, &format, &count,
                           &after, &data)
            == Success
        && g_trappedError == Success && data && format == 32 && count >= 1) {
        const long state = reinterpret_cast<const long*>(data)[0];
        held = state == NormalState ? Held::Shown : state == IconicState ? Held::Iconified : Held::Not;
    }
    if (data)
        XFree(data);
    XSetErrorHandler(before);
    catchUp();
    // A window manager that has ended leaves the WM_STATE it wrote (killed, it unmanages nothing),
    // and one started after it takes no window that is not mapped: a window it has not written
    // since is not its, whatever the property says. Believed, a box hidden meanwhile would wait for
    // a withdrawal that no window manager is ever to make, at every tick.
    if (m_statedIn.value(id) != m_managerEpoch)
        return Held::Not;
    return held;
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

#pragma once

// What the window manager says about the desktop at this moment, asked of the X server itself.
//
// Qt's idea of which window has the keyboard (QGuiApplication::focusWindow(), applicationState())
// is built from the focus events it has seen so far: right after a modal dialog closed, or while
// the window manager has not yet acted on a window just shown, it still names a window that has
// lost the keyboard, or names one before the window manager has raised it. A box that must neither
// lift the application above another program nor end up under a window just opened decides from
// the window manager's own answer (the EWMH property _NET_ACTIVE_WINDOW of the root window) and
// from the stacking of the windows as the X server holds it.
//
// The stacking is read from the X server's own tree (the root's children, bottom first, each a
// window manager's frame or a window of its own), not from the window manager's list
// _NET_CLIENT_LIST_STACKING: not every window manager keeps that list as EWMH says (icewm leaves it
// as it was after raising a window it activated, jwm lists it top first), and a decision taken on
// it put the box above another program or took it away from under one.
//
// A window manager is believed only while one answers: the window the root names in
// _NET_SUPPORTING_WM_CHECK exists and names itself there too. One that has ended leaves that
// property and its last _NET_ACTIVE_WINDOW on the root, naming a program that may long be gone
// from the front; from then on, as where the application does not run on X11 with a window
// manager (the offscreen platform of the tests, another platform), canTell() is false and the
// answers fall back on Qt's view. So do the answers about the active window where the window
// manager does not set _NET_ACTIVE_WINDOW.
//
// Nothing is read from the X server twice that it has not said changed: the window manager's
// check once (again when the root's check or list of supported properties changes, or the check
// window goes), the active window when it has changed, the root's children when one was raised or
// lowered, and the frame a window stands in once (again when the window was put in another).
// Every change the X server has reported is taken in before an answer is given, so an answer is
// what the X server holds at that moment as far as it has said; with another program restacking
// its windows many times a second, each restack costs at most one round trip (the root's
// children).

#include <QHash>
#include <QObject>
#include <QVector>

class QSocketNotifier;
class QWindow;
struct _XDisplay; // Xlib's display; its header stays out (its macros clash with Qt's)
union _XEvent;

class CWindowSystem : public QObject
{
    Q_OBJECT

public:
    // The application's one connection to the window system, made on first use.
    static CWindowSystem* instance();

    // True when a window manager answers: then whether one window stands above another can be
    // told.
    bool canTell() const;

    // True when the window the window manager has activated is one of the application's (where
    // that cannot be told, or no window is active: Qt's application state, or the keyboard in a
    // window of the application, or following the pointer into one).
    bool applicationInFront() const;

    // True when `window` is mapped on the X server (by the application, or by a window manager
    // that took it), after every mapping and unmapping the application asked for before.
    bool mapped(const QWindow* window) const;

    // True when the keyboard goes to whatever window is under the pointer (the X server's focus is
    // PointerRoot or the root: set so by a window manager that gives the keyboard to the window
    // under the pointer, twm, when that window takes none, or left so by a window that went)
    // and the pointer is over `window`. Keys typed then go to `window`, although no window of the
    // application has the keyboard for Qt.
    bool keyboardFollowsPointerInto(const QWindow* window) const;

    // True when the window manager has activated a window of another program and stacks `window`
    // above it.
    bool aboveAnotherProgram(const QWindow* window) const;
    // True when the windows on the screen have been restacked (or mapped or unmapped) since the
    // window manager last reported another window active. Some window managers report the window
    // active first and raise it a moment later (fluxbox): until they have, the stacking still
    // has the windows that were in front above it.
    bool restackedSinceActivation() const
    {
        catchUp();
        return m_restackedSinceActivation;
    }

    // True where the stacking of the windows on the screen can be read: on X11, with or without a
    // window manager (the X server holds it).
    bool readsStacking() const { return m_display != nullptr; }

    // The application's shown windows that stand above `window`, lowest first, as the X server
    // stacks them; empty where the stacking cannot be read.
    QVector<QWindow*> windowsAbove(const QWindow* window) const;

    // How the window manager holds one of the application's windows now (its WM_STATE).
    enum class Held {
        NoManager, // no window manager answers: nobody takes or withdraws windows
        Not,       // not taken (not yet, or withdrawn)
        Shown,     // taken and shown (normal)
        Iconified, // taken and iconified
    };
    // Where windows are hidden and shown again, what the window manager does comes later than
    // asked, and a request that comes while it is still acting on the one before may be lost: a
    // window mapped again while the window manager is still withdrawing it, or hidden and mapped
    // again before the window manager has taken it, may never be shown (openbox and icewm drop
    // the request). From the first asking on, a change of the window's WM_STATE is announced
    // (desktopChanged). What a window manager that has ended wrote there is not believed (Not): it
    // withdraws nothing any more, and one started after it never took a window that was hidden.
    Held held(const QWindow* window) const;

    // Asks for the operator's attention for `window`, or ends the asking, in both ways window
    // managers read: the ICCCM's urgency hint of its WM_HINTS (jwm 2.4 reads only that) and EWMH's
    // _NET_WM_STATE_DEMANDS_ATTENTION, asked of the window manager. Qt asks only through the
    // latter (QApplication::alert) and ends it only once that very window is activated: with the
    // operator back in a dialog of the application, or where the window manager cleared it
    // meanwhile, the task bar entry went on asking. Both stay until ended here.
    void setAttention(const QWindow* window, bool asked);

    // One of the application's windows that takes no keyboard (its WM_HINTS say so) is offered
    // none by the window manager: WM_TAKE_FOCUS, which Qt lists in the WM_PROTOCOLS of every
    // window it makes, is taken out of the list, now and whenever the list is written again.
    // A window that takes no input but lists WM_TAKE_FOCUS asks the window manager to offer it
    // the keyboard and let it take what it wants; openbox, metacity, fluxbox and icewm do when
    // the window above it goes, set the keyboard on a window of their own meanwhile, and nobody
    // takes it. Without the protocol they give the keyboard to a window that takes it.
    void refuseKeyboardOffers(const QWindow* window);

    // The requests so far that waited for the X server's answer (what asking costs).
    quint64 roundTrips() const { return m_roundTrips; }

    // The items of a property of 32-bit items of `type` on `window` (0: the root window) of a
    // display; empty when it has none.
    static QVector<unsigned long> longProperty(_XDisplay* display, unsigned long window, const char* property,
                                               const char* type);

Q_SIGNALS:
    // The window manager activated another window or restacked its windows, of this application
    // or of another program, or a window manager came or went. Emitted from the event loop, after
    // the window manager has done it.
    void desktopChanged();

private:
    // A property of the root as last read: `known` until the X server reports a change.
    struct RootProperty
    {
        bool known = false;
        bool present = false; // the window manager has set it
        QVector<unsigned long> items;
    };

    CWindowSystem();
    ~CWindowSystem() override;
    // Takes in every event the X server has sent so far, without waiting for more.
    void takeInEvents() const;
    // The same while an answer is asked for: a change is announced once the event loop is back.
    void catchUp() const;
    void announce();
    // The window manager's check, read again when it is not known.
    bool managerAnswers() const;
    const RootProperty& rootProperty(RootProperty& cached, unsigned long atom, unsigned long type) const;
    // The active window as the window manager reports it; false where it does not.
    bool activeWindow(unsigned long* active) const;
    // The root's children, bottom first, as last read.
    const QVector<unsigned long>& topLevels() const;
    // Where `window` stands among the root's children (the place of the window manager's frame
    // that holds it, or of the window itself); -1 where it is gone.
    int stackingPlace(unsigned long window) const;
    // The child of the root that holds `window`; 0 where it is gone. Watched from then on, so
    // that a new frame is noticed.
    unsigned long topLevelOf(unsigned long window) const;
    // Selects `mask` on a window, beside what is selected on it already.
    void watch(unsigned long window, long mask) const;
    // A change of the root's children as the X server reported it: true when it may have changed
    // the stacking of windows on the screen.
    bool takeInTopLevelEvent(const _XEvent& event) const;
    QVector<unsigned long> items(unsigned long window, unsigned long atom, unsigned long type,
                                 bool* present = nullptr) const;
    // The window that has the X server's input focus (PointerRoot: the window under the pointer
    // has it; the root: the same for the windows on it).
    unsigned long inputFocus() const;
    // The child of the root under the pointer (a window manager's frame, or a window of its own);
    // 0 for none.
    unsigned long topLevelUnderPointer() const;
    // Takes WM_TAKE_FOCUS out of the window's WM_PROTOCOLS, if it is there.
    void dropTakeFocus(unsigned long window) const;

    _XDisplay* m_display = nullptr;
    unsigned long m_root = 0;
    unsigned long m_checkAtom = 0;
    unsigned long m_supportedAtom = 0;
    unsigned long m_activeAtom = 0;
    unsigned long m_wmStateAtom = 0;
    unsigned long m_protocolsAtom = 0;
    unsigned long m_takeFocusAtom = 0;
    unsigned long m_netWmStateAtom = 0;
    unsigned long m_demandsAttentionAtom = 0;
    QSocketNotifier* m_notifier = nullptr;

    mutable bool m_managerKnown = false;
    mutable bool m_managerAnswers = false;
    mutable unsigned long m_checkWindow = 0; // watched for its end
    mutable QVector<unsigned long> m_supported;
    mutable RootProperty m_active;
    mutable bool m_topLevelsKnown = false;
    mutable QVector<unsigned long> m_topLevels;     // the root's children, bottom first
    mutable QHash<unsigned long, unsigned long> m_topLevelOf; // a window and the child of the root it stands in
    mutable QHash<unsigned long, long> m_selected;  // what is selected on windows other than the root
    // A window manager ended is one epoch ended: the epoch in which a window's WM_STATE was last
    // written, for the windows whose holding was asked (held()).
    mutable quint64 m_managerEpoch = 0;
    mutable QHash<unsigned long, quint64> m_statedIn;
    mutable QVector<unsigned long> m_refusingOffers; // windows offered no keyboard (refuseKeyboardOffers)
    mutable bool m_restackedSinceActivation = true;
    mutable bool m_changed = false;    // a change taken in and not yet announced
    mutable bool m_announcing = false; // its announcement waits in the event loop
    mutable quint64 m_roundTrips = 0;
};

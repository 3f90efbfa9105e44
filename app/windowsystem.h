#pragma once

// What the window manager says about the desktop at this moment, asked of the X server itself.
//
// Qt's idea of which window has the keyboard (QGuiApplication::focusWindow(), applicationState())
// is built from the focus events it has seen so far: right after a modal dialog closed, or while
// the window manager has not yet acted on a window just shown, it still names a window that has
// lost the keyboard, or names one before the window manager has raised it. A box that must neither
// lift the application above another program nor end up under a window just opened decides from
// the window manager's own answer (the EWMH properties _NET_ACTIVE_WINDOW and
// _NET_CLIENT_LIST_STACKING of the root window), read when the question is asked.
//
// Where the application does not run on X11 with such a window manager (the offscreen platform of
// the tests, another platform) canTell() is false and the answers fall back on Qt's view.

#include <QObject>
#include <QVector>

class QSocketNotifier;
class QWindow;
struct _XDisplay; // Xlib's display; its header stays out (its macros clash with Qt's)

class CWindowSystem : public QObject
{
    Q_OBJECT

public:
    // The application's one connection to the window system, made on first use.
    static CWindowSystem* instance();

    // True when the answers below come from the window manager.
    bool canTell() const;

    // True when the window the window manager has activated is one of the application's (from
    // Qt's application state where that cannot be told).
    bool applicationInFront() const;

    // The application's windows that the window manager stacks above `window`, lowest first;
    // empty where `window` is not stacked (not mapped or not managed) or nothing can be told.
    QVector<QWindow*> windowsAbove(const QWindow* window) const;

    // True when the window is mapped on the screen (where nothing can be told: when Qt has it
    // exposed).
    bool isMapped(const QWindow* window) const;

    // The items of a property of 32-bit items of `type` on `window` (0: the root window) of a
    // display; empty when it has none.
    static QVector<unsigned long> longProperty(_XDisplay* display, unsigned long window, const char* property,
                                               const char* type);

Q_SIGNALS:
    // The window manager activated another window or restacked its windows, of this application
    // or of another program. Emitted from the event loop, after the window manager has done it.
    void desktopChanged();

private:
    CWindowSystem();
    ~CWindowSystem() override;
    void readEvents();
    void noticeQueuedEvents() const;
    QVector<unsigned long> stacking() const;

    _XDisplay* m_display = nullptr;
    unsigned long m_activeAtom = 0;
    unsigned long m_stackingAtom = 0;
    QSocketNotifier* m_notifier = nullptr;
};

#include "app/boxkeeper.h"

#include "app/boxplacement.h"
#include "app/message_dlg.h"
#include "app/showmessagedlg.h"
#include "app/windowsystem.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// A box that refuses or asks one thing is gone in a moment, once pressed: the kept box may stand
// under it meanwhile rather than cover what the operator is being asked. The about box stays open
// as long as the operator leaves it, and is a window like any other.
bool isPassingBox(const QWidget* widget)
{
    if (qobject_cast<const message_dlg*>(widget) || qobject_cast<const QMessageBox*>(widget))
        return true;
    const auto* warning = qobject_cast<const CShowMessageDlg*>(widget);
    return warning && !warning->isAboutBox();
}

// Windows that are no place for the box to go under: tooltips, menus and other popups come and go
// with the pointer.
bool isPassingWindow(const QWindow* window, const QWidget* box)
{
    const Qt::WindowType type = window->type();
    if (type == Qt::ToolTip || type == Qt::Popup || type == Qt::SplashScreen)
        return true;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != box && widget->windowHandle() == window)
            return isPassingBox(widget);
    return false;
}

} // namespace

CBoxKeeper::CBoxKeeper(QWidget* box, QWidget* home) : QObject(home), m_box(box), m_home(home)
{
    // Qt tells the window manager not to activate a window it maps only when the attribute was
    // set before the window was made: set later, the box would take the keyboard every time it
    // is shown over the window the operator works in.
    Q_ASSERT(!box->windowHandle());
    box->setAttribute(Qt::WA_ShowWithoutActivating, true);
    // That request (a user time of 0) is all some window managers heed: fluxbox, icewm and jwm
    // ignore it and give the keyboard to any window whose WM_HINTS say it takes input, at the
    // loss, at every tick and when the operator comes back. The box says it takes none (Qt puts
    // that in WM_HINTS when the window is made), so no window manager gives it the keyboard, and
    // Qt does not ask for it when the operator clicks the box; its button is pressed with the
    // mouse all the same.
    box->setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
    // Its window, once made, is offered no keyboard either (WinIdChange, eventFilter()).
    box->installEventFilter(this);
    // The keyboard moved within the application (a dialog opened or closed): the box goes over
    // the window now on top at once.
    // The window with the keyboard is watched, so that the keyboard goes on to the window now on
    // top when it closes (watchKeyboardWindow()).
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (focus && m_box && focus != m_box->windowHandle())
            watchKeyboardWindow(focus);
        if (focus)
            update(false);
    });
    // The window manager mapped, activated or restacked a window: that comes after Qt's focus
    // change, and a window it raises then may cover the box; or the operator came back from
    // another program, to which the box waiting meanwhile is shown.
    connect(CWindowSystem::instance(), &CWindowSystem::desktopChanged, this, [this] { update(false); });
    // Qt asks for attention only for a window it does not take for active, and its view of the
    // focus lags behind the window manager's for a moment after the operator went to another
    // program: the request is made again once Qt has seen that.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive && m_attention)
            QMetaObject::invokeMethod(this, [this] {
                if (m_attention && m_home)
                    QApplication::alert(mainWindow());
            }, Qt::QueuedConnection);
        // A window manager that gives the keyboard to the window under the pointer (twm) gives it
        // to none when the pointer goes onto the box, which takes none, and the keys typed then go
        // to the box: the keyboard goes to the window the box stands over, where the operator
        // works. (It stays there until the pointer goes onto another window.)
        if (state != Qt::ApplicationActive && m_box && m_box->isVisible()
            && CWindowSystem::instance()->keyboardFollowsPointerInto(m_box->windowHandle()))
            keyboardToTheTop();
    });
}

void CBoxKeeper::watchKeyboardWindow(QWindow* window)
{
    // A window of the application closed while it had the keyboard (the operator closed a dialog
    // or a box): nothing gives the keyboard to the window now on top without a window manager
    // (the X server leaves it on the root, keys typed go to whatever is under the pointer, and Qt
    // takes the application for not in front, so the next tick asked for attention instead of
    // showing the box), and not every window manager does. Once the window has gone (the queued
    // call), the window the box now stands above is activated, as the operator would click it.
    disconnect(m_keyboardWindowHidden);
    const QPointer<QWindow> watched(window);
    m_keyboardWindowHidden = connect(window, &QWindow::visibleChanged, this, [this, watched](bool visible) {
        if (!visible && watched && QGuiApplication::focusWindow() == watched)
            QMetaObject::invokeMethod(this, &CBoxKeeper::keyboardToTheTop, Qt::QueuedConnection);
    });
}

void CBoxKeeper::keyboardToTheTop()
{
    if (!m_box || !m_home || (!m_box->isVisible() && !m_waiting) || mainWindow()->isMinimized())
        return;
    QWidget* top = owner();
    if (top && top->isVisible())
        top->activateWindow();
}

QWidget* CBoxKeeper::mainWindow()
{
    // The home widget may be given its window after the keeper was made (a page built without a
    // parent and put into the main window later): its minimising is watched from the first use.
    QWidget* main = m_home->window();
    if (main != m_main) {
        if (m_main)
            m_main->removeEventFilter(this);
        main->installEventFilter(this);
        m_main = main;
    }
    return main;
}

QWidget* CBoxKeeper::owner() const
{
    QWidget* main = m_home->window();
    // A modal window (a card's settings, the preset dialogs, a file dialog, the about box) takes
    // every click while it is open: a box under it, or beside it over the main window, tells
    // nobody.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == m_box)
        modal = nullptr;
    // A passing box stands over the same window as this one: this one stays where it is. So does
    // it under a dialog that Qt made the box's own (opened while the operator had clicked the box).
    const bool stays = isPassingBox(modal)
        || (modal && modal->windowHandle() && m_box->windowHandle()
            && m_box->windowHandle()->isAncestorOf(modal->windowHandle(), QWindow::IncludeTransients));
    if (stays)
        return m_owner && m_owner->isVisible() ? m_owner.data() : main;
    return modal && modal->isVisible() ? modal->window() : main;
}


void CBoxKeeper::keepInSight()
{
    update(true);
}

void CBoxKeeper::answer()
{
    if (!m_box || !m_home)
        return;
    m_waiting = false;
    place(true);
    bringAbove();
}

void CBoxKeeper::update(bool asked)
{
    if (!m_box || !m_home)
        return;
    QWidget* main = mainWindow();
    if (!asked && !m_waiting && !m_box->isVisible())
        return;
    if (main->isMinimized()) {
        // Alone on the desktop the box would speak of a window the operator cannot see: it waits
        // for the main window, whose task bar entry asks for attention.
        if (asked) {
            m_waiting = true;
            askAttention();
        }
        return;
    }
    // Asked now, of the window manager: Qt's own state can still say "active" after a modal
    // dialog closed while another program took the keyboard.
    CWindowSystem* desktop = CWindowSystem::instance();
    if (!desktop->applicationInFront()) {
        // A window manager raises a window it maps without giving it the keyboard, and raising the
        // box would lift its owner with it: while another program is in front, a box already up
        // stays where it is, among the application's windows, and one not up waits for the
        // operator's return. The task bar entry asks for attention meanwhile.
        //
        // The window manager acts later than it is asked: a tick a few milliseconds after the
        // operator went to another program reads the front before the window manager has moved
        // it, shows or raises the box, and the window manager may then stack the box above that
        // program. Once it reports so, the box goes and waits for the operator's return; and as
        // soon as it reports another program in front of a box up or waiting, the task bar entry
        // asks for attention, which such a tick did not. A window manager that reports the program
        // active before it raises it (fluxbox) has not acted yet: the box that was up in front
        // stays until the stacking has changed since (or a tick comes), where it went at once and
        // waited for the operator's return although it stood among Korvane's windows.
        if (m_box->isVisible() && (asked || desktop->restackedSinceActivation())
            && desktop->aboveAnotherProgram(m_box->windowHandle()))
            m_box->hide();
        if (!m_box->isVisible())
            m_waiting = true;
        if (asked || !m_attention)
            askAttention();
        return;
    }
    m_waiting = false;
    m_attention = false;
    attentionAnswered();
    place(asked);
    bringAbove();
}

void CBoxKeeper::askAttention()
{
    m_attention = true;
    QWidget* main = mainWindow();
    QApplication::alert(main);
    // Qt asks the window manager through _NET_WM_STATE alone, which jwm ignores, and ends it only
    // when the main window itself is activated: the keeper asks in both ways a window manager
    // reads, and ends both once the operator is back in any window of the application.
    if (!m_urgent && main->windowHandle()) {
        m_urgent = true;
        CWindowSystem::instance()->setAttention(main->windowHandle(), true);
    }
}

void CBoxKeeper::attentionAnswered()
{
    if (!m_urgent)
        return;
    m_urgent = false;
    if (m_main && m_main->windowHandle())
        CWindowSystem::instance()->setAttention(m_main->windowHandle(), false);
}

void CBoxKeeper::withdraw()
{
    m_waiting = false;
    m_attention = false;
    attentionAnswered();
    if (m_box)
        m_box->hide();
}

void CBoxKeeper::place(bool asked)
{
    QWidget* over = owner();
    QWindow* overWindow = over->windowHandle();
    CWindowSystem* desktop = CWindowSystem::instance();
    // Hiding the box and mapping it again is what the window manager acts on later than asked: a
    // request that comes while it still acts on the one before may be lost for good (openbox and
    // icewm drop it, and the box stays out of sight for as long as the about box is open). So the
    // box is hidden only once the window manager has taken it, and mapped again only once it has
    // withdrawn it; its taking and its withdrawal are announced (desktopChanged), and the box
    // waits meanwhile.
    if (m_box->isVisible()) {
        // Some window managers iconify a window's own boxes with it (openbox, xfwm4, fluxbox,
        // icewm, jwm) and leave them so when the window is restored, and some let the box be
        // minimised alone; Qt then still takes the box for shown, only minimised. Mapped in its
        // normal state where it stands, it is shown again: no hiding for the window manager to
        // act on.
        if (m_box->isMinimized()) {
            m_box->showNormal();
            return;
        }
        // The window manager reads whose box a window is when the window is mapped: a box that
        // stands over another window than the one now on top is shown anew, over that one; one
        // shown a moment ago, once the window manager has taken it (at the latest at the next
        // tick, which does not wait for a window manager that never does).
        if (!overWindow || m_box->windowHandle()->transientParent() == overWindow)
            return;
        if (!asked && desktop->held(m_box->windowHandle()) == CWindowSystem::Held::Not) {
            m_waiting = true;
            return;
        }
        m_box->hide();
    }
    // Hidden a moment ago and not withdrawn yet: waited for. Unless the window manager shows it
    // itself: one started after another had ended took the hidden box as the ended one had left
    // it, shown (metacity does), and withdraws nothing; Qt is told the box is shown.
    if (desktop->held(m_box->windowHandle()) == CWindowSystem::Held::Shown
        && !desktop->mapped(m_box->windowHandle())) {
        m_waiting = true;
        return;
    }
    if (overWindow && overWindow != m_box->windowHandle()) {
        m_box->winId(); // the box's own window, to be given its owner before it is shown
        m_box->windowHandle()->setTransientParent(overWindow);
    }
    m_owner = over;
    centreOnOwner(m_box, over);
    // Shown in its normal state, never minimised: Qt keeps the minimised state a window manager
    // gave the box (iconified with its owner) after it is hidden, and show() maps it asking to
    // stay iconic (_NET_WM_STATE_HIDDEN). Such a box stays out of sight for the rest of the
    // outage; and openbox, which iconifies a box's owner with the box, minimised the main window
    // again as soon as the operator restored it. A box the window manager keeps iconified (fluxbox
    // keeps one it iconified with its owner after the box was hidden) is mapped at once, which
    // asks it to show the box.
    m_box->showNormal();
}

void CBoxKeeper::bringAbove()
{
    CWindowSystem* desktop = CWindowSystem::instance();
    // show() on a box that is already visible does not bring it back above other windows; raising
    // it restacks it without giving it the keyboard. Only a window of the application other than
    // a passing box or window brings it back above: a refusal opened over it stays in sight until
    // it is pressed, with a window manager or without one (which stacks every raise as asked),
    // where raising the box at every call covered the refusal, of the box's own size and centred
    // on the same window, and its button with it. Where the stacking cannot be read, it is
    // raised at every call.
    if (desktop->readsStacking()) {
        const QVector<QWindow*> above = desktop->windowsAbove(m_box->windowHandle());
        if (std::all_of(above.begin(), above.end(), [this](QWindow* w) { return isPassingWindow(w, m_box); }))
            return;
    }
    m_box->raise();
}

bool CBoxKeeper::eventFilter(QObject* watched, QEvent* event)
{
    // The box's window is made (or made anew): Qt lists WM_TAKE_FOCUS in its WM_PROTOCOLS, which
    // asks the window manager to offer it the keyboard although its WM_HINTS say it takes none.
    // openbox, metacity, fluxbox and icewm make that offer when a dialog above the box closes:
    // they set the keyboard on a window of their own meanwhile, the box takes nothing, and the
    // keyboard stayed there, in no window of the application, until the operator clicked (keys
    // typed meanwhile were lost, and the application, taking itself for not in front, asked for
    // attention and kept the box from the next tick). Without the protocol they give the
    // keyboard to the window now on top.
    if (event->type() == QEvent::WinIdChange && m_box && watched == m_box && m_box->windowHandle())
        CWindowSystem::instance()->refuseKeyboardOffers(m_box->windowHandle());
    // The operator is back in the main window.
    if (event->type() == QEvent::WindowActivate && watched == m_main)
        attentionAnswered();
    if (event->type() == QEvent::WindowStateChange && m_box && watched == m_main) {
        if (m_main->isMinimized()) {
            // Hidden with the main window, whatever the window manager does with a window's own
            // boxes; shown again with it.
            if (m_box->isVisible()) {
                m_box->hide();
                m_waiting = true;
            }
        } else {
            update(false);
        }
    }
    return QObject::eventFilter(watched, event);
}

#pragma once

// Keeps a box that informs (the news that the matrix is gone) in sight while the operator goes on
// working, and takes nothing from the operator for it.
//
// - The box never takes the keyboard: it is shown, and brought back, without activation. Keys the
//   operator types into a field belong to the field, and a stray Space or Enter never dismisses
//   the box unread; the operator presses its button with the mouse.
// - It stands above the application's top-most window: the main window, a modal dialog, the about
//   box, a file dialog. As that window's own box (transient for it) the window manager keeps it
//   above whatever the operator clicks there, and it is placed again once the window manager has
//   mapped and activated a window opened later, not only when Qt's focus moves (which comes
//   before the window manager's stacking). A box that refuses or asks one thing, opened after
//   it, stands over it until it is pressed. When a window of the application with the keyboard
//   closes (a dialog, the about box, a refusal), the keyboard goes to the window now on top, and
//   the box stays above that one; the window manager is never offered the box to give the
//   keyboard to.
// - It goes and comes with the main window: while that is minimised the box stays hidden and the
//   task bar entry asks for attention; restored, the main window has the box above it.
// - It never lifts the application above another program: whether the application is in front is
//   asked of the window manager at that moment (CWindowSystem), and asked again once the window
//   manager has acted. While it is not, a box already up stays among the application's windows,
//   one not up (or one the window manager stacked above the other program) is shown once the
//   operator is back, and the task bar entry asks for attention, in every way window managers
//   read, until the operator is back in any window of the application.

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

class CBoxKeeper : public QObject
{
    Q_OBJECT

public:
    // `box`: a parentless window of the dialog kind (only a dialog is made transient for another
    // window), not yet shown. `home`: any widget of the window the box belongs to (the main window). The keeper
    // is a child of `home`.
    CBoxKeeper(QWidget* box, QWidget* home);

    // Shows the box above the application's top-most window, or brings it back there, as above.
    void keepInSight();
    // The box answers what the operator has just done in the application (a refused click): the
    // operator is here, and it is shown above the top-most window at once, still without the
    // keyboard.
    void answer();
    // What the box said is over: it is hidden and not shown again when the main window is
    // restored.
    void withdraw();

    // The window the box stands above, or would stand above now.
    QWidget* owner() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the box over owner(), or shows it there anew when it stands over another window, as
    // soon as the window manager is ready for it. `asked`: news or a tick, which waits no longer.
    void place(bool asked);
    // While the application is in front: the box raised again where a window of the application
    // other than a passing refusal or question stands above it.
    void bringAbove();
    // Shows the box where it belongs, or brings it back there, as far as the desktop allows now:
    // `asked` when the caller wants the box up (news, a tick), otherwise because something on the
    // desktop moved (a box shown goes where it belongs, a box waiting is shown).
    void update(bool asked);
    // The main window's task bar entry asks for the operator's attention, until the operator is
    // back.
    void askAttention();
    // The operator is back: the main window no longer asks for attention.
    void attentionAnswered();
    // Watches `window`, which has the keyboard now: closed with it, it hands the keyboard on
    // (keyboardToTheTop()).
    void watchKeyboardWindow(QWindow* window);
    // While the box is up or waiting, the window it stands above (owner()) is activated.
    void keyboardToTheTop();
    // The window of `home`, whose minimising the keeper watches.
    QWidget* mainWindow();

    QPointer<QWidget> m_box;
    QPointer<QWidget> m_home;
    QPointer<QWidget> m_main;  // the window of `home`, as last watched
    QPointer<QWidget> m_owner; // the window the box was last shown over
    bool m_waiting = false;    // to be shown once the operator is back in the main window
    bool m_attention = false;  // attention asked for, the operator not back yet
    bool m_urgent = false;     // attention asked of the window manager for the main window
    QMetaObject::Connection m_keyboardWindowHidden; // the watch of watchKeyboardWindow()
};

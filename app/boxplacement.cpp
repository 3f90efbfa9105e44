#include "app/boxplacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

void centreOnOwner(QWidget* box, const QWidget* owner)
{
    if (!box || !owner)
        return;
    const QWidget* window = owner->window();
    if (!window->isVisible())
        return;
    // The size the box will be shown at: a layout that needs more than the form's size grows it.
    if (QLayout* layout = box->layout())
        layout->activate();
    const QRect frame = window->frameGeometry();
    QPoint topLeft(frame.x() + frame.width() / 2 - box->width() / 2,
                   frame.y() + frame.height() / 2 - box->height() / 2);

    const QScreen* screen = window->windowHandle() ? window->windowHandle()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(qMax(area.left(), qMin(topLeft.x(), area.right() + 1 - box->width())));
        topLeft.setY(qMax(area.top(), qMin(topLeft.y(), area.bottom() + 1 - box->height())));
    }
    box->move(topLeft);
}

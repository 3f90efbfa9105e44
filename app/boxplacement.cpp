#include "app/boxplacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// The window manager's frame around a shown box (title bar and borders); none before the window
// manager has framed it, and none for a frameless box.
QMargins currentFrame(const QWidget* box)
{
    const QRect outer = box->frameGeometry();
    const QRect inner = box->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// A box the window manager frames (a file dialog) is positioned by its frame, whose size is not
// known before the window manager has put it round the box: once it has, the box is placed again.
class PlaceWhenFramed : public QObject
{
public:
    static constexpr const char* NAME = "korvane_placeWhenFramed";

    PlaceWhenFramed(QWidget* box, const QWidget* owner) : QObject(box), m_owner(owner)
    {
        setObjectName(QLatin1String(NAME));
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = static_cast<QWidget*>(watched);
        const bool framed = (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            && box->isVisible() && !currentFrame(box).isNull();
        if (framed || event->type() == QEvent::Hide) {
            box->removeEventFilter(this);
            deleteLater();
            if (framed && m_owner)
                centreOnOwner(box, m_owner);
        }
        return false;
    }

private:
    QPointer<const QWidget> m_owner;
};

} // namespace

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
    const QMargins frame = currentFrame(box);
    if (frame.isNull() && !(box->windowFlags() & Qt::FramelessWindowHint) && !box->findChild<QObject*>(QLatin1String(PlaceWhenFramed::NAME), Qt::FindDirectChildrenOnly))
        new PlaceWhenFramed(box, owner);
    const QSize outer = box->size().grownBy(frame);
    const QRect area = window->frameGeometry();
    QPoint topLeft(area.x() + area.width() / 2 - outer.width() / 2,
                   area.y() + area.height() / 2 - outer.height() / 2);

    const QScreen* screen = window->windowHandle() ? window->windowHandle()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        topLeft.setX(qMax(available.left(), qMin(topLeft.x(), available.right() + 1 - outer.width())));
        topLeft.setY(qMax(available.top(), qMin(topLeft.y(), available.bottom() + 1 - outer.height())));
    }
    box->move(topLeft);
}

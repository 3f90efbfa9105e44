#include "matrix/keptframe.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

CKeptFrame::CKeptFrame(QWidget* parent) : QFrame(parent)
{
    // The background is part of what is kept: Qt must not draw it before the paint event.
    setAttribute(Qt::WA_NoSystemBackground);
}

bool CKeptFrame::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::StyleChange: // also when a style sheet above it changes
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
        m_look.clear();
        break;
    default:
        break;
    }
    return QFrame::event(event);
}

QPixmap CKeptFrame::drawn()
{
    if (m_look.isEmpty()) {
        // The frame's look follows from the style sheets of the application, its ancestors and
        // its own, and from what their selectors can test here.
        QStringList sheets{ QString::fromLatin1(metaObject()->className()), objectName(),
                            QString::number(int(isEnabled())), qApp->styleSheet() };
        for (const QWidget* w = this; w; w = w->parentWidget())
            sheets << w->styleSheet();
        m_look = QStringLiteral("korvane-kept-frame\n") + sheets.join(QLatin1Char('\n'));
    }
    const qreal ratio = devicePixelRatioF();
    const QString key = m_look
                        + QStringLiteral("\n%1x%2@%3 %4 %5 %6 %7 %8")
                              .arg(width())
                            .arg(height())
                            .arg(ratio)
                            .arg(palette().color(backgroundRole()).rgba())
                            .arg(frameStyle())
                            .arg(lineWidth())
                            .arg(midLineWidth())
                            .arg(int(isActiveWindow()));
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    drawFrame(&painter);
    painter.end();
    // Kept without an alpha channel when opaque, which is copied rather than blended: a pixmap
    // made from an image drops its alpha channel when no pixel is transparent. The frame does not
    // tell Qt it is opaque: its ancestors would then draw around it, with other clips, and a
    // scaled background of theirs came out one step of colour apart here and there.
    pixmap = QPixmap::fromImage(pixmap.toImage());
    pixmap.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void CKeptFrame::paintEvent(QPaintEvent* /*event*/)
{
    const QPixmap pixmap = drawn();
    QPainter(this).drawPixmap(0, 0, pixmap);
}

/*
 * Turns the dialog's mouse events into moves of the dialog: press records the pressed point and
 * whether a drag starts, each move follows the pointer, release ends it.
 */
#include "app/dialogdrag.h"

#include <QMouseEvent>
#include <QWidget>

void CDialogDrag::press(QWidget* dialog, QMouseEvent* event)
{
    if (m_style == Style::MessageBox) {
        m_pressPos = event->pos();
        if (event->button() == Qt::LeftButton && m_area.contains(m_pressPos)) {
            m_dragging = true;
            dialog->setCursor(Qt::SizeAllCursor);
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    dialog->setCursor(Qt::SizeAllCursor);
    m_pressPos = event->pos();
    m_dragging = m_area.contains(m_pressPos);
}

void CDialogDrag::move(QWidget* dialog, QMouseEvent* event)
{
    if (m_dragging)
        dialog->move(dialog->pos() + event->pos() - m_pressPos);
}

void CDialogDrag::release(QWidget* dialog)
{
    dialog->setCursor(Qt::ArrowCursor);
    m_dragging = false;
}

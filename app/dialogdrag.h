#pragma once

#include <QPoint>
#include <QRect>

class QMouseEvent;
class QWidget;

// Moves a frameless dialog with the left button: a press inside the drag area starts the drag
// (the cursor shows the size-all arrows), moves keep the pressed point under the pointer, and any
// release ends it. Other buttons do nothing.
// The warning box drags in its own way: every press re-anchors the drag, and the arrows show only
// when a left press starts a drag.
class CDialogDrag
{
public:
    enum class Style { Dialog, MessageBox };
    explicit CDialogDrag(Style style = Style::Dialog) : m_style(style) {}

    void setArea(const QRect& area) { m_area = area; }
    bool isDragging() const { return m_dragging; }

    void press(QWidget* dialog, QMouseEvent* event);
    void move(QWidget* dialog, QMouseEvent* event);
    void release(QWidget* dialog);

private:
    Style m_style;
    QRect m_area;
    bool m_dragging = false;
    QPoint m_pressPos;
};

/*
 * Hands the dialog's mouse events to its drag helper and swallows Return and Enter; finishForm
 * belongs after the form is built, since the drag area is the dialog's rectangle at that moment.
 */
#include "app/framelessdialog.h"

#include <QKeyEvent>
#include <QPushButton>

CFramelessDialog::CFramelessDialog(QWidget* parent) : QDialog(parent)
{
}

void CFramelessDialog::finishForm()
{
    m_drag.setArea(rect());
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void CFramelessDialog::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(this, event);
}

void CFramelessDialog::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.release(this);
}

void CFramelessDialog::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
}

void CFramelessDialog::keyPressEvent(QKeyEvent* event)
{
    // Returning before QDialog sees the key keeps its default-button handling out; Escape and
    // other keys still go to QDialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

#pragma once

#include "app/dialogdrag.h"

#include <QDialog>

// Base of the settings and preset dialogs: frameless, moved by dragging with the left button, and
// deaf to Return and Enter (no button is ever a default button, so the keys click nothing).
class CFramelessDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CFramelessDialog(QWidget* parent = nullptr);

protected:
    // Call once the form is built: the drag area becomes the dialog's rectangle and every push
    // button loses its default role.
    void finishForm();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CDialogDrag m_drag;
};

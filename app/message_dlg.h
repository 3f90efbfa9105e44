#pragma once

#include "app/dialogdrag.h"

#include <QDialog>

namespace Ui {
class message_dlg;
}

// The information box: a message, "确认" and an optional "取消". Frameless; dragged with the left button.
class message_dlg : public QDialog
{
    Q_OBJECT

public:
    explicit message_dlg(QWidget* parent = nullptr);
    ~message_dlg() override;

    void setInfoText(const QString& text);
    // Centres the box on (x, y).
    void moveCenter(int x, int y);

    QString infoText() const;

Q_SIGNALS:
    void sig_ok();
    void sig_cancel();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Ui::message_dlg* ui;
    CDialogDrag m_drag;
};

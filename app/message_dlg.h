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
    // Runs a box with `text` as soon as the event loop runs again, placed over the window of
    // `owner` (centreOnOwner) like every other box: a dialog that asks for a change emits its
    // signal and then hides itself, so a box that reports how the change went opens after that
    // dialog has gone rather than on top of it. An owner gone by then leaves the box where Qt puts it.
    static void showLater(const QString& text, const QWidget* owner);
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

#pragma once

#include "app/dialogdrag.h"

#include <QDialog>

namespace Ui {
class CShowMessageDlg;
}

// The warning box, whose OK button confirms an action; also the about box.
class CShowMessageDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CShowMessageDlg(QWidget* parent = nullptr);
    ~CShowMessageDlg() override;

    void setWarnMessage(const QString& text);
    void setAboutInfo();
    // True once setAboutInfo made it the about box: it informs, and stays open as long as the
    // operator leaves it, where a warning asks one thing and is gone.
    bool isAboutBox() const { return m_about; }

    // The about text for a given build time ("10:49:16") and date ("Dec 25 2019").
    static QString aboutText(const QString& buildTime, const QString& buildDate);

    // Asks a question in a warning box placed over the window of `owner` and waits for the
    // answer: true when the operator pressed OK, false when the box was closed. The action asked
    // for is the caller's, carried out once the box is gone.
    static bool confirm(const QString& question, const QWidget* owner);

Q_SIGNALS:
    void sig_okbtn_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Ui::CShowMessageDlg* ui;
    bool m_about = false;
    CDialogDrag m_drag{CDialogDrag::Style::MessageBox};
};

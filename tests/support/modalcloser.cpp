/*
 * Watches from a 10 ms timer for a modal or popup widget and acts on it, so code that blocks in
 * exec() can run in a test. Each poll records the box's class, title, frame and texts before the
 * action runs. The poll budget comes from the timeout, and centredOn checks the recorded frame
 * afterwards.
 */
#include "tests/support/modalcloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

ModalCloser::ModalCloser(const QString& buttonName, int timeoutMs)
{
    m_action = [buttonName](QWidget* box) {
        // Without a matching named button, dialogs are rejected and other widgets closed.
        if (!buttonName.isEmpty()) {
            if (auto* button = box->findChild<QAbstractButton*>(buttonName)) {
                button->click();
                return;
            }
        }
        if (auto* dialog = qobject_cast<QDialog*>(box))
            dialog->reject();
        else
            box->close();
    };
    start(timeoutMs);
}

ModalCloser::ModalCloser(std::function<void(QWidget*)> action, int timeoutMs) : m_action(std::move(action))
{
    start(timeoutMs);
}

void ModalCloser::start(int timeoutMs)
{
    const int interval = 10;
    // E.g. 5000 ms gives 500 polls. A timeout under 10 ms gives none, so the first tick stops the
    // timer.
    m_remainingPolls = timeoutMs / interval;
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &ModalCloser::poll);
    m_timer.start();
}

void ModalCloser::poll()
{
    if (--m_remainingPolls < 0) {
        m_timer.stop();
        return;
    }
    QWidget* box = QApplication::activeModalWidget();
    if (!box)
        box = QApplication::activePopupWidget();
    // The guarded pointer skips a box already handled while it stays visible, and it clears itself
    // once that box is deleted.
    if (!box || !box->isVisible() || box == m_handled)
        return;

    m_handled = box;
    m_seen = true;
    ++m_count;
    m_className = QString::fromLatin1(box->metaObject()->className());
    m_title = box->windowTitle();
    m_geometry = box->frameGeometry();
    m_texts.clear();
    if (auto* message = qobject_cast<QMessageBox*>(box)) {
        m_texts << message->text();
    } else {
        for (QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                m_texts << label->text();
    }
    // Stopping before the action means a box the action opens is not handled unless repeat is set.
    if (!m_repeat)
        m_timer.stop();
    m_action(box);
}

bool ModalCloser::centredOn(const QWidget* owner) const
{
    if (!m_seen || !owner)
        return false;
    const QRect frame = owner->window()->frameGeometry();
    const QPoint offset = m_geometry.center() - frame.center();
    // A one-pixel tolerance: an offset of (1,-1) counts as centred, (2,0) does not.
    return qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1;
}

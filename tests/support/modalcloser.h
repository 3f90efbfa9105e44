#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

// Watches for the next modal box (or popup) and closes it from a timer, so a test can call code
// that runs exec(). Keeps the box's class, title and the texts of its labels for assertions.
//
//   ModalCloser closer;                 // closes the next box by rejecting it
//   ModalCloser closer("okBtn");        // clicks the button with that object name
//   widget.sl_importSelected(path);     // runs a box
//   QCOMPARE(closer.text(), "文件导入成功!");
class ModalCloser : public QObject
{
    Q_OBJECT

public:
    explicit ModalCloser(const QString& buttonName = QString(), int timeoutMs = 5000);
    explicit ModalCloser(std::function<void(QWidget*)> action, int timeoutMs = 5000);

    bool seen() const { return m_seen; }
    int count() const { return m_count; }
    QString className() const { return m_className; }
    QString title() const { return m_title; }
    // The non-empty label texts of the box, joined by "\n".
    QString text() const { return m_texts.join(QLatin1Char('\n')); }
    QStringList texts() const { return m_texts; }
    // Where the box stood on screen, frame included, when it was seen.
    QRect boxGeometry() const { return m_geometry; }
    // The box stood centred (to a pixel) over the window of `owner` as it stands on screen.
    bool centredOn(const QWidget* owner) const;

    // Keeps closing every further box too, not only the next one.
    void setRepeat(bool repeat) { m_repeat = repeat; }

private:
    void poll();
    void start(int timeoutMs);

    QTimer m_timer;
    std::function<void(QWidget*)> m_action;
    QPointer<QWidget> m_handled;
    bool m_seen = false;
    bool m_repeat = false;
    int m_count = 0;
    int m_remainingPolls = 0;
    QString m_className;
    QString m_title;
    QStringList m_texts;
    QRect m_geometry;
};

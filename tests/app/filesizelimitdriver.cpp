// Works the built application's windows from inside its own process, as an operator would with the
// mouse and keyboard, for tst_filesizelimit_netns: the suite preloads this library into the
// executable (LD_PRELOAD), so everything the application does at its start (main.cpp) is done as
// it is for the operator, and this library adds nothing but the hands.
//
// It stays idle unless the environment names what to do:
//   KORVANE_DRIVE_EXPORT  the file to export to (typed into the export dialog)
//   KORVANE_DRIVE_IMPORT  the file to import (typed into the import dialog)
//   KORVANE_DRIVE_MATRIX  the address of the matrix to enter from the device list
//   KORVANE_DRIVE_PRESET  the preset to rename in switching mode (a save of the configuration)
//   KORVANE_DRIVE_RENAME  its new name
// It exports, imports, enters the matrix and renames the preset, in that order. What it sees goes
// to standard output, one line each, after "korvane-drive: ":
//   config <path>     the configuration file as the application's start gives it
//   box <text>        an information box (message_dlg) or Qt message box, closed with its button
//   presets <names>   the names the preset buttons show once the rename is over, joined by ","
//   stuck <step>: <windows>   a step found nothing to act on in time; the visible windows
//   done              the end
// A question whether to replace an existing file is answered yes, as the operator who typed that
// name would. It uses Qt's public widget API only: no code of the application is linked in.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVector>

#include <unistd.h>

#include <functional>

namespace {

constexpr int kPollMs = 20;
// Entering a matrix waits for its discovery reply; the sanitizer build runs several times slower.
constexpr int kStepTimeoutMs = 30000;
// Once the double click that opened the rename dialog is handled, the window is taken as settled
// when no box has been up for this long: a box that reports a failed save comes from the event
// loop, after the dialog has gone, and the preset buttons are rebuilt from the event loop too.
constexpr int kQuietMs = 500;

void report(const QString& line)
{
    // One write per line: the application's own log shares standard output.
    const QByteArray bytes = "korvane-drive: " + line.toUtf8() + '\n';
    const ssize_t written = ::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size()));
    Q_UNUSED(written)
}

bool isBox(const QWidget* w)
{
    return w->inherits("message_dlg") || qobject_cast<const QMessageBox*>(w);
}

// Nothing stands between the operator and the main window: no dialog, box or modal window.
bool idle()
{
    if (QApplication::activeModalWidget())
        return false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (qobject_cast<QDialog*>(w) || isBox(w)))
            return false;
    return true;
}

// The first visible widget with that object name (any, when empty) and class, in any window.
template<typename T = QWidget>
T* findVisible(const char* objectName, const char* className = nullptr,
               const std::function<bool(T*)>& accept = nullptr)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        QList<T*> candidates = top->findChildren<T*>();
        if (T* self = qobject_cast<T*>(top))
            candidates.prepend(self);
        for (T* w : candidates) {
            if (!w->isVisible() || !w->isEnabled())
                continue;
            if (objectName && *objectName && w->objectName() != QLatin1String(objectName))
                continue;
            if (className && !w->inherits(className))
                continue;
            if (accept && !accept(w))
                continue;
            return w;
        }
    }
    return nullptr;
}

void sendMouse(QWidget* w, QEvent::Type type)
{
    const QPoint at = w->rect().center();
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Runs `act` from the event loop: what opens a dialog or a box runs its own loop until it closes,
// and the driver must go on polling meanwhile.
void later(QObject* context, const std::function<void()>& act)
{
    QTimer::singleShot(0, context, act);
}

QString visibleWindows()
{
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            names << QStringLiteral("%1(%2)").arg(QLatin1String(w->metaObject()->className()), w->objectName());
    return names.join(QLatin1Char(' '));
}

class Driver : public QObject
{
public:
    Driver() : QObject(QCoreApplication::instance())
    {
        m_exportPath = qEnvironmentVariable("KORVANE_DRIVE_EXPORT");
        m_importPath = qEnvironmentVariable("KORVANE_DRIVE_IMPORT");
        m_matrix = qEnvironmentVariable("KORVANE_DRIVE_MATRIX");
        m_preset = qEnvironmentVariable("KORVANE_DRIVE_PRESET");
        m_rename = qEnvironmentVariable("KORVANE_DRIVE_RENAME");
        buildSteps();
        m_poll.setInterval(kPollMs);
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
    }

    void start()
    {
        report(QStringLiteral("config ")
               + QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/default.ini"));
        m_clock.start();
        m_poll.start();
    }

private:
    struct Step
    {
        QString what;
        std::function<bool()> act; // true once done
    };

    void buildSteps()
    {
        fileSteps(QStringLiteral("export"), "exportBtn", QFileDialog::AcceptSave, m_exportPath);
        fileSteps(QStringLiteral("import"), "importBtn", QFileDialog::AcceptOpen, m_importPath);

        m_steps.append({ QStringLiteral("device row ") + m_matrix, [this] {
            QLabel* cell = findVisible<QLabel>(nullptr, "CTableItem", [this](QLabel* l) { return l->text() == m_matrix; });
            if (!cell || !idle())
                return false;
            sendMouse(cell, QEvent::MouseButtonPress);
            sendMouse(cell, QEvent::MouseButtonRelease);
            return true;
        } });
        m_steps.append({ QStringLiteral("enter button"), [this] { return clickWhenIdle("enterBtn"); } });
        m_steps.append({ QStringLiteral("switching mode button"), [this] { return clickWhenIdle("switch_btn"); } });
        m_steps.append({ QStringLiteral("preset button ") + m_preset, [this] {
            QPushButton* button = findVisible<QPushButton>(nullptr, "CPresetBtn",
                                                           [this](QPushButton* b) { return b->text() == m_preset; });
            if (!button || !idle())
                return false;
            const QPointer<QPushButton> target(button);
            later(this, [this, target] {
                if (!target)
                    return;
                sendMouse(target, QEvent::MouseButtonPress);
                sendMouse(target, QEvent::MouseButtonRelease);
                sendMouse(target, QEvent::MouseButtonDblClick); // opens the name dialog, modal
                if (target)
                    sendMouse(target, QEvent::MouseButtonRelease);
                // The dialog has closed and the double click is handled, the save with it.
                m_renamed = true;
                m_quiet.start();
            });
            return true;
        } });
        m_steps.append({ QStringLiteral("preset name dialog"), [this] {
            QLineEdit* edit = findVisible<QLineEdit>("presetNameEdit");
            QPushButton* ok = edit ? edit->window()->findChild<QPushButton*>(QStringLiteral("okBtn")) : nullptr;
            if (!ok || !ok->isVisible())
                return false;
            edit->setText(m_rename);
            const QPointer<QPushButton> target(ok);
            later(this, [target] {
                if (target)
                    target->click();
            });
            return true;
        } });
        m_steps.append({ QStringLiteral("the end of the rename"), [this] {
            if (!m_renamed)
                return false;
            if (!idle())
                m_quiet.start();
            if (m_quiet.elapsed() < kQuietMs)
                return false;
            QStringList names;
            for (QWidget* top : QApplication::topLevelWidgets())
                for (QPushButton* b : top->findChildren<QPushButton*>())
                    if (b->inherits("CPresetBtn") && b->isVisible())
                        names << b->text();
            report(QStringLiteral("presets ") + names.join(QLatin1Char(',')));
            return true;
        } });
    }

    // Opens the file dialog with its button, types the path into it and accepts it, then waits
    // for the box that reports the result.
    void fileSteps(const QString& what, const char* button, QFileDialog::AcceptMode mode, const QString& path)
    {
        m_steps.append({ what + QStringLiteral(" button"), [this, button] {
            m_boxesBefore = m_boxes;
            return clickWhenIdle(button);
        } });
        m_steps.append({ what + QStringLiteral(" dialog"), [this, mode, path] {
            QFileDialog* dialog = findVisible<QFileDialog>(nullptr, nullptr,
                                                          [mode](QFileDialog* d) { return d->acceptMode() == mode; });
            if (!dialog)
                return false;
            dialog->selectFile(path);
            // The operator types the whole path into the name field, which has the focus.
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            const QPointer<QFileDialog> target(dialog);
            later(this, [target] {
                if (target)
                    static_cast<QDialog*>(target.data())->accept(); // as its accept button does
            });
            return true;
        } });
        m_steps.append({ what + QStringLiteral(" result box"), [this] { return m_boxes > m_boxesBefore && idle(); } });
    }

    bool clickWhenIdle(const char* objectName)
    {
        auto* button = findVisible<QAbstractButton>(objectName);
        if (!button || !idle())
            return false;
        button->click();
        return true;
    }

    // Closes every box in sight, saying what it said; answers yes to a question whether to
    // replace a file. True when there was one.
    bool closeBoxes()
    {
        bool closed = false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto* question = qobject_cast<QMessageBox*>(w)) {
                closed = true;
                if (QAbstractButton* yes = question->button(QMessageBox::Yes)) {
                    yes->click();
                    continue;
                }
                report(QStringLiteral("box ") + question->text());
                ++m_boxes;
                if (QAbstractButton* close = question->button(QMessageBox::Ok))
                    close->click();
                else
                    question->reject();
                continue;
            }
            if (!w->inherits("message_dlg"))
                continue;
            auto* text = w->findChild<QLabel*>(QStringLiteral("msg_lab"));
            auto* ok = w->findChild<QPushButton*>(QStringLiteral("ok_btn"));
            report(QStringLiteral("box ") + (text ? text->text() : QString()));
            ++m_boxes;
            closed = true;
            if (ok && ok->isVisible())
                ok->click();
            else
                w->close();
        }
        return closed;
    }

    void poll()
    {
        // A step waits for the next poll after a box: the box's own event loop is still running
        // until then, and so is whatever opened it.
        if (closeBoxes()) {
            m_quiet.start();
            return;
        }
        if (m_next >= m_steps.size())
            return;
        if (m_steps[m_next].act()) {
            ++m_next;
            m_clock.restart();
            if (m_next == m_steps.size()) {
                report(QStringLiteral("done"));
                m_poll.setInterval(200); // boxes that come later are still reported
            }
            return;
        }
        if (m_clock.elapsed() > kStepTimeoutMs) {
            report(QStringLiteral("stuck %1: %2").arg(m_steps[m_next].what, visibleWindows()));
            report(QStringLiteral("done"));
            m_next = m_steps.size();
        }
    }

    QString m_exportPath;
    QString m_importPath;
    QString m_matrix;
    QString m_preset;
    QString m_rename;
    QVector<Step> m_steps;
    int m_next = 0;
    int m_boxes = 0;
    int m_boxesBefore = 0;
    bool m_renamed = false;
    QTimer m_poll;
    QElapsedTimer m_clock;
    QElapsedTimer m_quiet;
};

// Called while the application object is being made: the driver starts once its event loop runs.
void startDriver()
{
    for (const char* name : { "KORVANE_DRIVE_EXPORT", "KORVANE_DRIVE_IMPORT", "KORVANE_DRIVE_MATRIX",
                              "KORVANE_DRIVE_PRESET", "KORVANE_DRIVE_RENAME" })
        if (qEnvironmentVariableIsEmpty(name))
            return;
    // Nothing the application starts is driven too.
    qunsetenv("LD_PRELOAD");
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (qobject_cast<QApplication*>(QCoreApplication::instance()))
                (new Driver)->start();
        },
        Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)

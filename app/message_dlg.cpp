/*
 * Runs the information box: a message label with close, OK and cancel buttons. OK and cancel emit
 * their signal and then close the box; the close button closes it without a signal. setInfoText
 * hides cancel, so a box set up through it only informs. The frameless window is moved by
 * CDialogDrag from the three mouse handlers.
 */
#include "app/message_dlg.h"

#include "app/boxplacement.h"
#include "ui_message_dlg.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

message_dlg::message_dlg(QWidget* parent) : QDialog(parent), ui(new Ui::message_dlg)
{
    ui->setupUi(this);
    m_drag.setArea(QRect(QPoint(0, 0), size()));
    setWindowTitle(QStringLiteral("提示"));
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    connect(ui->close_btn, &QPushButton::clicked, this, &message_dlg::close);
    // The signal comes before close(), so receivers act while the box is still open.
    connect(ui->ok_btn, &QPushButton::clicked, this, [this] {
        Q_EMIT sig_ok();
        close();
    });
    connect(ui->cancel_btn, &QPushButton::clicked, this, [this] {
        Q_EMIT sig_cancel();
        close();
    });
}

message_dlg::~message_dlg()
{
    delete ui;
}

void message_dlg::setInfoText(const QString& text)
{
    ui->cancel_btn->hide();
    ui->ok_btn->show();
    ui->msg_lab->setText(text);
}

void message_dlg::showLater(const QString& text, const QWidget* owner)
{
    // The QPointer becomes null if the owner is destroyed before the timer fires, so centreOnOwner
    // then gets null rather than a dangling pointer.
    const QPointer<const QWidget> watched(owner);
    QTimer::singleShot(0, QCoreApplication::instance(), [text, watched] {
        message_dlg box(nullptr);
        box.setInfoText(text);
        centreOnOwner(&box, watched.data());
        box.exec();
    });
}

QString message_dlg::infoText() const
{
    return ui->msg_lab->text();
}

void message_dlg::moveCenter(int x, int y)
{
    move(x - width() / 2, y - height() / 2);
}

void message_dlg::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(this, event);
}

void message_dlg::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
}

void message_dlg::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.release(this);
}

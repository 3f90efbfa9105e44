/*
 * Runs one form as both the warning box and the about box: an icon, a title, a text label, and OK
 * and close buttons. Both buttons hide the box, and OK first emits sig_okbtn_clicked. confirm
 * builds a modal warning box on the stack and turns that signal into its return value.
 * setAboutInfo restyles the same form and fills it from aboutText. The mouse handlers pass each
 * event to CDialogDrag and then to QWidget's own handler.
 */
#include "app/showmessagedlg.h"

#include "app/appinfo.h"
#include "app/boxplacement.h"
#include "ui_showmessagedlg.h"

#include <QMouseEvent>

CShowMessageDlg::CShowMessageDlg(QWidget* parent) : QDialog(parent), ui(new Ui::CShowMessageDlg)
{
    ui->setupUi(this);
    // The drag area keeps the form's own size even when the layout later makes the box larger.
    m_drag.setArea(QRect(QPoint(0, 0), size()));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("消息框"));
    setMouseTracking(true);

    // The close button hides the box without emitting the signal, so confirm returns false for it.
    connect(ui->closeBtn, &QPushButton::clicked, this, &CShowMessageDlg::hide);
    connect(ui->okBtn, &QPushButton::clicked, this, [this] {
        Q_EMIT sig_okbtn_clicked();
        hide();
    });
}

CShowMessageDlg::~CShowMessageDlg()
{
    delete ui;
}

void CShowMessageDlg::setWarnMessage(const QString& text)
{
    ui->iconLab->setStyleSheet(QStringLiteral("border-image: url(:/images/warn.png);"));
    ui->textLab->setText(text);
}

QString CShowMessageDlg::aboutText(const QString& buildTime, const QString& buildDate)
{
    return tr("%1 %2\n\n编译时间：%3\n\n编译日期：%4\n\n")
        .arg(QStringLiteral(KORVANE_TITLE), QStringLiteral(KORVANE_VERSION), buildTime, buildDate);
}

bool CShowMessageDlg::confirm(const QString& question, const QWidget* owner)
{
    bool confirmed = false;
    CShowMessageDlg box(nullptr);
    box.setWarnMessage(question);
    centreOnOwner(&box, owner);
    // The connection is destroyed with box at return, before confirmed goes out of scope.
    connect(&box, &CShowMessageDlg::sig_okbtn_clicked, &box, [&confirmed] { confirmed = true; });
    box.exec();
    return confirmed;
}

void CShowMessageDlg::setAboutInfo()
{
    m_about = true;
    ui->titleLab->setText(QStringLiteral("关于"));
    ui->titleFrame->setStyleSheet(QStringLiteral("background-color: rgb(4, 49, 88); color: rgb(1, 207, 255);"));
    ui->iconLab->setStyleSheet(QStringLiteral("border-image: url(:/images/app.png);"));
    // __TIME__ and __DATE__ are fixed when this file is compiled, not when the box is shown.
    ui->textLab->setText(aboutText(QStringLiteral(__TIME__), QStringLiteral(__DATE__)));
}

void CShowMessageDlg::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void CShowMessageDlg::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void CShowMessageDlg::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release(this);
    QWidget::mouseReleaseEvent(event);
}

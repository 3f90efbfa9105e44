/*
 * Collects an address in a modal frameless dialog: confirm checks the text with isPreviewAddress,
 * then emits sig_getText and hides. A refused text keeps the dialog open behind a warning; close
 * and cancel only hide it and emit nothing.
 */
#include "setting/lineinputdlg.h"

#include "app/boxplacement.h"
#include "app/showmessagedlg.h"
#include "ui_lineinputdlg.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

CLineInputDlg::CLineInputDlg(QWidget* parent) : QDialog(parent), ui(new Ui::CLineInputDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("输入"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    setModal(true);
    // The validator accepts only texts made wholly of digits and dots, so a partial address such
    // as "10." still reaches confirm.
    ui->ipStrEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[.0-9]+$")), ui->ipStrEdit));
    // Fifteen characters fit the longest dotted address, 255.255.255.255.
    ui->ipStrEdit->setMaxLength(15);
    connect(ui->close_btn, &QPushButton::clicked, this, &CLineInputDlg::hide);
    connect(ui->cancel_btn, &QPushButton::clicked, this, &CLineInputDlg::hide);
    connect(ui->ok_btn, &QPushButton::clicked, this, &CLineInputDlg::confirm);
    // The operator opened the dialog to type an address.
    ui->ipStrEdit->setFocus();
}

CLineInputDlg::~CLineInputDlg()
{
    delete ui;
}

void CLineInputDlg::setText(QString text)
{
    ui->ipStrEdit->setText(text);
}

bool CLineInputDlg::isPreviewAddress(const QString& text)
{
    static const QRegularExpression address(QRegularExpression::anchoredPattern(
        QStringLiteral("((2[0-4][0-9]|25[0-5]|[01]?[0-9][0-9]?)\\.){3}(2[0-4][0-9]|25[0-4]|[01]?[0-9][0-9]?)")));
    return address.match(text).hasMatch();
}

void CLineInputDlg::confirm()
{
    const QString text = ui->ipStrEdit->text();
    // An empty text skips the check and is emitted unchanged.
    if (!text.isEmpty() && !isPreviewAddress(text)) {
        CShowMessageDlg box(nullptr);
        box.setWarnMessage(tr("ip地址错误!"));
        centreOnOwner(&box, this);
        box.exec();
        // The operator corrects the address: the keyboard goes back to it, with the wrong text
        // selected so that typing replaces it.
        ui->ipStrEdit->setFocus(Qt::OtherFocusReason);
        ui->ipStrEdit->selectAll();
        return;
    }
    Q_EMIT sig_getText(text);
    hide();
}

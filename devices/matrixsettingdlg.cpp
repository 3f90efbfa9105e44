#include "devices/matrixsettingdlg.h"

#include "app/boxplacement.h"
#include "app/message_dlg.h"
#include "app/namefieldvalidator.h"
#include "app/showmessagedlg.h"
#include "link/cmdmaker.h"
#include "link/matrixtypes.h"
#include "ui_matrixsettingdlg.h"

#include <QPushButton>
#include <QRegExp>
#include <QRegExpValidator>
#include <QRegularExpression>

namespace {

// The last octet may not be 255: neither a broadcast address nor an all-ones mask is accepted.
const QRegularExpression kAddress(QRegularExpression::anchoredPattern(
    QStringLiteral("((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-4]|[01]?\\d\\d?)")));

QString dotted(const quint8 octets[4])
{
    return QString::asprintf("%d.%d.%d.%d", octets[0], octets[1], octets[2], octets[3]);
}

} // namespace

MatrixSettingDlg::MatrixSettingDlg(QWidget* parent) : CFramelessDialog(parent), ui(new Ui::MatrixSettingDlg)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    setWindowTitle(tr("矩阵设置"));
    setModal(true);

    // Digits and dots only; one validator for the four edits.
    auto* validator = new QRegExpValidator(QRegExp(QStringLiteral("[.0-9]+$"), Qt::CaseSensitive), this);
    for (QLineEdit* edit : { ui->devIpEdit, ui->devGwEdit, ui->devMaskEdit, ui->tcpSvrPortEdit })
        edit->setValidator(validator);
    ui->devIpEdit->setMaxLength(15);
    ui->devGwEdit->setMaxLength(15);
    ui->devMaskEdit->setMaxLength(15);
    ui->tcpSvrPortEdit->setMaxLength(5);
    // The range the save accepts: both ends of the old hint, 2000 and 50000, are refused.
    ui->tcpSvrPortEdit->setPlaceholderText(tr("2001~49999"));
    CNameFieldValidator::limit(ui->devNameEdit, 20);

    // Drag area: the form's own rectangle; no button is a default button, so Return and Enter
    // press nothing.
    finishForm();
    ui->resultLab->hide();
    m_cmdMaker = nullptr;
}

MatrixSettingDlg::~MatrixSettingDlg()
{
    dropLink();
    delete ui;
}

bool MatrixSettingDlg::isValidAddress(const QString& text)
{
    return kAddress.match(text).hasMatch();
}

QString MatrixSettingDlg::decimalAddress(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return text;
    quint8 octets[4];
    for (int i = 0; i < 4; ++i)
        octets[i] = quint8(parts.at(i).toInt(nullptr, 10));
    return dotted(octets);
}

void MatrixSettingDlg::dropLink()
{
    if (!m_cmdMaker)
        return;
    // A late state record of the old link must not reach the form.
    m_cmdMaker->release();
    m_cmdMaker = nullptr;
}

void MatrixSettingDlg::setDeviceInfo(const DevInfo& info)
{
    dropLink();

    ui->devTypeLab->setText(info.type);
    ui->devSNLab->setText(info.sn);
    ui->devNameEdit->setText(info.name);
    ui->devIpEdit->setText(info.ip);
    ui->devGwEdit->setText(info.gateway);
    ui->devMaskEdit->setText(info.mask);
    ui->devMaclab->setText(info.mac);
    ui->tcpSvrPortEdit->setText(QString::number(info.port));

    m_cmdMaker = new CCmdMaker(info.ip, info.port);
    connect(m_cmdMaker, &CCmdMaker::sig_updateBanCard, this, &MatrixSettingDlg::sl_updateMatrixInfo);
    m_cmdMaker->sendGetMatrixState();
}

void MatrixSettingDlg::sl_updateMatrixInfo(QVariant variant)
{
    _BAN_CARD_PARAM_T rec;
    if (!cardParamFromVariant(variant, &rec))
        return;
    ui->devSNLab->setText(QString::fromUtf8(serialNumberBytes(rec).left(20)));
    ui->devMaskEdit->setText(dotted(rec.mask));
    ui->devIpEdit->setText(dotted(rec.ip));
    ui->devGwEdit->setText(dotted(rec.gateway));
}

void MatrixSettingDlg::showMessage(const QString& text)
{
    message_dlg box(nullptr);
    centreOnOwner(&box, this);
    box.setInfoText(text);
    box.exec();
}

void MatrixSettingDlg::giveBack(QLineEdit* field)
{
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

void MatrixSettingDlg::on_saveBtn_clicked()
{
    const QString name = ui->devNameEdit->text();
    const QString ip = ui->devIpEdit->text();
    const QString gateway = ui->devGwEdit->text();
    const QString mask = ui->devMaskEdit->text();
    const QString portText = ui->tcpSvrPortEdit->text();
    const int port = portText.toInt(nullptr, 10);

    // A matrix that does not answer never filled in its serial number, gateway and mask: blaming
    // the empty fields would send the operator to type values nobody can save.
    if (!linkUp()) {
        showMessage(tr("矩阵未连接!"));
        return;
    }
    // The first field the box is about gets the keyboard back once the box is closed.
    for (QLineEdit* field : { ui->devNameEdit, ui->devIpEdit, ui->devGwEdit, ui->devMaskEdit }) {
        if (field->text().isEmpty()) {
            showMessage(tr("输入内容不能为空"));
            giveBack(field);
            return;
        }
    }
    QLineEdit* wrong = nullptr;
    if (!isValidAddress(ip))
        wrong = ui->devIpEdit;
    else if (!isValidAddress(gateway))
        wrong = ui->devGwEdit;
    else if (!isValidAddress(mask))
        wrong = ui->devMaskEdit;
    else if (port < MIN_TCP_PORT || port > MAX_TCP_PORT)
        wrong = ui->tcpSvrPortEdit;
    if (wrong) {
        showMessage(tr("输入错误，请重新输入"));
        giveBack(wrong);
        return;
    }

    const QString ipText = decimalAddress(ip);
    const QString gatewayText = decimalAddress(gateway);
    const QString maskText = decimalAddress(mask);
    // A link that is not up (still connecting, or never answered) would only buffer the bytes,
    // and a write the link refuses is a failure: the matrix keeps its settings, so the table
    // must too.
    if (!linkUp() || m_cmdMaker->sendNetworkParam(ipText, maskText, gatewayText, port) <= 0
        || m_cmdMaker->sendSetMatrixName(name) <= 0) {
        showMessage(tr("矩阵未连接!"));
        return;
    }

    Q_EMIT sig_devInfoEdit(QStringList { name, ipText, gatewayText, maskText, ui->devMaclab->text(), portText });
    hide();
}

void MatrixSettingDlg::on_resetBtn_clicked()
{
    if (CShowMessageDlg::confirm(tr("确定恢复出厂设置吗?"), this))
        sendFactoryReset();
}

bool MatrixSettingDlg::linkUp() const
{
    return m_cmdMaker && m_cmdMaker->isLinkUp();
}

void MatrixSettingDlg::sendFactoryReset()
{
    if (!linkUp() || m_cmdMaker->sendFactoryReset() <= 0) {
        showMessage(tr("矩阵未连接!"));
        return;
    }
    hide();
}

void MatrixSettingDlg::on_closeBtn_clicked()
{
    dropLink();
    hide();
}

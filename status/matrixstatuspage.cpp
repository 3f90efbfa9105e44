#include "status/matrixstatuspage.h"

#include "log/log.h"
#include "status/cm2000fanwidget.h"
#include "status/cm36fanwidget.h"
#include "status/cm72fanwidget.h"
#include "status/cm800fanwidget.h"
#include "status/matrixctleditdlg.h"
#include "status/vi144fanwidget.h"
#include "ui_matrixstatuspage.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// The labels of the model and address rows are at least 80 pixels wide, and wider when a text
// needs it (an address such as 192.168.100.200 is never cut); the two labels of a column keep
// one width so the rows line up.
void fitColumn(QLabel* first, QLabel* second)
{
    const int width = qMax(80, qMax(first->sizeHint().width(), second->sizeHint().width()));
    first->setMinimumWidth(width);
    second->setMinimumWidth(width);
}

} // namespace

CMatrixStatusPage::CMatrixStatusPage(QWidget* parent) : QWidget(parent), ui(new Ui::CMatrixStatusPage)
{
    ui->setupUi(this);
    m_ctlEditDlg = new CMatrixCtlEditDlg(nullptr);
    connect(m_ctlEditDlg, &CMatrixCtlEditDlg::sig_upateInfoList, this, &CMatrixStatusPage::sl_upateInfoList);
    connect(m_ctlEditDlg, &CMatrixCtlEditDlg::sig_gotoHomePage, this, &CMatrixStatusPage::sig_back2HomePage);
    ui->label_18->hide();
    ui->compatibleLab->hide();
    m_model = MATRIX_MODEL_UNKNOWN;
    m_port = 0;
    // The form's characters in the power label only hold its place: before the first record it
    // is empty like the other value labels.
    ui->powerLab->clear();
    fitColumn(ui->label, ui->label_3);

    // The panels' borders in the application's blue: left to the platform style they are drawn
    // light grey. Each panel's own rules stay as they are. The rule picks the panels by a property
    // of their own, not by name: the chassis views inside hold frames with the same names.
    for (QFrame* panel : { ui->frame, ui->frame_right, ui->frame_top, ui->frame_bottom }) {
        panel->setProperty("statusPanel", true);
        panel->setStyleSheet(panel->styleSheet()
                             + QStringLiteral("\nQFrame[statusPanel=\"true\"]{ border: 1px solid rgb(2,173,219); }"));
    }

    // Every value label shows what a matrix reported: never read as rich text.
    for (QLabel* label : { ui->matrixNameLab, ui->matrixIpLab, ui->powerLab, ui->tempLab, ui->fanrateLab,
                           ui->beerLab, ui->baudLab, ui->autoLab, ui->compatibleLab })
        label->setTextFormat(Qt::PlainText);

    // The views are built in their frame: none is adopted (and re-polished) as a finished tree.
    // The pictures bring their own margins; the frame adds none, so the 36-port chassis fits the
    // smallest main window.
    auto* views = new QHBoxLayout(ui->frame);
    views->setContentsMargins(0, 0, 0, 0);
    m_v144FanWidget = new VI144FanWidget(ui->frame);
    m_m72FanWidget = new CM72FanWidget(ui->frame);
    m_m36FanWidget = new CM36FanWidget(ui->frame);
    m_m2000FanWidget = new CM2000FanWidget(ui->frame);
    m_z800FanWidget = new CM800FanWidget(ui->frame);
    for (int model = MATRIX_MODEL_VAR14400; model <= MATRIX_MODEL_ZMX800; ++model) {
        QWidget* view = chassisView(model);
        view->hide();
        views->addWidget(view);
    }
}

CMatrixStatusPage::~CMatrixStatusPage()
{
    // The dialog has no parent; it goes with the page (its link is released by its destructor).
    delete m_ctlEditDlg;
    delete ui;
}

QWidget* CMatrixStatusPage::chassisView(int model) const
{
    switch (model) {
    case MATRIX_MODEL_VAR14400: return m_v144FanWidget;
    case MATRIX_MODEL_ZMX7200: return m_m72FanWidget;
    case MATRIX_MODEL_ZMX3600: return m_m36FanWidget;
    case MATRIX_MODEL_ZMX2000: return m_m2000FanWidget;
    case MATRIX_MODEL_ZMX800: return m_z800FanWidget;
    default: return nullptr;
    }
}

void CMatrixStatusPage::clearMatrix()
{
    m_model = MATRIX_MODEL_UNKNOWN;
    m_port = 0;
    m_matrixIp.clear();
    for (int model = MATRIX_MODEL_VAR14400; model <= MATRIX_MODEL_ZMX800; ++model)
        chassisView(model)->hide();
    for (QLabel* label : { ui->matrixNameLab, ui->matrixIpLab, ui->powerLab, ui->tempLab, ui->fanrateLab,
                           ui->beerLab, ui->baudLab, ui->autoLab, ui->compatibleLab })
        label->clear();
    fitColumn(ui->matrixNameLab, ui->matrixIpLab);
}

QString CMatrixStatusPage::powerStateText(quint8 state)
{
    static const char* const texts[] = { "12V输出异常", "电源被拔出", "电源内部错误", "输入电压异常",
                                         "IIC读取错误", "IIC选中错误", "正常" };
    if (state >= sizeof texts / sizeof texts[0])
        return QString();
    return QString::fromUtf8(texts[state]);
}

void CMatrixStatusPage::sl_updateBanCard(QVariant paramVar, ushort port)
{
    if (!paramVar.canConvert<_BAN_CARD_PARAM_T>())
        return;
    LOG_I << "update matrix fans info ...";
    const _BAN_CARD_PARAM_T rec = paramVar.value<_BAN_CARD_PARAM_T>();
    m_model = rec.model;
    m_port = port;

    // The model comes from the matrix: it picks a view only when it is one of the five.
    if (QWidget* shown = chassisView(rec.model)) {
        for (int model = MATRIX_MODEL_VAR14400; model <= MATRIX_MODEL_ZMX800; ++model)
            if (model != rec.model)
                chassisView(model)->hide();
        drawChassis(rec);
        shown->show();
    }

    ui->matrixNameLab->setText(matrixModelName(rec.model));
    ui->matrixIpLab->setText(QString::asprintf("%d.%d.%d.%d", rec.ip[0], rec.ip[1], rec.ip[2], rec.ip[3]));
    fitColumn(ui->matrixNameLab, ui->matrixIpLab);
    ui->tempLab->setText(QStringLiteral("%1").arg(rec.temperature / 10.0));
    ui->fanrateLab->setText(QStringLiteral("%1%").arg(rec.fan[0].speed));
    ui->beerLab->setText(rec.buzzer == 1 ? tr("开") : tr("关"));

    if (m_model == MATRIX_MODEL_VAR14400) {
        QStringList lines;
        for (int k = 0; k < 4; ++k)
            lines << QStringLiteral("电源%1-").arg(k + 1) + powerStateText(rec.power[k]);
        ui->powerLab->setText(lines.join(QLatin1Char('\n')));
    } else {
        ui->powerLab->setText(QStringLiteral("正常"));
    }

    switch (rec.baudCode) {
    case 1: ui->baudLab->setText(QStringLiteral("115200")); break;
    case 4: ui->baudLab->setText(QStringLiteral("38400")); break;
    case 6: ui->baudLab->setText(QStringLiteral("14400")); break;
    case 7: ui->baudLab->setText(QStringLiteral("9600")); break;
    default: ui->baudLab->clear(); break;
    }
    ui->autoLab->setText(rec.adaptive == 1 ? QStringLiteral("自适应打开") : QStringLiteral("自适应关闭"));

    m_ctlEditDlg->setCtlInfo(rec.fan[0].speed, rec.buzzer == 1, rec.adaptive == 1, rec.baudCode);
}

void CMatrixStatusPage::drawChassis(const _BAN_CARD_PARAM_T& rec)
{
    switch (rec.model) {
    case MATRIX_MODEL_VAR14400: m_v144FanWidget->updateBanCard(&rec); break;
    case MATRIX_MODEL_ZMX7200: m_m72FanWidget->updateBanCard(&rec); break;
    case MATRIX_MODEL_ZMX3600: m_m36FanWidget->updateBanCard(&rec); break;
    case MATRIX_MODEL_ZMX2000: m_m2000FanWidget->updateBanCard(&rec); break;
    case MATRIX_MODEL_ZMX800: m_z800FanWidget->updateBanCard(&rec); break;
    default: break;
    }
}

void CMatrixStatusPage::setMatrixAddress(const QString& ip)
{
    m_matrixIp = ip;
}

void CMatrixStatusPage::on_ctrlEditBtn_clicked()
{
    // The matrix the page is connected to, at the address the operator entered: the address a
    // record reports is only shown (a record saying 0.0.0.0 must not send the control card's
    // frames to this machine). No link before the first record (port 0).
    m_ctlEditDlg->setConnection(m_matrixIp, m_port);
    m_ctlEditDlg->exec();
}

void CMatrixStatusPage::sl_upateInfoList(QString fan, QString beer, QString autoOpen, QString buadStr, QString inmode)
{
    if (!fan.isEmpty())
        ui->fanrateLab->setText(fan);
    if (!beer.isEmpty())
        ui->beerLab->setText(beer);
    if (!autoOpen.isEmpty())
        ui->autoLab->setText(autoOpen);
    if (!buadStr.isEmpty())
        ui->baudLab->setText(buadStr);
    if (!inmode.isEmpty())
        ui->compatibleLab->setText(inmode);
}

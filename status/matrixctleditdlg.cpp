/*
 * Runs the control-card settings dialog. Each setting button sends one command over the dialog's
 * own CCmdMaker link. Only when the send reports a written frame does the click mark its button
 * pressed in its group, store its text and emit sig_upateInfoList with all texts. State records
 * arrive through setCtlInfo. After the first showing, a record that comes while the dialog is
 * hidden is parked and applied by showEvent or by the next click. Closing the dialog and
 * destroying it both release the link, and setConnection replaces it.
 */
#include "status/matrixctleditdlg.h"

#include "app/boxplacement.h"
#include "app/message_dlg.h"
#include "app/showmessagedlg.h"
#include "link/cmdmaker.h"
#include "link/matrixcatalogue.h"
#include "ui_matrixctleditdlg.h"

#include <functional>

// pressOneOf compares a button's current sheet with these exact strings, so a button styled by any
// other text is restyled once.
const char* const CMatrixCtlEditDlg::PRESSED_LOOK = "border-image:url(:/images/btn_press.png);";
const char* const CMatrixCtlEditDlg::NORMAL_LOOK = "border-image:url(:/images/btn.png);";

namespace {

// Indexed in step with fanButtons(): entry k is the percent of fans[k], so both lists must keep
// the same order and length.
const int kFanPercents[] = { 30, 50, 60, 80, 100 };

} // namespace

CMatrixCtlEditDlg::CMatrixCtlEditDlg(QWidget* parent) : CFramelessDialog(parent), ui(new Ui::CMatrixCtlEditDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("矩阵控制卡设置"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_MouseTracking);
    finishForm();
    ui->fanAutoBtn->hide();
    initConnections();
    // OK only hides the dialog and, unlike closeBtn, keeps the link.
    connect(ui->okBtn, &QPushButton::clicked, this, &CMatrixCtlEditDlg::hide);
}

CMatrixCtlEditDlg::~CMatrixCtlEditDlg()
{
    // Releases the link before the form goes, as closing does.
    releaseLink();
    delete ui;
}

void CMatrixCtlEditDlg::initConnections()
{
    connect(ui->closeBtn, &QPushButton::clicked, this, &CMatrixCtlEditDlg::sl_closeClicked);
    connect(ui->resetBtn, &QPushButton::clicked, this, &CMatrixCtlEditDlg::sl_confirmFactoryReset);
    for (QPushButton* button : { ui->fan30Btn, ui->fan50Btn, ui->fan60Btn, ui->fan80Btn, ui->fan100Btn,
                                 ui->beerCloseBtn, ui->beerOpenBtn, ui->autoCloseBtn, ui->autoOpenBtn,
                                 ui->b115200Btn, ui->b9600Btn, ui->b38400Btn, ui->b14400Btn })
        connect(button, &QPushButton::clicked, this, &CMatrixCtlEditDlg::sl_btns_clicked);
}

void CMatrixCtlEditDlg::showNotConnected()
{
    // The box has no parent and is placed by centreOnOwner relative to this dialog. exec blocks
    // until the box is dismissed.
    message_dlg box(nullptr);
    box.setInfoText(tr("矩阵未连接!"));
    centreOnOwner(&box, this);
    box.exec();
}

QList<QPushButton*> CMatrixCtlEditDlg::fanButtons() const
{
    return { ui->fan30Btn, ui->fan50Btn, ui->fan60Btn, ui->fan80Btn, ui->fan100Btn };
}

QPushButton* CMatrixCtlEditDlg::baudButton(int code) const
{
    // The form names each baud button after its rate ("b115200Btn").
    return findChild<QPushButton*>(QStringLiteral("b%1Btn").arg(matrixBaudRateText(code)));
}

QList<QPushButton*> CMatrixCtlEditDlg::baudButtons() const
{
    QList<QPushButton*> buttons;
    // One entry per row of MATRIX_BAUD_RATES, in that table's order.
    for (const MatrixBaudRate& baud : MATRIX_BAUD_RATES)
        buttons << baudButton(baud.code);
    return buttons;
}

void CMatrixCtlEditDlg::pressOneOf(const QList<QPushButton*>& group, QPushButton* pressed)
{
    // Every state record passes here: a look set again is a re-polish of the button for nothing.
    for (QPushButton* button : group) {
        // A null pressed gives every button the normal look; clearCtlInfo unmarks whole groups
        // this way.
        const QLatin1String look(button == pressed ? PRESSED_LOOK : NORMAL_LOOK);
        if (button->styleSheet() != look)
            button->setStyleSheet(look);
    }
}

void CMatrixCtlEditDlg::releaseLink()
{
    if (m_cmdMaker) {
        m_cmdMaker->release();
        // Clearing the pointer makes a second release, from close and then the destructor, do
        // nothing.
        m_cmdMaker = nullptr;
    }
}

bool CMatrixCtlEditDlg::isLinkConnected() const
{
    return m_cmdMaker && m_cmdMaker->isLinkUp();
}

void CMatrixCtlEditDlg::setConnection(const QString& ip, quint16 port)
{
    releaseLink();
    // The old link is already gone even when the new address is unusable. isLinkConnected is then
    // false, and every setting shows the not-connected box.
    if (port == 0 || ip.isEmpty())
        return;
    m_cmdMaker = new CCmdMaker(nullptr);
    m_cmdMaker->connectTcp(ip, port);
}

void CMatrixCtlEditDlg::setCtlInfo(int fanPercent, bool buzzerOn, bool adaptiveOn, int baudCode)
{
    // The buzzer and baud texts follow every record, even while the looks are parked. An unknown
    // baud code keeps the last known baud text. The fan and adaptive texts change only on a click.
    m_beerStr = buzzerOn ? QStringLiteral("开") : QStringLiteral("关");
    if (!matrixBaudRateText(baudCode).isEmpty())
        m_baudStr = matrixBaudRateText(baudCode);

    const CtlInfo info = { fanPercent, buzzerOn, adaptiveOn, baudCode };
    // Once opened and closed, the dialog would re-polish its buttons for every record that changes
    // a setting while nobody sees them: the looks of the last record are set when it opens again.
    if (m_shownOnce && !isVisible()) {
        m_pendingInfo = info;
        m_infoPending = true;
        return;
    }
    // Clearing the flag stops an older parked record from overwriting this one when the dialog is
    // next shown.
    m_infoPending = false;
    applyCtlInfo(info);
}

void CMatrixCtlEditDlg::clearCtlInfo()
{
    // A parked record is dropped too, so the next showing does not bring back the previous
    // matrix's buttons.
    m_infoPending = false;
    m_fanStr.clear();
    m_beerStr.clear();
    m_autoStr.clear();
    m_baudStr.clear();
    pressOneOf(fanButtons(), nullptr);
    pressOneOf({ ui->beerOpenBtn, ui->beerCloseBtn }, nullptr);
    pressOneOf({ ui->autoOpenBtn, ui->autoCloseBtn }, nullptr);
    pressOneOf(baudButtons(), nullptr);
}

void CMatrixCtlEditDlg::showEvent(QShowEvent* event)
{
    // Until this first showing, setCtlInfo applies looks at once even while hidden; from now on a
    // hidden dialog parks them. The parked record is applied before the base class shows the
    // dialog.
    m_shownOnce = true;
    applyPendingCtlInfo();
    CFramelessDialog::showEvent(event);
}

void CMatrixCtlEditDlg::applyPendingCtlInfo()
{
    if (!m_infoPending)
        return;
    m_infoPending = false;
    applyCtlInfo(m_pendingInfo);
}

void CMatrixCtlEditDlg::applyCtlInfo(const CtlInfo& info)
{
    pressOneOf({ ui->beerOpenBtn, ui->beerCloseBtn }, info.buzzerOn ? ui->beerOpenBtn : ui->beerCloseBtn);
    pressOneOf({ ui->autoOpenBtn, ui->autoCloseBtn }, info.adaptiveOn ? ui->autoOpenBtn : ui->autoCloseBtn);

    const QList<QPushButton*> fans = fanButtons();
    QPushButton* fan = nullptr;
    // A percent not in kFanPercents, such as 70, leaves fan null, so no fan button looks pressed.
    for (int k = 0; k < fans.size(); ++k)
        if (kFanPercents[k] == info.fanPercent)
            fan = fans[k];
    pressOneOf(fans, fan);

    // An unknown baud code leaves the baud buttons as they were rather than unmarking them.
    if (!matrixBaudRateText(info.baudCode).isEmpty())
        pressOneOf(baudButtons(), baudButton(info.baudCode));
}

void CMatrixCtlEditDlg::sl_btns_clicked()
{
    // sender() is null when the slot is called directly rather than by a signal. That case, like a
    // link that is not up, shows the not-connected box.
    QPushButton* button = qobject_cast<QPushButton*>(sender());
    if (!button || !isLinkConnected()) {
        showNotConnected();
        return;
    }

    // A record that came while the dialog was hidden is older than this click.
    applyPendingCtlInfo();

    // One row per setting button, tried in this order against the start of the sender's name.
    struct Action
    {
        QString prefix;
        std::function<int()> send;
        QList<QPushButton*> group;
        QPushButton* pressed;
        QString* text;
        QString value;
    };
    const QList<QPushButton*> fans = fanButtons();
    const QList<QPushButton*> bauds = baudButtons();
    const QList<QPushButton*> beer = { ui->beerOpenBtn, ui->beerCloseBtn };
    const QList<QPushButton*> adaptive = { ui->autoOpenBtn, ui->autoCloseBtn };
    // The lambdas capture the pointer as it is now and run only within this call, after the link
    // was seen to be up.
    CCmdMaker* maker = m_cmdMaker;
    QVector<Action> actions = {
        { "fan30", [maker] { return maker->sendFanSpeed(30); }, fans, ui->fan30Btn, &m_fanStr, QStringLiteral("30%") },
        { "fan50", [maker] { return maker->sendFanSpeed(50); }, fans, ui->fan50Btn, &m_fanStr, QStringLiteral("50%") },
        { "fan60", [maker] { return maker->sendFanSpeed(60); }, fans, ui->fan60Btn, &m_fanStr, QStringLiteral("60%") },
        { "fan80", [maker] { return maker->sendFanSpeed(80); }, fans, ui->fan80Btn, &m_fanStr, QStringLiteral("80%") },
        { "fan100", [maker] { return maker->sendFanSpeed(100); }, fans, ui->fan100Btn, &m_fanStr, QStringLiteral("100%") },
        { "beerClose", [maker] { return maker->sendBuzzerOff(); }, beer, ui->beerCloseBtn, &m_beerStr, QStringLiteral("关") },
        { "beerOpen", [maker] { return maker->sendBuzzerOn(); }, beer, ui->beerOpenBtn, &m_beerStr, QStringLiteral("开") },
        { "autoClose", [maker] { return maker->sendAdaptiveOff(); }, adaptive, ui->autoCloseBtn, &m_autoStr, QStringLiteral("自适应关闭") },
        { "autoOpen", [maker] { return maker->sendAdaptiveOn(); }, adaptive, ui->autoOpenBtn, &m_autoStr, QStringLiteral("自适应打开") },
    };
    for (const MatrixBaudRate& baud : MATRIX_BAUD_RATES) {
        QPushButton* baudBtn = baudButton(baud.code);
        const int code = baud.code;
        // A baud row's prefix is the button's whole object name, so "b9600Btn" matches only that
        // button. Baud rows come after the fixed rows.
        actions.append({ baudBtn->objectName(), [maker, code] { return maker->sendBaudRate(code); }, bauds, baudBtn,
                         &m_baudStr, matrixBaudRateText(code) });
    }
    const QString name = button->objectName();
    for (const Action& action : actions) {
        // The first matching row wins. A sender matching no row sends nothing but still emits the
        // current texts.
        if (name.startsWith(action.prefix)) {
            // A setting that did not go out changes no look and no text.
            if (action.send() <= 0) {
                showNotConnected();
                return;
            }
            pressOneOf(action.group, action.pressed);
            *action.text = action.value;
            break;
        }
    }
    Q_EMIT sig_upateInfoList(m_fanStr, m_beerStr, m_autoStr, m_baudStr, m_inModeStr);
}

void CMatrixCtlEditDlg::sl_confirmFactoryReset()
{
    // Carried out once the question is gone, so that a refusal is not shown on top of it.
    if (CShowMessageDlg::confirm(tr("确定恢复出厂设置吗?"), this))
        sl_factoryReset();
}

void CMatrixCtlEditDlg::sl_factoryReset()
{
    // Only a reset the matrix was really given sends the operator back to the device list; a
    // link that is not up would at best keep the frame in a connecting socket.
    if (!isLinkConnected() || m_cmdMaker->sendFactoryReset() <= 0) {
        showNotConnected();
        return;
    }
    // The dialog hides before the signal and keeps its link, unlike closeBtn.
    hide();
    Q_EMIT sig_gotoHomePage();
}

void CMatrixCtlEditDlg::sl_closeClicked()
{
    // After this the dialog has no link, so setConnection must be called again before any setting
    // can go out.
    releaseLink();
    hide();
}

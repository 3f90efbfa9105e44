#include "setting/bancardeditdlg.h"

#include "app/boxplacement.h"
#include "app/message_dlg.h"
#include "app/showmessagedlg.h"
#include "link/cmdmaker.h"
#include "link/matrixcatalogue.h"
#include "ui_bancardeditdlg.h"

#include <QDebug>

#include <functional>

namespace {

// Button looks. The signal-mode and audio switch buttons use the forms with a semicolon, the
// audio source and VGA-mode buttons (and the looks set when a card is loaded) those without.
const QString kNormalA = QStringLiteral("border-image:url(:/images/btn.png);");
const QString kPressedA = QStringLiteral("border-image:url(:/images/btn_press.png);");
const QString kNormalB = QStringLiteral("border-image:url(:/images/btn.png)");
const QString kPressedB = QStringLiteral("border-image:url(:/images/btn_press.png)");

// The resolution lists, in the order the lists show them.
const BAN_CARD_RESOLUTION kVgaInRes[] = {
    BAN_CARD_RESOLUTION_1024X768P60, BAN_CARD_RESOLUTION_1280X720P60, BAN_CARD_RESOLUTION_1280X1024P60,
    BAN_CARD_RESOLUTION_1600X1200P60, BAN_CARD_RESOLUTION_1680X1050P60, BAN_CARD_RESOLUTION_1920X1080P50,
    BAN_CARD_RESOLUTION_1920X1080P60, BAN_CARD_RESOLUTION_1920X1200P60,
};
const BAN_CARD_RESOLUTION kSdiInRes[] = {
    BAN_CARD_RESOLUTION_800X600P60, BAN_CARD_RESOLUTION_1024X768P60, BAN_CARD_RESOLUTION_1280X720P60,
    BAN_CARD_RESOLUTION_1280X1024P60, BAN_CARD_RESOLUTION_1360X768P60, BAN_CARD_RESOLUTION_1440X900P60,
    BAN_CARD_RESOLUTION_1600X1200P60, BAN_CARD_RESOLUTION_1920X1080P60,
};
const BAN_CARD_RESOLUTION kDviInRes[] = {
    BAN_CARD_RESOLUTION_800X600P60, BAN_CARD_RESOLUTION_1024X768P60, BAN_CARD_RESOLUTION_1280X720P60,
    BAN_CARD_RESOLUTION_1280X800P60, BAN_CARD_RESOLUTION_1280X1024P60, BAN_CARD_RESOLUTION_1360X768P60,
    BAN_CARD_RESOLUTION_1366X768P60, BAN_CARD_RESOLUTION_1440X900P60, BAN_CARD_RESOLUTION_1600X1200P60,
    BAN_CARD_RESOLUTION_1920X1080P60, BAN_CARD_RESOLUTION_1920X1200P60,
};
const BAN_CARD_RESOLUTION kSdiOutRes[] = {
    BAN_CARD_RESOLUTION_1280X720P50, BAN_CARD_RESOLUTION_1280X720P60, BAN_CARD_RESOLUTION_1920X1080P25,
    BAN_CARD_RESOLUTION_1920X1080P30, BAN_CARD_RESOLUTION_1920X1080P50, BAN_CARD_RESOLUTION_1920X1080P60,
    BAN_CARD_RESOLUTION_1920X1080I50, BAN_CARD_RESOLUTION_1920X1080I60,
};
const BAN_CARD_RESOLUTION kDviOutRes[] = {
    BAN_CARD_RESOLUTION_800X600P60, BAN_CARD_RESOLUTION_1024X768P60, BAN_CARD_RESOLUTION_1280X720P60,
    BAN_CARD_RESOLUTION_1280X800P60, BAN_CARD_RESOLUTION_1280X960P60, BAN_CARD_RESOLUTION_1280X1024P60,
    BAN_CARD_RESOLUTION_1360X768P60, BAN_CARD_RESOLUTION_1366X768P60, BAN_CARD_RESOLUTION_1440X900P60,
    BAN_CARD_RESOLUTION_1600X900P60, BAN_CARD_RESOLUTION_1600X1200P60, BAN_CARD_RESOLUTION_1920X1080P60,
    BAN_CARD_RESOLUTION_1920X1200P60,
};
const BAN_CARD_RESOLUTION kCvbsOutRes[] = {
    BAN_CARD_RESOLUTION_720X480I60_NTSC, BAN_CARD_RESOLUTION_720X576P50_PAL,
};
const BAN_CARD_RESOLUTION k4kOutRes[] = {
    BAN_CARD_RESOLUTION_800X600P60, BAN_CARD_RESOLUTION_1024X768P60, BAN_CARD_RESOLUTION_1280X720P50,
    BAN_CARD_RESOLUTION_1280X720P60, BAN_CARD_RESOLUTION_1280X768P60, BAN_CARD_RESOLUTION_1280X960P60,
    BAN_CARD_RESOLUTION_1280X1024P60, BAN_CARD_RESOLUTION_1360X768P60, BAN_CARD_RESOLUTION_1366X768P60,
    BAN_CARD_RESOLUTION_1440X900P60, BAN_CARD_RESOLUTION_1600X1200P60, BAN_CARD_RESOLUTION_1680X1050P60,
    BAN_CARD_RESOLUTION_1920X1080P25, BAN_CARD_RESOLUTION_1920X1080P30, BAN_CARD_RESOLUTION_1920X1080P50,
    BAN_CARD_RESOLUTION_1920X1080P60, BAN_CARD_RESOLUTION_1920X1200P60, BAN_CARD_RESOLUTION_2560X1440P60,
    BAN_CARD_RESOLUTION_2560X1600P60, BAN_CARD_RESOLUTION_3840X1080P30, BAN_CARD_RESOLUTION_1920X2160P30,
    BAN_CARD_RESOLUTION_2560X720P60, BAN_CARD_RESOLUTION_3840X2160P25, BAN_CARD_RESOLUTION_3840X2160P30,
    BAN_CARD_RESOLUTION_4096X2160P25, BAN_CARD_RESOLUTION_4096X2160P30,
};

template <int N>
constexpr int countOf(const BAN_CARD_RESOLUTION (&)[N])
{
    return N;
}

// Picture size and position frames by card family. An S-Video input card is a VGA-family input
// card like CVBS, YPbPr and VGA and shows the same picture rows, so it takes the same frames.
bool isInputPictureCard(int type)
{
    return type == BAN_CARD_TYPE_CVBS || type == BAN_CARD_TYPE_SVIDEO || type == BAN_CARD_TYPE_YPBPR
        || type == BAN_CARD_TYPE_VGA;
}

bool isOutputPictureCard(int type)
{
    return type == BAN_CARD_TYPE_DVIM_S || type == BAN_CARD_TYPE_DVIM || type == BAN_CARD_TYPE_HDMIM;
}

bool isVgaOutputPictureCard(int type)
{
    return type == BAN_CARD_TYPE_VGAM || type == BAN_CARD_TYPE_YPBPRM;
}

// The three signal modes of a VGA-family card: its button, its text, its frame and what the
// dialog shows in it, on an input card and on an output card.
struct VgaRows
{
    const BAN_CARD_RESOLUTION* resolutions;
    int count;
    bool zoom;
    bool move;
    bool autoPosition;
};

struct VgaMode
{
    QPushButton* Ui::CBanCardEditDlg::*button;
    const char* text;
    int (CCmdMaker::*sendInput)(int port);
    int (CCmdMaker::*sendOutput)(int port); // nullptr: an output card has no frame for it
    VgaRows input;
    VgaRows output;
};

enum VgaModeIndex { kModeCvbs, kModeYuv, kModeVga };

// The YPbPr output list is the SDI output list.
const VgaMode kVgaModes[] = {
    { &Ui::CBanCardEditDlg::CVBSBtn, "CVBS模式", &CCmdMaker::sendVgaInputCvbs, nullptr,
      { kVgaInRes, countOf(kVgaInRes), true, true, false }, { kCvbsOutRes, countOf(kCvbsOutRes), false, false, false } },
    { &Ui::CBanCardEditDlg::YUVBtn, "YUV模式", &CCmdMaker::sendVgaInputYpbpr, &CCmdMaker::sendVgaOutputYpbpr,
      { kVgaInRes, countOf(kVgaInRes), false, false, false }, { kSdiOutRes, countOf(kSdiOutRes), true, true, false } },
    { &Ui::CBanCardEditDlg::VGABtn, "VGA模式", &CCmdMaker::sendVgaInputVga, &CCmdMaker::sendVgaOutputVga,
      { kVgaInRes, countOf(kVgaInRes), false, false, true }, { kDviOutRes, countOf(kDviOutRes), true, true, false } },
};

// The mode a VGA-family card is loaded in, and the mode row it shows.
enum class VgaModeRow { None, Input, Output };
struct VgaCard
{
    BAN_CARD_TYPE type;
    VgaModeIndex mode;
    bool input;
    VgaModeRow row;
};

const VgaCard kVgaCards[] = {
    { BAN_CARD_TYPE_CVBS, kModeCvbs, true, VgaModeRow::Input },
    { BAN_CARD_TYPE_SVIDEO, kModeVga, true, VgaModeRow::Input },
    { BAN_CARD_TYPE_VGA, kModeVga, true, VgaModeRow::Input },
    { BAN_CARD_TYPE_YPBPR, kModeYuv, true, VgaModeRow::Input },
    { BAN_CARD_TYPE_VGAM, kModeVga, false, VgaModeRow::Output },
    { BAN_CARD_TYPE_YPBPRM, kModeYuv, false, VgaModeRow::Output },
    { BAN_CARD_TYPE_CVBSM, kModeCvbs, false, VgaModeRow::None },
};

const VgaCard* vgaCard(int type)
{
    for (const VgaCard& card : kVgaCards)
        if (card.type == type)
            return &card;
    return nullptr;
}

} // namespace

CBanCardEditDlg::CBanCardEditDlg(QWidget* parent) : CFramelessDialog(parent), ui(new Ui::CBanCardEditDlg)
{
    ui->setupUi(this); // also connects reset_btn to on_reset_btn_clicked by its name
    setWindowTitle(tr("板卡设置"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    setModal(true);
    finishForm();
    m_modeText = QStringLiteral("不支持");

    ui->cardName_lab->setTextFormat(Qt::PlainText);
    ui->cardRes_combo->setMaxVisibleItems(60);
    ui->cardName_edit->setMaxLength(15);

    connect(ui->closeBtn, &QPushButton::clicked, this, &CBanCardEditDlg::sl_closeDlg);
    for (QPushButton* button :
         { ui->aCloseBtn, ui->aOpenBtn, ui->HDMIModeBtn, ui->DVIModeBtn, ui->autoModeBtn, ui->byPassModeBtn,
           ui->scalerDownModeBtn, ui->aInsideBtn, ui->aOutsideBtn, ui->transverseEnlargeBtn, ui->transverseReduceBtn,
           ui->portraitEnlargeBtn, ui->portraitReduceBtn, ui->VGAAutoPosBtn, ui->hRightBtn, ui->hLeftBtn, ui->vUpBtn,
           ui->vDownBtn, ui->YUVBtn, ui->CVBSBtn, ui->VGABtn })
        connect(button, &QPushButton::clicked, this, &CBanCardEditDlg::sl_setting_btn_clicked);
    connect(ui->okBtn, &QPushButton::clicked, this, &CBanCardEditDlg::sl_closeDlg);
    connect(ui->cardNameSettingBtn, &QPushButton::clicked, this, &CBanCardEditDlg::onNameSetting);
    // videoPortSetBtn has no action: its row is never shown once a card is loaded.
}

CBanCardEditDlg::~CBanCardEditDlg()
{
    dropLink();
    delete ui;
}

void CBanCardEditDlg::dropLink()
{
    if (!m_cmdMaker)
        return;
    // Stops its timers and cuts its signals first, so nothing of the old link reaches the dialog.
    m_cmdMaker->release();
    m_cmdMaker = nullptr;
}

void CBanCardEditDlg::setConnection(QString ip, ushort port)
{
    dropLink();
    // What the previous link said is no word on this one: until it reports a connection, every
    // button says the matrix is not there.
    m_connected = false;
    m_cmdMaker = new CCmdMaker(nullptr);
    connect(m_cmdMaker, &CCmdMaker::sig_isConnected, this, [this](bool conn, bool) { m_connected = conn; });
    // The link rebuilds the address from its decimal values.
    m_cmdMaker->connectTcp(ip, port);
}

void CBanCardEditDlg::sl_closeDlg()
{
    dropLink();
    Q_EMIT sig_refreshMatrixState();
    hide();
}

int CBanCardEditDlg::portNumber() const
{
    return (m_index >= 0 && m_index < MATRIX_MAX_PORTS) ? m_index + 1 : -1;
}

int CBanCardEditDlg::effectiveCardType() const
{
    const int type = int(m_cardType);
    return (type < 0 || type > BAN_CARD_TYPE_DPM) ? int(BAN_CARD_TYPE_NONE) : type;
}

bool CBanCardEditDlg::isVgaFamily(int type)
{
    return (type >= BAN_CARD_TYPE_CVBS && type <= BAN_CARD_TYPE_VGA)
        || (type >= BAN_CARD_TYPE_VGAM && type <= BAN_CARD_TYPE_CVBSM);
}

void CBanCardEditDlg::emitCardInfo(const QString& resText)
{
    Q_EMIT sig_updateCardInfo2(m_io, m_index, ui->cardName_edit->text(), resText, m_state, m_aInside, m_aOpen,
                               m_ioModel);
}

bool CBanCardEditDlg::linkUp() const
{
    return m_connected && m_cmdMaker;
}

void CBanCardEditDlg::showLinkDown()
{
    qDebug() << "matrix not connected .... ";
    message_dlg box(nullptr);
    box.setInfoText(tr("矩阵已断开连接!"));
    centreOnOwner(&box, this);
    box.exec();
}

void CBanCardEditDlg::onNameSetting()
{
    // Only the owner is told; the name lives in the configuration, not in the matrix, so it is
    // taken whatever the link does (also just after opening, before the link has connected). The
    // card's own resolution goes with it, not the entry the list happens to show.
    emitCardInfo(m_resText);
}

void CBanCardEditDlg::connectResolution()
{
    connect(ui->cardRes_combo, &QComboBox::currentTextChanged, this, &CBanCardEditDlg::sl_resolutionChanged,
            Qt::UniqueConnection);
}

void CBanCardEditDlg::disconnectResolution()
{
    disconnect(ui->cardRes_combo, &QComboBox::currentTextChanged, this, &CBanCardEditDlg::sl_resolutionChanged);
}

void CBanCardEditDlg::sl_resolutionChanged(QString text)
{
    if (!m_cmdMaker || text.isEmpty())
        return;
    // A link that is not up would only keep the frame in its socket.
    if (!linkUp() || m_cmdMaker->sendCardResolution(m_io, portNumber(), text.toUtf8().constData()) <= 0) {
        // Not sent: the list goes back to the entry it showed, which for a card whose own
        // resolution is not in the list (codes 0 and 63) is the one loading left; the card keeps
        // its own resolution text and the owner hears nothing.
        qDebug() << "resolution not sent: " << text;
        disconnectResolution();
        ui->cardRes_combo->setCurrentIndex(m_shownResIndex);
        connectResolution();
        showLinkDown();
        return;
    }
    m_resText = text;
    m_shownResIndex = ui->cardRes_combo->currentIndex();
    emitCardInfo(ui->cardRes_combo->currentText());
    if (isVgaFamily(m_cardType))
        Q_EMIT sig_updateVGAMode(m_modeText);
}

void CBanCardEditDlg::on_reset_btn_clicked()
{
    if (!linkUp()) {
        showLinkDown();
        return;
    }
    bool confirmed = false;
    CShowMessageDlg box(nullptr);
    box.setWarnMessage(tr("确定恢复出厂设置吗?"));
    centreOnOwner(&box, this);
    connect(&box, &CShowMessageDlg::sig_okbtn_clicked, this, [&confirmed] { confirmed = true; });
    box.exec();
    if (!confirmed)
        return;
    // The link may have gone while the operator was asked.
    int written = 1; // a side that is neither input nor output has no frame
    if (!linkUp())
        written = -1;
    else if (m_io == MATRIX_INPUT)
        written = m_cmdMaker->sendInputCardReset(portNumber());
    else if (m_io == MATRIX_OUTPUT)
        written = m_cmdMaker->sendOutputCardReset(portNumber());
    if (written <= 0) {
        showLinkDown();
        return;
    }
    // The link stays until the next opening.
    Q_EMIT sig_refreshMatrixState();
    hide();
}

// ---- rows --------------------------------------------------------------------------------------

void CBanCardEditDlg::showSignalModeRow()
{
    for (QWidget* w : { static_cast<QWidget*>(ui->label_3), static_cast<QWidget*>(ui->HDMIModeBtn),
                        static_cast<QWidget*>(ui->DVIModeBtn), static_cast<QWidget*>(ui->autoModeBtn) })
        w->show();
}

void CBanCardEditDlg::showAudioSourceRow()
{
    ui->label_5->show();
    ui->aInsideBtn->show();
    ui->aOutsideBtn->show();
}

void CBanCardEditDlg::showAudioSwitchRow()
{
    ui->label_4->show();
    ui->aOpenBtn->show();
    ui->aCloseBtn->show();
}

void CBanCardEditDlg::setResetRowVisible(bool visible)
{
    ui->label_6->setVisible(visible);
    ui->reset_btn->setVisible(visible);
}

void CBanCardEditDlg::showVgaInModeRow()
{
    ui->label_3->hide();
    ui->HDMIModeBtn->hide();
    ui->DVIModeBtn->hide();
    ui->autoModeBtn->hide();
    ui->label_7->show();
    ui->CVBSBtn->show();
    ui->YUVBtn->show();
    ui->VGABtn->show();
}

void CBanCardEditDlg::showVgaOutModeRow()
{
    showVgaInModeRow();
    ui->CVBSBtn->hide();
}

void CBanCardEditDlg::setPortRowVisible(bool visible)
{
    for (QWidget* w : { static_cast<QWidget*>(ui->vPortParamLab), static_cast<QWidget*>(ui->label_9),
                        static_cast<QWidget*>(ui->swingup_combox), static_cast<QWidget*>(ui->label_10),
                        static_cast<QWidget*>(ui->balance_combo), static_cast<QWidget*>(ui->videoPortSetBtn) })
        w->setVisible(visible);
}

void CBanCardEditDlg::setZoomRowVisible(bool visible)
{
    for (QWidget* w : { static_cast<QWidget*>(ui->videoZoomLab), static_cast<QWidget*>(ui->transverseReduceBtn),
                        static_cast<QWidget*>(ui->transverseEnlargeBtn), static_cast<QWidget*>(ui->portraitReduceBtn),
                        static_cast<QWidget*>(ui->portraitEnlargeBtn) })
        w->setVisible(visible);
}

void CBanCardEditDlg::setVgaAutoRowVisible(bool visible)
{
    ui->VGAAutoLab->setVisible(visible);
    ui->VGAAutoPosBtn->setVisible(visible);
}

void CBanCardEditDlg::setMoveRowVisible(bool visible)
{
    for (QWidget* w : { static_cast<QWidget*>(ui->vMoveLab), static_cast<QWidget*>(ui->hRightBtn),
                        static_cast<QWidget*>(ui->hLeftBtn), static_cast<QWidget*>(ui->vUpBtn),
                        static_cast<QWidget*>(ui->vDownBtn) })
        w->setVisible(visible);
}

void CBanCardEditDlg::hideSettingRows()
{
    ui->label_2->hide();
    ui->cardRes_combo->hide();
    for (QWidget* w : { static_cast<QWidget*>(ui->label_3), static_cast<QWidget*>(ui->HDMIModeBtn),
                        static_cast<QWidget*>(ui->DVIModeBtn), static_cast<QWidget*>(ui->autoModeBtn),
                        static_cast<QWidget*>(ui->byPassModeBtn), static_cast<QWidget*>(ui->scalerDownModeBtn),
                        static_cast<QWidget*>(ui->label_7), static_cast<QWidget*>(ui->CVBSBtn),
                        static_cast<QWidget*>(ui->YUVBtn), static_cast<QWidget*>(ui->VGABtn),
                        static_cast<QWidget*>(ui->label_4), static_cast<QWidget*>(ui->aOpenBtn),
                        static_cast<QWidget*>(ui->aCloseBtn), static_cast<QWidget*>(ui->label_5),
                        static_cast<QWidget*>(ui->aInsideBtn), static_cast<QWidget*>(ui->aOutsideBtn) })
        w->hide();
    setPortRowVisible(false);
    setZoomRowVisible(false);
    setVgaAutoRowVisible(false);
    setMoveRowVisible(false);
}

// ---- resolution lists --------------------------------------------------------------------------

void CBanCardEditDlg::fillResList(const BAN_CARD_RESOLUTION* codes, int count)
{
    ui->label_2->show();
    ui->cardRes_combo->show();
    ui->cardRes_combo->clear();
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << resolutionName(codes[i]);
    ui->cardRes_combo->insertItems(0, names);
}

void CBanCardEditDlg::setVgaInResList() { fillResList(kVgaInRes, countOf(kVgaInRes)); }
void CBanCardEditDlg::setSdiInResList() { fillResList(kSdiInRes, countOf(kSdiInRes)); }
void CBanCardEditDlg::setDviInResList() { fillResList(kDviInRes, countOf(kDviInRes)); }
void CBanCardEditDlg::setSdiOutResList() { fillResList(kSdiOutRes, countOf(kSdiOutRes)); }
void CBanCardEditDlg::setDviOutResList() { fillResList(kDviOutRes, countOf(kDviOutRes)); }
void CBanCardEditDlg::setYuvOutResList() { fillResList(kSdiOutRes, countOf(kSdiOutRes)); }
void CBanCardEditDlg::setCvbsOutResList() { fillResList(kCvbsOutRes, countOf(kCvbsOutRes)); }
void CBanCardEditDlg::set4kOutResList() { fillResList(k4kOutRes, countOf(k4kOutRes)); }

void CBanCardEditDlg::selectResText(const QString& text)
{
    const int at = ui->cardRes_combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0)
        ui->cardRes_combo->setCurrentIndex(at);
}

void CBanCardEditDlg::showVgaMode(int mode, bool input)
{
    const VgaMode& m = kVgaModes[mode];
    for (const VgaMode& other : kVgaModes)
        (ui->*other.button)->setStyleSheet(&other == &m ? kPressedB : kNormalB);
    const VgaRows& rows = input ? m.input : m.output;
    fillResList(rows.resolutions, rows.count);
    setZoomRowVisible(rows.zoom);
    setMoveRowVisible(rows.move);
    setVgaAutoRowVisible(rows.autoPosition);
    m_modeText = QString::fromUtf8(m.text);
}

// ---- loading a card ----------------------------------------------------------------------------

void CBanCardEditDlg::setCardInfo(MATRIX_IS_IO io, int index, const QString& title, BAN_CARD_RESOLUTION r,
                                  BAN_CARD_STATE state, BAN_CARD_AUDIO_INSIDE a_inside, BAN_CARD_AUDIO_OPEN a_open,
                                  BAN_CARD_IOMODEL model)
{
    disconnectResolution(); // nothing below sends a resolution frame

    m_io = io;
    m_index = index;
    m_state = state;
    m_aInside = a_inside;
    m_aOpen = a_open;
    m_ioModel = model;

    setResetRowVisible(true);
    hideSettingRows();
    ui->cardRes_combo->clear();
    ui->cardName_edit->setText(title);

    ui->aInsideBtn->setStyleSheet(a_inside == BAN_CARD_AUDIO_EMBEDDED ? kPressedB : kNormalB);
    ui->aOutsideBtn->setStyleSheet(a_inside == BAN_CARD_AUDIO_EXTERNAL ? kPressedB : kNormalB);
    ui->aOpenBtn->setStyleSheet(a_open == BAN_CARD_AUDIO_ON ? kPressedB : kNormalB);
    ui->aCloseBtn->setStyleSheet(a_open == BAN_CARD_AUDIO_OFF ? kPressedB : kNormalB);

    // All five mode buttons follow the loaded card: none keeps the pressed look of the card
    // shown before.
    ui->HDMIModeBtn->setStyleSheet(model == BAN_CARD_IOMODEL_HDMI ? kPressedB : kNormalB);
    ui->DVIModeBtn->setStyleSheet(model == BAN_CARD_IOMODEL_DVI ? kPressedB : kNormalB);
    ui->autoModeBtn->setStyleSheet(model == BAN_CARD_IOMODEL_AUTO ? kPressedB : kNormalB);
    ui->byPassModeBtn->setStyleSheet(model == BAN_CARD_IOMODEL_BYPASS ? kPressedB : kNormalB);
    ui->scalerDownModeBtn->setStyleSheet(model == BAN_CARD_IOMODEL_SCALERDOWN ? kPressedB : kNormalB);

    // A type the table does not know (also one above 32 or below 0) gets the rows of "no card".
    const int type = effectiveCardType();
    if (const VgaCard* card = vgaCard(type)) {
        if (card->row == VgaModeRow::Input)
            showVgaInModeRow();
        else if (card->row == VgaModeRow::Output)
            showVgaOutModeRow();
        if (!card->input)
            showAudioSwitchRow();
        showVgaMode(card->mode, card->input);
    }
    switch (type) {
    case BAN_CARD_TYPE_DVI:
    case BAN_CARD_TYPE_HDMI:
    case BAN_CARD_TYPE_DVI_S_14:
        setDviInResList();
        showSignalModeRow();
        showAudioSwitchRow();
        showAudioSourceRow();
        break;
    case BAN_CARD_TYPE_SDI:
        setSdiInResList();
        break;
    case BAN_CARD_TYPE_DVIM_S:
    case BAN_CARD_TYPE_DVIM:
    case BAN_CARD_TYPE_HDMIM:
        setDviOutResList();
        showSignalModeRow();
        showAudioSwitchRow();
        setZoomRowVisible(true);
        setMoveRowVisible(true);
        break;
    case BAN_CARD_TYPE_SDIM:
        setSdiOutResList();
        showAudioSwitchRow();
        break;
    case BAN_CARD_TYPE_4K_HDMI:
    case BAN_CARD_TYPE_DP:
        ui->label_3->show();
        ui->byPassModeBtn->show();
        ui->scalerDownModeBtn->show();
        showAudioSourceRow();
        break;
    case BAN_CARD_TYPE_4K_HDMIM:
    case BAN_CARD_TYPE_OVER_IPM:
    case BAN_CARD_TYPE_DPM:
        set4kOutResList();
        ui->label_3->show();
        ui->HDMIModeBtn->show();
        ui->DVIModeBtn->show();
        showAudioSwitchRow();
        break;
    case BAN_CARD_TYPE_IP:
    case BAN_CARD_TYPE_IPM:
    case BAN_CARD_TYPE_FIBERM:
    case BAN_CARD_TYPE_IPHM:
    case BAN_CARD_TYPE_PREVIEW:
    case BAN_CARD_TYPE_OVER_IP:
        setResetRowVisible(false);
        break;
    default:
        break;
    }

    m_resText = resolutionName(r);
    selectResText(m_resText);
    m_shownResIndex = ui->cardRes_combo->currentIndex();
    connectResolution();
}

// ---- setting buttons ---------------------------------------------------------------------------

void CBanCardEditDlg::sl_setting_btn_clicked()
{
    if (!linkUp()) {
        showLinkDown();
        return;
    }

    disconnectResolution(); // refilling and reselecting the list sends nothing

    const QString name = sender() ? sender()->objectName() : QString();
    const int port = portNumber();
    const int type = effectiveCardType();
    const bool input = m_io == MATRIX_INPUT;
    const bool output = m_io == MATRIX_OUTPUT;
    CCmdMaker* link = m_cmdMaker;
    // What a button sends comes first; its looks, fields and rows change only when the frame was
    // written (or when the button has no frame for this card).
    constexpr int kNoFrame = 1;

    auto looks = [](QPushButton* pressed, std::initializer_list<QPushButton*> others, const QString& on,
                    const QString& off) {
        pressed->setStyleSheet(on);
        for (QPushButton* b : others)
            b->setStyleSheet(off);
    };
    auto audioSwitch = [&](bool on) {
        switch (type) {
        case BAN_CARD_TYPE_DVI:
        case BAN_CARD_TYPE_HDMI:
        case BAN_CARD_TYPE_DVI_S_14:
            return link->sendInputAudioOnOff(port, on);
        case BAN_CARD_TYPE_DVIM_S:
        case BAN_CARD_TYPE_DVIM:
        case BAN_CARD_TYPE_HDMIM:
        case BAN_CARD_TYPE_4K_HDMIM:
        case BAN_CARD_TYPE_OVER_IPM:
        case BAN_CARD_TYPE_DPM:
            return link->sendOutputAudioOnOff(port, on);
        case BAN_CARD_TYPE_SDIM:
            return link->sendSdiOutputAudioOnOff(port, on);
        case BAN_CARD_TYPE_VGAM:
        case BAN_CARD_TYPE_YPBPRM:
        case BAN_CARD_TYPE_CVBSM:
            return link->sendVgaOutputAudioOnOff(port, on);
        default:
            return kNoFrame;
        }
    };
    // Picture size (zoom) or position (move) by card family; direction 1 to 4, step 2.
    auto picture = [&](bool size, int direction) {
        if (isInputPictureCard(type))
            return size ? link->sendInputImageSize(port, direction, 2) : link->sendInputImagePos(port, direction, 2);
        if (isOutputPictureCard(type))
            return size ? link->sendOutputImageSize(port, direction, 2) : link->sendOutputImagePos(port, direction, 2);
        if (isVgaOutputPictureCard(type))
            return size ? link->sendVgaOutputImageSize(port, direction, 2)
                        : link->sendVgaOutputImagePos(port, direction, 2);
        return kNoFrame;
    };
    auto signalMode = [&](const char* mode, bool outputToo) {
        if (input)
            return link->sendInputSignalMode(port, mode);
        if (output && outputToo)
            return link->sendOutputSignalMode(port, mode);
        return kNoFrame;
    };

    auto starts = [&name](const char* prefix) { return name.startsWith(QLatin1String(prefix)); };
    auto vgaModeButton = [this](const QString& objectName) -> const VgaMode* {
        for (const VgaMode& mode : kVgaModes)
            if (objectName.startsWith((ui->*mode.button)->objectName()))
                return &mode;
        return nullptr;
    };

    int written = kNoFrame;
    std::function<void()> apply;
    if (starts("HDMIMode")) {
        written = signalMode("HDMI", true);
        apply = [&] {
            m_ioModel = BAN_CARD_IOMODEL_HDMI;
            looks(ui->HDMIModeBtn, { ui->DVIModeBtn, ui->autoModeBtn }, kPressedA, kNormalA);
        };
    } else if (starts("DVIMode")) {
        written = signalMode("DVI", true);
        apply = [&] {
            m_ioModel = BAN_CARD_IOMODEL_DVI;
            looks(ui->DVIModeBtn, { ui->HDMIModeBtn, ui->autoModeBtn }, kPressedA, kNormalA);
        };
    } else if (starts("byPass")) {
        written = signalMode("BYPASS", false);
        apply = [&] {
            m_ioModel = BAN_CARD_IOMODEL_BYPASS;
            looks(ui->byPassModeBtn, { ui->scalerDownModeBtn }, kPressedA, kNormalA);
        };
    } else if (starts("scalerDown")) {
        written = signalMode("SCALERDOWN", false);
        apply = [&] {
            m_ioModel = BAN_CARD_IOMODEL_SCALERDOWN;
            looks(ui->scalerDownModeBtn, { ui->byPassModeBtn }, kPressedA, kNormalA);
        };
    } else if (starts("autoMode")) {
        written = signalMode("AUTO", true);
        apply = [&] {
            m_ioModel = BAN_CARD_IOMODEL_AUTO;
            looks(ui->autoModeBtn, { ui->HDMIModeBtn, ui->DVIModeBtn }, kPressedA, kNormalA);
        };
    } else if (starts("aOpen")) {
        written = audioSwitch(true);
        apply = [&] {
            m_aOpen = BAN_CARD_AUDIO_ON;
            looks(ui->aOpenBtn, { ui->aCloseBtn }, kPressedA, kNormalA);
        };
    } else if (starts("aClose")) {
        written = audioSwitch(false);
        apply = [&] {
            m_aOpen = BAN_CARD_AUDIO_OFF;
            looks(ui->aCloseBtn, { ui->aOpenBtn }, kPressedA, kNormalA);
        };
    } else if (starts("aInside")) {
        written = input ? link->sendAudioSource(port, "inside") : kNoFrame;
        apply = [&] {
            m_aInside = BAN_CARD_AUDIO_EMBEDDED;
            looks(ui->aInsideBtn, { ui->aOutsideBtn }, kPressedB, kNormalB);
        };
    } else if (starts("aOutside")) {
        written = input ? link->sendAudioSource(port, "outside") : kNoFrame;
        apply = [&] {
            m_aInside = BAN_CARD_AUDIO_EXTERNAL;
            looks(ui->aOutsideBtn, { ui->aInsideBtn }, kPressedB, kNormalB);
        };
    } else if (const VgaMode* mode = vgaModeButton(name)) {
        auto send = input ? mode->sendInput : mode->sendOutput;
        written = send ? (link->*send)(port) : kNoFrame;
        apply = [&, mode] { showVgaMode(int(mode - kVgaModes), input); };
    } else if (starts("transverseReduceBtn")) {
        written = picture(true, 1);
    } else if (starts("transverseEnlargeBtn")) {
        written = picture(true, 2);
    } else if (starts("portraitReduceBtn")) {
        written = picture(true, 3);
    } else if (starts("portraitEnlargeBtn")) {
        written = picture(true, 4);
    } else if (starts("hLeftBtn")) {
        written = picture(false, 1);
    } else if (starts("hRightBtn")) {
        written = picture(false, 2);
    } else if (starts("vUpBtn")) {
        written = picture(false, 3);
    } else if (starts("vDownBtn")) {
        written = picture(false, 4);
    } else if (starts("VGAAutoPosBtn")) {
        written = isInputPictureCard(type) ? link->sendVgaAutoPosition(port) : kNoFrame;
    }

    // A channel index from the peer that names no channel has no frame (the builders refuse its
    // port): that is no lost link.
    if (port < 0)
        written = kNoFrame;
    if (written <= 0) {
        // Not written: nothing changes, and the owner hears nothing.
        connectResolution();
        showLinkDown();
        return;
    }
    if (apply) {
        apply();
        // A refilled list shows the card's resolution when it holds it.
        selectResText(m_resText);
        m_shownResIndex = ui->cardRes_combo->currentIndex();
    }

    emitCardInfo(m_resText);
    if (isVgaFamily(m_cardType))
        Q_EMIT sig_updateVGAMode(m_modeText);
    connectResolution();
}

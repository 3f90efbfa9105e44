#include "setting/bancardeditdlg.h"

#include "app/boxplacement.h"
#include "app/message_dlg.h"
#include "app/namefieldvalidator.h"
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

// The dialog's buttons of the three VGA-family modes (index = VgaCardMode) and the frames they
// send on each side; what each mode shows comes from the card catalogue.
struct VgaModeButton
{
    QPushButton* Ui::CBanCardEditDlg::*button;
    int (CCmdMaker::*sendInput)(int port);
    int (CCmdMaker::*sendOutput)(int port); // nullptr: an output card has no frame for it
};

const VgaModeButton kVgaModeButtons[VGA_CARD_MODE_COUNT] = {
    { &Ui::CBanCardEditDlg::CVBSBtn, &CCmdMaker::sendVgaInputCvbs, nullptr },
    { &Ui::CBanCardEditDlg::YUVBtn, &CCmdMaker::sendVgaInputYpbpr, &CCmdMaker::sendVgaOutputYpbpr },
    { &Ui::CBanCardEditDlg::VGABtn, &CCmdMaker::sendVgaInputVga, &CCmdMaker::sendVgaOutputVga },
};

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
    CNameFieldValidator::limit(ui->cardName_edit, 15);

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
    // What the previous link said is no word on this one: until the new one reports a
    // connection, every button says the matrix is not there.
    m_cmdMaker = new CCmdMaker(nullptr);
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

void CBanCardEditDlg::emitCardInfo(const QString& resText)
{
    Q_EMIT sig_updateCardInfo2(m_io, m_index, ui->cardName_edit->text(), resText, m_state, m_aInside, m_aOpen,
                               m_ioModel);
}

bool CBanCardEditDlg::linkConnected() const
{
    return m_cmdMaker && m_cmdMaker->isLinkUp();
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
    if (!linkConnected() || m_cmdMaker->sendCardResolution(m_io, portNumber(), text.toUtf8().constData()) <= 0) {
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
    if (cardCapabilities(m_cardType).vgaFamily)
        Q_EMIT sig_updateVGAMode(m_modeText);
}

void CBanCardEditDlg::on_reset_btn_clicked()
{
    if (!linkConnected()) {
        showLinkDown();
        return;
    }
    if (!CShowMessageDlg::confirm(tr("确定恢复出厂设置吗?"), this))
        return;
    // The link may have gone while the operator was asked.
    int written = 1; // a side that is neither input nor output has no frame
    if (!linkConnected())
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

void CBanCardEditDlg::fillResList(CardResolutionList list)
{
    ui->label_2->show();
    ui->cardRes_combo->show();
    ui->cardRes_combo->clear();
    QStringList names;
    for (BAN_CARD_RESOLUTION code : cardResolutions(list))
        names << resolutionName(code);
    ui->cardRes_combo->insertItems(0, names);
}

void CBanCardEditDlg::setVgaInResList() { fillResList(CardResolutionList::VgaIn); }
void CBanCardEditDlg::setSdiInResList() { fillResList(CardResolutionList::SdiIn); }
void CBanCardEditDlg::setDviInResList() { fillResList(CardResolutionList::DviIn); }
void CBanCardEditDlg::setSdiOutResList() { fillResList(CardResolutionList::SdiOut); }
void CBanCardEditDlg::setDviOutResList() { fillResList(CardResolutionList::DviOut); }
void CBanCardEditDlg::setYuvOutResList() { fillResList(CardResolutionList::SdiOut); }
void CBanCardEditDlg::setCvbsOutResList() { fillResList(CardResolutionList::CvbsOut); }
void CBanCardEditDlg::set4kOutResList() { fillResList(CardResolutionList::UhdOut); }

void CBanCardEditDlg::selectResText(const QString& text)
{
    const int at = ui->cardRes_combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0)
        ui->cardRes_combo->setCurrentIndex(at);
}

void CBanCardEditDlg::showVgaMode(VgaCardMode mode, bool input)
{
    for (int other = 0; other < VGA_CARD_MODE_COUNT; ++other)
        (ui->*kVgaModeButtons[other].button)->setStyleSheet(other == int(mode) ? kPressedB : kNormalB);
    const VgaModeRows rows = vgaModeRows(mode, input);
    fillResList(rows.resolutions);
    setZoomRowVisible(rows.zoom);
    setMoveRowVisible(rows.move);
    setVgaAutoRowVisible(rows.autoPosition);
    m_modeText = vgaModeText(mode);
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

    // The card catalogue says what the type offers; a type it does not know (also one above 32 or
    // below 0) gets the rows of "no card".
    const CardCapabilities& card = cardCapabilities(m_cardType);
    if (card.vgaFamily) {
        if (card.vgaChoice == VgaModeChoice::Input)
            showVgaInModeRow();
        else if (card.vgaChoice == VgaModeChoice::Output)
            showVgaOutModeRow();
        showVgaMode(card.vgaMode, card.vgaInput);
    } else {
        if (card.resolutions != CardResolutionList::None)
            fillResList(card.resolutions);
        if (card.picture != CardPictureFrames::None) {
            setZoomRowVisible(true);
            setMoveRowVisible(true);
        }
    }
    switch (card.signalModes) {
    case CardSignalModes::None:
        break;
    case CardSignalModes::HdmiDviAuto:
        showSignalModeRow();
        break;
    case CardSignalModes::HdmiDvi:
        ui->label_3->show();
        ui->HDMIModeBtn->show();
        ui->DVIModeBtn->show();
        break;
    case CardSignalModes::BypassScalerDown:
        ui->label_3->show();
        ui->byPassModeBtn->show();
        ui->scalerDownModeBtn->show();
        break;
    }
    if (card.audioSwitch != CardAudioSwitch::None)
        showAudioSwitchRow();
    if (card.audioSource)
        showAudioSourceRow();
    setResetRowVisible(card.reset);

    m_resText = resolutionName(r);
    selectResText(m_resText);
    m_shownResIndex = ui->cardRes_combo->currentIndex();
    connectResolution();
}

// ---- setting buttons ---------------------------------------------------------------------------

void CBanCardEditDlg::sl_setting_btn_clicked()
{
    if (!linkConnected()) {
        showLinkDown();
        return;
    }

    disconnectResolution(); // refilling and reselecting the list sends nothing

    const QString name = sender() ? sender()->objectName() : QString();
    const int port = portNumber();
    const CardCapabilities& card = cardCapabilities(m_cardType);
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
        switch (card.audioSwitch) {
        case CardAudioSwitch::None:
            break;
        case CardAudioSwitch::Input:
            return link->sendInputAudioOnOff(port, on);
        case CardAudioSwitch::Output:
            return link->sendOutputAudioOnOff(port, on);
        case CardAudioSwitch::SdiOutput:
            return link->sendSdiOutputAudioOnOff(port, on);
        case CardAudioSwitch::VgaOutput:
            return link->sendVgaOutputAudioOnOff(port, on);
        }
        return kNoFrame;
    };
    // Picture size (zoom) or position (move) by card family; direction 1 to 4, step 2.
    auto picture = [&](bool size, int direction) {
        switch (card.picture) {
        case CardPictureFrames::None:
            break;
        case CardPictureFrames::Input:
            return size ? link->sendInputImageSize(port, direction, 2) : link->sendInputImagePos(port, direction, 2);
        case CardPictureFrames::Output:
            return size ? link->sendOutputImageSize(port, direction, 2) : link->sendOutputImagePos(port, direction, 2);
        case CardPictureFrames::VgaOutput:
            return size ? link->sendVgaOutputImageSize(port, direction, 2)
                        : link->sendVgaOutputImagePos(port, direction, 2);
        }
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
    // The VGA-family mode a button stands for; -1 for any other button.
    auto vgaModeButton = [this](const QString& objectName) {
        for (int mode = 0; mode < VGA_CARD_MODE_COUNT; ++mode)
            if (objectName.startsWith((ui->*kVgaModeButtons[mode].button)->objectName()))
                return mode;
        return -1;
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
    } else if (const int mode = vgaModeButton(name); mode >= 0) {
        auto send = input ? kVgaModeButtons[mode].sendInput : kVgaModeButtons[mode].sendOutput;
        written = send ? (link->*send)(port) : kNoFrame;
        apply = [&, mode] { showVgaMode(VgaCardMode(mode), input); };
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
        written = card.picture == CardPictureFrames::Input ? link->sendVgaAutoPosition(port) : kNoFrame;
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
    if (card.vgaFamily)
        Q_EMIT sig_updateVGAMode(m_modeText);
    connectResolution();
}

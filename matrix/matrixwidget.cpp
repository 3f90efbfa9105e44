#include "matrix/matrixwidget.h"

#include "app/boxkeeper.h"
#include "app/boxplacement.h"
#include "app/message_dlg.h"
#include "link/cmdmaker.h"
#include "link/matrixcatalogue.h"
#include "link/switching.h"
#include "log/log.h"
#include "matrix/cardchnframe.h"
#include "matrix/chnnumlab.h"
#include "matrix/chntooltip.h"
#include "matrix/elidedlabel.h"
#include "matrix/flushlayout.h"
#include "matrix/iocardlabel.h"
#include "matrix/scrollarea.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>

#include <cstring>


// ---------------------------------------------------------------------------------------------
// Construction and destruction

CMatrixWidget::CMatrixWidget(int model, QWidget* parent)
    : QWidget(parent)
    , m_route(matrixPortCount(model))
    , m_model(model)
    , m_heartBeatMs(CCmdMaker::HEARTBEAT_INTERVAL_MS)
    , m_replyWindowMs(CCmdMaker::DEFAULT_REPLY_WINDOW_MS)
{
    registerMatrixMetaTypes();
    std::memset(&m_param, 0, sizeof m_param);
    m_msgDlg = new message_dlg;
    // A box of its own, not a child of the page, but of the dialog kind: only a dialog is made
    // transient for another window, which keeps it above the main window whatever the operator
    // clicks there.
    m_msgDlg->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_linkBox = new CBoxKeeper(m_msgDlg, this);
    m_selectedIn = -1;
    setStyleSheet(QStringLiteral("background-color: rgb(7, 12, 52);"));
    // The entries act for the input the menu was opened on, as that input's own would.
    m_inputMenu = CCardChnFrame::buildMenu(this);
    connect(m_inputMenu.closeAct, &QAction::triggered, this, [this] {
        if (m_menuFrame)
            Q_EMIT m_menuFrame->sig_closeChn();
    });
    connect(m_inputMenu.oneToAllAct, &QAction::triggered, this, [this] {
        if (m_menuFrame)
            Q_EMIT m_menuFrame->sig_oneToAllChn();
    });
    m_toolTip = new CChnToolTip;
    buildLayout(m_model);
    setMode(0);
    m_iniGroup.clear();
}

CMatrixWidget::~CMatrixWidget()
{
    if (m_cmdMaker) {
        disconnect(m_cmdMaker, nullptr, this, nullptr);
        delete m_cmdMaker; // its link and timers go with it
        m_cmdMaker = nullptr;
    }
    // The box is never run modally, so nothing is inside its event loop here.
    delete m_linkBox;
    m_linkBox = nullptr;
    delete m_msgDlg;
    m_msgDlg = nullptr;
    // Top-level windows of their own; the labels and frames that show them go with the widget.
    delete m_inputMenu.menu;
    m_inputMenu.menu = nullptr;
    delete m_toolTip;
    m_toolTip = nullptr;
    saveChangedChannelNames();
}

void CMatrixWidget::mousePressEvent(QMouseEvent* event)
{
    // A press on the background stops here: it must not reach the main window's dragging.
    event->accept();
}

// ---------------------------------------------------------------------------------------------
// Link

bool CMatrixWidget::linkUp() const
{
    return m_cmdMaker && m_cmdMaker->isLinkUp();
}

void CMatrixWidget::releaseCmdMaker()
{
    if (!m_cmdMaker)
        return;
    // Stops and cuts the old builder before its deferred deletion, so no late record or status
    // of the old link reaches this widget once a new link exists.
    m_cmdMaker->release();
    m_cmdMaker = nullptr;
    m_askedAfterUndo = false;
    // What the box says was about that link.
    m_linkLost = false;
    if (m_linkBox)
        m_linkBox->withdraw();
}

void CMatrixWidget::setHeartBeatTiming(int periodMs, int replyWindowMs)
{
    m_heartBeatMs = periodMs;
    m_replyWindowMs = replyWindowMs;
}

void CMatrixWidget::setConnection(QString ip, ushort port, QString /*mac*/)
{
    releaseCmdMaker();
    m_ip = ip;
    m_port = port;
    m_curPreset.ip = ip;
    m_curPreset.port = port;
    m_curPreset.name = m_iniGroup;

    m_cmdMaker = new CCmdMaker(ip, port);
    m_cmdMaker->setReplyWindow(m_replyWindowMs);
    connect(m_cmdMaker, &CCmdMaker::sig_stateRecord, this, &CMatrixWidget::sl_updateBanCard);
    connect(m_cmdMaker, &CCmdMaker::sig_cmd_read_ready, this, &CMatrixWidget::onReplyReady);
    connect(m_cmdMaker, &CCmdMaker::sig_isConnected, this, &CMatrixWidget::onConnectionChanged);
    connect(m_cmdMaker, &CCmdMaker::sig_heartBeat, this, &CMatrixWidget::onHeartBeat);
    m_cmdMaker->startHeartBeat(m_heartBeatMs);
    Q_EMIT sig_setShowInfoEmpty();
    m_cmdMaker->sendGetMatrixState(); // kept by the socket until the connection is up
}

void CMatrixWidget::dropConnection()
{
    releaseCmdMaker();
}

void CMatrixWidget::refreshState()
{
    if (m_cmdMaker)
        m_cmdMaker->sendGetMatrixState();
}

void CMatrixWidget::closeMatrix()
{
    dropConnection();
    clearSelection();
    hide();
}

void CMatrixWidget::openMatrix()
{
    clearSelection();
    show();
}

void CMatrixWidget::sendHexStr(QString hex)
{
    // A raw send to a link that is down would be lost without a word: say so like every other
    // operation. Text with no hex digits writes nothing and is no failure.
    if (checkLink() && m_cmdMaker->sendHexString(hex) < 0)
        refuseUnlinked();
}

void CMatrixWidget::sendAsciiStr(QString str)
{
    if (checkLink() && m_cmdMaker->sendText(str) < 0)
        refuseUnlinked();
}

void CMatrixWidget::showLinkBox(const QString& text)
{
    if (!m_msgDlg)
        return;
    m_msgDlg->setInfoText(text);
    m_linkBox->keepInSight();
}

void CMatrixWidget::refuseUnlinked()
{
    if (!m_msgDlg)
        return;
    m_msgDlg->setInfoText(tr("矩阵未连接!"));
    m_linkBox->answer();
}

void CMatrixWidget::onConnectionChanged(bool conn, bool showDlg)
{
    // A link the application released itself (showDlg false) is no loss. A connection coming up
    // proves nothing yet (a matrix may accept and never answer): the box stays until a state
    // record arrives.
    if (conn || !showDlg || !m_msgDlg)
        return;
    Q_EMIT sig_setShowInfoEmpty();
    // While the link is down every failed attempt reports the loss again, every few seconds. The
    // box said it when the outage began, and the heartbeat ticks keep saying it (onHeartBeat):
    // the attempts in between neither change its text nor take the keyboard.
    if (m_linkLost)
        return;
    m_linkLost = true;
    showLinkBox(tr("矩阵已断开连接!"));
}

void CMatrixWidget::onHeartBeat()
{
    // Whatever the operator clicked meanwhile, the word on the link is in sight again at each
    // tick: a box still up is brought back above, one closed during an outage comes back.
    if (!m_msgDlg)
        return;
    if (m_msgDlg->isVisible())
        m_linkBox->keepInSight();
    else if (m_linkLost)
        showLinkBox(tr("矩阵已断开连接!"));
}

bool CMatrixWidget::checkLink()
{
    if (linkUp())
        return true;
    refuseUnlinked();
    return false;
}

bool CMatrixWidget::checkWritten(int written)
{
    if (written > 0)
        return true;
    refuseUnlinked();
    return false;
}

void CMatrixWidget::onReplyReady()
{
    // After an undo the matrix restores an older routing: fetch it so it becomes visible. A query
    // sure to be answered still brings it (one written before the undo is answered by a record
    // the link holds back and asks again for), and one asked for here is asked once until a
    // record comes: answers read in pieces, which bring no record, would otherwise each ask for
    // two more.
    if (!m_redoPending || m_askedAfterUndo || (m_cmdMaker && m_cmdMaker->stateQueryAwaited()))
        return;
    m_askedAfterUndo = true;
    Q_EMIT sig_doCmdRefresh();
}

// ---------------------------------------------------------------------------------------------
// State

void CMatrixWidget::sl_updateBanCard(QVariant variant, bool beforeCommand)
{
    _BAN_CARD_PARAM_T record;
    if (!cardParamFromVariant(variant, &record))
        return;
    Q_EMIT sig_updateBanCard(variant);
    m_askedAfterUndo = false;
    // The matrix answers: whatever the box said about the link no longer holds.
    m_linkLost = false;
    if (m_linkBox)
        m_linkBox->withdraw();
    m_param = record;
    // A record from before the latest routing command would put back the routing the command
    // changed, and the next click would act on that: the routing stays as the widget has it until
    // the answer to a query written after the command (the link has asked again) is drawn.
    // Everything else the record brings is shown, and the switch list rewritten, as always.
    if (!beforeCommand)
        m_route.setFromRecord(m_param);
    if (refreshView())
        layOutNow();
}

void CMatrixWidget::layOutNow()
{
    // New pictures and channels shown or hidden change sizes level by level: a channel, its
    // card, the side, the scroll areas of both sides, whose bars' new ranges are placed in the
    // same paint. A name cuts its text to its width when painted, and the text it sets changes
    // its size hint: the names on screen are cut once the page is laid out instead, to the width
    // the layout gave them, and the page laid out again, as their paint would have it.
    flushLayout(findChildren<QAbstractScrollArea*>(QString(), Qt::FindDirectChildrenOnly), [this] {
        bool cut = false;
        for (int k = 0; k < m_portCount; ++k)
            for (CElidedLabel* name : { m_inChn[k].name, m_outChn[k].name })
                if (name && name->cutIfShown())
                    cut = true;
        return cut;
    });
}

bool CMatrixWidget::refreshView()
{
    if (m_mode == 0) {
        for (CChnNumLab* label : m_cardNumLab) {
            if (!label)
                continue;
            label->m_selected = false;
            label->updateStyle();
        }
    } else if (m_selectedIn >= 0 && m_selectedIn < m_portCount) {
        markFedOutputs(m_selectedIn);
        updateCardNumLabels();
    }
    const bool reshaped = updateCardStates();
    for (int i = 0; i < m_portCount; ++i)
        emitSwitchInfo(i);
    return reshaped;
}

bool CMatrixWidget::updateCardStates()
{
    bool reshaped = false;
    // Showing a channel lays out its card and its whole side at once, before the next channel
    // is shown: with a record that brings back many cards that is the whole page laid out once
    // per channel. The cards' and sides' layouts wait until every channel is set, and the page
    // is then laid out once.
    for (QLayout* held : m_heldLayouts)
        held->setEnabled(false);
    for (int side = 0; side < 2; ++side) {
        const Channel* channels = side == 0 ? m_inChn : m_outChn;
        CCardChnFrame* const* frames = side == 0 ? m_inFrame : m_outFrame;
        const _BAN_CHN_PARAM_T* entries = side == 0 ? m_param.in : m_param.out;
        for (int i = 0; i < m_portCount; ++i) {
            const _BAN_CHN_PARAM_T& chn = entries[i];
            if (CIOCardLabel* card = channels[i].card) {
                const QString signal = chn.state == BAN_CARD_STATE_SIGNAL    ? QStringLiteral("有")
                                       : chn.state == BAN_CARD_STATE_UNKNOWN ? QStringLiteral("未知")
                                                                             : QStringLiteral("无");
                card->m_tipLines = QStringList{ QStringLiteral("分辨率: ") + resolutionName(chn.resolution),
                                                QStringLiteral("信号: ") + signal };
                const QSize least = card->minimumSize();
                const QSize most = card->maximumSize();
                const bool hidden = card->isHidden();
                card->setCardType(chn.cardType);
                reshaped = reshaped || card->minimumSize() != least || card->maximumSize() != most
                           || card->isHidden() != hidden;
            }
            const bool present = chn.cardType != BAN_CARD_TYPE_NONE;
            // A part not yet shown or hidden by name follows its parent when that is shown: it is
            // set by name either way.
            for (QWidget* part : { static_cast<QWidget*>(frames[i]), static_cast<QWidget*>(channels[i].name) }) {
                if (part && (part->isHidden() == present || !part->testAttribute(Qt::WA_WState_ExplicitShowHide))) {
                    part->setVisible(present);
                    reshaped = true;
                }
            }
        }
    }
    // A card whose channels changed asked for its layout already; a side must be told.
    for (QLayout* held : m_heldLayouts)
        held->setEnabled(true);
    if (reshaped)
        for (QLayout* side : m_sideLayouts)
            if (side)
                side->invalidate();
    if (m_mode == 1) {
        // In switching mode every channel takes selection, also one without a card.
        for (int i = 0; i < m_portCount; ++i) {
            if (m_inChn[i].card)
                m_inChn[i].card->m_enabled = true;
            if (m_outChn[i].card)
                m_outChn[i].card->m_enabled = true;
        }
    }
    return reshaped;
}

QString CMatrixWidget::outputsOf(int input) const
{
    QString outputs;
    for (int out : m_route.outputsOf(input + 1)) {
        if (!outputs.isEmpty())
            outputs += QLatin1Char(',');
        outputs += QString::number(out);
    }
    return outputs;
}

void CMatrixWidget::emitSwitchInfo(int i)
{
    const QString name = valid(i) && m_inChn[i].name ? m_inChn[i].name->fullText() : QString();
    Q_EMIT sig_switchInfo(i, name, outputsOf(i));
}

void CMatrixWidget::markFedOutputs(int input)
{
    for (int k = 0; k < m_portCount; ++k) {
        const bool fed = m_route[k] == input + 1;
        if (m_outChn[k].card)
            m_outChn[k].card->setSelected(fed);
        if (m_outChn[k].name)
            m_outChn[k].name->setHighlighted(fed);
    }
}

void CMatrixWidget::updateCardNumLabels()
{
    if (m_portCount < 4)
        return;
    for (int c = 0; c < m_portCount / 4; ++c) {
        CChnNumLab* label = m_cardNumLab[c];
        if (!label)
            continue;
        bool anyCard = false;
        bool allSelected = true;
        for (int k = 4 * c; k < 4 * c + 4; ++k) {
            const CIOCardLabel* card = m_outChn[k].card;
            if (!card) {
                allSelected = false;
                continue;
            }
            anyCard = anyCard || card->m_cardType != BAN_CARD_TYPE_NONE;
            allSelected = allSelected && card->m_selected;
        }
        label->m_enabled = anyCard;
        label->m_selected = allSelected ? anyCard : false;
        label->updateStyle();
    }
}

void CMatrixWidget::clearSelection()
{
    m_selectedIn = -1;
    for (int i = 0; i < m_portCount; ++i) {
        for (const Channel& chn : { m_inChn[i], m_outChn[i] }) {
            if (chn.card)
                chn.card->setSelected(false);
            if (chn.name)
                chn.name->setHighlighted(false);
        }
        if (m_inFrame[i])
            m_inFrame[i]->setSelected(false);
        if (m_outFrame[i])
            m_outFrame[i]->setSelected(false);
    }
    for (CChnNumLab* label : m_cardNumLab) {
        if (!label)
            continue;
        label->m_selected = false;
        label->updateStyle();
    }
}

// ---------------------------------------------------------------------------------------------
// Switching: each operation sends its command in the form of the widget's model (MatrixSwitch),
// and only a command the matrix was given changes the routing table and the view.

bool CMatrixWidget::sendCommand(const QByteArray& command)
{
    return checkLink() && checkWritten(m_cmdMaker->sendRoutingCommand(command));
}

void CMatrixWidget::routingChanged()
{
    refreshView();
    m_redoPending = false;
    m_askedAfterUndo = false;
}

// ---------------------------------------------------------------------------------------------
// Modes and selection

void CMatrixWidget::setMode(int mode)
{
    if (mode != m_mode)
        Q_EMIT sig_setShowInfoEmpty();
    m_mode = mode;
    const bool switching = mode == 1;
    for (int i = 0; i < m_portCount; ++i) {
        for (const Channel& chn : { m_inChn[i], m_outChn[i] }) {
            if (chn.card)
                chn.card->setSelected(false);
            if (chn.name)
                chn.name->setHighlighted(false);
        }
        if (m_inFrame[i]) {
            m_inFrame[i]->m_menuEnabled = switching;
            m_inFrame[i]->m_editEnabled = !switching;
        }
        if (m_outFrame[i]) {
            m_outFrame[i]->m_menuEnabled = false;
            m_outFrame[i]->m_editEnabled = !switching;
        }
    }
    m_selectedIn = -1;
    for (CChnNumLab* label : m_cardNumLab) {
        if (!label)
            continue;
        label->m_selected = false;
        label->m_enabled = switching;
        label->updateStyle();
    }
    if (m_scrollArea)
        m_scrollArea->m_menuEnabled = switching;
}

void CMatrixWidget::sl_cardFrame_clicked(int id, MATRIX_IS_IO ioType)
{
    if (!valid(id))
        return;
    if (ioType == MATRIX_INPUT && m_inChn[id].card)
        m_inChn[id].card->toggleSelected();
    else if (ioType == MATRIX_OUTPUT && m_outChn[id].card)
        m_outChn[id].card->toggleSelected();
}

void CMatrixWidget::sl_cardFrame_doubleClicked(int id, MATRIX_IS_IO ioType)
{
    if (!valid(id) || m_mode == 1)
        return;
    if (ioType == MATRIX_INPUT && m_inChn[id].card)
        m_inChn[id].card->setSelectedNotify(true);
    else if (ioType == MATRIX_OUTPUT && m_outChn[id].card)
        m_outChn[id].card->setSelectedNotify(true);
}

void CMatrixWidget::relayCardEditRequest(MATRIX_IS_IO io, int index)
{
    // Only for the card the double click really selected and showed: a card type without
    // settings or a link that is down leaves the label unselected, and the dialog would
    // otherwise open on whatever card the information frame showed last.
    const Channel chn = io == MATRIX_INPUT ? inputChannel(index) : outputChannel(index);
    if (chn.card && chn.card->m_enabled && chn.card->m_selected)
        Q_EMIT sig_showCardEditDlg();
}

void CMatrixWidget::sl_cardSelected()
{
    auto* label = qobject_cast<CIOCardLabel*>(sender());
    if (!label || !valid(label->m_index))
        return;
    if (!checkLink()) {
        label->setSelected(!label->m_selected); // the click is undone: the view stays as it was
        return;
    }
    m_lastClickedIo = label->m_io;
    if (m_mode == 0)
        showCard(label);
    else if (label->m_io == MATRIX_INPUT)
        selectInput(label);
    else
        switchOutput(label);
}

void CMatrixWidget::showCard(CIOCardLabel* label)
{
    // Information mode: one channel at a time, its card goes to the information frame.
    const int index = label->m_index;
    const bool isInput = label->m_io == MATRIX_INPUT;
    if (isInput)
        m_selectedIn = index;
    const Channel own = isInput ? m_inChn[index] : m_outChn[index];
    if (own.name)
        own.name->setHighlighted(label->m_selected);
    for (int k = 0; k < m_portCount; ++k) {
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == isInput && k == index)
                continue;
            const Channel& chn = side == 0 ? m_inChn[k] : m_outChn[k];
            if (chn.card)
                chn.card->setSelected(false);
            if (chn.name)
                chn.name->setHighlighted(false);
        }
    }
    if (!label->m_selected) {
        Q_EMIT sig_setShowInfoEmpty();
        return;
    }
    const _BAN_CHN_PARAM_T& chn = isInput ? m_param.in[index] : m_param.out[index];
    const QString title = own.name ? own.name->fullText() : QString();
    if (isInput) {
        Q_EMIT sig_bancardType(MATRIX_INPUT, index, chn.cardType);
        Q_EMIT sig_showBanCardInfo(MATRIX_INPUT, index, title, chn.resolution, chn.state, chn.audioInside,
                                   chn.audioOpen, chn.ioModel);
        Q_EMIT sig_updateMatrixIpPort(m_ip, m_port);
    } else {
        Q_EMIT sig_updateMatrixIpPort(m_ip, m_port);
        Q_EMIT sig_bancardType(MATRIX_OUTPUT, index, chn.cardType);
        Q_EMIT sig_showBanCardInfo(MATRIX_OUTPUT, index, title, chn.resolution, chn.state, chn.audioInside,
                                   chn.audioOpen, chn.ioModel);
    }
}

void CMatrixWidget::selectInput(CIOCardLabel* label)
{
    // Switching mode, input: it stays selected and shows the outputs it feeds.
    const int index = label->m_index;
    m_selectedIn = index;
    label->setSelected(true);
    for (int i = 0; i < m_portCount; ++i)
        if (m_inChn[i].name)
            m_inChn[i].name->setHighlighted(i == index && label->m_selected);
    markFedOutputs(index);
    const QString name = m_inChn[index].name ? m_inChn[index].name->fullText() : QString();
    Q_EMIT sig_switchInfo2(index, name, outputsOf(index));
    for (int i = 0; i < m_portCount; ++i)
        if (i != index && m_inChn[i].card)
            m_inChn[i].card->setSelected(false);
    // The preview card is looked for among the outputs as selected above; the view, card
    // range labels included, is then redrawn from the routing.
    routeToPreviewCard();
    refreshView();
}

void CMatrixWidget::switchOutput(CIOCardLabel* label)
{
    // Switching mode, output: route the selected input to it, or close it.
    if (m_selectedIn < 0) {
        label->setSelected(false);
        message_dlg box;
        box.setInfoText(tr("请先选择输入通道!"));
        centreOnOwner(&box, this);
        box.exec();
        return;
    }
    const int in = m_selectedIn + 1;
    const int out = label->m_index + 1;
    const bool on = label->m_selected;
    if (!sendCommand(on ? MatrixSwitch::connect(m_model, in, out) : MatrixSwitch::closeOutput(m_model, out))) {
        label->setSelected(!on); // back to what the matrix has
        return;
    }
    if (on)
        m_route.connect(in, out);
    else
        m_route.closeOutput(out);
    Q_EMIT sig_presetHasChanged();
    // The output's name and its card's range label follow from the routing.
    routingChanged();
}

void CMatrixWidget::routeToPreviewCard()
{
    if (m_portCount < 4)
        return;
    int found = -1;
    for (int k = 0; k <= m_portCount - 4; ++k) {
        const CIOCardLabel* card = m_outChn[k].card;
        if (card && card->m_cardType == BAN_CARD_TYPE_PREVIEW && !card->m_selected) {
            found = k;
            break;
        }
    }
    // A card whose first outputs already carry the input gets no command, so nothing of it
    // changes here: the view shows only what was sent, and the next record what the matrix has.
    if (found < 0 || found % 4 != 0)
        return;
    // The four-output command of the card's range label routes the card and updates the view
    // when it was written; a label that takes no selection sends nothing.
    if (CChnNumLab* numLab = m_cardNumLab[found / 4])
        numLab->setSelectedNotify(true);
}

// ---------------------------------------------------------------------------------------------
// Card of four outputs, menus and the scroll area

void CMatrixWidget::sl_chnLabSelected()
{
    auto* label = qobject_cast<CChnNumLab*>(sender());
    if (!label)
        return;
    const bool on = label->m_selected;
    const int b = label->m_firstChannel;
    if (m_selectedIn < 0 || m_selectedIn >= m_portCount || b < 0 || b + 4 > m_portCount) {
        // No input to switch: nothing is sent, so the label keeps the colour of what the matrix
        // has (the label redraws itself after this slot).
        label->m_selected = !on;
        return;
    }
    const int in = m_selectedIn + 1;
    if (!sendCommand(on ? MatrixSwitch::connectCard(m_model, in, b + 1) : MatrixSwitch::closeCard(m_model, b + 1))) {
        label->m_selected = !on; // the label redraws itself after this slot
        return;
    }
    // The view redraws the outputs from the routing in switching mode only: they are marked here
    // for information mode.
    for (int k = b; k < b + 4; ++k)
        if (m_outChn[k].card)
            m_outChn[k].card->setSelected(on);
    if (on)
        m_route.connectCard(in, b + 1);
    else
        m_route.closeCard(b + 1);
    routingChanged();
}

void CMatrixWidget::sl_openAllInAllChn()
{
    if (!sendCommand(MatrixSwitch::allThrough(m_model)))
        return;
    m_route.allThrough();
    routingChanged();
}

void CMatrixWidget::sl_closeAllChn()
{
    if (!sendCommand(MatrixSwitch::closeAll(m_model)))
        return;
    m_route.closeAll();
    routingChanged();
}

bool CMatrixWidget::menuIsForSelectedInput() const
{
    // The menu of an input acts on that input only; a right click that was refused (link down)
    // left another input, or none, selected.
    if (m_selectedIn < 0)
        return false;
    const auto* frame = qobject_cast<const CCardChnFrame*>(sender());
    return !frame || frame->m_index == m_selectedIn;
}

void CMatrixWidget::onInputRightClicked(CCardChnFrame* frame, int id, MATRIX_IS_IO io)
{
    m_menuFrame = frame;
    sl_cardFrame_clicked(id, io);
    if (m_selectedIn != id)
        frame->m_menuAccepted = false;
}

void CMatrixWidget::sl_closeInChn()
{
    if (!menuIsForSelectedInput())
        return;
    const int in = m_selectedIn + 1;
    if (!sendCommand(MatrixSwitch::closeInput(m_model, in, m_route.outputsOf(in))))
        return;
    m_route.closeInput(in);
    routingChanged();
}

void CMatrixWidget::sl_oneToAllChn()
{
    if (!menuIsForSelectedInput())
        return;
    const int in = m_selectedIn + 1;
    if (!sendCommand(MatrixSwitch::oneToAll(m_model, in)))
        return;
    // The view redraws the outputs from the routing in switching mode only: they are marked here
    // for information mode.
    for (int k = 0; k < m_portCount; ++k)
        if (m_outChn[k].card)
            m_outChn[k].card->setSelected(true);
    m_route.oneToAll(in);
    routingChanged();
}

void CMatrixWidget::sl_redoCmd()
{
    if (!checkLink() || !checkWritten(m_cmdMaker->sendUndo()))
        return;
    m_redoPending = true;
    m_askedAfterUndo = false;
    // The matrix goes back to an older routing and says nothing: fetch it so it shows at once.
    m_cmdMaker->sendGetMatrixState();
}

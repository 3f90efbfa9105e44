/*
 * Shows the facts of one board card as text labels and forwards command text typed by the operator
 * as HEX or ASCII signals. Card facts arrive through sl_updateCardInfo, which stores them in
 * m_card, renders the codes through the static text tables and passes them on to the edit dialog
 * if it exists. The dialog is built on first use by ensureEditDialog and reports its edits back
 * through sl_updateCardInfo2 and its own signals. sl_updateBancardType has to precede the card
 * info it belongs to, and sl_updateMatrixIp has to come before the edit button can open anything.
 */
#include "setting/matrixinfoframe.h"

#include "app/boxplacement.h"
#include "link/matrixcatalogue.h"
#include "matrix/elidedlabel.h"
#include "setting/bancardeditdlg.h"
#include "ui_matrixinfoframe.h"

CMatrixInfoFrame::CMatrixInfoFrame(QWidget* parent) : QWidget(parent), ui(new Ui::CMatrixInfoFrame)
{
    ui->setupUi(this);
    // Editing stays off until showCodes runs for a card; sl_emptyShowInfo turns it off again.
    ui->banEditBtn->setEnabled(false);
    // The card name sits on the cyan title bar: black, over the bar's own background.
    ui->titleLab->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    // Plain text, so strings coming from the card are never read as rich-text markup.
    for (QLabel* label : { ui->resolutionLab, ui->modeLab, ui->audioOpenLab, ui->audioInsideLab, ui->stateLab })
        label->setTextFormat(Qt::PlainText);

    connect(ui->hexSend_btn, &QPushButton::clicked, this, &CMatrixInfoFrame::sl_hexSendBtn_clicked);
    connect(ui->asciiSend_btn, &QPushButton::clicked, this, &CMatrixInfoFrame::sl_asciiSendBtn_clicked);
}

CMatrixInfoFrame::~CMatrixInfoFrame()
{
    // The dialog is built without a parent, so no Qt parent deletes it; the frame schedules its
    // deletion itself.
    if (m_editDlg)
        m_editDlg->deleteLater();
    delete ui;
}

CBanCardEditDlg* CMatrixInfoFrame::ensureEditDialog()
{
    // Most operators never open it: it is built at the first opening, not with the page.
    if (m_editDlg)
        return m_editDlg;
    // No parent: the frame owns it and the destructor releases it.
    m_editDlg = new CBanCardEditDlg(nullptr);
    connect(m_editDlg, &CBanCardEditDlg::sig_updateCardInfo2, this, &CMatrixInfoFrame::sl_updateCardInfo2);
    connect(m_editDlg, &CBanCardEditDlg::sig_refreshMatrixState, this, &CMatrixInfoFrame::sig_refreshMatrixState);
    // The dialog's VGA mode text goes straight into the mode label, without passing through
    // modeText.
    connect(m_editDlg, &CBanCardEditDlg::sig_updateVGAMode, ui->modeLab, &QLabel::setText);
    // A dialog built after a card was shown is loaded from m_card, so it starts with the same
    // facts sl_updateCardInfo gives a dialog that already exists.
    if (m_cardKnown) {
        m_editDlg->m_cardType = BAN_CARD_TYPE(m_card.cardType);
        m_editDlg->setCardInfo(m_card.io, m_card.index, m_card.title, m_card.resolution, m_card.state,
                               m_card.audioInside, m_card.audioOpen, m_card.mode);
    }
    return m_editDlg;
}

QString CMatrixInfoFrame::stateText(int state)
{
    // Any code missing from the switch, including a negative one, gets the default text; the audio
    // tables fall back to a different text than this one.
    switch (state) {
    case BAN_CARD_STATE_SIGNAL:
        return tr("有信号");
    case BAN_CARD_STATE_NO_SIGNAL:
        return tr("无信号");
    case BAN_CARD_STATE_UNKNOWN:
        return tr("未知");
    default:
        return tr("不支持");
    }
}

QString CMatrixInfoFrame::audioInsideText(int source)
{
    switch (source) {
    case BAN_CARD_AUDIO_EMBEDDED:
        return tr("内部音频");
    case BAN_CARD_AUDIO_EXTERNAL:
        return tr("外部音频");
    case BAN_CARD_AUDIO_INSIDE_UNSUPPORTED:
        return tr("不支持");
    default:
        return tr("未知");
    }
}

QString CMatrixInfoFrame::audioOpenText(int onOff)
{
    switch (onOff) {
    case BAN_CARD_AUDIO_ON:
        return tr("开");
    case BAN_CARD_AUDIO_OFF:
        return tr("关");
    case BAN_CARD_AUDIO_OPEN_UNSUPPORTED:
        return QStringLiteral("不支持");
    default:
        return tr("未知");
    }
}

QString CMatrixInfoFrame::modeText(int mode)
{
    switch (mode) {
    case BAN_CARD_IOMODEL_HDMI:
        return tr("HDMI模式");
    case BAN_CARD_IOMODEL_DVI:
        return tr("DVI模式");
    case BAN_CARD_IOMODEL_AUTO:
        return tr("AUTO模式");
    case BAN_CARD_IOMODEL_BYPASS:
        return tr("BYPASS");
    case BAN_CARD_IOMODEL_SCALERDOWN:
        return tr("SCALERDOWN");
    default:
        return tr("不支持");
    }
}

QString CMatrixInfoFrame::modeTextForCardType(int cardType, const QString& modeText)
{
    // Card types with a fixed analogue mode replace the computed mode text; for example, a VGA
    // card whose mode code is HDMI still shows the VGA text.
    switch (cardType) {
    case BAN_CARD_TYPE_SVIDEO: // starts in VGA mode, as the board-card dialog shows it
    case BAN_CARD_TYPE_VGA:
    case BAN_CARD_TYPE_VGAM:
        return tr("VGA模式");
    case BAN_CARD_TYPE_YPBPR:
    case BAN_CARD_TYPE_YPBPRM:
        return tr("YUV模式");
    case BAN_CARD_TYPE_CVBS:
    case BAN_CARD_TYPE_CVBSM:
        return tr("CVBS模式");
    default:
        return modeText;
    }
}

void CMatrixInfoFrame::showCodes(const QString& title, BAN_CARD_STATE state, BAN_CARD_AUDIO_INSIDE a_inside,
                                 BAN_CARD_AUDIO_OPEN a_open, BAN_CARD_IOMODEL model)
{
    // Shared by both update slots, so any card that has been shown can then be edited.
    ui->banEditBtn->setEnabled(true);
    ui->titleLab->setFullTextLimited(title, 50);
    ui->stateLab->setText(stateText(state));
    ui->audioInsideLab->setText(audioInsideText(a_inside));
    ui->audioOpenLab->setText(audioOpenText(a_open));
    ui->modeLab->setText(modeText(model));
}

void CMatrixInfoFrame::sl_updateCardInfo(MATRIX_IS_IO io, int index, QString title, BAN_CARD_RESOLUTION r,
                                         BAN_CARD_STATE state, BAN_CARD_AUDIO_INSIDE a_inside,
                                         BAN_CARD_AUDIO_OPEN a_open, BAN_CARD_IOMODEL model)
{
    // m_cardType is whatever the last sl_updateBancardType set; if it arrives after this call, the
    // previous card's type is stored.
    m_card = { m_cardType, io, index, title, r, state, a_inside, a_open, model };
    m_cardKnown = true;
    // A dialog that already exists is kept in step here; a dialog built later reads m_card in
    // ensureEditDialog instead.
    if (m_editDlg) {
        m_editDlg->m_cardType = BAN_CARD_TYPE(m_cardType);
        m_editDlg->setCardInfo(io, index, title, r, state, a_inside, a_open, model);
    }
    showCodes(title, state, a_inside, a_open, model);
    ui->resolutionLab->setText(resolutionName(r));
    // Runs after showCodes, so the card-type override replaces the modeText result just written to
    // the label.
    ui->modeLab->setText(modeTextForCardType(m_cardType, ui->modeLab->text()));
}

void CMatrixInfoFrame::sl_updateCardInfo2(MATRIX_IS_IO, int index, QString title, QString r, BAN_CARD_STATE state,
                                          BAN_CARD_AUDIO_INSIDE a_inside, BAN_CARD_AUDIO_OPEN a_open,
                                          BAN_CARD_IOMODEL model)
{
    showCodes(title, state, a_inside, a_open, model);
    // The resolution arrives here already as text and is shown as given.
    ui->resolutionLab->setText(r);
    // Last: a name that cannot be stored is shown as the channel kept it (showTitle).
    Q_EMIT sig_updateBanCardName(index, title);
}

void CMatrixInfoFrame::showTitle(const QString& title)
{
    ui->titleLab->setFullTextLimited(title, 50);
}

void CMatrixInfoFrame::sl_updateMatrixIp(QString svrIp, ushort svrPort)
{
    // Only stored; read when the edit dialog is opened.
    m_matrixIp = svrIp;
    m_matrixPort = svrPort;
}

void CMatrixInfoFrame::sl_updateBancardType(MATRIX_IS_IO, int, BAN_CARD_TYPE card_type)
{
    // Only stored; read by the next sl_updateCardInfo and by the edit button.
    m_cardType = card_type;
}

void CMatrixInfoFrame::sl_emptyShowInfo()
{
    ui->banEditBtn->setEnabled(false);
    ui->titleLab->setFullText(QString());
    for (QLabel* label : { ui->resolutionLab, ui->audioInsideLab, ui->audioOpenLab, ui->stateLab, ui->modeLab })
        label->clear();
}

void CMatrixInfoFrame::on_banEditBtn_clicked()
{
    // Until sl_updateMatrixIp has given a non-empty address, the click does nothing.
    if (m_matrixIp.isEmpty())
        return;
    CBanCardEditDlg* dialog = ensureEditDialog();
    // Type and connection are set on every opening, because they can change while the dialog lives
    // on between openings.
    dialog->m_cardType = BAN_CARD_TYPE(m_cardType);
    dialog->setConnection(m_matrixIp, m_matrixPort);
    centreOnOwner(dialog, this);
    // Modal; the dialog's edits come back through the connections made in ensureEditDialog.
    dialog->exec();
}

void CMatrixInfoFrame::sl_hexSendBtn_clicked()
{
    // The text is sent as typed and any conversion is left to the receiver; empty text emits
    // nothing.
    const QString text = ui->cmdTextEdit->toPlainText();
    if (!text.isEmpty())
        Q_EMIT sig_hexStrSend(text);
}

void CMatrixInfoFrame::sl_asciiSendBtn_clicked()
{
    const QString text = ui->cmdTextEdit->toPlainText();
    if (!text.isEmpty())
        Q_EMIT sig_asciiStrSend(text);
}

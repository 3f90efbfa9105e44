#include "matrix/iocardlabel.h"

#include "matrix/chntooltip.h"

#include <QHelpEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>

namespace {

// An image pair: the first while not selected, the second while selected.
struct Pair
{
    const char* unselected;
    const char* selected;
};

// The name no image has: such a label shows nothing.
const char kBlank[] = ":/images/XXX.png";

CIOCardLabel::Image make(const Pair& pair, bool selected, CIOCardLabel::SizeRule rule, QSize size,
                         bool enabled = true)
{
    return { QString::fromLatin1(selected ? pair.selected : pair.unselected), rule, size, enabled };
}

CIOCardLabel::Image horizontal(int type, MATRIX_IS_IO io, bool sel)
{
    using L = CIOCardLabel;
    switch (type) {
    case BAN_CARD_TYPE_NONE:
        return make({ kBlank, kBlank }, sel, L::SizeUnchanged, QSize(), false);
    case BAN_CARD_TYPE_CVBS: case BAN_CARD_TYPE_SVIDEO: case BAN_CARD_TYPE_YPBPR:
    case BAN_CARD_TYPE_VGA: case BAN_CARD_TYPE_VGAM: case BAN_CARD_TYPE_YPBPRM:
        return make({ ":/images/VGAA.png", ":/images/VGAB.png" }, sel, L::SizeFixed, QSize(45, 16));
    case BAN_CARD_TYPE_DVI: case BAN_CARD_TYPE_DVIM_S: case BAN_CARD_TYPE_DVIM:
        return make({ ":/images/DVIA.png", ":/images/DVIB.png" }, sel, L::SizeFixed, QSize(50, 16));
    case BAN_CARD_TYPE_HDMI: case BAN_CARD_TYPE_HDMIM: case BAN_CARD_TYPE_4K_HDMI: case BAN_CARD_TYPE_4K_HDMIM:
        return make({ ":/images/HDMIA.png", ":/images/HDMIB.png" }, sel, L::SizeFixed, QSize(50, 16));
    case BAN_CARD_TYPE_SDI: case BAN_CARD_TYPE_SDIM:
        if (io == MATRIX_INPUT)
            return make({ ":/images/cards/SDI2_H_A.png", ":/images/cards/SDI2_H_B.png" }, sel, L::SizeFixed, QSize(35, 15));
        return make({ ":/images/SDIA.png", ":/images/SDIB.png" }, sel, L::SizeFixed, QSize(20, 20));
    case BAN_CARD_TYPE_IP: case BAN_CARD_TYPE_IPM: case BAN_CARD_TYPE_OVER_IP: case BAN_CARD_TYPE_OVER_IPM:
        return make({ ":/images/RJ45A.png", ":/images/RJ45B.png" }, sel, L::SizeFixed, QSize(21, 15));
    case BAN_CARD_TYPE_FIBER:
        return make({ ":/images/FiberA.png", ":/images/FiberB.png" }, sel, L::SizeFixed, QSize(50, 20));
    case BAN_CARD_TYPE_CVBSM:
        return make({ ":/images/cards/CVBVS_H_A.png", ":/images/cards/CVBVS_H_B.png" }, sel, L::SizeFixed, QSize(35, 15));
    case BAN_CARD_TYPE_IPHM:
        return make({ ":/images/cards/IPHM2_H_A.png", ":/images/cards/IPHM2_H_B.png" }, sel, L::SizeFixed, QSize(35, 15));
    case BAN_CARD_TYPE_PREVIEW:
        return make({ ":/images/RJ45A.png", ":/images/RJ45A.png" }, sel, L::SizeFixed, QSize(21, 15));
    case BAN_CARD_TYPE_DP: case BAN_CARD_TYPE_DPM:
        return make({ ":/images/DPA.png", ":/images/DPB.png" }, sel, L::SizeFixed, QSize(50, 16));
    default:
        return make({ kBlank, kBlank }, sel, L::SizeMinWidth, QSize(20, 0), false);
    }
}

CIOCardLabel::Image vertical(int type, MATRIX_IS_IO io, bool sel)
{
    using L = CIOCardLabel;
    // The upright VGA and DVI pictures keep the size of the unselected one.
    const L::SizeRule keepWhenSelected = sel ? L::SizeUnchanged : L::SizeFixed;
    switch (type) {
    case BAN_CARD_TYPE_NONE:
        return make({ kBlank, kBlank }, sel, L::SizeUnchanged, QSize(), false);
    case BAN_CARD_TYPE_CVBS: case BAN_CARD_TYPE_SVIDEO: case BAN_CARD_TYPE_YPBPR:
    case BAN_CARD_TYPE_VGA: case BAN_CARD_TYPE_VGAM: case BAN_CARD_TYPE_YPBPRM:
        return make({ ":/images/VGA_V_A.png", ":/images/VGA_V_B.png" }, sel, keepWhenSelected, QSize(15, 35));
    case BAN_CARD_TYPE_DVI: case BAN_CARD_TYPE_DVIM_S: case BAN_CARD_TYPE_DVIM:
        return make({ ":/images/DVI_V_A.png", ":/images/DVI_V_B.png" }, sel, keepWhenSelected, QSize(15, 35));
    case BAN_CARD_TYPE_HDMI: case BAN_CARD_TYPE_HDMIM: case BAN_CARD_TYPE_4K_HDMI: case BAN_CARD_TYPE_4K_HDMIM:
        return make({ ":/images/HDMI_V_A.png", ":/images/HDMI_V_B.png" }, sel, L::SizeFixed, QSize(13, 34));
    case BAN_CARD_TYPE_SDI: case BAN_CARD_TYPE_SDIM:
        if (io == MATRIX_INPUT)
            return make({ ":/images/cards/SDI_V_A.png", ":/images/cards/SDI_V_B.png" }, sel, L::SizeFixed, QSize(15, 35));
        return make({ ":/images/SDIA.png", ":/images/SDIB.png" }, sel, L::SizeFixed, QSize(15, 15));
    case BAN_CARD_TYPE_IP: case BAN_CARD_TYPE_IPM: case BAN_CARD_TYPE_OVER_IP: case BAN_CARD_TYPE_OVER_IPM:
        return make({ ":/images/RJ45A_V.png", ":/images/RJ45B_V.png" }, sel, L::SizeFixed, QSize(15, 21));
    case BAN_CARD_TYPE_FIBER:
        return make({ ":/images/FIBERA_V.png", ":/images/FIBERB_V.png" }, sel, L::SizeFixed, QSize(15, 35));
    case BAN_CARD_TYPE_CVBSM:
        return make({ ":/images/cards/CVBVS_V_A.png", ":/images/cards/CVBVS_V_B.png" }, sel, L::SizeFixed, QSize(15, 35));
    case BAN_CARD_TYPE_IPHM:
        return make({ ":/images/cards/IPHM2_V_A.png", ":/images/cards/IPHM2_V_B.png" }, sel, L::SizeFixed, QSize(15, 35));
    case BAN_CARD_TYPE_PREVIEW:
        return make({ ":/images/RJ45A_V.png", ":/images/RJ45A_V.png" }, sel, L::SizeFixed, QSize(15, 21));
    case BAN_CARD_TYPE_DP: case BAN_CARD_TYPE_DPM:
        return make({ ":/images/DP_V_A.png", ":/images/DP_V_B.png" }, sel, L::SizeFixed, QSize(13, 34));
    default:
        return make({ kBlank, kBlank }, sel, L::SizeMinHeight, QSize(0, 20), false);
    }
}

} // namespace

CIOCardLabel::Image CIOCardLabel::imageFor(int cardType, MATRIX_IS_IO io, bool vertical, bool selected)
{
    return vertical ? ::vertical(cardType, io, selected) : horizontal(cardType, io, selected);
}

bool CIOCardLabel::hidesPreviewChannel(int channelNumber)
{
    // Of each preview card's four channels only the second and the third carry a stream.
    return channelNumber % 4 == 0 || channelNumber % 4 == 1;
}

QString CIOCardLabel::styleSheetFor(const QString& path)
{
    return QStringLiteral("border-image: url(%1);").arg(path);
}

QPixmap CIOCardLabel::cardPixmap(const QString& path)
{
    // A few dozen images shared by every label; a missing one (the blank) stays null.
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(path);
    if (it == cache.end())
        it = cache.insert(path, QPixmap(path));
    return it.value();
}

void CIOCardLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_pixmap); // stretched over the label, as a border image is
}

CIOCardLabel::CIOCardLabel(const QString& name, int index, BAN_CARD_TYPE type, MATRIX_IS_IO io, MATRIX_MODEL model,
                           CChnToolTip* sharedTip)
    : m_name(name), m_index(index), m_cardType(type), m_io(io), m_model(model)
{
    m_modelName = matrixModelName(model);
    setMouseTracking(true);
    if (isVerticalModel(model))
        setMinimumSize(14, 34);
    else
        setMinimumSize(70, 10);
    updateImage();
    // The window's contents are built at the first hover (showTip).
    if (!sharedTip) {
        m_ownTip.reset(new CChnToolTip);
        sharedTip = m_ownTip.get();
    }
    m_tip = sharedTip;
    m_enabled = true;
}

CIOCardLabel::~CIOCardLabel() = default;

void CIOCardLabel::updateImage()
{
    m_enabled = true;
    if (m_cardType == BAN_CARD_TYPE_PREVIEW && hidesPreviewChannel(m_index + 1))
        hide(); // only the image; the frame and the name stay

    const Image image = imageFor(m_cardType, m_io, isVerticalModel(m_model), m_selected);
    // Drawn by paintEvent like a border image. A style sheet per label would do the same, but
    // every state record may change all 288 labels of the largest model, and re-polishing that
    // many style sheets alone takes longer than a frame.
    if (image.path != m_imagePath) {
        m_imagePath = image.path;
        m_pixmap = cardPixmap(m_imagePath);
        update();
    }
    switch (image.rule) {
    case SizeFixed:
        setFixedSize(image.size);
        break;
    case SizeMinWidth:
        setMinimumWidth(image.size.width());
        break;
    case SizeMinHeight:
        setMinimumHeight(image.size.height());
        break;
    case SizeUnchanged:
        break;
    }
    m_enabled = image.enabled;
}

void CIOCardLabel::setSelected(bool on)
{
    if (!m_enabled)
        return;
    m_selected = on;
    updateImage();
}

void CIOCardLabel::toggleSelected()
{
    if (!m_enabled)
        return;
    m_selected = !m_selected;
    Q_EMIT sig_clicked(); // before the redraw: the slot may undo the selection
    updateImage();
}

void CIOCardLabel::setSelectedNotify(bool on)
{
    if (!m_enabled)
        return;
    m_selected = on;
    Q_EMIT sig_clicked();
    updateImage();
}

void CIOCardLabel::setCardType(BAN_CARD_TYPE type)
{
    m_cardType = type;
    // A preview channel without a stream stays hidden: shown and hidden again, it would ask its
    // card for a new layout with every record.
    if (!(type == BAN_CARD_TYPE_PREVIEW && hidesPreviewChannel(m_index + 1)))
        show();
    updateImage();
}

QString CIOCardLabel::tipText() const
{
    if (m_tipLines.size() == 2)
        return m_tipLines.at(0) + QLatin1Char('\n') + m_tipLines.at(1);
    return QStringLiteral("\n");
}

bool CIOCardLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && m_tip) {
        const QPoint pos = static_cast<QHelpEvent*>(event)->globalPos();
        m_tip->m_shownFor = this;
        m_tip->showTip(QStringLiteral("板卡类型: ") + cardTypeName(m_cardType), tipText(), pos.x(), pos.y());
    } else if (event->type() == QEvent::Leave && m_tip && (m_ownTip || m_tip->m_shownFor == this)) {
        // A shared window may already show the next label's overview.
        m_tip->hide();
        m_tip->m_shownFor = nullptr;
    }
    return QLabel::event(event);
}

// The label has no mouse behaviour of its own: QLabel ignores the events, so they reach the
// channel frame around it and a click on the image counts as a click on the channel.
void CIOCardLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
}

void CIOCardLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
}

void CIOCardLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
}

CChnToolTip* CIOCardLabel::toolTipWindow() const
{
    return m_tip;
}

#include "matrix/iocardlabel.h"

#include "link/matrixcatalogue.h"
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

// The pictures of one group of card types: upright and lying, each with its size. Types not
// listed show nothing.
struct CardPictures
{
    BAN_CARD_TYPE types[6]; // the rest of a shorter list is BAN_CARD_TYPE_NONE
    int io; // the side the row is for; -1 for both
    Pair lying;
    QSize lyingSize;
    Pair upright;
    QSize uprightSize;
    bool keepUprightSizeWhenSelected; // the upright VGA and DVI pictures keep the unselected size
};

constexpr int kBothSides = -1;

const CardPictures kCardPictures[] = {
    { { BAN_CARD_TYPE_CVBS, BAN_CARD_TYPE_SVIDEO, BAN_CARD_TYPE_YPBPR, BAN_CARD_TYPE_VGA, BAN_CARD_TYPE_VGAM,
        BAN_CARD_TYPE_YPBPRM }, kBothSides,
      { ":/images/VGAA.png", ":/images/VGAB.png" }, QSize(45, 16),
      { ":/images/VGA_V_A.png", ":/images/VGA_V_B.png" }, QSize(15, 35), true },
    { { BAN_CARD_TYPE_DVI, BAN_CARD_TYPE_DVIM_S, BAN_CARD_TYPE_DVIM }, kBothSides,
      { ":/images/DVIA.png", ":/images/DVIB.png" }, QSize(50, 16),
      { ":/images/DVI_V_A.png", ":/images/DVI_V_B.png" }, QSize(15, 35), true },
    { { BAN_CARD_TYPE_HDMI, BAN_CARD_TYPE_HDMIM, BAN_CARD_TYPE_4K_HDMI, BAN_CARD_TYPE_4K_HDMIM }, kBothSides,
      { ":/images/HDMIA.png", ":/images/HDMIB.png" }, QSize(50, 16),
      { ":/images/HDMI_V_A.png", ":/images/HDMI_V_B.png" }, QSize(13, 34), false },
    { { BAN_CARD_TYPE_SDI, BAN_CARD_TYPE_SDIM }, MATRIX_INPUT,
      { ":/images/cards/SDI2_H_A.png", ":/images/cards/SDI2_H_B.png" }, QSize(35, 15),
      { ":/images/cards/SDI_V_A.png", ":/images/cards/SDI_V_B.png" }, QSize(15, 35), false },
    { { BAN_CARD_TYPE_SDI, BAN_CARD_TYPE_SDIM }, kBothSides, // any other side
      { ":/images/SDIA.png", ":/images/SDIB.png" }, QSize(20, 20),
      { ":/images/SDIA.png", ":/images/SDIB.png" }, QSize(15, 15), false },
    { { BAN_CARD_TYPE_IP, BAN_CARD_TYPE_IPM, BAN_CARD_TYPE_OVER_IP, BAN_CARD_TYPE_OVER_IPM }, kBothSides,
      { ":/images/RJ45A.png", ":/images/RJ45B.png" }, QSize(21, 15),
      { ":/images/RJ45A_V.png", ":/images/RJ45B_V.png" }, QSize(15, 21), false },
    { { BAN_CARD_TYPE_FIBER }, kBothSides,
      { ":/images/FiberA.png", ":/images/FiberB.png" }, QSize(50, 20),
      { ":/images/FIBERA_V.png", ":/images/FIBERB_V.png" }, QSize(15, 35), false },
    { { BAN_CARD_TYPE_CVBSM }, kBothSides,
      { ":/images/cards/CVBVS_H_A.png", ":/images/cards/CVBVS_H_B.png" }, QSize(35, 15),
      { ":/images/cards/CVBVS_V_A.png", ":/images/cards/CVBVS_V_B.png" }, QSize(15, 35), false },
    { { BAN_CARD_TYPE_IPHM }, kBothSides,
      { ":/images/cards/IPHM2_H_A.png", ":/images/cards/IPHM2_H_B.png" }, QSize(35, 15),
      { ":/images/cards/IPHM2_V_A.png", ":/images/cards/IPHM2_V_B.png" }, QSize(15, 35), false },
    // A preview card has no selected look.
    { { BAN_CARD_TYPE_PREVIEW }, kBothSides,
      { ":/images/RJ45A.png", ":/images/RJ45A.png" }, QSize(21, 15),
      { ":/images/RJ45A_V.png", ":/images/RJ45A_V.png" }, QSize(15, 21), false },
    { { BAN_CARD_TYPE_DP, BAN_CARD_TYPE_DPM }, kBothSides,
      { ":/images/DPA.png", ":/images/DPB.png" }, QSize(50, 16),
      { ":/images/DP_V_A.png", ":/images/DP_V_B.png" }, QSize(13, 34), false },
};

const CardPictures* picturesFor(int type, MATRIX_IS_IO io)
{
    if (type == BAN_CARD_TYPE_NONE)
        return nullptr;
    for (const CardPictures& row : kCardPictures) {
        if (row.io != kBothSides && row.io != io)
            continue;
        for (BAN_CARD_TYPE t : row.types)
            if (t == type)
                return &row;
    }
    return nullptr;
}

} // namespace

CIOCardLabel::Image CIOCardLabel::imageFor(int cardType, MATRIX_IS_IO io, bool vertical, bool selected)
{
    // No card keeps the size of the picture before; an unknown type only keeps a least size.
    if (cardType == BAN_CARD_TYPE_NONE)
        return make({ kBlank, kBlank }, selected, SizeUnchanged, QSize(), false);
    const CardPictures* row = picturesFor(cardType, io);
    if (!row)
        return vertical ? make({ kBlank, kBlank }, selected, SizeMinHeight, QSize(0, 20), false)
                        : make({ kBlank, kBlank }, selected, SizeMinWidth, QSize(20, 0), false);
    if (!vertical)
        return make(row->lying, selected, SizeFixed, row->lyingSize);
    const SizeRule rule = (selected && row->keepUprightSizeWhenSelected) ? SizeUnchanged : SizeFixed;
    return make(row->upright, selected, rule, row->uprightSize);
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
    // The label has neither text nor a frame of its own to draw (its style sheet's background is
    // drawn before this): only the picture.
    if (!text().isEmpty() || frameShape() != QFrame::NoFrame)
        QLabel::paintEvent(event);
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_pixmap); // stretched over the label, as a border image is
}

CIOCardLabel::CIOCardLabel(const QString& name, int index, BAN_CARD_TYPE type, MATRIX_IS_IO io, MATRIX_MODEL model,
                           CChnToolTip* sharedTip, QWidget* parent)
    : QLabel(parent), m_name(name), m_index(index), m_cardType(type), m_io(io), m_model(model)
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
    if (m_cardType == BAN_CARD_TYPE_PREVIEW && previewPortIsBlank(m_index))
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
    if (!(type == BAN_CARD_TYPE_PREVIEW && previewPortIsBlank(m_index)))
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

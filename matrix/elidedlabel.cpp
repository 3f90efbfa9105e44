#include "matrix/elidedlabel.h"

#include "app/tooltiptext.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {
const QString kNormalSheet = QStringLiteral("color: rgb(1, 194, 240);");
const QString kHighlightSheet = QStringLiteral("color:rgb(65,255,65);background-color:rgb(4,10,46);");
const QString kPlainSheet = QStringLiteral("color: rgb(1, 194, 240);background-color:rgb(4,10,46);");
} // namespace

CElidedLabel::CElidedLabel(QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags)
{
    setTextFormat(Qt::PlainText);
    setStyleSheet(kNormalSheet);
}

CElidedLabel::CElidedLabel(const QString& text, QWidget* parent, Qt::WindowFlags flags)
    : QLabel(parent, flags), m_fullText(text)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setStyleSheet(kNormalSheet);
}

// The switch list and the names hear of every state record: only a new text is drawn again.
void CElidedLabel::setFullText(const QString& text)
{
    if (text == m_fullText)
        return;
    m_fullText = text;
    update();
    // A label on screen is cut now, while the layout can still follow, rather than at its next
    // paint: that paint would show the old text, and the text it then set would need a layout
    // and a paint of their own. One scrolled out of sight is cut when it is painted: the switch
    // list hears of all its rows with every record.
    cutIfShown();
}

bool CElidedLabel::cutIfShown()
{
    if (!onScreen())
        return false;
    const QString before = text();
    elideText();
    return text() != before;
}

bool CElidedLabel::onScreen() const
{
    if (!isVisible())
        return false;
    QRect shown = rect();
    for (const QWidget* w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        shown.translate(w->pos());
        shown &= w->parentWidget()->rect();
        if (shown.isEmpty())
            return false;
    }
    return true;
}

void CElidedLabel::setFullTextLimited(const QString& text, int limit)
{
    const int least = qMin(fontMetrics().horizontalAdvance(text), limit);
    if (isUpright()) {
        // The upright box is fixed; the lying label inside it grows to the widest name it had.
        if (least > m_lying.width()) {
            m_lying.setWidth(least);
            update();
        }
    } else {
        setMinimumWidth(least);
    }
    setFullText(text);
}

void CElidedLabel::setUpright(QSize box)
{
    // One line of the current name high (a Chinese name is taller than the face's own line), as
    // wide as the name's minimum width.
    const int lineHeight =
        fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), int(alignment()), m_fullText).height();
    m_lying = QSize(minimumWidth(), qMax(lineHeight, fontMetrics().height()));
    setMinimumWidth(0);
    setFixedSize(box);
    // Only the lying label's area is drawn; around it the parent's background shows.
    setAttribute(Qt::WA_NoSystemBackground);
    update();
}

QPoint CElidedLabel::uprightOrigin() const
{
    // Centred across and along the box, a fraction of a pixel to the left and up rounded away.
    return QPoint(m_lying.height() + (width() - m_lying.height() - 1) / 2, (height() - m_lying.width() - 1) / 2);
}

void CElidedLabel::setHighlighted(bool on)
{
    setSheet(on ? kHighlightSheet : kPlainSheet);
}

// A state record restyles every name; re-polishing an unchanged sheet is the expensive part.
void CElidedLabel::setSheet(const QString& sheet)
{
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}

void CElidedLabel::paintEvent(QPaintEvent* event)
{
    if (isUpright()) {
        elideText();
        paintUpright();
        return;
    }
    QLabel::paintEvent(event);
    elideText();
}

// The lying label drawn as a label draws itself (background, then its text in the label's
// alignment), a quarter turn clockwise.
void CElidedLabel::drawLying(QPainter& painter, const QPoint& origin)
{
    painter.setTransform(QTransform(0, 1, -1, 0, origin.x(), origin.y()));
    const QRect lying(QPoint(0, 0), m_lying);
    painter.fillRect(lying, palette().window());
    QStyleOption option;
    option.initFrom(this);
    option.rect = lying;
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    const int direction = text().isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    style()->drawItemText(&painter, lying, int(alignment()) | direction, palette(), isEnabled(), text(),
                          foregroundRole());
}

// Every record that moves the cards paints every upright name again, and turned text is slow to
// draw. The lying label first covers its place with its opaque background, so what it draws
// there does not depend on what lay under it: it is drawn once into a picture of the screen's
// own format and then copied, pixel for pixel the same, until its text, look or size changes.
void CElidedLabel::paintUpright()
{
    QPainter painter(this);
    const QPoint origin = uprightOrigin();
    const QPaintDevice* screen = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!screen || screen->devType() != QInternal::Image || screen->devicePixelRatioF() != 1.0
        || !palette().window().isOpaque()) {
        drawLying(painter, origin);
        return;
    }
    const QImage::Format format = static_cast<const QImage*>(screen)->format();
    Kept now;
    now.text = text();
    now.sheet = styleSheet();
    now.palette = palette().cacheKey();
    now.font = font();
    now.lying = m_lying;
    now.alignment = int(alignment());
    now.enabled = isEnabled();
    now.active = isActiveWindow();
    if (m_kept.image.isNull() || m_kept.image.format() != format || now.text != m_kept.text
        || now.sheet != m_kept.sheet || now.palette != m_kept.palette || now.font != m_kept.font
        || now.lying != m_kept.lying || now.alignment != m_kept.alignment || now.enabled != m_kept.enabled
        || now.active != m_kept.active) {
        // The turned lying label covers the picture exactly.
        now.image = QImage(m_lying.height(), m_lying.width(), format);
        // Text takes its size in pixels from the resolution of what it is drawn on.
        now.image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        now.image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
        QPainter kept(&now.image);
        initPainter(&kept); // the label's font, pen and direction, as a painter on the label has
        drawLying(kept, QPoint(m_lying.height(), 0));
        kept.end();
        m_kept = now;
    }
    painter.drawImage(origin.x() - m_lying.height(), origin.y(), m_kept.image);
}

void CElidedLabel::elideText()
{
    const int available = isUpright() ? m_lying.width() : width();
    if (available != m_fitWidth || m_fullText != m_fitText || font() != m_fitFont) {
        m_fit = elideToWidth(fontMetrics(), m_fullText, available, MAX_TOOLTIP_CHARS);
        m_fitText = m_fullText;
        m_fitWidth = available;
        m_fitFont = font();
    }
    const SElidedText& fit = m_fit;
    // setText repaints only on a change, so the paint it causes is the last one.
    if (text() != fit.shown)
        setText(fit.shown);
    if (toolTip() != fit.toolTip)
        setToolTip(fit.toolTip);
}

SElidedText elideToWidth(const QFontMetrics& metrics, const QString& full, int available, int tipLimit)
{
    if (metrics.horizontalAdvance(full) <= available)
        return {full, QString()};
    SElidedText fit{metrics.elidedText(full, Qt::ElideRight, available), QString()};
    if (fit.shown != full)
        fit.toolTip = plainToolTip(full.left(tipLimit));
    return fit;
}

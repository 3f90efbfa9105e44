#include "matrix/elidedlabel.h"

#include "app/tooltiptext.h"

#include <QFontMetrics>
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
void CElidedLabel::paintUpright()
{
    QPainter painter(this);
    const QPoint origin = uprightOrigin();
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

void CElidedLabel::elideText()
{
    const int available = isUpright() ? m_lying.width() : width();
    const SElidedText fit = elideToWidth(fontMetrics(), m_fullText, available, MAX_TOOLTIP_CHARS);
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

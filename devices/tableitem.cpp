/*
 * Implements one cell of the device table as a label that keeps its whole text apart from the text
 * it shows. Sizes come from the whole text, measured once per text and font. Each paint cuts the
 * shown text to the room inside the padding and sets the tooltip that elideToWidth gives. A press
 * toggles the selected style and reports the line. setSelected alone changes no look until
 * updateStyle is called.
 */
#include "devices/tableitem.h"

#include <QFontMetrics>
#include <QMouseEvent>

CTableItem::CTableItem(int line, int column, const QString& text, QWidget* parent)
    : QLabel(parent), m_line(line), m_column(column), m_fullText(text)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setMinimumHeight(30);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setContentsMargins(PADDING, 0, PADDING, 0);
}

QString CTableItem::selectedStyleSheet()
{
    return QStringLiteral("background-color: rgb(5,34,76); color: rgb(2,165,208)");
}

QString CTableItem::normalStyleSheet()
{
    return QStringLiteral("background-color: rgb(5,10,48); color: rgb(2,165,208)");
}

void CTableItem::setFullText(const QString& text)
{
    m_fullText = text;
    setText(text);
    updateGeometry();
    update();
}

// Unlike setFullText, this leaves the shown text as it is; fitText at the next paint shows the new
// text, cut if needed. The minimum width is the text's width alone, without the padding.
void CTableItem::setFullTextLimited(const QString& text, int limit)
{
    setMinimumWidth(qMin(fontMetrics().horizontalAdvance(text), limit));
    m_fullText = text;
    updateGeometry();
    update();
}

// Example: a whole text of 80 pixels plus 5 of padding on each side gives 90; with a limit of 60
// the hint is 60. The height is the label's own.
QSize CTableItem::sizeHint() const
{
    const QMargins margins = contentsMargins();
    int width = fullTextWidth() + margins.left() + margins.right();
    if (m_widthHintLimit > 0)
        width = qMin(width, m_widthHintLimit);
    return QSize(width, QLabel::sizeHint().height());
}

QSize CTableItem::minimumSizeHint() const
{
    return sizeHint();
}

void CTableItem::setWidthHintLimit(int limit)
{
    m_widthHintLimit = limit;
    updateGeometry();
}

void CTableItem::updateStyle()
{
    setStyleSheet(m_selected ? selectedStyleSheet() : normalStyleSheet());
}

void CTableItem::mousePressEvent(QMouseEvent*)
{
    m_selected = !m_selected;
    updateStyle();
    Q_EMIT sig_clickedLine(m_line);
}

void CTableItem::mouseDoubleClickEvent(QMouseEvent*)
{
    Q_EMIT sig_doubleClkLine(m_line);
}

void CTableItem::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    // fitText runs after the label has painted, so a text it changes shows from the following
    // paint.
    fitText();
}

void CTableItem::fitText()
{
    const int available = contentsRect().width();
    const SElidedText fit = fullTextWidth() <= available
                                ? SElidedText{ m_fullText, QString() }
                                : elideToWidth(fontMetrics(), m_fullText, available, TOOLTIP_LIMIT);
    setText(fit.shown);
    setToolTip(fit.toolTip);
}

int CTableItem::fullTextWidth() const
{
    // The text is measured again only when it was never measured (-1) or when the text or font has
    // changed since.
    if (m_measuredWidth < 0 || m_measuredText != m_fullText || m_measuredFont != font()) {
        m_measuredText = m_fullText;
        m_measuredFont = font();
        m_measuredWidth = fontMetrics().horizontalAdvance(m_fullText);
    }
    return m_measuredWidth;
}

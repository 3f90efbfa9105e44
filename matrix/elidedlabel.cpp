#include "matrix/elidedlabel.h"

#include "app/tooltiptext.h"

#include <QFontMetrics>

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
    setMinimumWidth(qMin(fontMetrics().horizontalAdvance(text), limit));
    setFullText(text);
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
    QLabel::paintEvent(event);
    elideText();
}

void CElidedLabel::elideText()
{
    const SElidedText fit = elideToWidth(fontMetrics(), m_fullText, width(), MAX_TOOLTIP_CHARS);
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

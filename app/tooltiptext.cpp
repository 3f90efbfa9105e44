#include "app/tooltiptext.h"

#include <QTextDocument>

QString plainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // Escaped into one paragraph that keeps blanks and lines as typed and does not wrap, like a
    // plain tool tip.
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}

#include "tooltiptext.h"

#include <QTextDocument>

QString plainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // Pre keeps runs of blanks as typed and does not wrap, like a plain tool tip.
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

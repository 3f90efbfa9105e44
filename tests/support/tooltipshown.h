#pragma once

#include <QString>
#include <QTextDocument>

// The text a tool tip shows: Qt reads a tool tip that looks like markup as rich text.
inline QString toolTipShown(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

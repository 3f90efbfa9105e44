#pragma once

#include <QString>

// A tool tip that shows `text` as typed. Qt reads a tool tip as rich text when it looks like
// markup, so a name such as "<b>x</b>" (from a matrix, an imported file or the operator) would
// show bold; such a text is escaped into a paragraph that displays it literally. Any other text
// is returned unchanged.
QString plainToolTip(const QString& text);

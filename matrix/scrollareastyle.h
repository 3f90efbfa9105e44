#pragma once

#include <QString>

class QScrollArea;

// The application's common scroll-area look: every scroll area (device table, switching views,
// preset lists) uses the same background and the same two scroll-bar style sheets.

// "QScrollArea{ background-color:rgb(7,12,52); }"
QString scrollAreaStyleSheet();
QString verticalScrollBarStyleSheet();
QString horizontalScrollBarStyleSheet();
// Style of the widget inside a scroll area.
QString scrollContentStyleSheet();

// Sets the area's background and both bars' style sheets.
void applyScrollAreaStyle(QScrollArea* area);

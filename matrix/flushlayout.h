#pragma once

#include <QList>

#include <functional>

class QAbstractScrollArea;

// Lays out now, before anything is painted, what changes to the widgets set off. Sizes change
// level by level: a widget, its box, the box around it, a scroll area's content, each asking the
// next for a layout only when laid out itself, one posted request at a time. Left to the event
// loop, the paint already asked for comes between two levels and the window is painted twice.
// Here every level is laid out within the call, one pass of the posted layout requests per level
// until a pass finds none, so the next paint is the only one.
//
// `areas`: scroll areas that hear of their scroll bars' new ranges through queued calls, which
// show or hide the bars and place the viewport again; those calls are delivered with the layout,
// so the bars are part of the same paint.
//
// `settle`, when given, runs once the layout is at rest, for what only a laid-out widget can
// decide (a label that cuts its text to the width it was given): it returns true when it changed
// sizes again, and the layout is run again, at most four rounds in all.
void flushLayout(const QList<QAbstractScrollArea*>& areas, const std::function<bool()>& settle = {});

/*
 * Style sheets for the switching widget's scroll areas: a dark area background, 10-pixel scroll
 * bars whose handle changes colour under the pointer, and arrow images at both ends of each bar.
 * applyScrollAreaStyle styles the area and both of its bars. The content sheet is not part of it:
 * buildSide sets it on each side's content widget.
 */
#include "matrix/scrollareastyle.h"

#include <QScrollArea>
#include <QScrollBar>

QString scrollAreaStyleSheet()
{
    return QStringLiteral("QScrollArea{ background-color:rgb(7,12,52); }");
}

QString verticalScrollBarStyleSheet()
{
    // The 10-pixel padding at top and bottom keeps the handle's track clear of the 10-pixel arrow
    // buttons, which subcontrol-position puts at the ends; add-page and sub-page colour the track
    // on either side of the handle.
    return QStringLiteral(
        "QScrollBar:vertical{ width:10px; background:rgba(0,0,0,0%); margin:0px; padding-top:10px; padding-bottom:10px; }"
        "QScrollBar::handle:vertical{ width:10px; background:rgb(0,207,255); min-height:40px; }"
        "QScrollBar::handle:vertical:hover{ width:10px; background:rgb(65,255,65); min-height:40px; }"
        "QScrollBar::add-line:vertical{ height:10px; width:10px; border-image:url(:/images/arrow_down.png); subcontrol-position:bottom; }"
        "QScrollBar::sub-line:vertical{ height:10px; width:10px; border-image:url(:/images/arrow_up.png); subcontrol-position:top; }"
        "QScrollBar::add-line:vertical:hover{ height:10px; width:10px; border-image:url(:/images/arrow_down_pressed.png); subcontrol-position:bottom; }"
        "QScrollBar::sub-line:vertical:hover{ height:10px; width:10px; border-image:url(:/images/arrow_up_pressed.png); subcontrol-position:top; }"
        "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{ background:rgb(4,49,88); }");
}

QString horizontalScrollBarStyleSheet()
{
    // The same as the vertical bar with width and height swapped, the padding and arrows at the
    // left and right ends.
    return QStringLiteral(
        "QScrollBar:horizontal{ height:10px; background:rgba(0,0,0,0%); margin:0px; padding-left:10px; padding-right:10px; }"
        "QScrollBar::handle:horizontal{ height:10px; background:rgb(0,207,255); min-width:40px; }"
        "QScrollBar::handle:horizontal:hover{ height:10px; background:rgb(65,255,65); min-width:40px; }"
        "QScrollBar::add-line:horizontal{ height:10px; width:10px; border-image:url(:/images/arrow_right.png); subcontrol-position:right; }"
        "QScrollBar::sub-line:horizontal{ height:10px; width:10px; border-image:url(:/images/arrow_left.png); subcontrol-position:left; }"
        "QScrollBar::add-line:horizontal:hover{ height:10px; width:10px; border-image:url(:/images/arrow_right_pressed.png); subcontrol-position:right; }"
        "QScrollBar::sub-line:horizontal:hover{ height:10px; width:10px; border-image:url(:/images/arrow_left_pressed.png); subcontrol-position:left; }"
        "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{ background:rgb(4,49,88); }");
}

QString scrollContentStyleSheet()
{
    // With no selector, this sheet styles the content widget and, by cascading, the channels and
    // labels built inside it.
    return QStringLiteral("background-color:rgb(4,10,46); color:rgb(2,133,177)");
}

void applyScrollAreaStyle(QScrollArea* area)
{
    area->setStyleSheet(scrollAreaStyleSheet());
    // Each bar gets a sheet of its own orientation only, set directly on that bar.
    area->verticalScrollBar()->setStyleSheet(verticalScrollBarStyleSheet());
    area->horizontalScrollBar()->setStyleSheet(horizontalScrollBarStyleSheet());
}

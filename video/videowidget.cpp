/*
 * Accepts a double click in the preview and reports it by signal.
 */
#include "video/videowidget.h"

#include <QMouseEvent>

CVideoWidget::CVideoWidget(QWidget* parent) : CVlcVideoWidget(parent)
{
}

void CVideoWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT sig_double_clicked();
}

#include "videowidget.h"

#include <QMouseEvent>

CVideoWidget::CVideoWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background-color: black;"));
}

void CVideoWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT sig_double_clicked();
}

#include "devicelistwidget.h"

#include <QFrame>
#include <QVBoxLayout>

CDeviceListWidget::CDeviceListWidget(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 10);
    auto* list = new QFrame(this);
    list->setObjectName(QStringLiteral("deviceListArea"));
    list->setStyleSheet(QStringLiteral("#deviceListArea{ background-color:rgb(7,12,52); border:1px solid rgb(2,133,177); }"));
    layout->addWidget(list);
}

/*
 * Builds the 36-port view from its form; all drawing comes from the shared chassis rules.
 */
#include "status/cm36fanwidget.h"

#include "forms/cm36fanwidgetform.h"

CM36FanWidget::CM36FanWidget(QWidget* parent)
    : CChassisView(MATRIX_MODEL_ZMX3600, parent), ui(new Ui::CM36FanWidget)
{
    ui->setupUi(this);
    setUpChassis(*ui);
}

CM36FanWidget::~CM36FanWidget()
{
    delete ui;
}

/*
 * Builds the 72-port view from its form with a minimum size, before setting up the shared chassis
 * slots.
 */
#include "status/cm72fanwidget.h"

#include "forms/uicm72fanwidget.h"

CM72FanWidget::CM72FanWidget(QWidget* parent)
    : CChassisView(MATRIX_MODEL_ZMX7200, parent), ui(new Ui::CM72FanWidget)
{
    ui->setupUi(this);
    setMinimumSize(870, 480);
    setUpChassis(*ui);
}

CM72FanWidget::~CM72FanWidget()
{
    delete ui;
}

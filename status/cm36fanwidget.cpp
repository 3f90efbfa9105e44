#include "status/cm36fanwidget.h"

#include "forms/cm36fanwidgetform.h"

CM36FanWidget::CM36FanWidget(QWidget* parent) : QWidget(parent), ui(new Ui::CM36FanWidget)
{
    ui->setupUi(this);
    initMovies();
    initFanLabels();
    initCardLabels();
}

CM36FanWidget::~CM36FanWidget()
{
    delete ui;
}

void CM36FanWidget::initMovies()
{
    m_movies.create(this);
}

void CM36FanWidget::initFanLabels()
{
    m_fanLabels[0] = ui->fan_0;
    m_fanLabels[1] = ui->fan_1;
    m_fanLabels[2] = ui->fan_2;
    m_fanLabels[3] = ui->fan_3;
}

void CM36FanWidget::initCardLabels()
{
    for (int i = 0; i < PORT_COUNT; ++i) {
        m_inLabels[i] = ui->in[i];
        m_outLabels[i] = ui->out[i];
    }
}

void CM36FanWidget::updateBanCard(const _BAN_CARD_PARAM_T* param)
{
    if (!param)
        return;
    drawChassisRecord(*chassisViewRules(MATRIX_MODEL_ZMX3600), m_movies, m_fanLabels, m_inLabels, m_outLabels, *param);
}

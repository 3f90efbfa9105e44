#include "status/cm72fanwidget.h"

#include "forms/uicm72fanwidget.h"

#include <QLabel>

#include <algorithm>
#include <iterator>

CM72FanWidget::CM72FanWidget(QWidget* parent)
    : QWidget(parent), ui(new Ui::CM72FanWidget)
{
    ui->setupUi(this);
    setMinimumSize(870, 480);
    initMovies();
    initFanLabels();
    initCardLabels();
}

CM72FanWidget::~CM72FanWidget()
{
    delete ui;
}

void CM72FanWidget::initMovies()
{
    m_movies.create(this);
}

void CM72FanWidget::initFanLabels()
{
    QLabel* const fans[FAN_COUNT] = { ui->fan_0, ui->fan_1, ui->fan_2, ui->fan_3,
                                      ui->fan_4, ui->fan_5, ui->fan_6, ui->fan_7 };
    std::copy(std::begin(fans), std::end(fans), m_fanLabels);
}

// Input slot i holds in_(i+1) and output slot i out_(i+1): the form's members, card by card.
void CM72FanWidget::initCardLabels()
{
#define M72_IN_LABEL(n) ui->in_##n,
#define M72_OUT_LABEL(n) ui->out_##n,
    QLabel* const ins[PORT_COUNT] = { M72_1_TO_72(M72_IN_LABEL) };
    QLabel* const outs[PORT_COUNT] = { M72_1_TO_72(M72_OUT_LABEL) };
#undef M72_IN_LABEL
#undef M72_OUT_LABEL
    std::copy(std::begin(ins), std::end(ins), m_inLabels);
    std::copy(std::begin(outs), std::end(outs), m_outLabels);
}

// Fans by their exact names (fan_0 to fan_5 large, fan_6 and fan_7 small), ports at 15 x 50 with
// the pictures of cards/M7200: this view's row of the shared rules.
void CM72FanWidget::updateBanCard(const _BAN_CARD_PARAM_T* param)
{
    if (!param)
        return;
    drawChassisRecord(*chassisViewRules(MATRIX_MODEL_ZMX7200), m_movies, m_fanLabels, m_inLabels, m_outLabels, *param);
}

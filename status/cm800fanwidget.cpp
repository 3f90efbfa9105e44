#include "status/cm800fanwidget.h"

#include "forms/cm800fanwidgetform.h"

#include <QFontMetrics>

CM800FanWidget::CM800FanWidget(QWidget* parent) : QWidget(parent), ui(new Ui::CM800FanWidget)
{
    ui->setupUi(this);
    initMovies();
    initFanLabels();
    initCardLabels();
    fitSideWords();
}

void CM800FanWidget::fitSideWords()
{
    // "INPUTS" and "OUTPUTS" stand one letter a line beside two card rows: the letters get a size
    // whose seven lines fit the rows' height.
    const int lines = 7;
    const int height = 84; // two card rows of the card band
    QFont font = ui->label_16->font();
    int pixels = qMax(QFontMetrics(font).height(), 6);
    do {
        font.setPixelSize(pixels--);
    } while (pixels > 6 && QFontMetrics(font).lineSpacing() * lines > height);
    ui->label_15->setFont(font);
    ui->label_16->setFont(font);
}

CM800FanWidget::~CM800FanWidget()
{
    delete ui;
}

void CM800FanWidget::initMovies()
{
    m_movies.create(this);
}

void CM800FanWidget::initFanLabels()
{
    m_fanLabels[0] = ui->fan_0;
    m_fanLabels[1] = ui->fan_1;
    m_fanLabels[2] = ui->fan_2;
}

void CM800FanWidget::initCardLabels()
{
    for (int i = 0; i < PORT_COUNT; ++i) {
        m_inLabels[i] = ui->in[i];
        m_outLabels[i] = ui->out[i];
    }
}

void CM800FanWidget::updateBanCard(const _BAN_CARD_PARAM_T* param)
{
    if (!param)
        return;
    drawChassisRecord(*chassisViewRules(MATRIX_MODEL_ZMX800), m_movies, m_fanLabels, m_inLabels, m_outLabels, *param);
}

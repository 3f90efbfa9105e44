#include "status/cm2000fanwidget.h"

#include "forms/cm2000fanwidgetform.h"

namespace {

// The fans of the front chamber, under the caption "前腔".
const int kFrontChamberFans[] = { 4, 5, 6 };

} // namespace

void CM2000FanWidget::showEvent(QShowEvent* event)
{
    // Fitted once, when the view is first shown and its style sheets apply: a view that is never
    // shown costs nothing.
    if (!m_cageFitted) {
        m_cageFitted = true;
        fitCardCage();
    }
    QWidget::showEvent(event);
}

void CM2000FanWidget::fitCardCage()
{
    // The card rows line up: every caption is as wide as the widest one.
    QList<QLabel*> captions;
    for (const auto* rows : { ui->inCards, ui->outCards })
        for (int c = 0; c < Ui_CM2000FanWidget::CARD_COUNT; ++c)
            captions << rows[c].caption;
    int width = 0;
    for (QLabel* caption : captions) {
        caption->ensurePolished();
        width = qMax(width, caption->sizeHint().width());
    }
    for (QLabel* caption : captions)
        caption->setMinimumWidth(width);

    // Within the view's width the cage takes what its ports and captions need, so no port is
    // squeezed over its neighbour; the fan panel, which needs less than its 350 pixels, yields it.
    ui->frame_right->ensurePolished();
    const QMargins m = ui->horizontalLayout_2->contentsMargins();
    const int room = maximumWidth() - m.left() - m.right() - ui->horizontalLayout_2->spacing()
        - ui->frame_right->minimumSizeHint().width();
    if (room < ui->widget_left->minimumWidth())
        ui->widget_left->setMinimumWidth(qMax(room, ui->widget_left->minimumSizeHint().width()));
}

CM2000FanWidget::CM2000FanWidget(QWidget* parent) : QWidget(parent), ui(new Ui::CM2000FanWidget)
{
    ui->setupUi(this);
    initMovies();
    initFanLabels();
    initCardLabels();
    // The back-panel fans run from the start, before the first record.
    for (QLabel* fan : { ui->fans[7], ui->fans[8] }) {
        fan->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
        fan->setMovie(m_movies.okMovie30);
    }
}

CM2000FanWidget::~CM2000FanWidget()
{
    delete ui;
}

void CM2000FanWidget::initMovies()
{
    m_movies.create(this);
}

void CM2000FanWidget::initFanLabels()
{
    for (int n = 0; n < FAN_COUNT; ++n)
        m_fanLabels[n] = ui->fans[n];
}

void CM2000FanWidget::initCardLabels()
{
    for (int i = 0; i < PORT_COUNT; ++i) {
        m_inLabels[i] = ui->in[i];
        m_outLabels[i] = ui->out[i];
    }
}

void CM2000FanWidget::updateBanCard(const _BAN_CARD_PARAM_T* param)
{
    if (!param)
        return;
    drawChassisRecord(*chassisViewRules(MATRIX_MODEL_ZMX2000), m_movies, m_fanLabels, m_inLabels, m_outLabels, *param);
    // The front chamber's line and caption go with its fans, not with the last fan drawn.
    bool frontChamber = false;
    for (int n : kFrontChamberFans)
        frontChamber = frontChamber || param->fan[n].state != 255;
    for (QWidget* w : { static_cast<QWidget*>(ui->label_40), static_cast<QWidget*>(ui->line_2) })
        if (w->isHidden() == frontChamber)
            w->setVisible(frontChamber);
}

#include "status/cm2000fanwidget.h"

#include "forms/cm2000fanwidgetform.h"

namespace {

// The fans of the front chamber, under the caption "前腔".
const int kFrontChamberFans[] = { 4, 5, 6 };

} // namespace

CM2000FanWidget::CM2000FanWidget(QWidget* parent)
    : CChassisView(MATRIX_MODEL_ZMX2000, parent), ui(new Ui::CM2000FanWidget)
{
    ui->setupUi(this);
    setUpChassis(*ui);
    // The back-panel fans run from the start, before the first record.
    for (QLabel* fan : { ui->fans[7], ui->fans[8] }) {
        fan->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
        fan->setMovie(movies().okMovie30);
    }
}

CM2000FanWidget::~CM2000FanWidget()
{
    delete ui;
}

void CM2000FanWidget::drawRecord(const _BAN_CARD_PARAM_T& rec)
{
    CChassisView::drawRecord(rec);
    // The front chamber's line and caption go with its fans, not with the last fan drawn.
    bool frontChamber = false;
    for (int n : kFrontChamberFans)
        frontChamber = frontChamber || rec.fan[n].state != 255;
    for (QWidget* w : { static_cast<QWidget*>(ui->label_40), static_cast<QWidget*>(ui->line_2) })
        if (w->isHidden() == frontChamber)
            w->setVisible(frontChamber);
}

void CM2000FanWidget::showEvent(QShowEvent* event)
{
    // Fitted once, when the view is first shown and its style sheets apply: a view that is never
    // shown costs nothing.
    if (!m_cageFitted) {
        m_cageFitted = true;
        fitCardCage();
    }
    CChassisView::showEvent(event);
}

void CM2000FanWidget::fitCardCage()
{
    // The card rows line up: every caption is as wide as the widest one.
    QList<QLabel*> captions;
    for (const auto* rows : { ui->inCards, ui->outCards })
        for (int c = 0; c < Ui_CM2000FanWidget::Cards; ++c)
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

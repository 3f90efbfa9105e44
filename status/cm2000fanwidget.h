#pragma once

#include "status/chassisview.h"

namespace Ui {
class CM2000FanWidget;
}

// The status page's picture of the 20-port chassis: eleven fans in three groups, five input and
// five output cards of four ports, drawn from each state record by the shared chassis rules. A
// fan the matrix reports absent is not shown; the front chamber's caption stays while one of its
// fans is there.
class CM2000FanWidget : public CChassisView
{
    Q_OBJECT

public:
    explicit CM2000FanWidget(QWidget* parent = nullptr);
    ~CM2000FanWidget() override;

protected:
    void drawRecord(const _BAN_CARD_PARAM_T& rec) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitCardCage();

    Ui::CM2000FanWidget* ui;
    bool m_cageFitted = false;
};

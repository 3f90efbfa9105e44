#pragma once

#include "status/chassisview.h"

namespace Ui {
class CM72FanWidget;
}

// The status page's picture of the 72-port chassis: eight fans (six large ones at the top and
// bottom, two small back-plane fans) and the card picture of each of the 72 inputs and 72 outputs,
// drawn from each state record by the rules the chassis views share, with this view's own row:
// fans by their exact names (fan_0 to fan_5 large, fan_6 and fan_7 small), ports at 15 x 50 with
// the pictures of cards/M7200.
class CM72FanWidget : public CChassisView
{
    Q_OBJECT

public:
    explicit CM72FanWidget(QWidget* parent = nullptr);
    ~CM72FanWidget() override;

private:
    Ui::CM72FanWidget* ui;
};

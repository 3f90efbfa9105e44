#pragma once

#include "status/chassisview.h"

namespace Ui {
class CM36FanWidget;
}

// The status page's picture of the 36-port chassis: three top fans and the back-plane fan, nine
// input and nine output cards of four ports, drawn from each state record by the shared chassis
// rules.
class CM36FanWidget : public CChassisView
{
    Q_OBJECT

public:
    explicit CM36FanWidget(QWidget* parent = nullptr);
    ~CM36FanWidget() override;

private:
    Ui::CM36FanWidget* ui;
};

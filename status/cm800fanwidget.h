#pragma once

#include "status/chassisview.h"

namespace Ui {
class CM800FanWidget;
}

// The status page's picture of the 8-port chassis: three fans and two input and two output cards
// of four ports, drawn from each state record by the shared chassis rules.
class CM800FanWidget : public CChassisView
{
    Q_OBJECT

public:
    explicit CM800FanWidget(QWidget* parent = nullptr);
    ~CM800FanWidget() override;

private:
    void fitSideWords();

    Ui::CM800FanWidget* ui;
};

#pragma once

#include "status/chassisview.h"

class Ui_VI144FanWidget;

// The picture of a 144-port chassis on the status page: the side panel with the four backplane
// fans, the fan tray, the 36 input and 36 output cards, the two control cards and the four power
// supplies. Each state record of such a matrix redraws it: every fan shows the movie of its state,
// every port the picture of its card type, lit with a signal and dark without, every power supply
// and control card its health, and the control cards are named main and standby by the record's
// role. It only displays: no input, no signals, nothing sent, nothing kept of a record. Its ports
// follow a table of pictures and sizes of their own, not a row of the shared chassis rules: it
// draws the whole record itself.
class VI144FanWidget : public CChassisView
{
    Q_OBJECT

public:
    explicit VI144FanWidget(QWidget* parent = nullptr);
    ~VI144FanWidget() override;

    // The fan movie of `state` on one fan label (the four backplane fans take the 64-pixel movies,
    // the tray's fans the 30-pixel ones). A null label or a state other than 0 to 4 changes nothing.
    void setFanState(QLabel* label, int state);
    // Picture, and for some types the size, of input or output port index + 1. An index outside
    // 0 to 143 changes nothing.
    void setInCardImage(int index, BAN_CARD_TYPE type, BAN_CARD_STATE state);
    void setOutCardImage(int index, BAN_CARD_TYPE type, BAN_CARD_STATE state);

    Ui_VI144FanWidget* form() const { return ui; }

protected:
    void drawRecord(const _BAN_CARD_PARAM_T& rec) override;

private:
    void setCardImage(QLabel* label, MATRIX_IS_IO side, int index, BAN_CARD_TYPE type, BAN_CARD_STATE state);

    Ui_VI144FanWidget* ui;
};

#pragma once

#include "link/matrixtypes.h"

#include <QWidget>

class QLabel;
class QMovie;
class Ui_VI144FanWidget;

// The picture of a 144-port chassis on the status page: the side panel with the four backplane
// fans, the fan tray, the 36 input and 36 output cards, the two control cards and the four power
// supplies. Each state record of such a matrix redraws it: every fan shows the movie of its state,
// every port the picture of its card type, lit with a signal and dark without, every power supply
// and control card its health, and the control cards are named main and standby by the record's
// role. It only displays: no input, no signals, nothing sent, nothing kept of a record.
class VI144FanWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VI144FanWidget(QWidget* parent = nullptr);
    ~VI144FanWidget() override;

    // Draws one record; keeps no pointer to it. A null pointer draws nothing.
    void updateBanCard(const _BAN_CARD_PARAM_T* param);

    // The fan movie of `state` on one fan label (the four backplane fans take the 64-pixel movies,
    // the tray's fans the 30-pixel ones). A null label or a state other than 0 to 4 changes nothing.
    void setFanState(QLabel* label, int state);
    // Picture, and for some types the size, of input or output port index + 1. An index outside
    // 0 to 143 changes nothing.
    void setInCardImage(int index, BAN_CARD_TYPE type, BAN_CARD_STATE state);
    void setOutCardImage(int index, BAN_CARD_TYPE type, BAN_CARD_STATE state);

    Ui_VI144FanWidget* form() const { return ui; }

private:
    void initMovies();
    void initFanLabels();
    void initInLabels();
    void initOutLabels();
    void setCardImage(QLabel* label, MATRIX_IS_IO side, int index, BAN_CARD_TYPE type, BAN_CARD_STATE state);

    Ui_VI144FanWidget* ui;
    QMovie* okMovie30 = nullptr;
    QMovie* okMovie64 = nullptr;
    QMovie* errorMovie30 = nullptr;
    QMovie* errorMovie64 = nullptr;
    QMovie* lowMovie30 = nullptr;
    QMovie* lowMovie64 = nullptr;
    QLabel* fanLabels[MATRIX_FAN_COUNT];
    QLabel* inLabels[MATRIX_MAX_PORTS];
    QLabel* outLabels[MATRIX_MAX_PORTS];
};

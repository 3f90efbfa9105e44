#pragma once

#include "status/chassisrules.h"

#include <QWidget>

class QLabel;

namespace Ui {
class CM36FanWidget;
}

// The status page's picture of the 36-port chassis: three top fans and the back-plane fan, nine
// input and nine output cards of four ports, drawn from each state record by the shared chassis
// rules.
class CM36FanWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FAN_COUNT = 4;
    static constexpr int PORT_COUNT = 36;

    explicit CM36FanWidget(QWidget* parent = nullptr);
    ~CM36FanWidget() override;

    // Draws the fans and ports of a record; keeps no pointer to it.
    void updateBanCard(const _BAN_CARD_PARAM_T* param);

    const ChassisFanMovies& movies() const { return m_movies; }

private:
    void initMovies();
    void initFanLabels();
    void initCardLabels();

    Ui::CM36FanWidget* ui;
    ChassisFanMovies m_movies;
    QLabel* m_fanLabels[FAN_COUNT];
    QLabel* m_inLabels[PORT_COUNT];
    QLabel* m_outLabels[PORT_COUNT];
};

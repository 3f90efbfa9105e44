#pragma once

#include "status/chassisrules.h"

#include <QWidget>

class QLabel;

namespace Ui {
class CM800FanWidget;
}

// The status page's picture of the 8-port chassis: three fans and two input and two output cards
// of four ports, drawn from each state record by the shared chassis rules.
class CM800FanWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FAN_COUNT = 3;
    static constexpr int PORT_COUNT = 8;

    explicit CM800FanWidget(QWidget* parent = nullptr);
    ~CM800FanWidget() override;

    // Draws the fans and ports of a record; keeps no pointer to it.
    void updateBanCard(const _BAN_CARD_PARAM_T* param);

    const ChassisFanMovies& movies() const { return m_movies; }

private:
    void initMovies();
    void initFanLabels();
    void initCardLabels();
    void fitSideWords();

    Ui::CM800FanWidget* ui;
    ChassisFanMovies m_movies;
    QLabel* m_fanLabels[FAN_COUNT];
    QLabel* m_inLabels[PORT_COUNT];
    QLabel* m_outLabels[PORT_COUNT];
};

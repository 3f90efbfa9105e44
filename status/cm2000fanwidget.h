#pragma once

#include "status/chassisrules.h"

#include <QWidget>

class QLabel;

namespace Ui {
class CM2000FanWidget;
}

// The status page's picture of the 20-port chassis: eleven fans in three groups, five input and
// five output cards of four ports, drawn from each state record by the shared chassis rules. A
// fan the matrix reports absent is not shown; the front chamber's caption stays while one of its
// fans is there.
class CM2000FanWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FAN_COUNT = 11;
    static constexpr int PORT_COUNT = 20;

    explicit CM2000FanWidget(QWidget* parent = nullptr);
    ~CM2000FanWidget() override;

    // Draws the fans and ports of a record; keeps no pointer to it.
    void updateBanCard(const _BAN_CARD_PARAM_T* param);

    const ChassisFanMovies& movies() const { return m_movies; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initMovies();
    void initFanLabels();
    void initCardLabels();
    void fitCardCage();

    Ui::CM2000FanWidget* ui;
    ChassisFanMovies m_movies;
    QLabel* m_fanLabels[FAN_COUNT];
    QLabel* m_inLabels[PORT_COUNT];
    QLabel* m_outLabels[PORT_COUNT];
    bool m_cageFitted = false;
};

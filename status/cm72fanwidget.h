#pragma once

#include "link/matrixtypes.h"
#include "status/chassisrules.h"

#include <QWidget>

class QLabel;

namespace Ui {
class CM72FanWidget;
}

// The status page's picture of the 72-port chassis: eight fans (six large ones at the top and
// bottom, two small back-plane fans) and the card picture of each of the 72 inputs and 72 outputs,
// drawn from each state record by the rules the chassis views share, with this view's own row.
class CM72FanWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FAN_COUNT = 8;
    static constexpr int PORT_COUNT = 72;

    explicit CM72FanWidget(QWidget* parent = nullptr);
    ~CM72FanWidget() override;

    // Redraws the fans and ports from a record; keeps no pointer to it.
    void updateBanCard(const _BAN_CARD_PARAM_T* param);

    const ChassisFanMovies& movies() const { return m_movies; }

private:
    void initMovies();
    void initFanLabels();
    void initCardLabels();

    Ui::CM72FanWidget* ui;
    ChassisFanMovies m_movies;
    QLabel* m_fanLabels[FAN_COUNT];
    QLabel* m_inLabels[PORT_COUNT];
    QLabel* m_outLabels[PORT_COUNT];
};

#pragma once

#include "matrixtypes.h"

#include <QWidget>

// Holds the place of the chassis picture of one model on the status page until the real view of
// that model is built: an empty widget the page shows, hides and hands records to like a view.
class CChassisViewSlot : public QWidget
{
    Q_OBJECT

public:
    CChassisViewSlot(int model, QWidget* parent = nullptr);

    int model() const { return m_model; }
    // Draws the chassis from a record; keeps no pointer to it.
    void updateBanCard(const _BAN_CARD_PARAM_T* param);

private:
    int m_model;
};

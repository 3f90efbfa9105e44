/*
 * An empty placeholder named chassisView<model>; it draws nothing from any record handed to it.
 */
#include "chassisviewslot.h"

CChassisViewSlot::CChassisViewSlot(int model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("chassisView%1").arg(model));
}

void CChassisViewSlot::updateBanCard(const _BAN_CARD_PARAM_T*)
{
}

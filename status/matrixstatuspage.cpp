#include "matrixstatuspage.h"

#include "log.h"
#include "matrixtypes.h"

CMatrixStatusPage::CMatrixStatusPage(QWidget* parent) : QWidget(parent)
{
}

void CMatrixStatusPage::clearMatrix()
{
    m_model = 5;
    m_port = 0;
}

void CMatrixStatusPage::sl_updateBanCard(QVariant paramVar, ushort port)
{
    if (!paramVar.canConvert<_BAN_CARD_PARAM_T>())
        return;
    LOG_I << "update matrix fans info ...";
    m_model = paramVar.value<_BAN_CARD_PARAM_T>().model;
    m_port = port;
}

/*
 * Base of the chassis views. create maps a model constant to its view class, and the constructor
 * looks up that model's rules row, which every method checks for null. Each record is drawn by
 * drawChassisRecord over the view's fan and port label arrays and its movies. rowFanSizes lists
 * the movie sizes the row shows, fitSlotsToRules grows the label arrays to the row's counts, and
 * setAnimated pauses or resumes every loaded movie.
 */
#include "status/chassisview.h"

#include "status/cm2000fanwidget.h"
#include "status/cm36fanwidget.h"
#include "status/cm72fanwidget.h"
#include "status/cm800fanwidget.h"
#include "status/vi144fanwidget.h"

#include <QMovie>

CChassisView* CChassisView::create(int model, QWidget* parent)
{
    switch (model) {
    case MATRIX_MODEL_VAR14400: return new VI144FanWidget(parent);
    case MATRIX_MODEL_ZMX7200: return new CM72FanWidget(parent);
    case MATRIX_MODEL_ZMX3600: return new CM36FanWidget(parent);
    case MATRIX_MODEL_ZMX2000: return new CM2000FanWidget(parent);
    case MATRIX_MODEL_ZMX800: return new CM800FanWidget(parent);
    // A model with no view gives null.
    default: return nullptr;
    }
}

CChassisView::CChassisView(int model, QWidget* parent) : QWidget(parent), m_rules(chassisViewRules(model))
{
}

QVector<ChassisFanSize> CChassisView::rowFanSizes() const
{
    QVector<ChassisFanSize> sizes;
    // Sizes are listed as 64, 30, 25 px, the order in which create loads them.
    for (ChassisFanSize size : { ChassisFanSize::Px64, ChassisFanSize::Px30, ChassisFanSize::Px25 })
        if (m_rules && chassisRowShowsFanSize(*m_rules, size))
            sizes << size;
    return sizes;
}

void CChassisView::updateBanCard(const _BAN_CARD_PARAM_T* param)
{
    if (param)
        drawRecord(*param);
}

void CChassisView::drawRecord(const _BAN_CARD_PARAM_T& rec)
{
    if (m_rules)
        drawChassisRecord(*m_rules, m_movies, m_fans.constData(), m_ins.constData(), m_outs.constData(), rec);
}

void CChassisView::setAnimated(bool animated)
{
    for (QMovie* movie : m_movies.loaded()) {
        // Only running or paused movies are switched; a movie that is not running is left as it
        // is.
        if (animated && movie->state() == QMovie::Paused)
            movie->setPaused(false);
        else if (!animated && movie->state() == QMovie::Running)
            movie->setPaused(true);
    }
}

void CChassisView::fitSlotsToRules()
{
    if (!m_rules)
        return;
    // The arrays only grow, never shrink. The new slots are null pointers, which drawing skips.
    if (m_fans.size() < m_rules->fanCount)
        m_fans.resize(m_rules->fanCount);
    if (m_ins.size() < m_rules->portCount) {
        m_ins.resize(m_rules->portCount);
        m_outs.resize(m_rules->portCount);
    }
}

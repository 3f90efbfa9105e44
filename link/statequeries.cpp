#include "link/statequeries.h"

void CStateQueries::querySent(qint64 now)
{
    dropLost(now);
    m_queries.push_back({ now, m_commands });
}

void CStateQueries::routingCommandSent()
{
    ++m_commands;
}

bool CStateQueries::recordArrived(qint64 now)
{
    dropLost(now);
    if (m_queries.empty())
        return false;
    const Query answered = m_queries.front();
    m_queries.pop_front();
    return answered.commandsBefore < m_commands;
}

bool CStateQueries::queryAfterLatestCommand(qint64 now)
{
    dropLost(now);
    // Queries go out in order: the newest is the one written last.
    return !m_queries.empty() && m_queries.back().commandsBefore == m_commands;
}

int CStateQueries::onTheWay(qint64 now)
{
    dropLost(now);
    return int(m_queries.size());
}

void CStateQueries::clear()
{
    m_queries.clear();
}

void CStateQueries::dropLost(qint64 now)
{
    while (!m_queries.empty() && now - m_queries.front().sentAt > m_lifetimeMs)
        m_queries.pop_front();
}

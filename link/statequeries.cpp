#include "link/statequeries.h"

#include "link/statepacket.h"
#include "link/textcommands.h"

#include <algorithm>

void CStateQueries::querySent(qint64 now)
{
    dropLost(now);
    m_queries.push_back({ now, m_commands });
}

void CStateQueries::rawSent(const QByteArray& bytes, qint64 now)
{
    const QByteArray query = MatrixText::stateQuery();
    if (bytes == query) {
        querySent(now);
        return;
    }
    dropLost(now);
    const int count = bytes.count(query);
    for (int k = 0; k < count; ++k)
        m_queries.push_back({ now, m_commands });
    // A query the matrix leaves unanswered shifts every later answer by one, as one answered
    // without a record does.
    m_unsure += count;
}

void CStateQueries::routingCommandSent()
{
    ++m_commands;
}

void CStateQueries::bytesRead(qint64 bytes, qint64 now)
{
    dropLost(now);
    if (bytes <= 0)
        return;
    if (bytes % STATE_PACKET_SIZE == 0) {
        // Whole answers: whatever came loose before them has ended. One alone is a record, and is
        // matched when it arrives; more than one are thrown away, and answered as many queries.
        m_loose = 0;
        if (bytes > STATE_PACKET_SIZE)
            answered(bytes / STATE_PACKET_SIZE);
        return;
    }
    // Pieces: together with the pieces before them they may have completed an answer for every
    // packet size they add up to, or none (replies to commands, bytes of no answer).
    const qint64 before = m_loose / STATE_PACKET_SIZE;
    m_loose += bytes;
    m_unsure = std::min<qint64>(m_unsure + m_loose / STATE_PACKET_SIZE - before, qint64(m_queries.size()));
}

CStateQueries::Verdict CStateQueries::recordArrived(qint64 now)
{
    dropLost(now);
    Verdict verdict;
    if (m_queries.empty())
        return verdict;
    // The record answers one of the queries 0 to `reach`.
    const qint64 reach = std::min<qint64>(m_unsure, qint64(m_queries.size()) - 1);
    // Queries go out in order: when the oldest it may answer followed the latest command, so did
    // all the others.
    verdict.beforeCommand = m_queries.front().commandsBefore < m_commands;
    // The newest query, beyond the record's reach, is answered after it.
    const bool laterShowsCommand = qint64(m_queries.size()) - 1 > reach && m_queries.back().commandsBefore == m_commands;
    verdict.askAgain = verdict.beforeCommand && !laterShowsCommand;
    answered(1);
    return verdict;
}

int CStateQueries::onTheWay(qint64 now)
{
    dropLost(now);
    return int(m_queries.size());
}

int CStateQueries::unsure(qint64 now)
{
    dropLost(now);
    return int(m_unsure);
}

void CStateQueries::clear()
{
    m_queries.clear();
    m_unsure = 0;
    m_loose = 0;
}

void CStateQueries::answered(qint64 count)
{
    // The first `count` are answered whichever of the unsure ones were: the doubt moves on with
    // the queries left.
    for (qint64 k = 0; k < count && !m_queries.empty(); ++k)
        m_queries.pop_front();
    m_unsure = std::min<qint64>(m_unsure, qint64(m_queries.size()));
}

void CStateQueries::dropLost(qint64 now)
{
    while (!m_queries.empty() && now - m_queries.front().sentAt > m_lifetimeMs)
        m_queries.pop_front();
    // Whichever of the unsure ones was lost, the others stay unsure; none are when none is left.
    m_unsure = std::min<qint64>(m_unsure, qint64(m_queries.size()));
}

#include "link/statequeries.h"

#include "link/statepacket.h"
#include "link/textcommands.h"

#include <algorithm>

void CStateQueries::push(qint64 now, bool sure)
{
    m_queries.push_back({ now, m_commands, sure });
}

void CStateQueries::querySent(qint64 now)
{
    catchUp(now);
    push(now, true);
}

void CStateQueries::rawSent(const QByteArray& bytes, qint64 now)
{
    const QByteArray query = MatrixText::stateQuery();
    if (bytes == query) {
        querySent(now);
        return;
    }
    catchUp(now);
    const int count = bytes.count(query);
    for (int k = 0; k < count; ++k)
        push(now, false);
    // A query the matrix leaves unanswered shifts every later answer by one, as one answered
    // without a record does.
    m_unsure = std::min<qint64>(m_unsure + count, qint64(m_queries.size()));
}

void CStateQueries::routingCommandSent()
{
    ++m_commands;
}

void CStateQueries::bytesRead(qint64 bytes, qint64 now)
{
    catchUp(now);
    m_readSince = true;
    m_lastRead = now;
    m_nextRecordWhole = false;
    if (bytes <= 0)
        return;
    if (m_loose % STATE_PACKET_SIZE == 0) {
        if (m_queries.empty()) {
            // Nothing is on the way, so no answer is under way either: these bytes are no piece of
            // one (a reply to a frame, or answers the matrix sent unasked), and the next answer
            // starts after them.
            m_loose = 0;
            m_nextRecordWhole = bytes == STATE_PACKET_SIZE;
            return;
        }
        if (bytes % STATE_PACKET_SIZE == 0) {
            // Whole answers. One alone is a record, and is matched when it arrives; more than one
            // are thrown away, and answered as many queries.
            m_loose = 0;
            m_nextRecordWhole = true;
            if (bytes > STATE_PACKET_SIZE)
                answered(bytes / STATE_PACKET_SIZE);
            return;
        }
    }
    // Pieces, a read of whole-answer size among them too: together with the pieces before them
    // they may have completed an answer for every answer's size they add up to, or none (replies
    // to commands, bytes of no answer).
    const qint64 before = m_loose / STATE_PACKET_SIZE;
    m_loose += bytes;
    m_unsure = std::min<qint64>(m_unsure + m_loose / STATE_PACKET_SIZE - before, qint64(m_queries.size()));
}

CStateQueries::Verdict CStateQueries::recordArrived(qint64 now)
{
    catchUp(now);
    Verdict verdict;
    verdict.whole = m_nextRecordWhole;
    m_nextRecordWhole = true;
    // A record that may be the end of one answer and the start of the next answers nothing for
    // sure: its bytes were counted among the pieces, which hold the doubt it brings.
    if (!verdict.whole || m_queries.empty())
        return verdict;
    // The record answers one of the queries 0 to `reach`.
    const qint64 reach = std::min<qint64>(m_unsure, qint64(m_queries.size()) - 1);
    // Queries go out in order: when the oldest it may answer followed the latest command, so did
    // all the others.
    verdict.beforeCommand = m_queries.front().commandsBefore < m_commands;
    // A query of the link's own beyond the record's reach, written after the command, is answered
    // after it and shows the command; one the operator's text may or may not have made is no
    // such promise.
    const bool laterShowsCommand = std::any_of(m_queries.begin() + reach + 1, m_queries.end(), [this](const Query& q) {
        return q.sure && q.commandsBefore == m_commands;
    });
    verdict.askAgain = verdict.beforeCommand && !laterShowsCommand;
    answered(1);
    return verdict;
}

int CStateQueries::onTheWay(qint64 now)
{
    catchUp(now);
    return int(m_queries.size());
}

int CStateQueries::unsure(qint64 now)
{
    catchUp(now);
    return int(m_unsure);
}

void CStateQueries::clear()
{
    m_queries.clear();
    m_unsure = 0;
    m_loose = 0;
    m_readSince = false;
    m_lastRead = 0;
    m_nextRecordWhole = true;
}

void CStateQueries::answered(qint64 count)
{
    // The first `count` are answered whichever of the unsure ones were: the doubt moves on with
    // the queries left.
    for (qint64 k = 0; k < count && !m_queries.empty(); ++k)
        m_queries.pop_front();
    m_unsure = std::min<qint64>(m_unsure, qint64(m_queries.size()));
}

void CStateQueries::catchUp(qint64 now)
{
    // Answered within the window, or never: either way one fewer of the queries left may be done
    // already.
    while (!m_queries.empty() && now - m_queries.front().sentAt >= m_windowMs) {
        m_queries.pop_front();
        if (m_unsure > 0)
            --m_unsure;
    }
    if (m_readSince && now - m_lastRead < m_windowMs)
        return;
    // Nothing read for a whole window: the stream is between two answers, and the queries left,
    // all written since, are not answered yet. Only the operator's doubtful ones among them may
    // still be skipped.
    m_loose = 0;
    m_unsure = std::count_if(m_queries.begin(), m_queries.end(), [](const Query& q) { return !q.sure; });
}

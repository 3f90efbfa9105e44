#include "link/statequeries.h"

#include "link/statepacket.h"
#include "link/textcommands.h"

#include <algorithm>
#include <cstdlib>

void CStateQueries::push(qint64 now, bool sure)
{
    m_queries.push_back({ now, m_commands, sure, false });
    if (int(m_queries.size()) <= MAX_QUERIES)
        return;
    // Thousands unanswered: the oldest is not coming any more.
    m_queries.pop_front();
    if (m_overdue > 0)
        --m_overdue;
    m_unsure = std::min(m_unsure, due());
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
    m_unsure = std::min(m_unsure + count, due());
}

void CStateQueries::routingCommandSent()
{
    ++m_commands;
}

bool CStateQueries::bytesRead(qint64 bytes, qint64 now)
{
    catchUp(now);
    m_readSince = true;
    m_lastRead = now;
    m_nextRecordWhole = false;
    if (bytes <= 0)
        return false;
    if (m_loose % STATE_PACKET_SIZE == 0) {
        if (m_queries.empty()) {
            // Nothing may be answered, so no answer is under way either: these bytes are no piece
            // of one (a reply to a frame, or answers the matrix sent unasked), and the next answer
            // starts after them.
            m_loose = 0;
            m_nextRecordWhole = bytes == STATE_PACKET_SIZE;
            return false;
        }
        if (bytes % STATE_PACKET_SIZE == 0) {
            // Whole answers. One alone is a record, and is matched when it arrives; more than one
            // are thrown away, and answered as many queries.
            m_loose = 0;
            m_nextRecordWhole = true;
            if (bytes == STATE_PACKET_SIZE)
                return false;
            learn(now, false);
            answered(bytes / STATE_PACKET_SIZE);
            return true;
        }
    }
    // Pieces, a read of whole-answer size among them too: together with the pieces before them
    // they may have completed an answer for every answer's size they add up to, or none (replies
    // to commands, bytes of no answer).
    const qint64 before = m_loose / STATE_PACKET_SIZE;
    m_loose += bytes;
    const qint64 completed = m_loose / STATE_PACKET_SIZE - before;
    if (completed == 0 || m_queries.empty())
        return false;
    learn(now, false);
    m_unsure = std::min(m_unsure + completed, due());
    markDoubt();
    return true;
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
    // The record answers a lost query (late) or one of the queries on the way up to `reach`.
    const qint64 reach = std::min<qint64>(m_overdue + m_unsure, qint64(m_queries.size()) - 1);
    learn(now, reach == 0 && m_queries.front().sure && !m_queries.front().maybeAnswered);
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
    // Taken for the answer of the oldest: where it answered a later one, the next records are
    // matched with queries older than their own, which holds back more, never less.
    answered(1);
    return verdict;
}

int CStateQueries::onTheWay(qint64 now)
{
    catchUp(now);
    return int(due());
}

int CStateQueries::unsure(qint64 now)
{
    catchUp(now);
    return int(m_unsure);
}

int CStateQueries::late(qint64 now)
{
    catchUp(now);
    return int(m_overdue);
}

qint64 CStateQueries::awaitedUntil(qint64 now)
{
    catchUp(now);
    const qint64 horizon = lateHorizon();
    qint64 until = 0;
    for (qint64 k = 0; k < qint64(m_queries.size()); ++k) {
        const Query& q = m_queries[size_t(k)];
        if (!q.sure || q.maybeAnswered || q.commandsBefore != m_commands)
            continue;
        // The oldest queries on the way may have been answered by pieces, or skipped.
        if (k >= m_overdue && k - m_overdue < m_unsure)
            continue;
        until = std::max(until, horizon == NEVER ? NEVER : q.sentAt + horizon);
    }
    return until;
}

qint64 CStateQueries::lateHorizon() const
{
    if (!m_sampled)
        return NEVER;
    return std::max({ m_windowMs, 2 * m_answerMs, m_answerMs + 4 * m_deviationMs });
}

void CStateQueries::clear()
{
    m_queries.clear();
    m_overdue = 0;
    m_unsure = 0;
    m_loose = 0;
    m_readSince = false;
    m_lastRead = 0;
    m_nextRecordWhole = true;
    m_sampled = false;
    m_exact = false;
    m_answerMs = 0;
    m_deviationMs = 0;
}

void CStateQueries::learn(qint64 now, bool exact)
{
    if (m_queries.empty() || (m_exact && !exact) || (m_sampled && !m_exact && !exact))
        return;
    // The time since the oldest query on the book: the answer read is that query's, or one of a
    // later query's, so it took that long at the most, which never makes the matrix out to be
    // faster than it is. Exact where it can only be the oldest's. A time that may be too long
    // serves only until the first exact one: taken again and again, the ages of queries that
    // were answered in pieces but are still on the book would make the horizon grow with itself.
    const qint64 sample = std::max<qint64>(0, now - m_queries.front().sentAt);
    if (!m_sampled || (exact && !m_exact)) {
        m_sampled = true;
        m_exact = exact;
        m_answerMs = sample;
        m_deviationMs = sample / 4;
        return;
    }
    // TCP's smoothing: an eighth of the new time, a quarter of its deviation.
    m_deviationMs = (3 * m_deviationMs + std::abs(m_answerMs - sample)) / 4;
    m_answerMs = (7 * m_answerMs + sample) / 8;
}

void CStateQueries::markDoubt()
{
    if (m_unsure == 0)
        return;
    const qint64 reach = std::min<qint64>(m_overdue + m_unsure, qint64(m_queries.size()));
    for (qint64 k = 0; k < reach; ++k)
        m_queries[size_t(k)].maybeAnswered = true;
}

void CStateQueries::answered(qint64 count)
{
    // The first `count` are answered whichever of the unsure ones were: the doubt moves on with
    // the queries left.
    for (qint64 k = 0; k < count && !m_queries.empty(); ++k) {
        m_queries.pop_front();
        if (m_overdue > 0)
            --m_overdue;
    }
    m_unsure = std::min(m_unsure, due());
    markDoubt();
}

void CStateQueries::catchUp(qint64 now)
{
    // Unanswered for a reply window: answered in pieces, late, or never. Either way one fewer of
    // the queries on the way may be done already.
    while (m_overdue < qint64(m_queries.size()) && now - m_queries[size_t(m_overdue)].sentAt >= m_windowMs) {
        ++m_overdue;
        if (m_unsure > 0)
            --m_unsure;
    }
    // Past the late horizon (never shorter than the window): answered, or never will be.
    const qint64 horizon = lateHorizon();
    while (horizon != NEVER && !m_queries.empty() && now - m_queries.front().sentAt >= horizon) {
        m_queries.pop_front();
        if (m_overdue > 0)
            --m_overdue;
    }
    if (m_readSince && now - m_lastRead < m_windowMs)
        return;
    // Nothing read for a whole window: the stream is between two answers, and the queries on the
    // way, all written since, are not answered yet. Only the operator's doubtful ones among them
    // may still be skipped.
    m_loose = 0;
    m_unsure = std::count_if(m_queries.begin() + m_overdue, m_queries.end(), [](const Query& q) { return !q.sure; });
}

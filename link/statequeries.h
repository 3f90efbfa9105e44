#pragma once

// The state queries a link has written that the matrix has not answered yet, each with the
// number of routing commands written before it. A matrix answers on one TCP stream, in the order
// the queries came, so a state record answers the oldest query still on the way. A record whose
// query went out before the latest routing command describes the matrix as it was before that
// command: drawn, it would put back the routing the command changed, and the operator's next
// click would act on it.
//
// Every answer counts, not only the ones that arrive as a record: a read of several whole answers
// at once is thrown away, and still answered that many queries. Where the bytes read cannot be
// told apart (an answer split over two reads, or read together with other bytes), or where bytes
// written may or may not be taken for a query by the matrix, the book no longer knows exactly
// which query the next record answers, only how far off it can be. A record is then taken as
// showing the matrix after the latest command only when every query it may answer was written
// after that command; otherwise it is held back and the link asks once more, unless a query
// written after the command is sure to be answered after this record. What the screen shows
// never puts back a routing from before the operator's latest command, and where the doubt is
// one answer (a packet in pieces, the operator's text holding the query once) the screen shows
// the matrix's answer at the latest one round trip late. Each further answer in doubt may add a
// round trip; the doubt ends once the queries it is about are answered or lost.
//
// Times are milliseconds of a monotonic clock, given by the caller.

#include <QByteArray>
#include <QtGlobal>

#include <deque>

class CStateQueries
{
public:
    // A query unanswered this long (a heartbeat period) is taken as lost: its answer never came,
    // or came in pieces that were no state packet. It no longer holds back the records that
    // follow, which would otherwise all be taken for answers to older queries than they are.
    static constexpr qint64 DEFAULT_LIFETIME_MS = 20000;

    // What a state record shows, as far as the book can tell.
    struct Verdict
    {
        // The record answers, or may answer, a query written before the latest routing command:
        // it may show the matrix before that command.
        bool beforeCommand = false;
        // No query written after that command is sure to be answered after this record: the link
        // is to ask once more.
        bool askAgain = false;
    };

    void setLifetime(qint64 ms) { m_lifetimeMs = ms; }
    qint64 lifetime() const { return m_lifetimeMs; }

    // A state query was written.
    void querySent(qint64 now);
    // Bytes the operator gave were written as they are. Bytes that are the state query are a
    // query; bytes that hold it among others may be answered once for each time they hold it, or
    // not at all.
    void rawSent(const QByteArray& bytes, qint64 now);
    // A command that changes the matrix's routing was written.
    void routingCommandSent();
    // `bytes` were read from the link at once; a read of exactly one state packet is followed by
    // its record (recordArrived). Whole answers read together are thrown away by the link and
    // answered as many queries; any other read may hold part of an answer, or the rest of one.
    void bytesRead(qint64 bytes, qint64 now);
    // A state record arrived and answers the oldest query on the way that has not been answered
    // yet. A record with no query on the way (one the matrix sent unasked, or the late answer of
    // a query taken as lost) is taken as it comes.
    Verdict recordArrived(qint64 now);
    // Queries on the way, the lost ones not counted; the unsure ones count.
    int onTheWay(qint64 now);
    // How many of the oldest queries on the way may have been answered already, or never be:
    // 0 when the book knows which query the next record answers.
    int unsure(qint64 now);
    // A new link: nothing written on the old one will be answered on it.
    void clear();

private:
    struct Query
    {
        qint64 sentAt;
        quint64 commandsBefore; // routing commands written before the query
    };

    void dropLost(qint64 now);
    // The oldest `count` queries are answered.
    void answered(qint64 count);

    std::deque<Query> m_queries; // oldest first; none of them surely answered
    // The next record answers one of the oldest m_unsure + 1 queries: as many of them as this may
    // have been answered by bytes that came as no record, or be left unanswered by the matrix.
    qint64 m_unsure = 0;
    // Bytes read since the last read of whole answers that were not whole answers themselves:
    // pieces of answers, and whatever else the matrix sends. Every full packet size among them
    // may have completed one answer.
    qint64 m_loose = 0;
    quint64 m_commands = 0;
    qint64 m_lifetimeMs = DEFAULT_LIFETIME_MS;
};

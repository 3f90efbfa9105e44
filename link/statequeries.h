#pragma once

// The state queries a link has written that the matrix has not answered yet, each with the
// number of routing commands written before it. A matrix answers on one TCP stream, in the order
// the queries came, so a state record answers the oldest query still on the way. A record whose
// query went out before the latest routing command describes the matrix as it was before that
// command: drawn, it would put back the routing the command changed, and the operator's next
// click would act on it.
//
// Times are milliseconds of a monotonic clock, given by the caller.

#include <QtGlobal>

#include <deque>

class CStateQueries
{
public:
    // A query unanswered this long (a heartbeat period) is taken as lost: its answer never came,
    // or came in pieces that were no state packet. It no longer holds back the records that
    // follow, which would otherwise all be taken for answers to older queries than they are.
    static constexpr qint64 DEFAULT_LIFETIME_MS = 20000;

    void setLifetime(qint64 ms) { m_lifetimeMs = ms; }
    qint64 lifetime() const { return m_lifetimeMs; }

    // A state query was written.
    void querySent(qint64 now);
    // A command that changes the matrix's routing was written.
    void routingCommandSent();
    // A state record arrived and answers the oldest query on the way. True when that query went
    // out before the latest routing command. A record with no query on the way (one the matrix
    // sent unasked, or the late answer of a query taken as lost) is taken as it comes: false.
    bool recordArrived(qint64 now);
    // A query written after the latest routing command is on the way: its answer shows the
    // matrix with that command.
    bool queryAfterLatestCommand(qint64 now);
    // Queries on the way, the lost ones not counted.
    int onTheWay(qint64 now);
    // A new link: nothing written on the old one will be answered on it.
    void clear();

private:
    struct Query
    {
        qint64 sentAt;
        quint64 commandsBefore; // routing commands written before the query
    };

    void dropLost(qint64 now);

    std::deque<Query> m_queries; // oldest first
    quint64 m_commands = 0;
    qint64 m_lifetimeMs = DEFAULT_LIFETIME_MS;
};

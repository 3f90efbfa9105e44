#pragma once

// The state queries a link has written that the matrix has not answered yet, each with the
// number of routing commands written before it. A matrix answers on one TCP stream, in the order
// the queries came, so a state record answers the oldest query still on the way. A record whose
// query went out before the latest routing command describes the matrix as it was before that
// command: drawn, it would put back the routing the command changed, and the operator's next
// click would act on it.
//
// Every answer counts, not only the ones that arrive as a record: a read of several whole answers
// at once is thrown away, and still answered that many queries. TCP may cut the matrix's bytes
// anywhere: a link whose segments are smaller than an answer splits every answer, a busy one joins
// the end of one answer with the start of the next, and a matrix may send a short reply to a
// frame between its answers. The book knows where an answer starts only where the bytes read
// since the stream was last known to be between two answers add up to whole answers; any other
// read is pieces, each answer's size among them may have completed an answer, and a read of an
// answer's size among pieces may be the end of one answer and the start of the next: it is no
// record at all (Verdict::whole false), and the link shows nothing of it. Bytes read while no
// query is on the way are no part of an answer. Where bytes written may or may not be taken for a
// query by the matrix (the operator's text holding the query among other bytes), the book knows
// only how far off the next record can be, too.
//
// The book then knows only which queries the next record may answer. A record is taken as
// showing the matrix after the latest command only when every query it may answer was written
// after that command; otherwise it is held back and the link asks once more, unless a query it
// wrote after the command is sure to be answered after this record. Each answer in doubt may
// thus cost one round trip; what the screen shows never puts back a routing from before the
// operator's latest command.
//
// Every doubt ends. A matrix answers a query within a reply window, and the pieces of one answer
// follow each other within moments. A query written a reply window ago has been answered, or
// never will be, and leaves the book with its share of the doubt; once nothing has been read for
// a reply window, the stream is between two answers and none of the queries written since has
// been answered. A doubt thus ends a reply window after the last query it is about: the next
// heartbeat finds none, unless the operator has kept writing commands and queries meanwhile, each
// of which then costs at most one round trip for each answer in doubt.
//
// Times are milliseconds of a monotonic clock, given by the caller.

#include <QByteArray>
#include <QtGlobal>

#include <deque>

class CStateQueries
{
public:
    // The matrix's reply window. A query unanswered this long is answered or lost: its answer came
    // in pieces that were no state packet, or never came. It no longer holds back the records
    // that follow, which would otherwise all be taken for answers to older queries than they are.
    // A stream quiet this long is between two answers.
    static constexpr qint64 DEFAULT_REPLY_WINDOW_MS = 2000;

    // What a state record shows, as far as the book can tell.
    struct Verdict
    {
        // The read that brought the record began where an answer begins. When false, the record
        // may be made of the end of one answer and the start of the next and shows nothing of the
        // matrix; the fields below are then false.
        bool whole = true;
        // The record answers, or may answer, a query written before the latest routing command:
        // it may show the matrix before that command.
        bool beforeCommand = false;
        // No query written after that command is sure to be answered after this record: the link
        // is to ask once more.
        bool askAgain = false;
    };

    void setReplyWindow(qint64 ms) { m_windowMs = ms; }
    qint64 replyWindow() const { return m_windowMs; }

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
    // A state record arrived and, when whole, answers the oldest query on the way that has not
    // been answered yet. A record with no query on the way (one the matrix sent unasked, or the
    // late answer of a query taken as lost) is taken as it comes.
    Verdict recordArrived(qint64 now);
    // Queries on the way, the lost ones not counted; the unsure ones count.
    int onTheWay(qint64 now);
    // How many of the oldest queries on the way may have been answered already, or never be:
    // 0 when the book knows which query the next record answers.
    int unsure(qint64 now);
    // When the stream will have been quiet for a reply window, counted from the latest read.
    qint64 quietAt() const { return m_lastRead + m_windowMs; }
    // A new link: nothing written on the old one will be answered on it.
    void clear();

private:
    struct Query
    {
        qint64 sentAt;
        quint64 commandsBefore; // routing commands written before the query
        bool sure;              // the matrix answers it; otherwise it may, or may not
    };

    // What the time alone tells: queries answered or lost, a quiet stream between two answers.
    void catchUp(qint64 now);
    // The oldest `count` queries are answered.
    void answered(qint64 count);
    void push(qint64 now, bool sure);

    std::deque<Query> m_queries; // oldest first; none of them surely answered
    // The next record answers one of the oldest m_unsure + 1 queries: as many of them as this may
    // have been answered by bytes that came as no record, or be left unanswered by the matrix.
    qint64 m_unsure = 0;
    // Bytes read since the stream was last known to be between two answers that were not whole
    // answers themselves: pieces of answers, and whatever else the matrix sends. Every answer's
    // size among them may have completed one answer.
    qint64 m_loose = 0;
    bool m_readSince = false; // something was read on this link
    qint64 m_lastRead = 0;
    bool m_nextRecordWhole = true; // the latest read of an answer's size began where one begins
    quint64 m_commands = 0;
    qint64 m_windowMs = DEFAULT_REPLY_WINDOW_MS;
};

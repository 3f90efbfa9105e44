#pragma once

// The state queries a link has written that the matrix has not surely answered, each with the
// number of routing commands written before it. A matrix answers on one TCP stream, in the order
// the queries came, so a state record answers the oldest query still to be answered. A record
// whose query went out before the latest routing command describes the matrix as it was before
// that command: drawn, it would put back the routing the command changed, and the operator's next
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
// A query unanswered for a reply window is taken as lost: its answer came in pieces that were no
// state packet, or comes late, or never. It no longer counts as on the way, and the doubt the
// pieces read brought about it ends; but its answer may yet come, so it stays among the queries
// the next record may answer for as long as this matrix has been seen to take for an answer (the
// late horizon). How long that is the book learns from the answers themselves, as TCP learns a
// round trip: from the records that can only answer the oldest query on the book (the first
// answer read on a link serves until one comes, as it took at most the time since the oldest
// query). A matrix that answers at once has a late horizon of one reply window, and its doubts
// are as short as that; a slow one has each late answer matched with its own query. Until the
// book has seen an answer on the link, it cannot tell how late one may come, and keeps every
// query the matrix may still answer.
//
// Every doubt ends. The pieces of one answer follow each other within moments: once nothing has
// been read for a reply window, the stream is between two answers and none of the queries written
// since has been answered. A query past its late horizon is answered or never will be. And each
// record answers the oldest query it may answer, so a query lost for good holds back one record
// at the most.
//
// Times are milliseconds of a monotonic clock, given by the caller.

#include <QByteArray>
#include <QtGlobal>

#include <deque>
#include <limits>

class CStateQueries
{
public:
    // The matrix's reply window. A query unanswered this long is taken as lost (see above). A
    // stream quiet this long is between two answers.
    static constexpr qint64 DEFAULT_REPLY_WINDOW_MS = 2000;
    // A time that never comes.
    static constexpr qint64 NEVER = std::numeric_limits<qint64>::max();
    // Queries the book keeps at the most; a matrix that has left more unanswered answers none.
    static constexpr int MAX_QUERIES = 4096;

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
    // True when what was read may have completed an answer to a query of this link that brings
    // no record (answers read together, or pieces adding up to an answer): the screen may then
    // not show the matrix as it is.
    bool bytesRead(qint64 bytes, qint64 now);
    // A state record arrived and, when whole, answers the oldest query it may answer. A record
    // with no query it may answer (one the matrix sent unasked, or the answer of a query past its
    // late horizon) is taken as it comes.
    Verdict recordArrived(qint64 now);
    // Queries on the way: written less than a reply window ago and not surely answered; the
    // unsure ones count.
    int onTheWay(qint64 now);
    // How many of the oldest queries on the way may have been answered already, or never be:
    // 0 when the book knows which of them the next record answers, lost ones aside.
    int unsure(qint64 now);
    // Queries taken as lost whose answer may yet come.
    int late(qint64 now);
    // Until when a query of the link's own (or the operator's bare query), written after the
    // latest routing command and not possibly answered already, may still bring its answer, which
    // then shows the matrix after that command: 0 when there is none, NEVER while the book has
    // not seen how late this matrix answers.
    qint64 awaitedUntil(qint64 now);
    // When the stream will have been quiet for a reply window, counted from the latest read.
    qint64 quietAt() const { return m_lastRead + m_windowMs; }
    // How long after its query an answer may still come: NEVER until an answer has been read on
    // this link, then at least a reply window, and twice the smoothed answer time or more where
    // answers vary.
    qint64 lateHorizon() const;
    // The smoothed answer time, -1 before the first answer.
    qint64 answerTime() const { return m_sampled ? m_answerMs : -1; }
    // A new link: nothing written on the old one will be answered on it, and how late the matrix
    // answered there (the reason for a new link, often) is not taken for how late it answers now.
    void clear();

private:
    struct Query
    {
        qint64 sentAt;
        quint64 commandsBefore; // routing commands written before the query
        bool sure;              // the matrix answers it; otherwise it may, or may not
        bool maybeAnswered;     // bytes read that brought no record may have answered it
    };

    // What the time alone tells: queries lost or gone, a quiet stream between two answers.
    void catchUp(qint64 now);
    // The oldest `count` queries are answered.
    void answered(qint64 count);
    void push(qint64 now, bool sure);
    // An answer was read `now`: it took at most the time since the oldest query on the book, and
    // exactly that where `exact`.
    void learn(qint64 now, bool exact);
    // The queries the pieces read so far may have answered are marked so.
    void markDoubt();
    qint64 due() const { return qint64(m_queries.size()) - m_overdue; }

    // Oldest first: the m_overdue oldest are taken as lost, the others on the way.
    std::deque<Query> m_queries;
    qint64 m_overdue = 0;
    // The next record answers one of the lost queries or one of the oldest m_unsure + 1 queries on
    // the way: as many of those as this may have been answered by bytes that came as no record,
    // or be left unanswered by the matrix.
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
    // The answer time as learnt on this link: smoothed, and its mean deviation; m_exact once an
    // answer could only be that of the oldest query on the book.
    bool m_sampled = false;
    bool m_exact = false;
    qint64 m_answerMs = 0;
    qint64 m_deviationMs = 0;
};

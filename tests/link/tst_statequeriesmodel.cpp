// The book of state queries (CStateQueries) against a model of a matrix and a network, in
// virtual time, from fixed seeds: a matrix that answers each query it takes, in order, late by
// its own time (at once, or seconds later than the reply window), may acknowledge every frame and
// may or may not take the operator's text holding the query for one; a network that cuts what the
// matrix writes anywhere and joins what arrives together. The operator refreshes, routes and
// types meanwhile, and the link asks again as the book tells it. Whatever the book lets through
// as showing the matrix after the latest command must be one whole answer to a query written
// after that command.

#include "link/statepacket.h"
#include "link/statequeries.h"
#include "link/textcommands.h"

#include <QRandomGenerator>
#include <QtTest>

#include <map>
#include <vector>

namespace {

// What the matrix writes: an answer to a query (with the routing commands written before that
// query) or a reply to a frame.
struct Write
{
    qint64 at;
    int bytes;
    int query; // index of the query it answers, -1 for a reply
};

// A byte of the stream: the write it belongs to and its place in it.
struct Piece
{
    qint64 at;
    int write;
    int from;
    int bytes;
};

struct Run
{
    quint32 seed;
    qint64 delayMs;      // the matrix's answer time
    int jitterPercent;   // answers vary from -jitter/2 to +jitter percent of it
    bool frameReplies;   // the matrix acknowledges every frame with two bytes
    bool takesText;      // the matrix takes the operator's text holding the query for a query
    int cutPercent;      // writes cut in pieces
    qint64 joinMs;       // pieces arriving this close together are read at once
};

class Model
{
public:
    explicit Model(const Run& run) : m_run(run), m_random(run.seed) {}

    // Runs the operator for `steps` actions; returns the first fault found, or an empty string.
    QString play(int steps)
    {
        qint64 now = 0;
        query(now, true); // the entry's
        for (int step = 0; step < steps && m_fault.isEmpty(); ++step) {
            now += m_random.bounded(8) == 0 ? m_run.delayMs + 3000 : qint64(m_random.bounded(2500));
            deliverUntil(now);
            const int pick = m_random.bounded(100);
            if (pick < 35)
                query(now, true);
            else if (pick < 85)
                command(now);
            else if (pick < 95)
                text(now);
            else
                query(now, false); // the operator's bare query, typed
        }
        deliverUntil(now + 4 * m_run.delayMs + 60000);
        return m_fault;
    }

    int drawn() const { return m_drawn; }
    qint64 lateHorizon() const { return m_book.lateHorizon(); }
    int queries() const { return int(m_queries.size()); }

private:
    // A query written: the matrix gets it at once and answers it in turn, late by its own time.
    void query(qint64 now, bool linksOwn)
    {
        if (linksOwn)
            m_book.querySent(now);
        else
            m_book.rawSent(MatrixText::stateQuery(), now);
        m_trace << QStringLiteral("%1 q%2").arg(now).arg(m_queries.size());
        m_queries.push_back(m_commands);
        answer(now, int(m_queries.size()) - 1);
    }

    void text(qint64 now)
    {
        m_book.rawSent(MatrixText::stateQuery() + "\r\n", now);
        m_trace << QStringLiteral("%1 text").arg(now);
        if (!m_run.takesText)
            return;
        m_queries.push_back(m_commands);
        answer(now, int(m_queries.size()) - 1);
    }

    void command(qint64 now)
    {
        ++m_commands;
        m_book.routingCommandSent();
        m_trace << QStringLiteral("%1 c").arg(now);
        if (m_run.frameReplies)
            write(now, 2, -1);
    }

    void answer(qint64 now, int index)
    {
        const qint64 spread = m_run.delayMs * m_run.jitterPercent / 100;
        const qint64 late = m_run.delayMs - spread / 2 + (spread > 0 ? qint64(m_random.bounded(int(spread * 3 / 2 + 1))) : 0);
        write(now + late, STATE_PACKET_SIZE, index);
    }

    // The matrix writes in the order it took what it answers: nothing overtakes what came first.
    void write(qint64 due, int bytes, int query)
    {
        const qint64 at = std::max(due, m_lastWrite);
        m_lastWrite = at;
        const int index = int(m_writes.size());
        m_writes.push_back({ at, bytes, query });
        // The network: cut in pieces a few milliseconds apart, or whole, and never out of order.
        int from = 0;
        qint64 pieceAt = std::max(at, m_lastPiece);
        while (from < bytes) {
            int size = bytes - from;
            if (m_random.bounded(100) < m_run.cutPercent)
                size = m_random.bounded(1, bytes - from + 1);
            m_pieces.insert({ pieceAt, { pieceAt, index, from, size } });
            from += size;
            m_lastPiece = pieceAt;
            pieceAt += m_random.bounded(0, 60);
        }
    }

    // Everything that arrives up to `until`, in reads: pieces arriving within the join time of
    // the first of a read are read with it.
    void deliverUntil(qint64 until)
    {
        while (!m_pieces.empty() && m_pieces.begin()->first <= until && m_fault.isEmpty()) {
            const qint64 at = m_pieces.begin()->first;
            std::vector<Piece> read;
            while (!m_pieces.empty() && m_pieces.begin()->first <= at + m_run.joinMs) {
                read.push_back(m_pieces.begin()->second);
                m_pieces.erase(m_pieces.begin());
            }
            const qint64 readAt = read.back().at;
            int bytes = 0;
            for (const Piece& piece : read)
                bytes += piece.bytes;
            m_book.bytesRead(bytes, readAt);
            if (bytes == STATE_PACKET_SIZE)
                record(read, readAt);
        }
    }

    void record(const std::vector<Piece>& read, qint64 now)
    {
        const CStateQueries::Verdict verdict = m_book.recordArrived(now);
        // What the read truly is: one whole answer, or anything else.
        const Piece& first = read.front();
        const bool oneAnswer = first.from == 0 && m_writes[size_t(first.write)].query >= 0
            && std::all_of(read.begin(), read.end(), [&](const Piece& piece) { return piece.write == first.write; });
        const int answered = oneAnswer ? m_writes[size_t(first.write)].query : -1;
        m_trace << QStringLiteral("%1 r %2 -> %3").arg(now).arg(oneAnswer ? QStringLiteral("q%1").arg(answered) : QStringLiteral("garbage"))
                       .arg(!verdict.whole ? "cut" : verdict.beforeCommand ? (verdict.askAgain ? "before+" : "before") : "drawn");
        if (verdict.askAgain)
            query(now, true);
        if (!verdict.whole || verdict.beforeCommand)
            return;
        ++m_drawn;
        if (!oneAnswer)
            m_fault = QStringLiteral("drawn, though no whole answer");
        else if (m_queries[size_t(answered)] < m_commands)
            m_fault = QStringLiteral("drawn, the answer of a query from before the latest command");
        if (!m_fault.isEmpty())
            m_fault += QLatin1String(":\n") + m_trace.mid(std::max(0, m_trace.size() - 60)).join(QLatin1Char('\n'));
    }

    Run m_run;
    QRandomGenerator m_random;
    CStateQueries m_book;
    std::vector<quint64> m_queries; // routing commands written before each query the matrix took
    std::vector<Write> m_writes;
    std::multimap<qint64, Piece> m_pieces;
    qint64 m_lastWrite = 0;
    qint64 m_lastPiece = 0;
    quint64 m_commands = 0;
    int m_drawn = 0;
    QStringList m_trace;
    QString m_fault;
};

} // namespace

class TestStateQueriesModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each matrix answer time with and without frame replies, cuts, joins, jitter and the
    // operator's text, a few hundred seeded runs each.
    void nothingFromBeforeTheCommandIsDrawn_data()
    {
        QTest::addColumn<qint64>("delay");
        for (qint64 delay : { 0, 40, 1500, 2500, 3000, 10000, 19000 })
            QTest::newRow(qPrintable(QStringLiteral("answers %1 ms late").arg(delay))) << delay;
    }

    void nothingFromBeforeTheCommandIsDrawn()
    {
        QFETCH(qint64, delay);
        int drawn = 0;
        for (quint32 seed = 1; seed <= 300; ++seed) {
            QRandomGenerator pick(seed * 7919 + quint32(delay));
            Run run;
            run.seed = seed;
            run.delayMs = delay;
            run.jitterPercent = pick.bounded(5) == 0 ? 0 : pick.bounded(1, 41);
            run.frameReplies = pick.bounded(3) == 0;
            run.takesText = pick.bounded(2) == 0;
            run.cutPercent = QVector<int>{ 0, 0, 10, 30, 60 }.at(pick.bounded(5));
            run.joinMs = QVector<qint64>{ 0, 5, 30, 100 }.at(pick.bounded(4));
            Model model(run);
            const QString fault = model.play(150);
            QVERIFY2(fault.isEmpty(),
                     qPrintable(QStringLiteral("seed %1, jitter %2%, replies %3, text taken %4, cut %5%, join %6 ms: %7")
                                    .arg(seed).arg(run.jitterPercent).arg(run.frameReplies).arg(run.takesText)
                                    .arg(run.cutPercent).arg(run.joinMs).arg(fault)));
            drawn += model.drawn();
            // How late answers may come is learnt from the matrix, not from the book's own doubt:
            // answers read in pieces, frame replies among them, and queries held for long do not
            // make it grow with itself.
            QVERIFY2(model.lateHorizon() <= std::max<qint64>(CStateQueries::DEFAULT_REPLY_WINDOW_MS, 4 * delay),
                     qPrintable(QStringLiteral("seed %1: answers may come %2 ms late").arg(seed).arg(model.lateHorizon())));
        }
        // The runs are no runs where nothing is ever drawn.
        QVERIFY2(drawn > 300, qPrintable(QString::number(drawn)));
    }
};

QTEST_GUILESS_MAIN(TestStateQueriesModel)
#include "tst_statequeriesmodel.moc"

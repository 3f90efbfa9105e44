// The switching widget against the simulated matrix cutting its stream at random, from fixed
// seeds, as a network may: once the stream is whole again the screen shows the matrix's routing
// within the bound of tst_cutstreamsim, the next click sends the command the screen promises, the
// widget asks a bounded number of times, and no record from before the widget's latest command,
// nor one cut from two answers, is ever drawn.

#include "link/cmdmaker.h"
#include "link/statepacket.h"
#include "link/switching.h"
#include "link/tcpclient.h"
#include "tests/support/matrixfixture.h"
#include "tests/support/suitesetup.h"
#include "tests/support/switchingsim.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

using namespace matrixtest;
using namespace simtest;

class TestRandomCutsSim : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
    }

    // Random cuts, joins, delays and replies, from fixed seeds: the first bytes of the stream are
    // cut in writes of random sizes (which join answers where a write spans two), the answers
    // come late by a random time, and the matrix may acknowledge every frame; meanwhile the
    // operator refreshes and routes at random moments, and goes on once the stream is whole
    // again, now and then leaving the link quiet. While the widget alone routes, every record it
    // draws shows the matrix as its latest command left it. Then another client routes, and after
    // a refresh the screen shows the matrix's routing within the bound; the next click sends the
    // command the screen promises; the queries stay bounded.
    //
    // Seeds 4 to 6 have the matrix answer later than the reply window, 2.5 s to 19 s late.
    // KORVANE_RANDOM_RUNS names the seeds of a run ("soon" 1 to 3, "late4" 4 alone, and so on),
    // so that CTest runs them side by side; without it, every seed runs.
    void seededRandomCuts_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("seed");
        const QByteArray runs = qgetenv("KORVANE_RANDOM_RUNS");
        QVector<int> seeds;
        if (runs.isEmpty() || runs == "soon")
            seeds << 1 << 2 << 3;
        for (int seed : { 4, 5, 6 })
            if (runs.isEmpty() || runs == "late" + QByteArray::number(seed))
                seeds << seed;
        for (int model : { int(MATRIX_MODEL_ZMX800), int(MATRIX_MODEL_VAR14400) })
            for (int seed : seeds)
                QTest::newRow(qPrintable(QStringLiteral("%1, seed %2").arg(modelName(model)).arg(seed))) << model << seed;
    }

    void seededRandomCuts()
    {
        QFETCH(int, model);
        QFETCH(int, seed);
        QRandomGenerator random(quint32(seed * 1000 + model));
        // How late the matrix answers, drawn apart so that the seeds of answers within the window
        // cut and act as they always have.
        QRandomGenerator lateness(quint32(seed * 7 + model));
        const int lateMs = seed >= 4 ? lateness.bounded(2500, 19001) : -1;
        // The entry's answer whole, then three to eight answers' worth of bytes cut at random:
        // writes of any size, of an answer's size, and the end of one answer with the start of
        // the next between two pieces (as a link of small segments cuts answers asked together).
        QStringList sizes { QString::number(STATE_PACKET_SIZE) };
        int cutBytes = STATE_PACKET_SIZE;
        const int cutEnd = STATE_PACKET_SIZE * (1 + random.bounded(3, 9));
        while (cutBytes < cutEnd) {
            const int kind = random.bounded(10);
            QVector<int> writes;
            if (kind < 4) {
                writes << random.bounded(1, 3001);
            } else if (kind < 6) {
                writes << STATE_PACKET_SIZE;
            } else {
                const int head = random.bounded(1, STATE_PACKET_SIZE);
                writes << head << STATE_PACKET_SIZE << STATE_PACKET_SIZE - head;
            }
            for (int size : writes) {
                sizes << QString::number(size);
                cutBytes += size;
            }
        }
        QStringList options { "--cut-replies", sizes.join(QLatin1Char('+')), "--cut-gap",
                              QString::number(random.bounded(10, 61)), "--reply-delay",
                              QString::number(random.bounded(0, 201)) };
        if (lateMs >= 0)
            options.last() = QString::number(lateMs);
        const int answerMs = options.last().toInt();
        const bool frameReplies = random.bounded(2) == 1;
        if (frameReplies)
            options << "--frame-reply" << "4F4B";
        SimProcess sim;
        QVERIFY(startSim(sim, model, options));
        CMatrixWidget w(model);
        w.setHeartBeatTiming(kNoTickMs, kReplyWindowMs);
        QSignalSpy records(&w, &CMatrixWidget::sig_updateBanCard);
        enterSwitching(w, sim);
        QTRY_VERIFY_WITH_TIMEOUT(records.count() >= 1 && w.cmdMaker()->m_connected, 5000 + answerMs);
        DrawnRecords drawn(w);
        QSignalSpy reads(w.cmdMaker()->m_tcpClient, &CTcpClient::sig_has_recv_data);
        const auto readSoFar = [&] {
            int total = STATE_PACKET_SIZE; // the entry's answer, read before the spy
            for (const QList<QVariant>& read : reads)
                total += read.at(0).toInt();
            return total;
        };
        const auto commandsReceived = [&] {
            const QString log = sim.log();
            return log.count(QStringLiteral("rx frame")) + log.count(QStringLiteral("rx text QX-MAT-close"))
                + log.count(QStringLiteral("rx text QX-MAT-all>"));
        };

        // The operator at work, refreshing now and then until every cut byte has been read and
        // for a while after.
        int operatorQueries = 1; // the entry's
        int wholeSteps = 0;
        for (int step = 0; step < 200 && wholeSteps < 30; ++step) {
            if (readSoFar() >= cutBytes)
                ++wholeSteps;
            const int pick = random.bounded(100);
            const int in = random.bounded(1, 9);
            const int out = random.bounded(1, 9);
            if (pick < 40 || (step >= 40 && readSoFar() < cutBytes)) {
                w.refreshState();
                ++operatorQueries;
            } else {
                const int before = commandsReceived();
                if (pick < 85)
                    perform(w, QStringLiteral("in %1; out %2").arg(in).arg(out));
                else
                    perform(w, QStringLiteral("in %1; %2").arg(in).arg(QStringList{ "oneToAll", "allThrough", "closeAll" }.at(random.bounded(3))));
                QVERIFY2(QTest::qWaitFor([&] { return commandsReceived() > before; }, 5000), qPrintable(sim.log()));
            }
            QTest::qWait(random.bounded(8) == 0 ? kReplyWindowMs + 300 : random.bounded(0, 301));
        }
        QVERIFY2(readSoFar() >= cutBytes, qPrintable(sim.log()));
        // The operator stops: a refresh is drawn, however late the matrix answers, and shows
        // the matrix as the widget's latest command left it. (Answers that come after the next
        // command are all held back: a run whose matrix answers seconds late may draw nothing
        // before.)
        const int drawnBefore = drawn.drawn();
        w.refreshState();
        ++operatorQueries;
        QTRY_VERIFY_WITH_TIMEOUT(drawn.drawn() > drawnBefore, 10000 + kReplyWindowMs + 3 * answerMs);
        QVERIFY2(drawn.faults().isEmpty(), qPrintable(drawn.faults().join(QLatin1Char('\n'))));

        // Another client routes; the refresh brings it to the screen.
        drawn.stop();
        OtherClient other;
        QVERIFY(other.connectTo(sim));
        const int otherIn = random.bounded(1, 9);
        const int otherOut = random.bounded(1, 9);
        QVector<int> matrix = routesOf(w);
        matrix[otherOut - 1] = otherIn;
        QVERIFY(other.route(sim, model, otherIn, otherOut));
        const int asked = stateQueriesReceived(sim);
        const int onTheWay = w.cmdMaker()->stateQueriesOnTheWay();
        const int inDoubt = w.cmdMaker()->stateQueriesInDoubt();
        const int late = w.cmdMaker()->stateQueriesLate();
        w.refreshState();
        ++operatorQueries;
        // Each answer in doubt costs a round trip, that is an answer time.
        QTRY_VERIFY_WITH_TIMEOUT(routesOf(w) == matrix && recordRoutes(w) == matrix,
                                 10000 + kReplyWindowMs + (2 + onTheWay + inDoubt + late) * answerMs);
        // The refresh; a query for each held record, which answers one on the way, one in doubt
        // or one lost whose answer may still come; one once the link was quiet.
        const int followUp = stateQueriesReceived(sim) - asked;
        QVERIFY2(followUp <= 2 + onTheWay + inDoubt + late,
                 qPrintable(QStringLiteral("%1 queries after the refresh, %2 on the way, %3 in doubt, %4 lost")
                                .arg(followUp).arg(onTheWay).arg(inDoubt).arg(late)));

        // The next click sends what the screen promises.
        const int in = random.bounded(1, 9);
        const int out = random.bounded(1, 9);
        const QByteArray promised = w.route(out - 1) == in ? MatrixSwitch::closeOutput(model, out)
                                                           : MatrixSwitch::connect(model, in, out);
        const int sent = sim.log().count(receivedLine(promised));
        const int commands = commandsReceived();
        perform(w, QStringLiteral("in %1; out %2").arg(in).arg(out));
        QVERIFY2(QTest::qWaitFor([&] { return commandsReceived() > commands; }, 5000), qPrintable(sim.log()));
        QVERIFY2(sim.log().count(receivedLine(promised)) == sent + 1, qPrintable(sim.log()));

        // Every query the widget made is the operator's, one asked again for a record held back,
        // or one once the link was quiet after a record cut from two answers: about one more for
        // each of the operator's at the most, no storm (before the book counted pieces as pieces
        // these runs took well over twice as many).
        const int queries = stateQueriesReceived(sim);
        QVERIFY2(queries <= 2 * operatorQueries + 5,
                 qPrintable(QStringLiteral("%1 queries for %2 of the operator's").arg(queries).arg(operatorQueries)));
        qInfo("%d records drawn and checked, %d queries for %d of the operator's, %d bytes cut, %s", drawn.drawn(),
              queries, operatorQueries, cutBytes, qPrintable(options.join(QLatin1Char(' '))));
        w.closeMatrix();
    }
};

QTEST_MAIN(TestRandomCutsSim)
#include "tst_randomcutssim.moc"

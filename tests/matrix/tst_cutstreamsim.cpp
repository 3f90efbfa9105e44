// The switching widget against the simulated matrix cutting its stream as a network may (a link
// of small segments splits every answer, a busy one joins the end of one with the start of the
// next, the matrix may acknowledge a frame): once the stream is whole again, the screen shows the
// matrix's routing within one round trip for each answer in doubt (and one reply window where the
// link cannot tell where an answer starts), the next click sends the command the screen promises,
// the widget asks a bounded number of times, and no record from before the widget's latest
// command, nor one cut from two answers, is ever drawn.

#include "link/cmdmaker.h"
#include "link/statepacket.h"
#include "link/switching.h"
#include "link/tcpclient.h"
#include "tests/support/matrixfixture.h"
#include "tests/support/suitesetup.h"
#include "tests/support/switchingsim.h"

#include <QSignalSpy>
#include <QtTest>

using namespace matrixtest;
using namespace simtest;

class TestCutStreamSim : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
    }

    // The refresh button pressed a few times, the answers cut and joined as given (after the
    // entry's answer, whole); input 2 routed to output 1, then another client routes input 3 to
    // output 1, and the refresh button once more. The answer showing input 3 on output 1 is
    // drawn, after one more query for each answer in doubt (and, where a reply to the click left
    // the link unsure where answers start, once it has been quiet for a reply window); the next
    // click on output 1 routes input 2 to it again, where it closed the other client's route.
    void answersCutThenWhole_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("cut");
        QTest::addColumn<int>("refreshes");
        QTest::addColumn<bool>("frameReplies");
        for (int model : { int(MATRIX_MODEL_ZMX800), int(MATRIX_MODEL_VAR14400) }) {
            const QString name = modelName(model);
            QTest::newRow(qPrintable(name + ", 703 + 2848 + 721")) << model << "703+2848+721" << 3 << false;
            QTest::newRow(qPrintable(name + ", 1380 | 44 + 1380 | 44")) << model << "1380+1424+44" << 2 << false;
            QTest::newRow(qPrintable(name + ", 1000 + 1424 + 424")) << model << "1000+1424+424" << 2 << false;
            QTest::newRow(qPrintable(name + ", 703 + 2848 + 721, frames acknowledged"))
                << model << "703+2848+721" << 3 << true;
        }
    }

    void answersCutThenWhole()
    {
        QFETCH(int, model);
        QFETCH(QString, cut);
        QFETCH(int, refreshes);
        QFETCH(bool, frameReplies);
        // The case needs the answers read in pieces.
        untilReadInPieces([&](bool* pieces) { cutThenWhole(model, cut, refreshes, frameReplies, pieces); });
    }

private:
    void cutThenWhole(int model, const QString& cut, int refreshes, bool frameReplies, bool* pieces)
    {
        int cutBytes = 0;
        for (const QString& size : cut.split(QLatin1Char('+')))
            cutBytes += size.toInt();
        QCOMPARE(cutBytes, refreshes * STATE_PACKET_SIZE);
        // Asked together, the answers fall due together and leave in one stream, cut as given.
        QStringList options { "--cut-replies", QString::number(STATE_PACKET_SIZE) + "+" + cut, "--cut-gap", "100" };
        if (frameReplies)
            options << "--frame-reply" << "4F4B";
        SimProcess sim;
        QVERIFY(startSim(sim, model, options));
        CMatrixWidget w(model);
        // Where a reply may have been read with a query on the way, the link is unsure where the
        // next answer starts until it has been quiet for the application's reply window; without
        // replies the window never runs out, and only the queries asked again bring the state.
        w.setHeartBeatTiming(kNoTickMs, frameReplies ? kReplyWindowMs : kNoTickMs);
        QSignalSpy records(&w, &CMatrixWidget::sig_updateBanCard);
        enterSwitching(w, sim);
        QTRY_VERIFY(records.count() >= 1 && w.cmdMaker()->m_connected);
        QCOMPARE(w.route(0), 1);
        DrawnRecords drawn(w);
        QSignalSpy reads(w.cmdMaker()->m_tcpClient, &CTcpClient::sig_has_recv_data);
        const auto readSoFar = [&] {
            int total = 0;
            for (const QList<QVariant>& read : reads)
                total += read.at(0).toInt();
            return total;
        };

        for (int k = 0; k < refreshes; ++k)
            w.refreshState();
        QTRY_COMPARE(readSoFar(), cutBytes);
        // The case at hand: the answers were read in pieces.
        for (const QList<QVariant>& read : reads)
            *pieces = *pieces || read.at(0).toInt() % STATE_PACKET_SIZE != 0;
        if (!*pieces)
            return;

        perform(w, "in 2; out 1");
        QVERIFY2(sim.waitForLog(receivedLine(MatrixSwitch::connect(model, 2, 1))), qPrintable(sim.log()));
        QCOMPARE(w.route(0), 2);
        drawn.stop();
        OtherClient other;
        QVERIFY(other.connectTo(sim));
        QVERIFY(other.route(sim, model, 3, 1));

        const int asked = stateQueriesReceived(sim);
        const int inDoubt = w.cmdMaker()->stateQueriesInDoubt();
        QVERIFY(inDoubt <= refreshes);
        w.refreshState();
        QTRY_VERIFY_WITH_TIMEOUT(w.route(0) == 3, 10000 + kReplyWindowMs);
        QCOMPARE(int(w.param().route[0]), 3);
        QCOMPARE(routesOf(w), recordRoutes(w));
        // The refresh, one query for each answer in doubt, one once the link was quiet.
        QVERIFY2(stateQueriesReceived(sim) - asked <= 1 + refreshes + (frameReplies ? 1 : 0),
                 qPrintable(QStringLiteral("%1 queries, %2 in doubt").arg(stateQueriesReceived(sim) - asked).arg(inDoubt)));
        QVERIFY2(drawn.faults().isEmpty(), qPrintable(drawn.faults().join(QLatin1Char('\n'))));

        // Input 2 is still picked: the click on output 1, now on input 3, routes input 2 to it.
        perform(w, "out 1");
        QTRY_COMPARE(sim.log().count(receivedLine(MatrixSwitch::connect(model, 2, 1))), 2);
        QVERIFY(!sim.log().contains(receivedLine(MatrixSwitch::closeOutput(model, 1))));
        QCOMPARE(w.route(0), 2);
        w.closeMatrix();
    }
};

QTEST_MAIN(TestCutStreamSim)
#include "tst_cutstreamsim.moc"

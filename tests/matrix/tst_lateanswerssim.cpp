// The switching widget against the simulated matrix answering later than the application's reply
// window (2 s): a query crossing the operator's command is answered with the matrix from before
// that command seconds after the window has run out. That answer is never drawn: the screen keeps
// the command's routing until the matrix's answer after the command comes, which it does without
// waiting for a heartbeat, and the next click sends what the matrix's routing calls for. And an
// undo whose answers the network cuts in pieces: once the stream is whole, the matrix's routing
// comes to the screen without waiting for a heartbeat either.
//
// KORVANE_LATE_CASES names the cases of a run (CTest runs one per case, side by side); without
// it, every case runs.

#include "link/cmdmaker.h"
#include "link/frames.h"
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

Q_DECLARE_METATYPE(QVector<int>)

namespace {

bool caseRuns(const char* name)
{
    const QByteArray cases = qgetenv("KORVANE_LATE_CASES");
    return cases.isEmpty() || cases.split(',').contains(name);
}

// The models the cases run on.
const QVector<int>& models()
{
    static const QVector<int> list { int(MATRIX_MODEL_ZMX800), int(MATRIX_MODEL_VAR14400) };
    return list;
}

// How the query crossing the command is asked.
enum class Asked { Refresh, HeartBeat, Operator };

} // namespace

class TestLateAnswersSim : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
    }

    // Answers 3 s and 10 s late. The query (the refresh button's, the heartbeat's or the
    // operator's own, typed and sent as text) is written, then the command: the answer to that
    // query shows the matrix before the command. The screen keeps the command's routing when it
    // comes, shows the matrix's routing after the command within two answer times, and the next
    // click sends the command the matrix's routing calls for, where the late answer drawn would
    // have it send the other one.
    void lateAnswerCrossingACommand_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QVector<int>>("after"); // pairs output, input: the matrix after the command
        QTest::addColumn<QString>("next");
        // What the next click sends on output 1 where the screen shows the matrix's routing, and
        // what it would send where it showed the late answer: the input picked to it, or close.
        QTest::addColumn<int>("promised");
        QTest::addColumn<int>("stale");
        struct Case
        {
            const char* name;
            Asked asked;
            const char* command;
            QVector<int> after;
            const char* next;
            int promised;
            int stale;
        };
        const QVector<Case> cases {
            { "refresh", Asked::Refresh, "in 2; out 1", { 1, 2, 2, 2 }, "out 1", 0, 2 },
            { "heartbeat", Asked::HeartBeat, "in 2; out 1", { 1, 2, 2, 2 }, "out 1", 0, 2 },
            { "operator", Asked::Operator, "in 2; out 1", { 1, 2, 2, 2 }, "out 1", 0, 2 },
            { "closeAll", Asked::Refresh, "closeAll", { 1, 0, 2, 0 }, "in 1; out 1", 1, 0 },
            { "oneToAll", Asked::Refresh, "in 3; oneToAll", { 1, 3, 2, 3 }, "out 1", 0, 3 },
            { "preset", Asked::Refresh, "preset 5 3 0 1", { 1, 3, 2, 0, 3, 1, 4, 4 }, "in 3; out 1", 0, 3 },
        };
        for (const Case& c : cases) {
            if (!caseRuns(c.name))
                continue;
            for (int model : models())
                for (int delay : { 3000, 10000 })
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3 s late").arg(QLatin1String(c.name), modelName(model)).arg(delay / 1000)))
                        << model << delay << int(c.asked) << QString::fromLatin1(c.command) << c.after
                        << QString::fromLatin1(c.next) << c.promised << c.stale;
        }
    }

    void lateAnswerCrossingACommand()
    {
        if (!QTest::currentDataTag())
            QSKIP("none of this run's cases");
        QFETCH(int, model);
        QFETCH(int, delay);
        QFETCH(int, asked);
        QFETCH(QString, command);
        QFETCH(QVector<int>, after);
        QFETCH(QString, next);
        QFETCH(int, promised);
        QFETCH(int, stale);
        SimProcess sim;
        QVERIFY(startSim(sim, model, { "--reply-delay", QString::number(delay) }));
        CMatrixWidget w(model);
        // The application's reply window; the heartbeat comes when the case calls it.
        w.setHeartBeatTiming(kNoTickMs, kReplyWindowMs);
        QSignalSpy records(&w, &CMatrixWidget::sig_updateBanCard);
        enterSwitching(w, sim);
        QTRY_VERIFY_WITH_TIMEOUT(records.count() >= 1 && w.cmdMaker()->m_connected, delay + 5000);
        QCOMPARE(w.route(0), 1);
        const QVector<int> before = routesOf(w);

        const int queried = stateQueriesReceived(sim);
        switch (Asked(asked)) {
        case Asked::Refresh:
            w.refreshState();
            break;
        case Asked::HeartBeat:
            QVERIFY(QMetaObject::invokeMethod(w.cmdMaker(), "onHeartBeatTick"));
            break;
        case Asked::Operator:
            perform(w, QStringLiteral("ascii QX-MAT-getmatrixstate"));
            break;
        }
        QTRY_COMPARE(stateQueriesReceived(sim), queried + 1);
        const int answered = records.count();
        const auto commandsReceived = [&] {
            return sim.log().count(QStringLiteral("rx ")) - stateQueriesReceived(sim);
        };
        const int commands = commandsReceived();
        perform(w, command);
        QVERIFY2(QTest::qWaitFor([&] { return commandsReceived() > commands; }, 5000), qPrintable(sim.log()));
        const QVector<int> expected = routesOf(w);
        for (int i = 0; i + 1 < after.size(); i += 2)
            QCOMPARE(expected[after[i] - 1], after[i + 1]);

        // The late answer: the matrix before the command, held back.
        QTRY_VERIFY_WITH_TIMEOUT(records.count() > answered, delay + 5000);
        QCOMPARE(recordRoutes(w), before);
        QCOMPARE(routesOf(w), expected);
        // The matrix's own answer after the command, asked for at once.
        QTRY_VERIFY_WITH_TIMEOUT(recordRoutes(w) == expected, 2 * delay + kReplyWindowMs + 5000);
        QCOMPARE(routesOf(w), expected);
        // The query, one asked again for the late answer, one once the link was quiet at the most.
        QVERIFY2(stateQueriesReceived(sim) - queried <= 3, qPrintable(sim.log()));

        const auto commandOnOutput1 = [&](int in) {
            return receivedLine(in > 0 ? MatrixSwitch::connect(model, in, 1) : MatrixSwitch::closeOutput(model, 1));
        };
        const int promisedBefore = sim.log().count(commandOnOutput1(promised));
        const int staleBefore = sim.log().count(commandOnOutput1(stale));
        perform(w, next);
        QVERIFY2(QTest::qWaitFor([&] { return sim.log().count(commandOnOutput1(promised)) > promisedBefore; }, 5000),
                 qPrintable(sim.log()));
        QCOMPARE(sim.log().count(commandOnOutput1(stale)), staleBefore);
        w.closeMatrix();
    }

    // Input 2 routed to output 1, then the switching menu's undo, whose answer and the answer to
    // the query the widget asks again for both come in two pieces (700 and 724 bytes, 100 ms
    // apart), the stream whole after them. The matrix's routing from before the click comes to
    // the screen once the link has been quiet for a reply window, not at the next heartbeat; the
    // next click on output 1 routes input 2 to it again, where it closed the route the matrix has.
    void undoAnsweredInPieces_data()
    {
        QTest::addColumn<int>("model");
        if (!caseRuns("undo"))
            return;
        for (int model : models())
            QTest::newRow(qPrintable(modelName(model))) << model;
    }

    void undoAnsweredInPieces()
    {
        if (!QTest::currentDataTag())
            QSKIP("none of this run's cases");
        QFETCH(int, model);
        // The case needs the answers read in pieces.
        untilReadInPieces([&](bool* pieces) { undoInPieces(model, pieces); });
    }

private:
    void undoInPieces(int model, bool* pieces)
    {
        SimProcess sim;
        QVERIFY(startSim(sim, model, { "--cut-replies", "1424+700+724+700+724", "--cut-gap", "100" }));
        CMatrixWidget w(model);
        w.setHeartBeatTiming(kNoTickMs, kReplyWindowMs);
        // As the setting page does: the widget's call for the state after an undo is answered.
        connect(&w, &CMatrixWidget::sig_doCmdRefresh, &w, &CMatrixWidget::refreshState);
        QSignalSpy records(&w, &CMatrixWidget::sig_updateBanCard);
        enterSwitching(w, sim);
        QTRY_VERIFY(records.count() >= 1 && w.cmdMaker()->m_connected);
        QCOMPARE(w.route(0), 1);
        QSignalSpy reads(w.cmdMaker()->m_tcpClient, &CTcpClient::sig_has_recv_data);

        perform(w, "in 2; out 1");
        const QString routed = receivedLine(MatrixSwitch::connect(model, 2, 1));
        QVERIFY2(sim.waitForLog(routed), qPrintable(sim.log()));
        QCOMPARE(w.route(0), 2);
        perform(w, "undo");
        QVERIFY2(sim.waitForLog(receivedLine(MatrixFrame::undo())), qPrintable(sim.log()));
        // Both cut answers read, the stream whole after them.
        QVERIFY2(sim.waitForLog(QStringLiteral("tx cut write, 724 bytes")), qPrintable(sim.log()));
        QTRY_VERIFY_WITH_TIMEOUT(w.route(0) == 1, 3 * kReplyWindowMs + 5000);
        QCOMPARE(int(w.param().route[0]), 1);
        for (const QList<QVariant>& read : reads)
            *pieces = *pieces || read.at(0).toInt() % STATE_PACKET_SIZE != 0;
        if (!*pieces)
            return;

        perform(w, "out 1");
        QTRY_COMPARE(sim.log().count(routed), 2);
        QVERIFY(!sim.log().contains(receivedLine(MatrixSwitch::closeOutput(model, 1))));
        QCOMPARE(w.route(0), 2);
        w.closeMatrix();
    }
};

QTEST_MAIN(TestLateAnswersSim)
#include "tst_lateanswerssim.moc"

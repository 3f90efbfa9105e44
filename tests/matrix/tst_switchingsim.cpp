// The switching widget against the simulated matrix (tools/matrix-sim, a child process on a
// loopback address): every operation is carried out by the simulator, and the next state packet
// brings back the routing the simulator applied.
#include "link/frames.h"
#include "link/statepacket.h"
#include "link/switching.h"
#include "link/tcpclient.h"
#include "tests/support/matrixfixture.h"
#include "tests/support/simprocess.h"
#include "tests/support/suitesetup.h"
#include "tests/support/switchingsim.h"

#include <QSignalSpy>
#include <QtTest>

using namespace matrixtest;
using namespace simtest;

Q_DECLARE_METATYPE(QVector<int>)

namespace {

// Late answers: every operation of a test is written well before the first of them comes.
constexpr int kLateMs = 1500;

} // namespace

class TestSwitchingSim : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startWidgetSuite();
    }

    void simulatorApplies_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QVector<int>>("expected"); // pairs output number, input in the matrix's record

        for (int model : { 0, 1, 4 }) {
            const QByteArray m = QByteArray::number(model);
            QTest::newRow(m + " connect") << model << "in 6; out 2" << QVector<int>{ 2, 6, 6, 6 };
            QTest::newRow(m + " close output") << model << "in 5; out 5" << QVector<int>{ 5, 0, 4, 4 };
            QTest::newRow(m + " card") << model << "in 3; card 5" << QVector<int>{ 4, 4, 5, 3, 6, 3, 7, 3, 8, 3 };
            QTest::newRow(m + " card close") << model << "in 3; card 5; card 5" << QVector<int>{ 5, 0, 8, 0, 3, 3 };
            QTest::newRow(m + " close input") << model << "in 1; out 3; closeInput" << QVector<int>{ 1, 0, 3, 0, 2, 2 };
            QTest::newRow(m + " close idle input") << model << "in 1; out 1; closeInput" << QVector<int>{ 1, 0, 2, 2 };
            QTest::newRow(m + " one to all") << model << "in 7; oneToAll" << QVector<int>{ 1, 7, 8, 7 };
            QTest::newRow(m + " all through") << model << "closeAll; allThrough" << QVector<int>{ 1, 1, 8, 8 };
            QTest::newRow(m + " close all") << model << "closeAll" << QVector<int>{ 1, 0, 8, 0 };
            QTest::newRow(m + " undo") << model << "in 6; out 2; undo" << QVector<int>{ 2, 2 };
        }
    }

    void simulatorApplies()
    {
        QFETCH(int, model);
        QFETCH(QString, script);
        QFETCH(QVector<int>, expected);

        SimProcess sim;
        QVERIFY(startSim(sim, model));
        CMatrixWidget w(model);
        QSignalSpy records(&w, &CMatrixWidget::sig_updateBanCard);
        enterSwitching(w, sim);
        QTRY_VERIFY(records.count() >= 1 && w.cmdMaker()->m_connected);
        QCOMPARE(w.param().model, model);

        const int before = records.count();
        perform(w, script);
        // An undo asks for the state by itself; every other operation waits for the next query.
        if (!script.endsWith(QLatin1String("undo")))
            w.refreshState();
        QTRY_VERIFY(records.count() > before);
        QVERIFY2(!sim.log().contains(QStringLiteral("unknown")), qPrintable(sim.log()));
        for (int i = 0; i + 1 < expected.size(); i += 2) {
            QCOMPARE(int(w.param().route[expected[i] - 1]), expected[i + 1]);
            QCOMPARE(w.route(expected[i] - 1), expected[i + 1]);
        }
    }

    // A matrix that answers every state query two seconds late. Right after a heartbeat query the
    // operator routes input 2 to output 1; the answer to that query, which shows the matrix from
    // before the click, leaves output 1 on input 2, so the second click on output 1 closes it.
    void lateRecordCrossingAClick_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("8 ports") << int(MATRIX_MODEL_ZMX800);
        QTest::newRow("144 ports") << int(MATRIX_MODEL_VAR14400);
    }

    void lateRecordCrossingAClick()
    {
        QFETCH(int, model);
        const int delayMs = 2000;
        SimProcess sim;
        QVERIFY(startSim(sim, model, { "--reply-delay", QString::number(delayMs) }));
        CMatrixWidget w(model);
        // The next tick's answer comes well after the late one; every answer within its window.
        w.setHeartBeatTiming(2 * delayMs + 1000, delayMs + 2000);
        QSignalSpy records(&w, &CMatrixWidget::sig_updateBanCard);
        enterSwitching(w, sim);
        QTRY_VERIFY_WITH_TIMEOUT(records.count() >= 1 && w.cmdMaker()->m_connected, 3 * delayMs);
        QCOMPARE(w.route(0), 1);

        QSignalSpy ticks(w.cmdMaker(), &CCmdMaker::sig_heartBeat);
        QVERIFY(ticks.wait(4 * delayMs));
        const int answered = records.count();
        perform(w, "in 2; out 1");
        QCOMPARE(w.route(0), 2);
        const QString routed = receivedLine(MatrixSwitch::connect(model, 2, 1));
        QVERIFY2(sim.waitForLog(routed), qPrintable(sim.log()));

        // The late answer: the matrix before the click.
        QTRY_VERIFY_WITH_TIMEOUT(records.count() > answered, 2 * delayMs);
        QCOMPARE(int(w.param().route[0]), 1);

        perform(w, "out 1");
        const QString closed = receivedLine(MatrixSwitch::closeOutput(model, 1));
        QVERIFY2(sim.waitForLog(closed, delayMs), qPrintable(sim.log()));
        QCOMPARE(sim.log().count(routed), 1);
        QCOMPARE(w.route(0), 0);
        QVERIFY(!w.outputChannel(0).card->m_selected);
        // The matrix's own answer, once it comes, shows output 1 closed.
        QTRY_VERIFY_WITH_TIMEOUT(records.count() > answered + 1 && w.param().route[0] == 0, 4 * delayMs);
        QCOMPARE(w.route(0), 0);
        w.closeMatrix();
    }

    // A matrix that answers late, and writes the answers falling due together in one write: the
    // refresh button pressed twice, input 2 routed to output 1, then the switching menu's undo
    // and its own query. The answers to the two refreshes come in one read, which is thrown away
    // and answered them all the same: the undo's answer shows output 1 back on input 1, and the
    // next click on output 1 routes input 2 to it again.
    void undoAfterAJoinedRead_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("8 ports") << int(MATRIX_MODEL_ZMX800);
        QTest::newRow("144 ports") << int(MATRIX_MODEL_VAR14400);
    }

    void undoAfterAJoinedRead()
    {
        QFETCH(int, model);
        SimProcess sim;
        QVERIFY(startSim(sim, model, { "--reply-delay", QString::number(kLateMs), "--join-replies", "50" }));
        CMatrixWidget w(model);
        w.setHeartBeatTiming(kNoTickMs, kNoTickMs);
        // As the setting page does: the widget's call for the state after an undo is answered.
        connect(&w, &CMatrixWidget::sig_doCmdRefresh, &w, &CMatrixWidget::refreshState);
        QSignalSpy records(&w, &CMatrixWidget::sig_updateBanCard);
        enterSwitching(w, sim);
        QTRY_VERIFY_WITH_TIMEOUT(records.count() >= 1 && w.cmdMaker()->m_connected, 3 * kLateMs);
        QCOMPARE(w.route(0), 1);
        QCOMPARE(w.route(1), 2);
        QSignalSpy reads(w.cmdMaker()->m_tcpClient, &CTcpClient::sig_has_recv_data);

        w.refreshState();
        w.refreshState();
        perform(w, "in 2; out 1");
        const QString routed = receivedLine(MatrixSwitch::connect(model, 2, 1));
        QVERIFY2(sim.waitForLog(routed), qPrintable(sim.log()));
        perform(w, "undo");
        QVERIFY2(sim.waitForLog(receivedLine(MatrixFrame::undo())), qPrintable(sim.log()));

        QTRY_VERIFY_WITH_TIMEOUT(w.route(0) == 1, 4 * kLateMs);
        QCOMPARE(int(w.param().route[0]), 1);
        QCOMPARE(w.route(1), 2);
        QVERIFY(!w.outputChannel(0).card->m_selected);
        QVERIFY(w.outputChannel(1).card->m_selected);
        // The case at hand: answers came joined, and were read so.
        QVERIFY2(sim.log().contains(QStringLiteral("state packets in one write")), qPrintable(sim.log()));
        bool joined = false;
        for (const QList<QVariant>& read : reads)
            joined = joined || (read.at(0).toInt() > STATE_PACKET_SIZE && read.at(0).toInt() % STATE_PACKET_SIZE == 0);
        QVERIFY(joined);

        perform(w, "out 1");
        QTRY_COMPARE(sim.log().count(routed), 2);
        QVERIFY(!sim.log().contains(receivedLine(MatrixSwitch::closeOutput(model, 1))));
        QCOMPARE(w.route(0), 2);
        // The matrix has it so.
        w.refreshState();
        QTRY_VERIFY_WITH_TIMEOUT(w.param().route[0] == 2 && w.param().route[1] == 2, 4 * kLateMs);
        QCOMPARE(w.route(0), 2);
        w.closeMatrix();
    }

    // A matrix that answers late: the operator's own state query (typed into the card information
    // frame and sent as text or in hex), then input 2 routed to output 1. The answer to that
    // query shows the matrix before the click, and leaves output 1 on input 2, so the next click
    // on output 1 closes it; the matrix's answer after that shows it closed.
    void operatorQueryBeforeAClick_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("asked");
        const QString text = QStringLiteral("ascii QX-MAT-getmatrixstate");
        const QString hex = QStringLiteral("hex 51 58 2D 4D 41 54 2D 67 65 74 6D 61 74 72 69 78 73 74 61 74 65");
        for (int model : { int(MATRIX_MODEL_ZMX800), int(MATRIX_MODEL_VAR14400) }) {
            const QByteArray name = model == MATRIX_MODEL_ZMX800 ? "8 ports" : "144 ports";
            QTest::newRow(name + ", text") << model << text;
            QTest::newRow(name + ", hex") << model << hex;
        }
    }

    void operatorQueryBeforeAClick()
    {
        QFETCH(int, model);
        QFETCH(QString, asked);
        SimProcess sim;
        QVERIFY(startSim(sim, model, { "--reply-delay", QString::number(kLateMs) }));
        CMatrixWidget w(model);
        w.setHeartBeatTiming(kNoTickMs, kNoTickMs);
        QSignalSpy records(&w, &CMatrixWidget::sig_updateBanCard);
        enterSwitching(w, sim);
        QTRY_VERIFY_WITH_TIMEOUT(records.count() >= 1 && w.cmdMaker()->m_connected, 3 * kLateMs);
        QCOMPARE(w.route(0), 1);

        const QString query = QStringLiteral("rx text QX-MAT-getmatrixstate");
        const int queried = sim.log().count(query);
        perform(w, asked);
        QTRY_COMPARE(sim.log().count(query), queried + 1);
        const int answered = records.count();
        perform(w, "in 2; out 1");
        const QString routed = receivedLine(MatrixSwitch::connect(model, 2, 1));
        QVERIFY2(sim.waitForLog(routed), qPrintable(sim.log()));

        // The late answer: the matrix before the click, held back from the routing.
        QTRY_VERIFY_WITH_TIMEOUT(records.count() > answered, 3 * kLateMs);
        QCOMPARE(int(w.param().route[0]), 1);
        QCOMPARE(w.route(0), 2);
        QVERIFY(w.outputChannel(0).card->m_selected);

        perform(w, "out 1");
        const QString closed = receivedLine(MatrixSwitch::closeOutput(model, 1));
        QVERIFY2(sim.waitForLog(closed), qPrintable(sim.log()));
        QCOMPARE(sim.log().count(routed), 1);
        QCOMPARE(w.route(0), 0);
        // The matrix's own answer, once it comes, shows output 1 closed.
        QTRY_VERIFY_WITH_TIMEOUT(w.param().route[0] == 0, 6 * kLateMs);
        QCOMPARE(w.route(0), 0);
        w.closeMatrix();
    }

    void presetApplied()
    {
        SimProcess sim;
        QVERIFY(startSim(sim, MATRIX_MODEL_ZMX800));
        CMatrixWidget w(MATRIX_MODEL_ZMX800);
        QSignalSpy records(&w, &CMatrixWidget::sig_updateBanCard);
        w.setConnection(sim.deviceAddress(0), sim.devicePort(0), QString());
        QTRY_VERIFY(records.count() >= 1);
        w.sl_applyPreset(5, QStringLiteral("3 0 1 "));
        QVERIFY(sim.waitForLog(QStringLiteral("preset 5 applied")));
        const int before = records.count();
        w.refreshState();
        QTRY_VERIFY(records.count() > before);
        QCOMPARE(int(w.param().route[0]), 3);
        QCOMPARE(int(w.param().route[1]), 0);
        QCOMPARE(int(w.param().route[2]), 1);
        QCOMPARE(int(w.param().route[3]), 4);
    }
};

QTEST_MAIN(TestSwitchingSim)
#include "tst_switchingsim.moc"

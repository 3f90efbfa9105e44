// The command builder's link life cycle against a fake matrix: heartbeat, reply windows, miss
// counting, rebuilding the link, relays, release, and the state records that answer a query
// written before a routing command. Heartbeat and reply window are shortened (the application
// uses 20000 ms and 2000 ms); the order of events is what is checked.

#include "link/cmdmaker.h"
#include "link/frames.h"
#include "link/statepacket.h"
#include "link/matrixtypes.h"
#include "link/switching.h"
#include "link/tcpclient.h"
#include "log/logmanager.h"
#include "tests/support/capturechannel.h"
#include "tests/support/fakematrix.h"
#include "tests/support/statepacketbuilder.h"
#include "tests/support/unansweredport.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {

constexpr int kHeartBeatMs = 200;
constexpr int kReplyWindowMs = 100;
// Timers set this long never fire within a test: the test drives the heartbeat itself.
constexpr int kNeverMs = 3600 * 1000;
const QString kTimeoutLine = QStringLiteral(" recv data timeout. do reconnection ...");

using Report = QList<QVariant>;
const Report kUp { true, true };
const Report kLostShown { false, true };

QList<Report> reports(const QSignalSpy& spy)
{
    QList<Report> out;
    for (const QList<QVariant>& args : spy)
        out << args;
    return out;
}

// One heartbeat period driven by the test rather than by the timers (set to kNeverMs): the tick,
// the matrix's answer when one is expected, waited for as an event however slow a loaded machine
// is, then the end of the reply window. Which windows count as misses then depends on the
// answers alone, never on how fast they come.
void driveWindow(CCmdMaker& maker, FakeMatrix& fake, bool answered)
{
    QVERIFY(maker.m_tcpClient);
    const int queries = fake.stateQueryCount();
    QSignalSpy received(maker.m_tcpClient, &CTcpClient::sig_has_recv_data);
    QVERIFY(QMetaObject::invokeMethod(&maker, "onHeartBeatTick"));
    QTRY_COMPARE(fake.stateQueryCount(), queries + 1);
    if (answered)
        QTRY_VERIFY(received.count() >= 1);
    QVERIFY(QMetaObject::invokeMethod(&maker, "onReplyTimeout"));
}

// A command of the builder, and whether it changes the matrix's routing.
struct BuilderCommand
{
    const char* name;
    std::function<int(CCmdMaker&)> send;
    bool routing;
};

const QList<BuilderCommand>& builderCommands()
{
    static const QList<BuilderCommand> commands = {
        { "connect", [](CCmdMaker& m) { return m.sendConnect(2, 1); }, true },
        { "connect hex", [](CCmdMaker& m) { return m.sendConnectHex(2, 1); }, true },
        { "close output", [](CCmdMaker& m) { return m.sendCloseOutput(1); }, true },
        { "close output text", [](CCmdMaker& m) { return m.sendCloseOutputText(1); }, true },
        { "card", [](CCmdMaker& m) { return m.sendConnectOutputs(2, "05060708"); }, true },
        { "card text", [](CCmdMaker& m) { return m.sendSwitchText(2, "5,6,7,8"); }, true },
        { "close outputs", [](CCmdMaker& m) { return m.sendCloseOutputs("0506"); }, true },
        { "close outputs text", [](CCmdMaker& m) { return m.sendCloseOutputsText("5,6,7,8"); }, true },
        { "close input text", [](CCmdMaker& m) { return m.sendCloseInputText(2); }, true },
        { "one to all", [](CCmdMaker& m) { return m.sendOneToAll(2); }, true },
        { "one to all hex", [](CCmdMaker& m) { return m.sendOneToAllHex(2); }, true },
        { "all through", [](CCmdMaker& m) { return m.sendAllThrough(); }, true },
        { "all through text", [](CCmdMaker& m) { return m.sendAllThroughText(); }, true },
        { "close all", [](CCmdMaker& m) { return m.sendCloseAll(); }, true },
        { "preset", [](CCmdMaker& m) { return m.sendApplyPresetText(3, "2,2,0,4"); }, true },
        { "undo", [](CCmdMaker& m) { return m.sendUndo(); }, true },
        { "switching operation", [](CCmdMaker& m) {
              return m.sendRoutingCommand(MatrixSwitch::closeInput(MATRIX_MODEL_ZMX800, 2, { 1, 3 })); }, true },
        // Nothing the matrix did not take, and nothing but routing, holds a record back.
        { "refused connect", [](CCmdMaker& m) { return m.sendConnect(73, 1); }, false },
        { "refused switching operation", [](CCmdMaker& m) {
              return m.sendRoutingCommand(MatrixSwitch::connect(MATRIX_MODEL_ZMX800, 73, 1)); }, false },
        { "buzzer", [](CCmdMaker& m) { return m.sendBuzzerOn(); }, false },
        { "board card", [](CCmdMaker& m) { return m.sendInputCardReset(1); }, false },
        { "matrix name", [](CCmdMaker& m) { return m.sendSetMatrixName(QStringLiteral("Hall")); }, false },
        { "raw text", [](CCmdMaker& m) { return m.sendText(QStringLiteral("hello")); }, false },
    };
    return commands;
}

bool recordIsBeforeCommand(const QSignalSpy& spy, int index)
{
    return spy.at(index).at(1).toBool();
}

int routeOfOutput1(const QSignalSpy& spy, int index)
{
    _BAN_CARD_PARAM_T rec;
    return cardParamFromVariant(spy.at(index).at(0), &rec) ? rec.route[0] : -1;
}

} // namespace

class TestLinkLifeCycle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void twoMissedWindowsRebuildTheLink();
    void answeredWindowIsNotAMiss();
    void missesCountConsecutiveOrNot();
    void ownerQueryClearsTheAnswer();
    void stateRecordsAreRelayed();
    void connectTcpBuilderSendsNothingByItself();
    void stopAndReleaseSendsNothingMore();
    void releaseCutsTheOwnerOff();
    void peerClosingIsReported_data();
    void peerClosingIsReported();
    void closedLinkIsRebuiltAtOnceAndQueried();
    void downLinkIsRebuiltAtEveryTick();
    void matrixBackIsSeenBeforeTheNextTick();
    void hangingAttemptIsReplacedAtTheRetry();
    void rebuiltLinkCountsItsOwnMisses();
    void unansweredAttemptIsReported();
    void builderWithoutAddressReportsMisses();
    void recordCrossingACommand_data();
    void recordCrossingACommand();
    void severalQueriesInFlight();
    void newLinkHasNoQueriesOnTheWay();
    void lostQueryHoldsBackWhileItsAnswerMayCome_data();
    void lostQueryHoldsBackWhileItsAnswerMayCome();
    void answersOffTheBook_data();
    void answersOffTheBook();
    void operatorTextDoubtEnds_data();
    void operatorTextDoubtEnds();

private:
    int timeoutLines() const;

    std::shared_ptr<CaptureChannel> m_log;
    std::unique_ptr<FakeMatrix> m_fake;
};

void TestLinkLifeCycle::initTestCase()
{
    m_log = std::make_shared<CaptureChannel>("capture");
    CLogManager::instance()->addChannel(m_log);
}

void TestLinkLifeCycle::init()
{
    m_log->clear();
    m_fake.reset(new FakeMatrix);
    QVERIFY(m_fake->listen());
}

void TestLinkLifeCycle::cleanup()
{
    m_fake.reset();
}

int TestLinkLifeCycle::timeoutLines() const
{
    int n = 0;
    for (const QString& text : m_log->texts())
        if (text.endsWith(kTimeoutLine))
            ++n;
    return n;
}

void TestLinkLifeCycle::twoMissedWindowsRebuildTheLink()
{
    m_fake->setQueryReply(FakeMatrix::ReplySilent);
    CCmdMaker maker(m_fake->address(), m_fake->port());
    QSignalSpy connected(&maker, &CCmdMaker::sig_isConnected);
    QTRY_COMPARE(reports(connected), QList<Report>{ kUp });
    QVERIFY(maker.m_connected);
    CTcpClient* firstLink = maker.m_tcpClient;
    QPointer<CTcpClient> firstLinkAlive(firstLink);

    // The builder reports the loss right before it rebuilds the link: the heartbeat ends there,
    // so what the first link wrote and the log holds are the two windows' alone, however late a
    // loaded machine delivers them.
    connect(&maker, &CCmdMaker::sig_isConnected, this, [&maker](bool conn) {
        if (!conn)
            maker.stopHeartBeat();
    });

    maker.setReplyWindow(kReplyWindowMs);
    maker.startHeartBeat(kHeartBeatMs);
    QVERIFY(m_fake->waitForConnections(2, 5000));
    QVERIFY(maker.m_tcpClient != firstLink);
    // Everything the first link wrote has arrived once its connection is closed.
    QTRY_COMPARE(m_fake->openConnectionCount(), 1);
    QCOMPARE(m_fake->receivedOn(0), FakeMatrix::STATE_QUERY.repeated(2));
    QTRY_COMPARE(timeoutLines(), 2);
    QVERIFY(m_log->contains(QString("%1, %2%3").arg(m_fake->address()).arg(m_fake->port()).arg(kTimeoutLine)));

    // The old link is released and its connection closed; its disconnection never reaches
    // the owner, only the loss reported by the builder and the new link's connection do.
    QTRY_VERIFY(firstLinkAlive.isNull());
    QTRY_COMPARE(reports(connected), (QList<Report>{ kUp, kLostShown, kUp }));
    QVERIFY(maker.m_connected);
    QTest::qWait(kHeartBeatMs + kReplyWindowMs);
    QCOMPARE(reports(connected), (QList<Report>{ kUp, kLostShown, kUp }));
    QCOMPARE(timeoutLines(), 2);
}

void TestLinkLifeCycle::answeredWindowIsNotAMiss()
{
    // Any bytes count as an answer, not only a state packet.
    m_fake->setQueryReply(FakeMatrix::ReplyBytes);
    m_fake->setReplyBytes("OK");
    CCmdMaker maker(m_fake->address(), m_fake->port());
    QSignalSpy connected(&maker, &CCmdMaker::sig_isConnected);
    QSignalSpy other(&maker, &CCmdMaker::sig_cmd_read_ready);
    QTRY_COMPARE(connected.count(), 1);
    maker.setReplyWindow(kNeverMs);
    maker.startHeartBeat(kNeverMs);
    for (int window = 0; window < 4; ++window) {
        driveWindow(maker, *m_fake, true);
        if (QTest::currentTestFailed())
            return;
    }
    maker.stopHeartBeat();
    QCOMPARE(m_fake->stateQueryCount(), 4);
    QCOMPARE(timeoutLines(), 0);
    QCOMPARE(m_fake->connectionCount(), 1);
    QCOMPARE(reports(connected), QList<Report>{ kUp });
    QVERIFY(other.count() >= 4);
}

void TestLinkLifeCycle::missesCountConsecutiveOrNot()
{
    // Answered, missed, answered, missed: the second miss rebuilds although an answered window
    // lies between them.
    m_fake->setQueryReply(FakeMatrix::ReplySilent);
    m_fake->setReplyBytes("OK");
    m_fake->setReplyScript({ FakeMatrix::ReplyBytes, FakeMatrix::ReplySilent, FakeMatrix::ReplyBytes,
                             FakeMatrix::ReplySilent });
    CCmdMaker maker(m_fake->address(), m_fake->port());
    QSignalSpy connected(&maker, &CCmdMaker::sig_isConnected);
    QTRY_COMPARE(connected.count(), 1);

    int queriesAtRebuild = -1;
    connect(m_fake.get(), &FakeMatrix::sig_newConnection, this, [&](int index) {
        if (index == 1)
            queriesAtRebuild = m_fake->stateQueryCount();
    });
    maker.setReplyWindow(kNeverMs);
    maker.startHeartBeat(kNeverMs);
    for (bool answered : { true, false, true }) {
        driveWindow(maker, *m_fake, answered);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(timeoutLines(), 1);
    QCOMPARE(m_fake->connectionCount(), 1);
    QCOMPARE(reports(connected), QList<Report>{ kUp });
    driveWindow(maker, *m_fake, false);
    QVERIFY(m_fake->waitForConnections(2, 5000));
    maker.stopHeartBeat();
    QCOMPARE(queriesAtRebuild, 4);
    QCOMPARE(timeoutLines(), 2);
    QTRY_COMPARE(reports(connected), (QList<Report>{ kUp, kLostShown, kUp }));
}

void TestLinkLifeCycle::ownerQueryClearsTheAnswer()
{
    // The heartbeat's query is answered, then the owner sends one of its own inside the same
    // window that the matrix leaves unanswered: the window ends as a miss.
    m_fake->setQueryReply(FakeMatrix::ReplySilent);
    m_fake->setReplyBytes("OK");
    m_fake->setReplyScript({ FakeMatrix::ReplyBytes, FakeMatrix::ReplySilent });
    CCmdMaker maker(m_fake->address(), m_fake->port());
    QSignalSpy connected(&maker, &CCmdMaker::sig_isConnected);
    QSignalSpy other(&maker, &CCmdMaker::sig_cmd_read_ready);
    QTRY_COMPARE(connected.count(), 1);

    maker.setReplyWindow(400);
    maker.startHeartBeat(200);
    QVERIFY(other.wait(5000)); // the answer to the first tick
    QCOMPARE(timeoutLines(), 0);
    QVERIFY(maker.sendGetMatrixState() > 0);
    maker.stopHeartBeat();
    QTRY_COMPARE_WITH_TIMEOUT(timeoutLines(), 1, 5000);
    QCOMPARE(m_fake->stateQueryCount(), 2);
}

void TestLinkLifeCycle::stateRecordsAreRelayed()
{
    const StatePacketBuilder packet = StatePacketBuilder::standard(MATRIX_MODEL_ZMX7200).route(1, 72);
    m_fake->setStatePacket(packet.build());
    CCmdMaker maker(m_fake->address(), m_fake->port());
    QSignalSpy state(&maker, &CCmdMaker::sig_updateBanCard);
    QSignalSpy other(&maker, &CCmdMaker::sig_cmd_read_ready);
    // Sent at once; waits in the socket until the connection is up.
    QCOMPARE(maker.sendGetMatrixState(), FakeMatrix::STATE_QUERY.size());
    QVERIFY(state.wait(5000));
    QCOMPARE(state.count(), 1);
    QCOMPARE(other.count(), 0);
    _BAN_CARD_PARAM_T rec;
    QVERIFY(cardParamFromVariant(state.first().first(), &rec));
    const _BAN_CARD_PARAM_T expected = packet.record();
    QCOMPARE(std::memcmp(&rec, &expected, sizeof rec), 0);
    QCOMPARE(int(rec.route[0]), 72);
}

void TestLinkLifeCycle::connectTcpBuilderSendsNothingByItself()
{
    m_fake->setQueryReply(FakeMatrix::ReplySilent);
    CCmdMaker maker(nullptr);
    QSignalSpy connected(&maker, &CCmdMaker::sig_isConnected);
    QSignalSpy state(&maker, &CCmdMaker::sig_updateBanCard);
    QSignalSpy other(&maker, &CCmdMaker::sig_cmd_read_ready);
    maker.connectTcp(m_fake->address(), m_fake->port());
    QTRY_COMPARE(reports(connected), QList<Report>{ kUp });
    QVERIFY(maker.m_connected);

    // No timers: the heartbeat cannot be started, nothing goes out, no miss is reported.
    maker.startHeartBeat(20);
    maker.setReplyWindow(10);
    QTest::qWait(300);
    QCOMPARE(m_fake->received(), QByteArray());
    QCOMPARE(reports(connected), QList<Report>{ kUp });

    // State records are not relayed on such a link; other reads are.
    m_fake->sendToAll(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build());
    QTest::qWait(100);
    m_fake->sendToAll("OK");
    QVERIFY(other.wait(5000));
    QCOMPARE(state.count(), 0);
    QCOMPARE(other.count(), 1);
}

void TestLinkLifeCycle::stopAndReleaseSendsNothingMore()
{
    m_fake->setQueryReply(FakeMatrix::ReplyBytes);
    m_fake->setReplyBytes("OK");
    QPointer<CCmdMaker> maker = new CCmdMaker(m_fake->address(), m_fake->port());
    QSignalSpy connected(maker.data(), &CCmdMaker::sig_isConnected);
    QSignalSpy ticks(maker.data(), &CCmdMaker::sig_heartBeat);
    QTRY_COMPARE(connected.count(), 1);
    QPointer<CTcpClient> link(maker->m_tcpClient);
    maker->setReplyWindow(20);
    maker->startHeartBeat(50);
    QVERIFY(QTest::qWaitFor([&] { return m_fake->stateQueryCount() >= 1; }));

    maker->stopHeartBeat();
    const int queried = ticks.count();
    maker->deleteLater();
    QTRY_VERIFY(maker.isNull());
    QTRY_VERIFY(link.isNull());
    // Everything written before the stop has arrived once the connection is closed: counted then,
    // not while a query written before the stop may still be unread. One query a tick, nothing
    // after the stop.
    QTRY_COMPARE(m_fake->openConnectionCount(), 0);
    QCOMPARE(m_fake->received(), FakeMatrix::STATE_QUERY.repeated(queried));
    QTest::qWait(200);
    QCOMPARE(m_fake->received(), FakeMatrix::STATE_QUERY.repeated(queried));
    QCOMPARE(m_fake->connectionCount(), 1);
}

void TestLinkLifeCycle::releaseCutsTheOwnerOff()
{
    m_fake->setQueryReply(FakeMatrix::ReplySilent);
    QPointer<CCmdMaker> maker = new CCmdMaker(m_fake->address(), m_fake->port());
    QSignalSpy connected(maker.data(), &CCmdMaker::sig_isConnected);
    QSignalSpy state(maker.data(), &CCmdMaker::sig_updateBanCard);
    QTRY_COMPARE(connected.count(), 1);
    maker->setReplyWindow(10);
    maker->startHeartBeat(20);

    // A packet already on its way when the owner lets go of the builder reaches nobody, and
    // neither does the closing of the link.
    m_fake->sendToAll(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build());
    maker->release();
    QTRY_VERIFY(maker.isNull());
    QTRY_COMPARE(m_fake->openConnectionCount(), 0);
    QTest::qWait(100);
    QCOMPARE(state.count(), 0);
    QCOMPARE(connected.count(), 1);
    QCOMPARE(m_fake->received(), QByteArray());
    QCOMPARE(m_fake->connectionCount(), 1);
}

void TestLinkLifeCycle::peerClosingIsReported_data()
{
    QTest::addColumn<bool>("withAddress");
    QTest::newRow("builder made with address") << true;
    QTest::newRow("builder made by connectTcp") << false;
}

// The matrix closing the link is a loss the owner hears of; without a heartbeat the builder
// leaves the link as it is.
void TestLinkLifeCycle::peerClosingIsReported()
{
    QFETCH(bool, withAddress);
    m_fake->setQueryReply(FakeMatrix::ReplyClose);
    std::unique_ptr<CCmdMaker> maker;
    if (withAddress) {
        maker.reset(new CCmdMaker(m_fake->address(), m_fake->port()));
    } else {
        maker.reset(new CCmdMaker(nullptr));
        maker->connectTcp(m_fake->address(), m_fake->port());
    }
    QSignalSpy connected(maker.get(), &CCmdMaker::sig_isConnected);
    QTRY_COMPARE(reports(connected), QList<Report>{ kUp });
    QVERIFY(maker->sendGetMatrixState() > 0);
    QTRY_COMPARE(reports(connected), (QList<Report>{ kUp, kLostShown }));
    QVERIFY(!maker->m_connected);
    // The link stays as it is: no reconnection by itself, writes fail.
    QCOMPARE(maker->sendUndo(), -1);
    QTest::qWait(100);
    QCOMPARE(m_fake->connectionCount(), 1);
}

// With the heartbeat running, a link the matrix closes is rebuilt at once, and the new link asks
// for the state as soon as it is up. A second close in the same heartbeat period waits for the
// next retry (2 s), so a matrix that closes every connection is not hammered, yet one that is
// back is seen long before the next tick.
void TestLinkLifeCycle::closedLinkIsRebuiltAtOnceAndQueried()
{
    m_fake->setReplyScript({ FakeMatrix::ReplyClose, FakeMatrix::ReplyStatePacket, FakeMatrix::ReplyClose });
    m_fake->setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build());
    CCmdMaker maker(m_fake->address(), m_fake->port());
    QSignalSpy connected(&maker, &CCmdMaker::sig_isConnected);
    QSignalSpy records(&maker, &CCmdMaker::sig_updateBanCard);
    maker.startHeartBeat(60000);
    QVERIFY(maker.sendGetMatrixState() > 0);
    QVERIFY(m_fake->waitForConnections(2));
    QTRY_COMPARE(records.count(), 1);
    QCOMPARE(reports(connected), (QList<Report>{ kUp, kLostShown, kUp }));
    QCOMPARE(m_fake->receivedOn(1), FakeMatrix::STATE_QUERY);

    // Closed again in the same period: reported, not rebuilt at once, but tried again at the
    // retry (2 s, not the next tick a minute away), and asked for the state there.
    QSignalSpy ticks(&maker, &CCmdMaker::sig_heartBeat);
    QVERIFY(maker.sendGetMatrixState() > 0);
    QTRY_COMPARE(reports(connected), (QList<Report>{ kUp, kLostShown, kUp, kLostShown }));
    QTest::qWait(200);
    QCOMPARE(m_fake->connectionCount(), 2);
    QVERIFY(!maker.m_connected);
    QVERIFY(m_fake->waitForConnections(3, 50000));
    QCOMPARE(ticks.count(), 0);
    QTRY_COMPARE(reports(connected), (QList<Report>{ kUp, kLostShown, kUp, kLostShown, kUp }));
    QTRY_VERIFY(m_fake->receivedOn(2).startsWith(FakeMatrix::STATE_QUERY));
    maker.stopHeartBeat();
}

// A link that is down (here: refused) is tried again at every tick; once the matrix takes it,
// the state is asked for at once.
void TestLinkLifeCycle::downLinkIsRebuiltAtEveryTick()
{
    const QString address = m_fake->address();
    const quint16 port = m_fake->port();
    m_fake->stopListening();
    CCmdMaker maker(address, port);
    QSignalSpy connected(&maker, &CCmdMaker::sig_isConnected);
    maker.setReplyWindow(kReplyWindowMs);
    maker.startHeartBeat(kHeartBeatMs);
    // Every attempt is refused and said so: the first at once, one more per tick.
    QTRY_VERIFY_WITH_TIMEOUT(connected.count() >= 3, 5000);
    for (const Report& r : reports(connected))
        QCOMPARE(r, kLostShown);

    m_fake.reset(new FakeMatrix);
    m_fake->setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build());
    QVERIFY(m_fake->listen(QHostAddress(address), port));
    QSignalSpy records(&maker, &CCmdMaker::sig_updateBanCard);
    QVERIFY(m_fake->waitForConnections(1, 5000));
    QTRY_COMPARE(records.count(), 1);
    QVERIFY(maker.m_connected);
    QCOMPARE(reports(connected).last(), kUp);
    // The query went out when the link came up, before any tick could send one.
    QVERIFY(m_fake->receivedOn(0).startsWith(FakeMatrix::STATE_QUERY));
    maker.stopHeartBeat();
}

// While the link is down a new connection is tried every retry interval, not only at the ticks:
// a matrix that is back is connected and asked for its state within one interval, however long
// the heartbeat period.
void TestLinkLifeCycle::matrixBackIsSeenBeforeTheNextTick()
{
    const QString address = m_fake->address();
    const quint16 port = m_fake->port();
    m_fake->stopListening();
    CCmdMaker maker(address, port);
    QSignalSpy connected(&maker, &CCmdMaker::sig_isConnected);
    QSignalSpy records(&maker, &CCmdMaker::sig_updateBanCard);
    QSignalSpy ticks(&maker, &CCmdMaker::sig_heartBeat);
    maker.setReplyWindow(kNeverMs);
    // The application's heartbeat period: the first tick would try again too.
    maker.startHeartBeat(CCmdMaker::HEARTBEAT_INTERVAL_MS);
    QTRY_COMPARE(reports(connected), QList<Report>{ kLostShown }); // refused at once

    m_fake.reset(new FakeMatrix);
    m_fake->setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build());
    QVERIFY(m_fake->listen(QHostAddress(address), port));
    QVERIFY(QTest::qWaitFor([&] { return records.count() >= 1; }, 2 * CCmdMaker::HEARTBEAT_INTERVAL_MS));
    // Within the 2-s retry, before the heartbeat's first tick: a retry interval back at the
    // heartbeat's period fails here, not only on the desktop.
    QCOMPARE(ticks.count(), 0);
    QVERIFY(maker.m_connected);
    QCOMPARE(reports(connected).last(), kUp);
    QCOMPARE(m_fake->connectionCount(), 1);
    QCOMPARE(m_fake->receivedOn(0), FakeMatrix::STATE_QUERY);
    // Up again: no more attempts.
    QTest::qWait(CCmdMaker::RETRY_INTERVAL_MS + 200);
    QCOMPARE(m_fake->connectionCount(), 1);
    maker.stopHeartBeat();
}

// A matrix that never answers the handshake: at each retry the attempt still hanging is reported
// lost (when its own deadline did not already) and ended before the next one starts, so one
// attempt at a time is in flight.
void TestLinkLifeCycle::hangingAttemptIsReplacedAtTheRetry()
{
    UnansweredPort deaf;
    QVERIFY(deaf.open());
    CCmdMaker maker(QStringLiteral("127.0.0.1"), deaf.port());
    QSignalSpy connected(&maker, &CCmdMaker::sig_isConnected);
    maker.setReplyWindow(kNeverMs);
    maker.setRetryInterval(kNeverMs); // the test drives the retries
    maker.startHeartBeat(kNeverMs);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        QVERIFY(maker.m_tcpClient);
        QPointer<QTcpSocket> hanging = maker.m_tcpClient->findChild<QTcpSocket*>();
        QVERIFY(hanging);
        QCOMPARE(hanging->state(), QAbstractSocket::ConnectingState);
        QVERIFY(QMetaObject::invokeMethod(&maker, "onRetryTimeout"));
        QCOMPARE(connected.count(), attempt);
        QCOMPARE(reports(connected).last(), kLostShown);
        QVERIFY(!hanging || hanging->state() == QAbstractSocket::UnconnectedState);
        QVERIFY(maker.m_tcpClient && maker.m_tcpClient->findChild<QTcpSocket*>() != hanging);
    }
    // Once its deadline has said so, the retry replaces the attempt without a second word.
    maker.setReplyWindow(50);
    QVERIFY(QMetaObject::invokeMethod(&maker, "onRetryTimeout"));
    QTRY_COMPARE(connected.count(), 4); // the replaced attempt, then the new one's deadline
    QVERIFY(QMetaObject::invokeMethod(&maker, "onRetryTimeout"));
    QCOMPARE(connected.count(), 4);
    maker.stopHeartBeat();
}

// Misses count since the last reconnection: a link rebuilt while the matrix was away does not
// inherit the misses of the time it was down, so the first answer of a matrix that is back may
// come after the window of the tick that rebuilt the link without that link being cut again.
void TestLinkLifeCycle::rebuiltLinkCountsItsOwnMisses()
{
    const QString address = m_fake->address();
    const quint16 port = m_fake->port();
    m_fake->stopListening();
    CCmdMaker maker(address, port);
    QSignalSpy connected(&maker, &CCmdMaker::sig_isConnected);
    maker.setReplyWindow(kNeverMs);
    maker.setRetryInterval(kNeverMs);
    maker.startHeartBeat(kNeverMs);
    QTRY_COMPARE(reports(connected), QList<Report>{ kLostShown }); // refused
    QVERIFY(QMetaObject::invokeMethod(&maker, "onReplyTimeout")); // a window of the down link
    QCOMPARE(timeoutLines(), 1);

    // The matrix is back, slow to answer: the tick rebuilds the link, whose window ends first.
    m_fake.reset(new FakeMatrix);
    m_fake->setQueryReply(FakeMatrix::ReplySilent);
    QVERIFY(m_fake->listen(QHostAddress(address), port));
    QVERIFY(QMetaObject::invokeMethod(&maker, "onHeartBeatTick"));
    QVERIFY(m_fake->waitForConnections(1, 5000));
    QTRY_VERIFY(maker.m_connected);
    QTRY_COMPARE(m_fake->stateQueryCount(), 1); // asked as soon as it was up
    QVERIFY(QMetaObject::invokeMethod(&maker, "onReplyTimeout"));
    QCOMPARE(timeoutLines(), 2);
    QVERIFY(maker.m_connected);
    QCOMPARE(reports(connected), (QList<Report>{ kLostShown, kUp }));

    // The new link's own second miss does rebuild it.
    driveWindow(maker, *m_fake, false);
    QVERIFY(m_fake->waitForConnections(2, 5000));
    QTRY_COMPARE(reports(connected), (QList<Report>{ kLostShown, kUp, kLostShown, kUp }));
    maker.stopHeartBeat();
}

// A matrix that never answers the handshake leaves the attempt hanging: one reply window after
// the link was opened the owner hears it is not there. Without a heartbeat nothing is said.
void TestLinkLifeCycle::unansweredAttemptIsReported()
{
    UnansweredPort deaf;
    QVERIFY(deaf.open());
    CCmdMaker maker(QStringLiteral("127.0.0.1"), deaf.port());
    QSignalSpy connected(&maker, &CCmdMaker::sig_isConnected);
    maker.setReplyWindow(kReplyWindowMs);
    QElapsedTimer clock;
    clock.start();
    maker.startHeartBeat(60000);
    QTRY_COMPARE(reports(connected), QList<Report>{ kLostShown });
    QVERIFY(clock.elapsed() >= kReplyWindowMs - 10);
    QVERIFY(!maker.m_connected);
    QVERIFY(m_log->contains(QStringLiteral("127.0.0.1, %1 tcp connect timeout").arg(deaf.port())));

    CCmdMaker quiet(QStringLiteral("127.0.0.1"), deaf.port());
    QSignalSpy quietReports(&quiet, &CCmdMaker::sig_isConnected);
    QTest::qWait(3 * kReplyWindowMs);
    QCOMPARE(quietReports.count(), 0);
}

void TestLinkLifeCycle::builderWithoutAddressReportsMisses()
{
    // Without link the heartbeat sends nothing, yet every second window reports the loss.
    CCmdMaker maker(QString(), 0);
    QSignalSpy connected(&maker, &CCmdMaker::sig_isConnected);
    maker.setReplyWindow(10);
    maker.startHeartBeat(40);
    QTRY_VERIFY_WITH_TIMEOUT(connected.count() >= 2, 5000);
    maker.stopHeartBeat();
    for (const Report& r : reports(connected))
        QCOMPARE(r, kLostShown);
    QVERIFY(!maker.m_tcpClient);
    QVERIFY(timeoutLines() >= 2 * connected.count());
}

void TestLinkLifeCycle::recordCrossingACommand_data()
{
    QTest::addColumn<QString>("command");
    for (const BuilderCommand& c : builderCommands())
        QTest::newRow(c.name) << QString::fromLatin1(c.name);
}

// A record answering a query written before a routing command comes flagged as such, and the
// builder asks again at once; the answer to that query comes unflagged. A command that is not
// routing, or was not written, flags nothing and asks for nothing.
void TestLinkLifeCycle::recordCrossingACommand()
{
    QFETCH(QString, command);
    const auto found = std::find_if(builderCommands().begin(), builderCommands().end(),
                                    [&](const BuilderCommand& c) { return command == QLatin1String(c.name); });
    QVERIFY(found != builderCommands().end());
    m_fake->setQueryReply(FakeMatrix::ReplyHeld);
    m_fake->setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build());
    CCmdMaker maker(m_fake->address(), m_fake->port());
    maker.setReplyWindow(kNeverMs); // the held answers are awaited however long a loaded machine takes
    QSignalSpy records(&maker, &CCmdMaker::sig_stateRecord);
    QSignalSpy relayed(&maker, &CCmdMaker::sig_updateBanCard);
    QTRY_VERIFY(maker.m_connected);

    QVERIFY(maker.sendGetMatrixState() > 0);
    QTRY_COMPARE(m_fake->heldCount(), 1); // the matrix as it is before the command
    const int written = found->send(maker);
    QVERIFY(written > 0 || !found->routing);
    m_fake->setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).route(1, 2).build());
    m_fake->takeAllSentBy(&maker);

    QVERIFY(m_fake->releaseHeld());
    QTRY_COMPARE(records.count(), 1);
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(routeOfOutput1(records, 0), 1);
    QCOMPARE(recordIsBeforeCommand(records, 0), found->routing);
    QCOMPARE(m_fake->takeAllSentBy(&maker), found->routing ? FakeMatrix::STATE_QUERY : QByteArray());
    if (!found->routing)
        return;

    QTRY_COMPARE(m_fake->heldCount(), 1);
    QVERIFY(m_fake->releaseHeld());
    QTRY_COMPARE(records.count(), 2);
    QCOMPARE(routeOfOutput1(records, 1), 2);
    QVERIFY(!recordIsBeforeCommand(records, 1));
    QCOMPARE(relayed.count(), 2);
    QCOMPARE(m_fake->takeAllSentBy(&maker), QByteArray());
}

// The entry's query, the refresh button's and the heartbeat's on the way when the operator
// routes: the first answer has the builder ask once more, the other two wait for that answer,
// which comes unflagged.
void TestLinkLifeCycle::severalQueriesInFlight()
{
    m_fake->setQueryReply(FakeMatrix::ReplyHeld);
    CCmdMaker maker(m_fake->address(), m_fake->port());
    QSignalSpy records(&maker, &CCmdMaker::sig_stateRecord);
    maker.setReplyWindow(kNeverMs);
    maker.startHeartBeat(kNeverMs);
    QVERIFY(maker.sendGetMatrixState() > 0);
    QTRY_VERIFY(maker.m_connected);
    QVERIFY(maker.sendGetMatrixState() > 0);
    QVERIFY(QMetaObject::invokeMethod(&maker, "onHeartBeatTick"));
    QTRY_COMPARE(m_fake->heldCount(), 3);
    QVERIFY(maker.sendConnect(2, 1) > 0);
    for (int answer = 0; answer < 3; ++answer) {
        QVERIFY(m_fake->releaseHeld());
        QTRY_COMPARE(records.count(), answer + 1);
        QVERIFY(recordIsBeforeCommand(records, answer));
        QTRY_COMPARE(m_fake->stateQueryCount(), 4);
    }
    QVERIFY(m_fake->releaseHeld());
    QTRY_COMPARE(records.count(), 4);
    QVERIFY(!recordIsBeforeCommand(records, 3));
    QCOMPARE(m_fake->takeAllSentBy(&maker), (FakeMatrix::STATE_QUERY.repeated(3) + MatrixFrame::connect(2, 1)
                                             + FakeMatrix::STATE_QUERY));
    maker.stopHeartBeat();
}

// What was asked on a link that is gone is never answered: the new link's first record answers
// its own query and comes unflagged, though a routing command followed the old one's query.
void TestLinkLifeCycle::newLinkHasNoQueriesOnTheWay()
{
    m_fake->setQueryReply(FakeMatrix::ReplyHeld);
    CCmdMaker maker(m_fake->address(), m_fake->port());
    QSignalSpy records(&maker, &CCmdMaker::sig_stateRecord);
    QSignalSpy connected(&maker, &CCmdMaker::sig_isConnected);
    maker.setReplyWindow(kNeverMs);
    maker.startHeartBeat(kNeverMs);
    QTRY_VERIFY(maker.m_connected);
    QVERIFY(maker.sendGetMatrixState() > 0);
    QTRY_COMPARE(m_fake->heldCount(), 1);
    QVERIFY(maker.sendCloseAll() > 0);

    // The matrix closes the link; the rebuilt one asks at once and is answered at once.
    m_fake->setQueryReply(FakeMatrix::ReplyStatePacket);
    m_fake->closeAll();
    QVERIFY(m_fake->waitForConnections(2));
    QTRY_COMPARE(records.count(), 1);
    QVERIFY(!recordIsBeforeCommand(records, 0));
    QCOMPARE(m_fake->stateQueryCount(), 2);
    QCOMPARE(reports(connected), (QList<Report>{ kUp, kLostShown, kUp }));
    maker.stopHeartBeat();
}

void TestLinkLifeCycle::lostQueryHoldsBackWhileItsAnswerMayCome_data()
{
    QTest::addColumn<int>("replyWindow");
    QTest::addColumn<bool>("answeredFirst"); // the matrix answered a query at once before
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("askedAgain");
    // Within the window the query written after the command is sure to be answered later.
    QTest::newRow("within the reply window") << kNeverMs << false << true << false;
    QTest::newRow("past the reply window, the matrix seen answering at once") << 200 << true << false << false;
    QTest::newRow("past the reply window, no answer seen yet") << 200 << false << true << true;
}

// A query the matrix never answers: until a reply window has passed the next record is taken for
// its answer (from before the command). After that it is taken as lost; where the matrix has
// been seen answering at once, its answer is not coming any more, and the next record is taken
// for the answer of its own query. Where the link has seen no answer yet, the lost one's may
// still come, however late: the record is held back, and the builder asks once more, whose
// answer is drawn.
void TestLinkLifeCycle::lostQueryHoldsBackWhileItsAnswerMayCome()
{
    QFETCH(int, replyWindow);
    QFETCH(bool, answeredFirst);
    QFETCH(bool, held);
    QFETCH(bool, askedAgain);
    m_fake->setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build());
    CCmdMaker maker(m_fake->address(), m_fake->port());
    QSignalSpy records(&maker, &CCmdMaker::sig_stateRecord);
    maker.setReplyWindow(replyWindow);
    QTRY_VERIFY(maker.m_connected);
    if (answeredFirst) {
        QVERIFY(maker.sendGetMatrixState() > 0);
        QTRY_COMPARE(records.count(), 1);
        records.clear();
        m_fake->takeAllSentBy(&maker);
    }
    m_fake->setReplyScript({ FakeMatrix::ReplySilent });
    const int queried = m_fake->stateQueryCount();
    QVERIFY(maker.sendGetMatrixState() > 0);
    QTRY_COMPARE(m_fake->stateQueryCount(), queried + 1);
    QVERIFY(maker.sendConnect(2, 1) > 0);
    QTest::qWait(300);
    QVERIFY(maker.sendGetMatrixState() > 0);
    QTRY_VERIFY(records.count() >= 1);
    QCOMPARE(recordIsBeforeCommand(records, 0), held);
    QCOMPARE(m_fake->takeAllSentBy(&maker).count(FakeMatrix::STATE_QUERY), askedAgain ? 3 : 2);
    if (!askedAgain)
        return;
    QTRY_COMPARE(records.count(), 2);
    QVERIFY(!recordIsBeforeCommand(records, 1));
}

void TestLinkLifeCycle::answersOffTheBook_data()
{
    // The script: "q" the link's state query, "text" and "hex" the operator's, each held by the
    // matrix; "c" a routing command; "join 2" two held answers in one write; "pieces" the oldest
    // held answer in two writes; "cut 703 2848 721" the oldest held answers as one stream written
    // in writes of those sizes; "bytes 10" ten bytes of no answer; "r" the oldest held answer as
    // a state packet. Each record gives "drawn" or "before", "+" when the builder asked again for
    // it; a read of a packet's size that brought no record gives "cut". "quiet" waits for the link
    // to ask once it has been quiet for its reply window ("asked"); "still" for two reply windows
    // in which it asks nothing; "wait 750" 750 ms.
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("replyWindow"); // 0: one that never runs out within the test
    QTest::addColumn<QString>("records");
    QTest::newRow("two answers in one read") << "q; q; c; q; join 2; r" << 0 << "drawn";
    QTest::newRow("three in one read, the command's among them") << "q; c; q; q; join 3; q; r" << 0 << "drawn";
    QTest::newRow("an answer in pieces") << "q; q; c; q; pieces; r; r; r" << 0 << "before before+ drawn";
    QTest::newRow("the operator's query as text") << "text; c; r; r" << 0 << "before+ drawn";
    QTest::newRow("the operator's query in hex, the link's on the way") << "q; hex; c; r; r; r" << 0
                                                                       << "before+ before drawn";
    // Answers cut anywhere and joined, as a link of small segments does: each answer in doubt
    // costs one round trip, and every record held back has the builder ask once more.
    QTest::newRow("703 + 2848 + 721") << "q; q; q; c; cut 703 2848 721; q; r; r; r; r" << 0
                                      << "before+ before+ before+ drawn";
    QTest::newRow("1380 | 44 + 1380 | 44") << "q; q; c; q; cut 1380 1424 44; r; r; r" << 0
                                           << "cut before+ before+ drawn";
    QTest::newRow("1000 + 1424 + 424") << "q; c; q; cut 1000 1424 424; q; r; r" << 0 << "cut before+ drawn";
    // A record that may be cut is asked for again once the link is quiet, and only once until a
    // record is taken or the owner writes: the answer to that may come cut as well, but on a
    // quiet link only where something else was sent meanwhile.
    QTest::newRow("cut, asked once quiet") << "q; c; q; cut 1000 1424 424; quiet; r" << 1500 << "cut asked drawn";
    QTest::newRow("cut, asked once only") << "q; c; q; cut 1000 1424 424; quiet; bytes 10; cut 1424; still" << 1500
                                          << "cut asked cut";
    QTest::newRow("cut, asked again after a command")
        << "q; c; q; cut 1000 1424 424; quiet; bytes 10; c; cut 1424; quiet; r" << 1500 << "cut asked cut asked drawn";
    // A query written after the cut (half a window after it, so still on the way when the link
    // goes quiet however late the timer is) brings the state by itself: nothing is asked while
    // it may still be answered.
    QTest::newRow("cut, a query on the way") << "q; c; q; cut 1000 1424 424; wait 1500; q; still 2000; r" << 3000
                                             << "cut drawn";
    // An answer the link throws away leaves the screen behind the matrix as surely as one held
    // back: read in pieces (a link of small segments) or with another, it is asked for again once
    // the link is quiet, once; so is a record held back whose later answer came as no record.
    QTest::newRow("pieces, asked once quiet") << "q; r; c; q; pieces; quiet; r" << 1500 << "drawn asked drawn";
    QTest::newRow("pieces, asked once only") << "q; r; c; q; pieces; quiet; pieces; still" << 1500
                                             << "drawn asked";
    QTest::newRow("joined, asked once quiet") << "q; r; q; q; join 2; quiet; r" << 1500 << "drawn asked drawn";
    QTest::newRow("held, the later answer in pieces") << "q; r; q; c; q; r; pieces; quiet; r" << 1500
                                                      << "drawn before asked drawn";
}

// Answers that reach the builder as no record, and queries the operator writes by hand: each
// counts, so a later record is matched with its own query.
void TestLinkLifeCycle::answersOffTheBook()
{
    QFETCH(QString, script);
    QFETCH(int, replyWindow);
    QFETCH(QString, records);
    m_fake->setQueryReply(FakeMatrix::ReplyHeld);
    m_fake->setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build());
    CCmdMaker maker(m_fake->address(), m_fake->port());
    // The matrix holds its answers as long as the test wants: they are awaited as long.
    maker.setReplyWindow(replyWindow > 0 ? replyWindow : kNeverMs);
    QSignalSpy stateRecords(&maker, &CCmdMaker::sig_stateRecord);
    QSignalSpy relayed(&maker, &CCmdMaker::sig_updateBanCard);
    QTRY_VERIFY(maker.m_connected);
    QSignalSpy reads(maker.m_tcpClient, &CTcpClient::sig_has_recv_data);
    // Each write of the matrix read as it was written: waited for before the next.
    const auto readOf = [&](int bytes) {
        const int before = reads.count();
        return QTest::qWaitFor([&] { return reads.count() > before; }, 5000) && reads.last().at(0).toInt() == bytes;
    };
    QStringList got;
    for (const QString& raw : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList step = raw.trimmed().split(QLatin1Char(' '));
        const QString op = step.value(0);
        const int held = m_fake->heldCount();
        if (op == QLatin1String("q") || op == QLatin1String("text") || op == QLatin1String("hex")) {
            const int written = op == QLatin1String("q") ? maker.sendGetMatrixState()
                : op == QLatin1String("text") ? maker.sendText(QStringLiteral("QX-MAT-getmatrixstate"))
                                              : maker.sendHexString(QStringLiteral("51 58 2D 4D 41 54 2D 67 65 74 6D 61 74 72 69 78 73 74 61 74 65"));
            QCOMPARE(written, FakeMatrix::STATE_QUERY.size());
            QTRY_COMPARE(m_fake->heldCount(), held + 1);
        } else if (op == QLatin1String("c")) {
            QVERIFY(maker.sendConnect(2, 1) > 0);
        } else if (op == QLatin1String("join")) {
            const int count = step.value(1).toInt();
            QVERIFY(m_fake->releaseHeld(count));
            QVERIFY(readOf(count * STATE_PACKET_SIZE));
        } else if (op == QLatin1String("pieces")) {
            const QByteArray packet = m_fake->takeHeld();
            m_fake->sendToAll(packet.left(700));
            QVERIFY(readOf(700));
            m_fake->sendToAll(packet.mid(700));
            QVERIFY(readOf(packet.size() - 700));
        } else if (op == QLatin1String("cut")) {
            QByteArray stream;
            int total = 0;
            for (const QString& size : step.mid(1))
                total += size.toInt();
            while (stream.size() < total)
                stream += m_fake->takeHeld();
            QCOMPARE(stream.size(), total);
            for (const QString& size : step.mid(1)) {
                const int count = relayed.count();
                m_fake->sendToAll(stream.left(size.toInt()));
                stream.remove(0, size.toInt());
                QVERIFY(readOf(size.toInt()));
                if (size.toInt() == STATE_PACKET_SIZE) {
                    // Neither signal: what may be the end of one answer and the start of the next
                    // is nothing of the matrix.
                    QCOMPARE(relayed.count(), count);
                    got << QStringLiteral("cut");
                }
            }
        } else if (op == QLatin1String("bytes")) {
            m_fake->sendToAll(QByteArray(step.value(1).toInt(), 'x'));
            QVERIFY(readOf(step.value(1).toInt()));
        } else if (op == QLatin1String("quiet")) {
            QVERIFY(QTest::qWaitFor([&] { return m_fake->heldCount() == held + 1; }, 4 * replyWindow));
            got << QStringLiteral("asked");
        } else if (op == QLatin1String("wait")) {
            QTest::qWait(step.value(1).toInt());
        } else if (op == QLatin1String("still")) {
            QTest::qWait(step.size() > 1 ? step.value(1).toInt() : 2 * replyWindow);
            QCOMPARE(m_fake->heldCount(), held);
        } else if (op == QLatin1String("r")) {
            m_fake->takeAllSentBy(&maker);
            const int count = relayed.count();
            QVERIFY(m_fake->releaseHeld());
            QVERIFY(readOf(STATE_PACKET_SIZE));
            if (relayed.count() == count) {
                got << QStringLiteral("cut");
                continue;
            }
            QCOMPARE(stateRecords.count(), relayed.count());
            const bool askedAgain = m_fake->takeAllSentBy(&maker) == FakeMatrix::STATE_QUERY;
            got << (recordIsBeforeCommand(stateRecords, stateRecords.count() - 1) ? QStringLiteral("before")
                                                                                   : QStringLiteral("drawn"))
                       + (askedAgain ? QStringLiteral("+") : QString());
            if (askedAgain)
                QTRY_COMPARE(m_fake->heldCount(), held);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + raw));
        }
    }
    QCOMPARE(got.join(QLatin1Char(' ')), records);
    QCOMPARE(m_fake->heldCount(), 0);
}

void TestLinkLifeCycle::operatorTextDoubtEnds_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("taken for a query") << true;
    QTest::newRow("not taken for one") << false;
}

// The operator's text holding the state query and a newline (typed, then Return, then sent),
// which a matrix may take for a query or not, on a link whose matrix has answered its first query
// at once (the switching widget asks as it connects): the doubt it brings ends a reply window
// later, and every heartbeat tick after a routing command then asks once, where each asked twice
// for the rest of the link's life.
void TestLinkLifeCycle::operatorTextDoubtEnds()
{
    QFETCH(bool, answered);
    m_fake->setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build());
    CCmdMaker maker(m_fake->address(), m_fake->port());
    QSignalSpy records(&maker, &CCmdMaker::sig_stateRecord);
    maker.setReplyWindow(200);
    maker.startHeartBeat(kNeverMs);
    QTRY_VERIFY(maker.m_connected);
    QVERIFY(maker.sendGetMatrixState() > 0);
    QTRY_COMPARE(records.count(), 1);
    if (!answered)
        m_fake->setReplyScript({ FakeMatrix::ReplySilent });
    QVERIFY(maker.sendText(QStringLiteral("QX-MAT-getmatrixstate\n")) > 0);
    QTRY_COMPARE(m_fake->stateQueryCount(), 2);
    QTest::qWait(400); // the reply window runs out
    for (int tick = 0; tick < 3; ++tick) {
        QVERIFY(maker.sendConnect(2, 1) > 0);
        const int queried = m_fake->stateQueryCount();
        const int got = records.count();
        QVERIFY(QMetaObject::invokeMethod(&maker, "onHeartBeatTick"));
        QTRY_VERIFY(records.count() > got);
        QVERIFY(!recordIsBeforeCommand(records, records.count() - 1));
        QTest::qWait(400); // anything asked once more would be in by now
        QCOMPARE(m_fake->stateQueryCount(), queried + 1);
    }
    maker.stopHeartBeat();
}

QTEST_GUILESS_MAIN(TestLinkLifeCycle)
#include "tst_linklifecycle.moc"

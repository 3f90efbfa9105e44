// The TCP client against a fake matrix on loopback: reads, writes and connection reports.

#include "link/matrixtypes.h"
#include "link/statepacket.h"
#include "link/tcpclient.h"
#include "log/logmanager.h"
#include "tests/support/capturechannel.h"
#include "tests/support/fakematrix.h"
#include "tests/support/statepacketbuilder.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Every message Qt itself prints while a test runs, passed on to QtTest's own handler.
QStringList g_qtMessages;
QtMessageHandler g_testHandler = nullptr;

void recordQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    g_qtMessages << text;
    if (g_testHandler)
        g_testHandler(type, context, text);
}

} // namespace

class TestTcpClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void connectsAndReports();
    void readSizes_data();
    void readSizes();
    void readWithNothingAvailable();
    void packetInTwoPiecesIsLost();
    void writesBeforeConnectionAreBuffered();
    void writesWithoutSocket();
    void peerClosing();
    void lossAfterSocketErrorIsShown();
    void refusedAttemptIsReported();
    void refusedAttemptDropsWhatItKept_data();
    void refusedAttemptDropsWhatItKept();
    void destroyingConnectedClient();
    void addressIsDecimal();

private:
    // Opens the client on the fake and waits for both ends to see the connection.
    bool openClient(CTcpClient& client);

    std::unique_ptr<FakeMatrix> m_fake;
};

void TestTcpClient::init()
{
    m_fake.reset(new FakeMatrix);
    m_fake->setQueryReply(FakeMatrix::ReplySilent);
    QVERIFY(m_fake->listen());
}

void TestTcpClient::cleanup()
{
    m_fake.reset();
}

bool TestTcpClient::openClient(CTcpClient& client)
{
    QSignalSpy connected(&client, &CTcpClient::sig_isConnected);
    client.socketOpen(m_fake->address(), m_fake->port());
    return connected.wait(5000) && m_fake->waitForConnections(1);
}

void TestTcpClient::connectsAndReports()
{
    CTcpClient client;
    QSignalSpy connected(&client, &CTcpClient::sig_isConnected);
    client.socketOpen(m_fake->address(), m_fake->port());
    QVERIFY(connected.wait(5000));
    QCOMPARE(connected.count(), 1);
    QCOMPARE(connected.first(), (QList<QVariant>{ true, true }));
    QCOMPARE(client.ip(), QString("127.0.0.1"));
    QCOMPARE(client.port(), m_fake->port());
}

void TestTcpClient::readSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("records");

    QTest::newRow("ten bytes") << 10 << 0;
    QTest::newRow("1423") << 1423 << 0;
    QTest::newRow("one packet") << STATE_PACKET_SIZE << 1;
    QTest::newRow("1425") << 1425 << 0;
    QTest::newRow("two packets at once") << 2 * STATE_PACKET_SIZE << 0;
}

void TestTcpClient::readSizes()
{
    QFETCH(int, size);
    QFETCH(int, records);

    CTcpClient client;
    QVERIFY(openClient(client));
    QSignalSpy received(&client, &CTcpClient::sig_has_recv_data);
    QSignalSpy state(&client, &CTcpClient::sig_updateBanCard);
    QSignalSpy other(&client, &CTcpClient::sig_cmd_read_ready);
    QStringList order;
    connect(&client, &CTcpClient::sig_has_recv_data, this, [&] { order << "recv"; });
    connect(&client, &CTcpClient::sig_updateBanCard, this, [&] { order << "state"; });
    connect(&client, &CTcpClient::sig_cmd_read_ready, this, [&] { order << "other"; });

    QByteArray bytes = StatePacketBuilder::standard(MATRIX_MODEL_ZMX3600).build();
    bytes = bytes.repeated(2).left(size);
    m_fake->sendToAll(bytes);
    QTRY_VERIFY(!order.isEmpty() && order.last() != "recv");

    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toInt(), size);
    QCOMPARE(state.count(), records);
    QCOMPARE(other.count(), 1 - records);
    QCOMPARE(order, (QStringList{ "recv", records ? "state" : "other" }));
    if (records) {
        _BAN_CARD_PARAM_T rec;
        QVERIFY(cardParamFromVariant(state.first().first(), &rec));
        const _BAN_CARD_PARAM_T expected = StatePacketBuilder::standard(MATRIX_MODEL_ZMX3600).record();
        QCOMPARE(std::memcmp(&rec, &expected, sizeof rec), 0);
    }
}

void TestTcpClient::readWithNothingAvailable()
{
    CTcpClient client;
    QVERIFY(openClient(client));
    QSignalSpy received(&client, &CTcpClient::sig_has_recv_data);
    QSignalSpy state(&client, &CTcpClient::sig_updateBanCard);
    QSignalSpy other(&client, &CTcpClient::sig_cmd_read_ready);
    client.sl_tcp_ready_read();
    QCOMPARE(received.count(), 0);
    QCOMPARE(state.count(), 0);
    QCOMPARE(other.count(), 1);

    // Also before any socket exists.
    CTcpClient unopened;
    QSignalSpy unopenedOther(&unopened, &CTcpClient::sig_cmd_read_ready);
    unopened.sl_tcp_ready_read();
    QCOMPARE(unopenedOther.count(), 1);
}

void TestTcpClient::packetInTwoPiecesIsLost()
{
    CTcpClient client;
    QVERIFY(openClient(client));
    QSignalSpy received(&client, &CTcpClient::sig_has_recv_data);
    QSignalSpy state(&client, &CTcpClient::sig_updateBanCard);
    const QByteArray packet = StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build();
    m_fake->sendToAll(packet.left(700));
    QTRY_COMPARE(received.count(), 1);
    m_fake->sendToAll(packet.mid(700));
    QTRY_COMPARE(received.count(), 2);
    QCOMPARE(received.at(0).first().toInt(), 700);
    QCOMPARE(received.at(1).first().toInt(), STATE_PACKET_SIZE - 700);
    QCOMPARE(state.count(), 0);

    // The next whole packet is decoded again.
    m_fake->sendToAll(packet);
    QTRY_COMPARE(state.count(), 1);
}

void TestTcpClient::writesBeforeConnectionAreBuffered()
{
    CTcpClient client;
    client.socketOpen(m_fake->address(), m_fake->port());
    QCOMPARE(client.sendString("QX-MAT-getmatrixstate"), 21);
    QCOMPARE(client.sendData("\x3e\x00", 2), 2);
    QCOMPARE(client.sendByteArray(QByteArray("xyz")), 3);
    QVERIFY(m_fake->waitForReceived(26));
    QCOMPARE(m_fake->received(), QByteArray("QX-MAT-getmatrixstate\x3e\x00xyz", 26));
}

void TestTcpClient::writesWithoutSocket()
{
    CTcpClient client;
    QCOMPARE(client.sendData("abc", 3), -1);
    QCOMPARE(client.sendString("abc"), -1);
    QCOMPARE(client.sendByteArray(QByteArray("abc")), -1);
}

void TestTcpClient::peerClosing()
{
    CTcpClient client;
    QVERIFY(openClient(client));
    QSignalSpy connected(&client, &CTcpClient::sig_isConnected);
    m_fake->closeAll();
    QVERIFY(connected.wait(5000));
    QCOMPARE(connected.count(), 1);
    // The matrix closed the connection: the matrix is gone, and the operator is to hear of it.
    QCOMPARE(connected.first(), (QList<QVariant>{ false, true }));
    // The socket can no longer write; the client does not reconnect by itself.
    QCOMPARE(client.sendData("abc", 3), -1);
    QTest::qWait(50);
    QCOMPARE(m_fake->connectionCount(), 1);
}

void TestTcpClient::lossAfterSocketErrorIsShown()
{
    // A connection that ends with an error other than the peer closing (here a time-out left on
    // the socket) is worth a message to the operator.
    CTcpClient client;
    QVERIFY(openClient(client));
    auto* socket = client.findChild<QTcpSocket*>();
    QVERIFY(socket);
    QVERIFY(!socket->waitForReadyRead(1));
    QCOMPARE(socket->error(), QAbstractSocket::SocketTimeoutError);
    QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);

    QSignalSpy connected(&client, &CTcpClient::sig_isConnected);
    socket->disconnectFromHost();
    QTRY_COMPARE(connected.count(), 1);
    QCOMPARE(connected.first(), (QList<QVariant>{ false, true }));
}

void TestTcpClient::refusedAttemptIsReported()
{
    // Nobody listens on the port: the attempt never connects, and that is said once. (The address
    // is taken while the fake listens: a closed server has none, and an empty one fails the
    // lookup instead of being refused.)
    const QString address = m_fake->address();
    const quint16 port = m_fake->port();
    m_fake->stopListening();
    CTcpClient client;
    QSignalSpy connected(&client, &CTcpClient::sig_isConnected);
    client.socketOpen(address, port);
    QTRY_COMPARE(connected.count(), 1);
    QCOMPARE(connected.first(), (QList<QVariant>{ false, true }));
    QTest::qWait(50);
    QCOMPARE(connected.count(), 1);
    QCOMPARE(client.sendData("abc", 3), -1);
}

void TestTcpClient::refusedAttemptDropsWhatItKept_data()
{
    QTest::addColumn<int>("kind"); // which of the three writes kept bytes for the attempt
    QTest::newRow("string") << 0;
    QTest::newRow("data") << 1;
    QTest::newRow("byte array") << 2;
}

// Bytes written while an attempt is still being set up are kept by the socket. When that attempt
// is refused they can never go out: they are dropped with it, so Qt never tries to write them into
// a socket that is not connected (it said so on the error output at every refused rebuild), and
// every later write fails before it reaches the socket.
void TestTcpClient::refusedAttemptDropsWhatItKept()
{
    QFETCH(int, kind);
    const QString address = m_fake->address();
    const quint16 port = m_fake->port();
    m_fake->stopListening();
    g_qtMessages.clear();
    g_testHandler = qInstallMessageHandler(recordQtMessage);
    {
        CTcpClient client;
        QSignalSpy connected(&client, &CTcpClient::sig_isConnected);
        client.socketOpen(address, port);
        const int kept = kind == 0 ? client.sendString("QX-MAT-getmatrixstate")
            : kind == 1            ? client.sendData("\x3e\x00", 2)
                                   : client.sendByteArray(QByteArray("xyz"));
        QVERIFY(kept > 0); // kept until the attempt is decided
        QTRY_COMPARE(connected.count(), 1);
        QCOMPARE(connected.first(), (QList<QVariant>{ false, true }));
        QTest::qWait(100); // the socket's write notifications, had the bytes stayed
        QCOMPARE(client.sendString("QX-MAT-getmatrixstate"), -1);
        QCOMPARE(client.sendData("abc", 3), -1);
        QCOMPARE(client.sendByteArray(QByteArray("abc")), -1);
        QTest::qWait(50);
    }
    qInstallMessageHandler(g_testHandler);
    g_testHandler = nullptr;
    QCOMPARE(g_qtMessages.filter(QStringLiteral("QNativeSocketEngine")), QStringList());
    QCOMPARE(g_qtMessages.filter(QStringLiteral("QIODevice")), QStringList());
}

void TestTcpClient::destroyingConnectedClient()
{
    auto capture = std::make_shared<CaptureChannel>("tcpclient-release");
    CLogManager::instance()->addChannel(capture);
    auto* client = new CTcpClient;
    QVERIFY(openClient(*client));
    QList<QList<QVariant>> reports;
    connect(client, &CTcpClient::sig_isConnected, this,
            [&](bool conn, bool showDlg) { reports << QList<QVariant>{ conn, showDlg }; });
    delete client;
    // The disconnection is reported during the destruction to whoever still listens, as a
    // release: nothing for the operator, and no warning in the log.
    QCOMPARE(reports, (QList<QList<QVariant>>{ { false, false } }));
    QTRY_COMPARE(m_fake->openConnectionCount(), 0);
    // Level of the first record holding the fragment; -1 when there is none.
    auto levelOf = [&](const QString& fragment) {
        for (const CaptureChannel::Record& r : capture->records())
            if (r.text.contains(fragment))
                return r.level;
        return -1;
    };
    const QString released = QStringLiteral("127.0.0.1, %1 tcp connection released").arg(m_fake->port());
    QTRY_COMPARE(levelOf(released), 1); // D
    QCOMPARE(levelOf(QStringLiteral("tcp disconnected")), -1);

    // A real loss is a warning.
    capture->clear();
    CTcpClient lost;
    QVERIFY(openClient(lost));
    QSignalSpy connected(&lost, &CTcpClient::sig_isConnected);
    m_fake->closeAll();
    QVERIFY(connected.wait(5000));
    QTRY_COMPARE(levelOf(QStringLiteral("tcp disconnected  >> ")), 3); // W
}

void TestTcpClient::addressIsDecimal()
{
    // "010" is ten, not eight: the client must reach 127.0.0.10.
    FakeMatrix ten;
    if (!ten.listen(QHostAddress("127.0.0.10")))
        QSKIP("127.0.0.10 is not available on this machine");
    ten.setQueryReply(FakeMatrix::ReplySilent);

    CTcpClient client;
    QSignalSpy connected(&client, &CTcpClient::sig_isConnected);
    client.socketOpen("127.0.0.010", ten.port());
    QCOMPARE(client.ip(), QString("127.0.0.10"));
    QVERIFY(ten.waitForConnections(1));
    QTRY_COMPARE(connected.count(), 1);
    QCOMPARE(connected.first(), (QList<QVariant>{ true, true }));
}

QTEST_GUILESS_MAIN(TestTcpClient)
#include "tst_tcpclient.moc"

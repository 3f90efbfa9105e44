#pragma once

// A matrix on loopback for tests: a QTcpServer that records every byte it receives and answers
// the state query "QX-MAT-getmatrixstate" as told (with a state packet, with other bytes, not
// at all, or by closing the connection).
//
//   FakeMatrix fake;
//   QVERIFY(fake.listen());
//   fake.setStatePacket(StatePacketBuilder::standard(MATRIX_MODEL_ZMX800).build());
//   CCmdMaker maker(fake.address(), fake.port());
//   QTRY_COMPARE(fake.stateQueryCount(), 1);

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>

class CCmdMaker;
class QTcpSocket;

class FakeMatrix : public QObject
{
    Q_OBJECT
public:
    // How the fake answers a state query.
    enum QueryReply {
        ReplyStatePacket, // the packet given by setStatePacket (1424 zero bytes until then)
        ReplySilent,      // nothing
        ReplyBytes,       // the bytes given by setReplyBytes
        ReplyClose,       // closes that connection
        ReplyHeld,        // the state packet as it is at the query, sent when released (a late answer)
    };

    static const QByteArray STATE_QUERY;

    explicit FakeMatrix(QObject* parent = nullptr);
    ~FakeMatrix() override;

    // Listens on 127.0.0.1 and a free port unless told otherwise. Any 127.x.y.z address works.
    bool listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    QString address() const;
    quint16 port() const;
    // Stops accepting; open connections stay.
    void stopListening();

    void setStatePacket(const QByteArray& packet);
    void setReplyBytes(const QByteArray& bytes);
    // The answer to every query not covered by the script.
    void setQueryReply(QueryReply reply);
    QueryReply queryReply() const { return m_reply; }
    // Answers for the next queries, one per query in order; then the default answer again.
    void setReplyScript(const QList<QueryReply>& script);

    // Everything received on every connection, in arrival order.
    QByteArray received() const { return m_received; }
    // Returns what was received and forgets it.
    QByteArray takeReceived();
    // The same, once everything `link` wrote before this call is in: a marker written behind it
    // on the same link arrives after it, as TCP keeps the order, so nothing is missed and no
    // fixed wait is needed. Without a link that can write, what is there comes back as it is.
    QByteArray takeAllSentBy(CCmdMaker* link);
    // Received on one connection (0 is the first accepted).
    QByteArray receivedOn(int connection) const;

    int connectionCount() const { return m_connections.size(); } // accepted so far
    int openConnectionCount() const;
    int stateQueryCount() const { return m_queryCount; }

    // Held answers (ReplyHeld), oldest first: releaseHeld sends the oldest `count` on their
    // connection in one write, false when fewer are held. Release one and wait for it before the
    // next when each is to be read as a state packet: packets that meet in one read are none.
    // takeHeld gives the oldest without sending it (to send it in pieces), empty when none is held.
    int heldCount() const { return m_held.size(); }
    bool releaseHeld(int count = 1);
    QByteArray takeHeld();

    // Writes to every open connection (unsolicited data, a packet in pieces ...).
    void sendToAll(const QByteArray& bytes);
    // Closes every open connection from the matrix side.
    void closeAll();

    // Run the event loop until that much has arrived or been accepted, or the time is up.
    bool waitForReceived(int bytes, int timeoutMs = 5000);
    bool waitForConnections(int count, int timeoutMs = 5000);

Q_SIGNALS:
    void sig_newConnection(int connection);
    void sig_received(int connection, const QByteArray& bytes);
    void sig_stateQuery(int count);
    void sig_connectionClosed(int connection);

private Q_SLOTS:
    void sl_newConnection();

private:
    struct Connection
    {
        QTcpSocket* socket = nullptr;
        QByteArray received;
        int scanFrom = 0; // where to look for the next state query
    };

    void onReadyRead(int index);
    void answerQuery(int index);

    QTcpServer m_server;
    QList<Connection> m_connections;
    QByteArray m_received;
    QByteArray m_statePacket;
    QByteArray m_replyBytes;
    QueryReply m_reply = ReplyStatePacket;
    QList<QueryReply> m_script;
    QList<QPair<int, QByteArray>> m_held; // connection, packet
    int m_queryCount = 0;
};

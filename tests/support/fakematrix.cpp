/*
 * Runs a loopback TCP server standing in for a matrix, for tests. sl_newConnection registers each
 * accepted socket under a fixed index. onReadyRead logs bytes per connection and overall, then
 * hands each complete state query to answerQuery. answerQuery picks the next scripted reply, or
 * the default one, and writes it, closes, holds or ignores. Held answers wait in m_held until
 * releaseHeld or takeHeld.
 */
#include "tests/support/fakematrix.h"

#include "link/cmdmaker.h"

#include <QTcpSocket>
#include <QtTest>

const QByteArray FakeMatrix::STATE_QUERY = QByteArrayLiteral("QX-MAT-getmatrixstate");

namespace {
// Length of the all-zero state packet sent until setStatePacket replaces it.
constexpr int kStatePacketSize = 1424;
}

FakeMatrix::FakeMatrix(QObject* parent)
    : QObject(parent)
    , m_statePacket(kStatePacketSize, '\0')
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeMatrix::sl_newConnection);
}

FakeMatrix::~FakeMatrix()
{
    // Disconnecting first keeps abort() from emitting sig_connectionClosed through the lambdas
    // while the object is being destroyed.
    for (Connection& c : m_connections) {
        c.socket->disconnect(this);
        c.socket->abort();
    }
}

bool FakeMatrix::listen(const QHostAddress& address, quint16 port)
{
    return m_server.listen(address, port);
}

QString FakeMatrix::address() const
{
    return m_server.serverAddress().toString();
}

quint16 FakeMatrix::port() const
{
    return m_server.serverPort();
}

void FakeMatrix::stopListening()
{
    m_server.close();
}

void FakeMatrix::setStatePacket(const QByteArray& packet)
{
    m_statePacket = packet;
}

void FakeMatrix::setReplyBytes(const QByteArray& bytes)
{
    m_replyBytes = bytes;
}

void FakeMatrix::setQueryReply(QueryReply reply)
{
    m_reply = reply;
}

void FakeMatrix::setReplyScript(const QList<QueryReply>& script)
{
    m_script = script;
}

QByteArray FakeMatrix::takeReceived()
{
    const QByteArray out = m_received;
    m_received.clear();
    return out;
}

QByteArray FakeMatrix::takeAllSentBy(CCmdMaker* link)
{
    static const QByteArray marker("<test-sync-marker>");
    // The marker goes out behind everything the link wrote before, so its arrival proves those
    // bytes are in.
    if (!link || !link->isLinkUp() || link->sendText(QString::fromLatin1(marker)) != marker.size())
        return takeReceived();
    // Should the marker never come, what did come is returned with nothing cut, and the test's
    // comparison shows the stray bytes.
    if (!QTest::qWaitFor([this] { return m_received.endsWith(marker); }, 5000))
        return takeReceived();
    QByteArray bytes = takeReceived();
    // Trims the marker so only the link's own bytes remain; e.g. 30 bytes plus an 18-byte marker
    // yields the 30.
    bytes.chop(marker.size());
    return bytes;
}

QByteArray FakeMatrix::receivedOn(int connection) const
{
    if (connection < 0 || connection >= m_connections.size())
        return QByteArray();
    return m_connections[connection].received;
}

int FakeMatrix::openConnectionCount() const
{
    int n = 0;
    for (const Connection& c : m_connections)
        if (c.socket->state() == QAbstractSocket::ConnectedState)
            ++n;
    return n;
}

void FakeMatrix::sendToAll(const QByteArray& bytes)
{
    for (Connection& c : m_connections)
        if (c.socket->state() == QAbstractSocket::ConnectedState) {
            c.socket->write(bytes);
            c.socket->flush();
        }
}

void FakeMatrix::closeAll()
{
    for (Connection& c : m_connections)
        if (c.socket->state() == QAbstractSocket::ConnectedState)
            c.socket->disconnectFromHost();
}

bool FakeMatrix::waitForReceived(int bytes, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_received.size() >= bytes; }, timeoutMs);
}

bool FakeMatrix::waitForConnections(int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return connectionCount() >= count; }, timeoutMs);
}

void FakeMatrix::sl_newConnection()
{
    // Drains every pending socket. Connections are only appended, so the index each lambda
    // captures stays valid.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        const int index = m_connections.size();
        Connection c;
        c.socket = socket;
        m_connections.append(c);
        connect(socket, &QTcpSocket::readyRead, this, [this, index] { onReadyRead(index); });
        connect(socket, &QTcpSocket::disconnected, this, [this, index] { Q_EMIT sig_connectionClosed(index); });
        Q_EMIT sig_newConnection(index);
    }
}

void FakeMatrix::onReadyRead(int index)
{
    Connection& c = m_connections[index];
    const QByteArray bytes = c.socket->readAll();
    if (bytes.isEmpty())
        return;
    // Bytes land in both the per-connection log and the overall one, in arrival order.
    c.received += bytes;
    m_received += bytes;
    Q_EMIT sig_received(index, bytes);

    int at;
    // scanFrom lets each query be answered once even though the buffer keeps growing. A query
    // split over two reads is found once it is whole, and two queries in one read give two
    // answers. E.g. a query at offset 0 moves scanFrom to 21.
    while ((at = m_connections[index].received.indexOf(STATE_QUERY, m_connections[index].scanFrom)) >= 0) {
        m_connections[index].scanFrom = at + STATE_QUERY.size();
        answerQuery(index);
    }
}

void FakeMatrix::answerQuery(int index)
{
    // The query is counted and a script entry consumed before the connection check, so a query
    // from a closing socket still uses up its scripted reply.
    ++m_queryCount;
    Q_EMIT sig_stateQuery(m_queryCount);
    const QueryReply reply = m_script.isEmpty() ? m_reply : m_script.takeFirst();
    QTcpSocket* socket = m_connections[index].socket;
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    switch (reply) {
    case ReplyStatePacket:
        socket->write(m_statePacket);
        socket->flush();
        break;
    case ReplyBytes:
        socket->write(m_replyBytes);
        socket->flush();
        break;
    case ReplyClose:
        socket->disconnectFromHost();
        break;
    case ReplyHeld:
        // The packet is copied now, so a later setStatePacket does not change this late answer.
        m_held.append({ index, m_statePacket });
        break;
    case ReplySilent:
        break;
    }
}

bool FakeMatrix::releaseHeld(int count)
{
    if (count < 1 || m_held.size() < count)
        return false;
    // Every released answer must belong to the oldest one's connection. If one does not, the
    // result is false.
    const int connection = m_held.first().first;
    QByteArray together;
    for (int k = 0; k < count; ++k) {
        const QPair<int, QByteArray> answer = m_held.takeFirst();
        if (answer.first != connection)
            return false;
        together += answer.second;
    }
    QTcpSocket* socket = m_connections[connection].socket;
    if (socket->state() != QAbstractSocket::ConnectedState)
        return false;
    // One write for all of them, so the reader may get them merged into a single read.
    socket->write(together);
    socket->flush();
    return true;
}

QByteArray FakeMatrix::takeHeld()
{
    return m_held.isEmpty() ? QByteArray() : m_held.takeFirst().second;
}

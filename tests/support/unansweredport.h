#pragma once

// A loopback port whose connection attempts are never answered: it listens with an accept queue
// of one, fills that queue with a connection of its own and never accepts, so the kernel drops
// every further handshake and a client's attempt hangs as it does for a matrix that is switched
// off or unreachable.
//
//   UnansweredPort port;
//   QVERIFY(port.open());
//   maker.connectTcp("127.0.0.1", port.port());   // stays connecting
//   port.answer();                                // the attempt is taken at its next retry
//   port.received();                              // what the attempt had kept and sent then

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class UnansweredPort
{
public:
    ~UnansweredPort()
    {
        m_filler.abort();
        if (m_fd >= 0 && !m_server.isListening())
            ::close(m_fd);
    }

    bool open()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_fd < 0)
            return false;
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_fd, 0) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return false;
        m_port = ntohs(addr.sin_port);
        m_filler.connectToHost(QStringLiteral("127.0.0.1"), m_port);
        return m_filler.waitForConnected(3000);
    }

    quint16 port() const { return m_port; }

    // Starts taking connections: waiting attempts are accepted when the client retries its
    // handshake (after about one second, then three).
    bool answer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                m_accepted << socket;
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { m_received += socket->readAll(); });
            }
        });
        if (!m_server.setSocketDescriptor(m_fd))
            return false;
        m_filler.abort();
        return true;
    }

    int acceptedCount() const { return m_accepted.size(); }
    QByteArray received() const { return m_received; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
    QTcpSocket m_filler;
    QTcpServer m_server;
    QList<QTcpSocket*> m_accepted; // children of the server
    QByteArray m_received;
};

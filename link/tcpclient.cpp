#include "link/tcpclient.h"

#include "link/nameencoding.h"
#include "link/matrixtypes.h"
#include "link/statepacket.h"
#include "log/log.h"

#include <QStringList>
#include <QTcpSocket>

namespace {

// QHostAddress and the resolver read "010" as octal; a matrix address is always decimal.
QString decimalAddress(const QString& ip)
{
    if (!isValidIp(ip))
        return ip;
    const QStringList parts = ip.split(QLatin1Char('.'));
    return QString::asprintf("%d.%d.%d.%d", parts[0].toInt(nullptr, 10), parts[1].toInt(nullptr, 10),
                             parts[2].toInt(nullptr, 10), parts[3].toInt(nullptr, 10));
}

} // namespace

CTcpClient::CTcpClient(QObject* parent)
    : QObject(parent)
{
}

CTcpClient::~CTcpClient()
{
    if (m_socket) {
        // A connected socket reports its disconnection right here, to whoever still listens;
        // it is a release, not a loss.
        m_releasing = true;
        m_socket->disconnectFromHost();
        m_socket->close();
        m_socket->abort();
        m_socket->deleteLater();
    }
}

void CTcpClient::abandonAttempt()
{
    if (!m_socket)
        return;
    const QAbstractSocket::SocketState state = m_socket->state();
    if (state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState) {
        m_releasing = true;
        m_socket->abort();
    }
}

void CTcpClient::initSocket()
{
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::disconnected, this, &CTcpClient::sl_tcp_disconnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &CTcpClient::sl_tcp_ready_read);
    connect(m_socket, &QTcpSocket::connected, this, &CTcpClient::sl_tcp_connected);
    connect(m_socket, &QTcpSocket::stateChanged, this, &CTcpClient::sl_tcp_stateChanged);
    // A refused or failed attempt never reaches the connected state, so it gives no
    // disconnection: without this the owner would wait for a matrix that is not there.
    connect(m_socket, &QTcpSocket::errorOccurred, this, &CTcpClient::sl_tcp_error);
}

void CTcpClient::socketOpen(const QString& ip, quint16 port)
{
    if (!m_socket)
        initSocket();
    m_ip = decimalAddress(ip);
    m_port = port;
    m_wasConnected = false;
    m_failureReported = false;
    m_socket->abort();
    m_socket->connectToHost(m_ip, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    LOG_D << "tcp connect to " << m_ip << ", " << m_port;
}

bool CTcpClient::canWrite() const
{
    if (!m_socket || !m_socket->isWritable())
        return false;
    // Connected, or still being set up (the socket keeps the bytes until the attempt is decided).
    // Anything else is a link that is gone: Qt would keep the bytes and later try to write them
    // into a socket that is not connected.
    switch (m_socket->state()) {
    case QAbstractSocket::ConnectedState:
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        return true;
    default:
        return false;
    }
}

int CTcpClient::write(const char* data, qint64 length)
{
    if (length < 0 || !canWrite())
        return -1;
    return int(m_socket->write(data ? data : "", length));
}

int CTcpClient::sendData(const char* data, int length)
{
    return write(data, length);
}

int CTcpClient::sendString(const char* text)
{
    return write(text, text ? qint64(qstrlen(text)) : 0);
}

int CTcpClient::sendByteArray(const QByteArray& bytes)
{
    return write(bytes.constData(), bytes.size());
}

void CTcpClient::sl_tcp_connected()
{
    m_wasConnected = true;
    LOG_D << m_ip << ", " << m_port << " tcp connected success..";
    Q_EMIT sig_isConnected(true, true);
}

void CTcpClient::sl_tcp_disconnected()
{
    if (m_releasing) {
        // The owner is done with this link: an ordinary end, not worth a warning.
        LOG_D << m_ip << ", " << m_port << " tcp connection released";
        Q_EMIT sig_isConnected(false, false);
        return;
    }
    const QAbstractSocket::SocketError code = m_socket->error();
    LOG_W << m_ip << ", " << m_port << " tcp disconnected  >> " << m_socket->errorString() << ", "
          << int(code);
    // The matrix closed the connection or the network failed: the matrix is gone either way.
    Q_EMIT sig_isConnected(false, true);
}

void CTcpClient::sl_tcp_error()
{
    // A connection that was up reports its end through the disconnection handler.
    if (m_releasing || m_wasConnected || m_failureReported || !m_socket)
        return;
    m_failureReported = true;
    LOG_W << m_ip << ", " << m_port << " tcp connect failed  >> " << m_socket->errorString() << ", "
          << int(m_socket->error());
    // What was written while the attempt was being set up can never go out: dropped here, or Qt
    // would try to write it into the socket that never connected.
    m_socket->abort();
    Q_EMIT sig_isConnected(false, true);
}

void CTcpClient::sl_tcp_ready_read()
{
    const int n = m_socket ? int(m_socket->bytesAvailable()) : 0;
    LOG_D << "tcp recv len ::::::::::" << n;
    if (n > 0)
        Q_EMIT sig_has_recv_data(n);

    // No buffering across arrivals: only a read of exactly one packet is a state packet.
    if (n == STATE_PACKET_SIZE) {
        const QByteArray packet = m_socket->read(n);
        _BAN_CARD_PARAM_T rec;
        if (decodeStatePacket(packet, &rec)) {
            Q_EMIT sig_updateBanCard(QVariant::fromValue(rec));
            return;
        }
    }
    if (m_socket)
        m_socket->readAll();
    Q_EMIT sig_cmd_read_ready();
}

void CTcpClient::sl_tcp_stateChanged()
{
}

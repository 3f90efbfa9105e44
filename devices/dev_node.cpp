/*
 * Discovers matrices over UDP. The constructor binds a receive socket, and its readyRead signal
 * drives processPengingDatagram, which drains every pending datagram into handleReply. handleReply
 * checks the length, cuts fixed-offset text slots, checks the model text and port, and emits
 * sig_dev_info. sendRequest resets the per-request log counters before it writes the request.
 * Nodes built without settings share one function-local static, which is read from the environment
 * on first use.
 */
#include "devices/dev_node.h"

#include "link/nameencoding.h"

#include <QDebug>
#include <QUdpSocket>
#include <QtEndian>

namespace {

// Offsets and widths of the reply's fields.
constexpr int kHostNameOffset = 8;
constexpr int kHostNameSize = 48;
constexpr int kDevNameOffset = 56;
constexpr int kDevNameSize = 64;
constexpr int kTypeOffset = 120;
constexpr int kTypeSize = 96;
constexpr int kMacOffset = 216;
constexpr int kMacSize = 20;
// The port slot spans 236..239, so it ends exactly at REPLY_SIZE (240); the single length check in
// handleReply covers every slot read.
constexpr int kPortOffset = 236;

// A text slot: up to its first NUL, never past the slot.
QByteArray slotText(const QByteArray& reply, int offset, int size)
{
    const char* start = reply.constData() + offset;
    // qstrnlen stops at the slot width, so a 48-byte host name with no NUL yields all 48 bytes and
    // nothing from the next slot.
    return QByteArray(start, int(qstrnlen(start, uint(size))));
}

} // namespace

DiscoverySettings dev_node::environmentSettings()
{
    DiscoverySettings s;
    QString address;
    quint16 port = 0;
    const QString request = qEnvironmentVariable("KORVANE_DISCOVERY_REQUEST");
    // Only the request side insists on a nonzero port; the listen side below accepts 0.
    if (!request.isEmpty() && parseEndpoint(request, &address, &port) && port > 0) {
        s.requestAddress = address;
        s.requestPort = port;
    }
    const QString listen = qEnvironmentVariable("KORVANE_DISCOVERY_LISTEN");
    if (!listen.isEmpty() && parseEndpoint(listen, &address, &port)) {
        s.listenAddress = QHostAddress(address);
        s.listenPort = port;
    }
    return s;
}

namespace {

DiscoverySettings& defaults()
{
    // Built once on the first call. setDefaultSettings later affects only nodes constructed after
    // it.
    static DiscoverySettings settings = dev_node::environmentSettings();
    return settings;
}

} // namespace

dev_node::dev_node() : dev_node(defaultSettings()) {}

dev_node::dev_node(const DiscoverySettings& settings) : m_settings(settings)
{
    // This socket has no parent, so the destructor schedules its deletion itself.
    m_sendSocket = new QUdpSocket;
    m_recvSocket = new QUdpSocket(this);
    // A failed bind only clears m_bound; the node still sends, but it never receives replies.
    m_bound = m_recvSocket->bind(m_settings.listenAddress, m_settings.listenPort,
                                 QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    connect(m_recvSocket, &QUdpSocket::readyRead, this, &dev_node::processPengingDatagram);
    qDebug() << "udp bind OK :: " << m_bound;
}

dev_node::~dev_node()
{
    m_recvSocket->close();
    m_recvSocket->deleteLater();
    m_sendSocket->deleteLater();
}

DiscoverySettings dev_node::defaultSettings()
{
    return defaults();
}

void dev_node::setDefaultSettings(const DiscoverySettings& settings)
{
    defaults() = settings;
}

bool dev_node::parseEndpoint(const QString& text, QString* address, quint16* port)
{
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    const QString host = text.left(colon);
    bool ok = false;
    const uint value = text.mid(colon + 1).toUInt(&ok, 10);
    QHostAddress parsed;
    if (!ok || value > 0xFFFF || !parsed.setAddress(host) || parsed.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    *address = host;
    *port = quint16(value);
    return true;
}

QByteArray dev_node::requestDatagram()
{
    // Two little-endian 32-bit integers: 4 and 5.
    uchar request[REQUEST_SIZE];
    qToLittleEndian<qint32>(4, request);
    qToLittleEndian<qint32>(5, request + 4);
    return QByteArray(reinterpret_cast<const char*>(request), REQUEST_SIZE);
}

int dev_node::sendDatagram(const char* data, int len, const QString& ip)
{
    const qint64 written = m_sendSocket->writeDatagram(data, len, QHostAddress(ip), m_settings.requestPort);
    qDebug() << "udp send len:::: " << written;
    return 0;
}

void dev_node::sendRequest()
{
    if (m_malformed > 0 || m_repeated > 0)
        qDebug() << "discovery: datagrams without a line of their own since the last request:" << m_malformed
                 << "malformed," << m_repeated << "repeated";
    m_malformed = 0;
    m_repeated = 0;
    // After this, each sender's first acceptable reply to the new request gets its debug line
    // again.
    m_loggedSenders.clear();

    const QByteArray request = requestDatagram();
    sendDatagram(request.constData(), request.size(), m_settings.requestAddress);
}

quint16 dev_node::listenPort() const
{
    // With listenPort 0, the system-assigned port is only known from the bound socket.
    return m_bound ? m_recvSocket->localPort() : m_settings.listenPort;
}

void dev_node::processPengingDatagram()
{
    while (m_recvSocket->hasPendingDatagrams()) {
        const qint64 size = m_recvSocket->pendingDatagramSize();
        // pendingDatagramSize can be negative; qMax keeps the buffer size at zero or more.
        QByteArray datagram(int(qMax<qint64>(size, 0)), '\0');
        QHostAddress sender;
        const qint64 got = m_recvSocket->readDatagram(datagram.data(), datagram.size(), &sender);
        // On a read error the loop stops, and any remaining datagrams wait for the next readyRead.
        if (got < 0)
            break;
        datagram.truncate(int(got));
        handleReply(datagram, sender);
    }
}

void dev_node::handleReply(const QByteArray& datagram, const QHostAddress& sender)
{
    // Plain dotted text even if the stack hands over an IPv4-mapped address.
    bool isV4 = false;
    const quint32 v4 = sender.toIPv4Address(&isV4);
    const QString ip = isV4 ? QHostAddress(v4).toString() : sender.toString();

    // A short datagram is not a reply; nothing past its end is read.
    if (datagram.size() < REPLY_SIZE) {
        ++m_malformed;
        return;
    }

    // The names are GBK, as the matrix was given them; model and MAC are ASCII.
    const QString hostName = matrixNameText(slotText(datagram, kHostNameOffset, kHostNameSize));
    const QString devName = matrixNameText(slotText(datagram, kDevNameOffset, kDevNameSize));
    const QString type = QString::fromUtf8(slotText(datagram, kTypeOffset, kTypeSize));
    const QString mac = QString::fromUtf8(slotText(datagram, kMacOffset, kMacSize));
    const qint32 port = qFromLittleEndian<qint32>(datagram.constData() + kPortOffset);

    // The model text may contain "Matrix" anywhere, and the port must lie within 1001..49999.
    if (!type.contains(QLatin1String("Matrix"), Qt::CaseSensitive) || port < MIN_PORT || port > MAX_PORT) {
        ++m_malformed;
        return;
    }
    // Once 1000 senders are logged, each new sender is only counted as repeated until the next
    // request.
    if (m_loggedSenders.contains(ip) || m_loggedSenders.size() >= MAX_LOGGED_SENDERS) {
        ++m_repeated;
    } else {
        m_loggedSenders.insert(ip);
        qDebug() << "from " << ip << hostName << devName << mac << type;
    }
    // The serial-number argument is always empty here.
    Q_EMIT sig_dev_info(ip, ushort(port), hostName, devName, type, mac, QString());
}

#pragma once

// Discovery of matrices by UDP. The node sends the 8-byte request (two little-endian int32, 4 and
// 5) to the request address and port, and turns every acceptable 240-byte reply that reaches its
// listen port into one sig_dev_info. It decides nothing about when to search and keeps no list.
//
// Reply layout (little-endian):
//   0..7     not interpreted
//   8..55    host name, local 8-bit code page, NUL-terminated unless it fills the slot
//   56..119  device name, UTF-8
//   120..215 model text, UTF-8, begins with the model name
//   216..235 MAC address as text, UTF-8
//   236..239 TCP control port, int32
// The matrix's address is not in the reply: it is the datagram's source address.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QString>

class QUdpSocket;

// Where requests go and where replies are received. Tests and development runs point discovery at
// loopback; the application uses the defaults.
struct DiscoverySettings
{
    QString requestAddress = QStringLiteral("225.1.0.0");
    quint16 requestPort = 3333;
    QHostAddress listenAddress = QHostAddress(QHostAddress::AnyIPv4);
    quint16 listenPort = 3334; // 0: any free port, see dev_node::listenPort()
};

class dev_node : public QObject
{
    Q_OBJECT

public:
    static constexpr int REQUEST_SIZE = 8;
    static constexpr int REPLY_SIZE = 240;
    static constexpr int MIN_PORT = 1001;
    static constexpr int MAX_PORT = 49999;
    // Senders whose first reply to a request gets its debug line: as many as the device list can
    // show (CDeviceList::MAX_ROWS).
    static constexpr int MAX_LOGGED_SENDERS = 1000;

    // Uses defaultSettings().
    dev_node();
    explicit dev_node(const DiscoverySettings& settings);
    ~dev_node() override;

    // The settings every node made without explicit settings uses. They start as the built-in
    // defaults, overridden by the environment variables KORVANE_DISCOVERY_REQUEST and
    // KORVANE_DISCOVERY_LISTEN ("address:port"), which keep test runs on loopback.
    static DiscoverySettings defaultSettings();
    static void setDefaultSettings(const DiscoverySettings& settings);
    // The built-in settings with the environment's overrides; malformed values are ignored.
    static DiscoverySettings environmentSettings();
    // Reads "address:port" (port may be 0 for the listen side). False when malformed.
    static bool parseEndpoint(const QString& text, QString* address, quint16* port);

    // The request datagram: 04 00 00 00 05 00 00 00.
    static QByteArray requestDatagram();

    // Writes `len` bytes as one datagram to `ip`, at the request port. Always returns 0; the
    // result of the write only goes to the debug output.
    int sendDatagram(const char* data, int len, const QString& ip);
    // The discovery request to the request address. First writes one debug line with the number
    // of datagrams since the previous request that got no line of their own, when there were any.
    void sendRequest();

    const DiscoverySettings& settings() const { return m_settings; }
    bool isBound() const { return m_bound; }
    // The port replies are received on (the bound one when the settings asked for any).
    quint16 listenPort() const;

    // Reads one datagram from `sender` as a reply and emits sig_dev_info when it is acceptable.
    // processPengingDatagram hands it every datagram; the fuzz target feeds it directly. Each
    // sender's first acceptable reply after a request gets the debug line "from ..."; malformed
    // or unacceptable datagrams and further replies of the same sender are only counted, so a
    // storm of datagrams on the LAN does not flood the error output.
    void handleReply(const QByteArray& datagram, const QHostAddress& sender);

public Q_SLOTS:
    void processPengingDatagram();

Q_SIGNALS:
    void sig_dev_info(QString dev_ip, ushort dev_port, QString host_name, QString dev_name, QString dev_type,
                      QString dev_mac, QString dev_SN);

private:
    DiscoverySettings m_settings;
    QUdpSocket* m_sendSocket = nullptr;
    QUdpSocket* m_recvSocket = nullptr;
    bool m_bound = false;
    QSet<QString> m_loggedSenders; // since the last request
    int m_malformed = 0;           // datagrams since the last request that are no acceptable reply
    int m_repeated = 0;            // further replies of a logged sender, or of senders past the limit
};

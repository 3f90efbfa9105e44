#pragma once

// Loopback stand-ins for matrices on the network, for the discovery tests.
//
//   DiscoveryResponder responder;             // takes requests on 127.0.0.1, a free port
//   responder.addDevice("127.0.0.2", DiscoveryReply::matrix("ZMX3600 Matrix", 5000));
//   dev_node node(responder.settings());      // requests to the responder, replies on loopback
//   node.sendRequest();                        // every device answers from its own address

#include "devices/dev_node.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkDatagram>
#include <QObject>
#include <QUdpSocket>

#include <cstring>
#include <memory>

// The 240-byte reply a matrix sends, field by field. Texts are raw bytes, cut to their slot.
struct DiscoveryReply
{
    QByteArray head = QByteArray(8, '\x11'); // the 8 bytes nobody reads
    QByteArray hostName = "matrix-host";
    QByteArray devName = "device";
    QByteArray type = "ZMX3600 Matrix";
    QByteArray mac = "00:11:22:33:44:55";
    qint32 port = 5000;
    int size = 240; // datagram length: shorter cuts the reply, longer appends filler

    static DiscoveryReply matrix(const QByteArray& type, qint32 port)
    {
        DiscoveryReply r;
        r.type = type;
        r.port = port;
        return r;
    }

    QByteArray build() const
    {
        QByteArray out(qMax(size, 240), '\x7f');
        char* d = out.data();
        const auto put = [d](int offset, int slot, const QByteArray& text) {
            std::memset(d + offset, 0, size_t(slot));
            std::memcpy(d + offset, text.constData(), size_t(qMin(text.size(), slot)));
        };
        put(0, 8, head);
        put(8, 48, hostName);
        put(56, 64, devName);
        put(120, 96, type);
        put(216, 20, mac);
        for (int i = 0; i < 4; ++i)
            out[236 + i] = char(quint32(port) >> (8 * i)); // little-endian
        out.truncate(size);
        return out;
    }
};

// A device on its own loopback address that answers by sending its reply.
class LoopbackDevice
{
public:
    explicit LoopbackDevice(const QString& address) : m_address(address)
    {
        m_ok = m_socket.bind(QHostAddress(address), 0);
    }
    bool isBound() const { return m_ok; }
    QString address() const { return m_address; }
    void send(const QByteArray& datagram, quint16 toPort, const QString& to = QStringLiteral("127.0.0.1"))
    {
        m_socket.writeDatagram(datagram, QHostAddress(to), toPort);
    }

private:
    QString m_address;
    QUdpSocket m_socket;
    bool m_ok = false;
};

// Takes discovery requests on 127.0.0.1 and, for each request of 8 bytes, lets every device
// answer the requester at the listen port it is told.
class DiscoveryResponder : public QObject
{
public:
    DiscoveryResponder()
    {
        m_ok = m_socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        connect(&m_socket, &QUdpSocket::readyRead, this, [this] {
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = m_socket.receiveDatagram();
                m_requests << d.data();
                if (d.data().size() != 8 || m_replyPort == 0)
                    continue;
                for (const auto& device : m_devices)
                    device.first->send(device.second.build(), m_replyPort, d.senderAddress().toString());
            }
        });
    }

    bool isBound() const { return m_ok; }
    quint16 port() const { return m_socket.localPort(); }

    // Requests to the responder; replies to 127.0.0.1 at any free port (see dev_node::listenPort).
    DiscoverySettings settings() const
    {
        DiscoverySettings s;
        s.requestAddress = QStringLiteral("127.0.0.1");
        s.requestPort = port();
        s.listenAddress = QHostAddress(QHostAddress::LocalHost);
        s.listenPort = 0;
        return s;
    }

    void addDevice(const QString& address, const DiscoveryReply& reply)
    {
        m_devices.append({ std::make_shared<LoopbackDevice>(address), reply });
    }
    void clearDevices() { m_devices.clear(); }
    void setReplyPort(quint16 port) { m_replyPort = port; }
    QList<QByteArray> requests() const { return m_requests; }

private:
    QUdpSocket m_socket;
    bool m_ok = false;
    quint16 m_replyPort = 0;
    QList<QPair<std::shared_ptr<LoopbackDevice>, DiscoveryReply>> m_devices;
    QList<QByteArray> m_requests;
};

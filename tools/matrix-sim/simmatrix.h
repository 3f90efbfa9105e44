#pragma once

// One simulated matrix: its identity and state, its TCP control port and the discovery reply it
// sends. Built from the wire description only (discovery reply, state packet, frames, texts);
// it shares no code with the application, so it also checks the application's decoding.

#include "tools/matrix-sim/simchassis.h"
#include "tools/matrix-sim/simfaults.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QVector>

class QTcpSocket;
class QUdpSocket;
class SimOutput;

struct SimIdentity
{
    int model = 2;
    QString hostName;
    QString deviceName;
    QString typeText;
    QString mac;
    QString serial;
    QHostAddress address; // the loopback address the device lives on
    quint16 tcpPort = 5000;
};

// One line on standard output, flushed at once.
void simLog(const QString& line);
// Model name ("ZMX3600") and port count of a model index 0 to 4; empty and 0 otherwise.
QString simModelName(int model);
int simPortCount(int model);

class SimMatrix : public QObject
{
    Q_OBJECT

public:
    static constexpr int STATE_PACKET_SIZE = 1424;
    static constexpr int REPLY_SIZE = 240;
    static constexpr int MAX_PORTS = 144;

    SimMatrix(const SimIdentity& identity, const SimFaults& faults, const SimChassis& chassis, QObject* parent = nullptr);
    ~SimMatrix() override;

    // Starts the control port and the discovery reply socket. False, with a message printed, when
    // the address or port cannot be bound.
    bool start();

    QString tag() const;
    QHostAddress address() const { return m_id.address; }
    quint16 tcpPort() const;

    // The 240-byte discovery reply as the device would send it now.
    QByteArray discoveryReply() const;
    // Sends the reply to `to`:`port` from the device's own address.
    void answerDiscovery(const QHostAddress& to, quint16 port);
    // The 1424-byte state packet as the device would send it now.
    QByteArray statePacket() const;

    // Takes every whole command off the front of a connection's buffer and carries it out.
    // `socket` may be null: the commands change the state and their answers are dropped.
    void handleBytes(QTcpSocket* socket, QByteArray& buffer);

private Q_SLOTS:
    void sl_newConnection();

private:
    struct Network
    {
        quint8 ip[4];
        quint8 mask[4];
        quint8 gateway[4];
    };

    void resetState();
    int portCount() const;
    void handleFrame(QTcpSocket* socket, const QByteArray& frame);
    void handleText(QTcpSocket* socket, const QByteArray& text);
    void answerStateQuery(QTcpSocket* socket);
    void applyRoutingFrame(int command, const QByteArray& args);
    void applyNetwork(const QByteArray& args);
    void moveControlPort(const QHostAddress& address, quint16 port);
    void routeInput(int input, const QList<int>& outputs);
    void closeOutputs(const QList<int>& outputs);
    void remember();
    static QList<int> numberList(const QByteArray& text);
    static int bcd(quint8 byte);

    SimIdentity m_id;
    SimIdentity m_factoryId; // as started; a factory reset returns here
    SimFaults m_faults;
    SimChassis m_chassis; // what a factory reset leaves as it is
    QTcpServer m_server;
    QUdpSocket* m_replySocket = nullptr;
    QHash<QTcpSocket*, SimOutput*> m_outputs; // what each connection is sent, as it goes out

    // State.
    Network m_net;
    QVector<quint8> m_route;     // entry k: input feeding output k + 1
    QVector<quint8> m_undoRoute; // routing before the last routing command
    quint8 m_buzzer = 1;
    quint8 m_baudCode = 1;
    quint8 m_adaptive = 0;
    quint8 m_fanSpeed = 60;
};

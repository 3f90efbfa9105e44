#pragma once

// One TCP connection to one matrix. It writes what its command builder hands it, reports the
// connection going up and down, and turns a read of exactly one state packet into a
// _BAN_CARD_PARAM_T. It keeps no state machine and never reconnects by itself: the builder
// makes a new client for each connection attempt.
//
// sig_isConnected(false, showDlg): showDlg is true for every loss the operator should hear of
// (the matrix closed the connection, the network failed, the attempt was refused or failed) and
// false only when the client itself is being released by its owner.

#include <QObject>
#include <QString>
#include <QVariant>

class QTcpSocket;

class CTcpClient : public QObject
{
    Q_OBJECT
public:
    explicit CTcpClient(QObject* parent = nullptr);
    ~CTcpClient() override;

    // Starts connecting and returns at once; the outcome arrives as sig_isConnected. A dotted
    // IPv4 text is read as decimal octets ("010" is ten).
    void socketOpen(const QString& ip, quint16 port);
    // Ends an attempt still under way at once (a connection that is up is left to the
    // destructor); the owner then deletes the client.
    void abandonAttempt();

    // Each write returns the bytes the socket took, or -1 without socket or when the link is not
    // there to write to (never connected, failed, closed): the state is checked before anything
    // reaches the socket. Bytes written while the connection is still being set up are buffered
    // by the socket; an attempt that fails drops them (its failure is reported as a loss).
    int sendData(const char* data, int length);
    int sendString(const char* text);           // up to, not including, the terminating NUL
    int sendByteArray(const QByteArray& bytes);

    QString ip() const { return m_ip; }
    quint16 port() const { return m_port; }

Q_SIGNALS:
    void sig_updateBanCard(QVariant paramVar);
    void sig_isConnected(bool conn, bool showDlg);
    void sig_cmd_read_ready();
    void sig_has_recv_data(int len);

public Q_SLOTS:
    void sl_tcp_ready_read();
    void sl_tcp_stateChanged();

private Q_SLOTS:
    void sl_tcp_connected();
    void sl_tcp_disconnected();
    void sl_tcp_error();

private:
    void initSocket();
    bool canWrite() const;
    int write(const char* data, qint64 length);

    QTcpSocket* m_socket = nullptr;
    QString m_ip;
    quint16 m_port = 0;
    bool m_wasConnected = false; // this attempt reached the connected state
    bool m_failureReported = false; // a failed attempt is reported once
    bool m_releasing = false;    // the owner is done with the link: its end is no loss
};

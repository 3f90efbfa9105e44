#pragma once

// The command builder: what every user of a matrix holds to talk to it. It owns one link
// (a CTcpClient), relays the link's signals, keeps the link alive by a heartbeat when asked
// to, and offers one function per command of the control protocol.
//
// Every command function builds its text or frame, hands the bytes to the current link and
// returns what the write returned: the number of bytes taken, or -1 when there is no link or
// the link cannot write. Nothing waits for an answer, looks at m_connected or queues: a command
// given while the link is down is lost.
//
// The frames themselves are built by MatrixFrame (link/frames.h) and the text commands by
// MatrixText (link/textcommands.h); a call whose arguments do not fit its frame sends nothing and
// returns -1.

#include "link/matrixtypes.h"
#include "link/statequeries.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QVariant>

class CTcpClient;
class QTimer;

class CCmdMaker : public QObject
{
    Q_OBJECT
public:
    // The switching widget's heartbeat period and the reply window after each state query.
    static constexpr int HEARTBEAT_INTERVAL_MS = 20000;
    static constexpr int DEFAULT_REPLY_WINDOW_MS = int(CStateQueries::DEFAULT_REPLY_WINDOW_MS);
    // While the link is down (and the heartbeat runs) a new connection is tried this often, so a
    // matrix that is back is seen within seconds rather than at the next tick.
    static constexpr int RETRY_INTERVAL_MS = 2000;

    // Without link and timers; the owner connects to sig_isConnected, then calls connectTcp.
    explicit CCmdMaker(QObject* parent);
    // Without parent; connects at once. The owner may start the heartbeat.
    CCmdMaker(const QString& ip, quint16 port);
    ~CCmdMaker() override;

    // Replaces the link by a new one to the stored address (nothing when the address is empty
    // or the port below 1). Relays state records, connection, other reads and received data.
    void connectToMatrix();
    // Opens a link that relays only connection changes and other reads: no state records, no
    // received-data flag. For builders made without address.
    void connectTcp(const QString& ip, quint16 port);
    // The link has reported a connection and not lost it since. Owners ask this before a
    // command: one given while the link is down is lost, or kept in a connecting socket.
    bool isLinkUp() const { return m_tcpClient && m_connected; }

    // Heartbeat: a state query every `ms`, each followed by a reply window. Nothing on a builder
    // made without address.
    //
    // While the heartbeat runs, the builder keeps its link alive: a link the matrix closes is
    // rebuilt at once (once per heartbeat period), a link that is down is rebuilt at every tick
    // and every retry interval in between, a link that is not up one reply window after it was
    // opened (or when the next attempt replaces it) is reported lost, and a rebuilt link asks for
    // the state as soon as it is up. One attempt at a time: a new one replaces the last.
    void startHeartBeat(int ms);
    void stopHeartBeat();
    // Releases the builder for an owner that is done with it: stops both timers, cuts every
    // connection from its signals and deletes it later, so a late packet or report of this link
    // never reaches the owner or its next builder.
    void release();
    // Length of the reply window that follows each heartbeat tick; also the time a link opened
    // by a running heartbeat has to come up.
    void setReplyWindow(int ms);
    int replyWindow() const { return m_replyWindowMs; }
    // Time between two attempts while the link is down (tests change it).
    void setRetryInterval(int ms) { m_retryIntervalMs = ms; }
    int retryInterval() const { return m_retryIntervalMs; }
    // State queries written on this link and not surely answered (CStateQueries::onTheWay), and
    // how many of them may have been answered without a record or never be (unsure).
    int stateQueriesOnTheWay();
    int stateQueriesInDoubt();
    // Queries taken as lost whose answer may still come (CStateQueries::late).
    int stateQueriesLate();
    // One of them is sure to be answered and has not been yet.
    bool stateQueryAwaited() { return stateQueriesOnTheWay() > stateQueriesInDoubt(); }

    // Turns hex text into bytes, two characters per byte, up to the terminating NUL; a final
    // unpaired character is ignored. '0'-'9', 'A'-'F', 'a'-'f' are hex digits; any other
    // character counts as its code minus 48 and is not rejected.
    static QByteArray hexToBytes(const char* text);
    // The routing frames of one input and one output, BCD (in up to 72, out up to 99) and binary
    // (both up to 255); an empty array when a number does not fit.
    static QByteArray connectFrame(int in, int out);
    static QByteArray connectHexFrame(int in, int out);

    // Writes a command that changes the matrix's routing, built elsewhere (a switching operation
    // of MatrixSwitch, link/switching.h, or a preset), as it is; an empty one (arguments its
    // family cannot carry) sends nothing and gives -1. Once written, the records that answer the
    // queries written before it come with sig_stateRecord's beforeCommand set. So does the undo.
    int sendRoutingCommand(const QByteArray& command);

    // Control card: routing (channel numbers 1-based). Each counts as a routing command, as
    // sendRoutingCommand's do; so do the routing text commands and the preset below.
    int sendConnect(int in, int out);
    int sendOneToAll(int in);
    int sendAllThrough();
    int sendCloseAll();
    int sendCloseOutput(int out);
    // `outs`: the outputs, each as "%02d", joined without separator ("05060708").
    int sendConnectOutputs(int in, const char* outs);
    int sendCloseOutputs(const char* outs);
    int sendConnectHex(int in, int out);
    int sendOneToAllHex(int in);

    // Control card: settings.
    int sendUndo();
    int sendBuzzerOn();
    int sendBuzzerOff();
    int sendFanSpeed(int percent); // 1 to 100; otherwise, and without link, 0
    int sendAdaptiveOn();
    int sendAdaptiveOff();
    int sendBaudRate(int code);    // 1, 7, 4 or 6; any other code writes nothing
    int sendFactoryReset();
    int sendNetworkParam(const QString& ip, const QString& mask, const QString& gateway, int port);

    // Board cards, addressed by channel number (index + 1).
    int sendCardResolution(MATRIX_IS_IO io, int port, const char* name);
    int sendInputSignalMode(int port, const char* mode);  // "DVI" "HDMI" "AUTO" "BYPASS" "SCALERDOWN"
    int sendOutputSignalMode(int port, const char* mode); // "DVI" "HDMI" "AUTO"
    int sendAudioSource(int port, const char* source);    // "inside" "outside"
    int sendInputAudioOnOff(int port, bool on);
    int sendOutputAudioOnOff(int port, bool on);
    int sendSdiOutputAudioOnOff(int port, bool on);
    int sendVgaOutputAudioOnOff(int port, bool on);
    int sendInputCardReset(int port);
    int sendOutputCardReset(int port);
    int sendVgaInputCvbs(int port);
    int sendVgaInputYpbpr(int port);
    int sendVgaInputVga(int port);
    int sendVgaOutputYpbpr(int port);
    int sendVgaOutputVga(int port);
    int sendInputImageSize(int port, int direction, int step);
    int sendOutputImageSize(int port, int direction, int step);
    int sendVgaOutputImageSize(int port, int direction, int step);
    int sendInputImagePos(int port, int direction, int step);
    int sendOutputImagePos(int port, int direction, int step);
    int sendVgaOutputImagePos(int port, int direction, int step);
    int sendVgaAutoPosition(int port);

    // Text commands.
    int sendGetMatrixState();
    int sendSwitchText(int in, const char* outs); // outs: "5,6,7,8"
    int sendAllThroughText();
    int sendCloseInputText(int in);
    int sendCloseOutputText(int out);
    int sendCloseOutputsText(const char* outs);
    int sendApplyPresetText(int id, const char* inputs);
    int sendSetMatrixName(const QString& name);
    // What the operator typed: UTF-8 text up to its first NUL, or the bytes its hex digits
    // stand for (white space ignored). Both return 0 without link. Bytes that are the state query
    // count as one among the queries on the way.
    int sendText(const QString& text);
    int sendHexString(const QString& text);

    CTcpClient* m_tcpClient = nullptr;
    bool m_connected = false;

Q_SIGNALS:
    void sig_updateBanCard(QVariant paramVar);
    void sig_isConnected(bool conn, bool showDlg);
    void sig_cmd_read_ready();
    // At every heartbeat tick, once the builder has done its part (an owner that shows a lost
    // link brings its word back into sight).
    void sig_heartBeat();
    // The same record, right after sig_updateBanCard. beforeCommand: it answers, or may answer
    // (CStateQueries), a query written before the latest routing command, so it may show the
    // matrix before that command; the builder has then written one more query, unless one written
    // after that command is sure to be answered later, and that answer comes without the flag.
    //
    // A read of a state packet's size that may be the end of one answer and the start of the
    // next (the stream cut and joined) is no record: neither signal comes.
    //
    // Whenever the screen may not show the matrix (a record held back or cut, an answer read in
    // pieces or with others and thrown away), the builder asks again once the link has been quiet
    // for a reply window, when the next answer surely starts where it is read, unless a query
    // written after the latest routing command may still bring the matrix's state (then once that
    // query is past its time); once until a record is taken, the owner writes a command or
    // query, or the next heartbeat tick comes.
    void sig_stateRecord(QVariant paramVar, bool beforeCommand);

private Q_SLOTS:
    void onHeartBeatTick();
    void onReplyTimeout();
    void onConnectTimeout();
    void onRetryTimeout();
    void onQuietTimeout();
    void sl_linkConnected(bool conn, bool showDlg);
    void sl_linkReadReady();
    void sl_linkReceived(int len);
    void sl_linkRecord(QVariant paramVar);

private:
    void dropLink();
    void rebuildLink();
    void armConnectDeadline();
    void armRetry();
    // The quiet timer runs out at `at` (a time of m_clock; NEVER leaves it alone).
    void armQuietAsk(qint64 at);
    // The screen shows the matrix (a record drawn) or a new link will ask: nothing waits for a
    // quiet link, and the link may ask once quiet again.
    void forgetQuietAsk();
    // The owner wrote a command or a query of its own.
    void ownerWrote();
    bool heartBeatRunning() const;
    int writeFrame(const QByteArray& frame);
    // Writes the state query and enters it among the queries on the way.
    int writeStateQuery();
    // Writes a frame of MatrixFrame; an empty one (arguments it refused) gives -1, nothing sent.
    int sendFrame(const QByteArray& frame);
    // Writes what the operator gave to send as it is, and enters the state queries it holds.
    int sendRaw(const QByteArray& bytes);

    QTimer* m_heartBeatTimer = nullptr;
    QTimer* m_replyTimer = nullptr;
    QTimer* m_connectTimer = nullptr; // deadline for a link opened while the heartbeat runs
    QTimer* m_retryTimer = nullptr;   // the next attempt while the link is down
    QTimer* m_quietTimer = nullptr;   // the link quiet for a reply window while m_stateUnshown
    // The screen may not show the matrix: since the last record drawn, a record was held back or
    // cut, or an answer was read that brought no record. The link asks once it is quiet.
    bool m_stateUnshown = false;
    bool m_askedWhenQuiet = false;    // asked so since the last tick, record taken or owner's write
    bool m_queryOnConnect = false;    // the link was rebuilt: ask for the state once it is up
    bool m_rebuiltSinceTick = false;  // a lost link was already rebuilt at once in this period
    bool m_gotData = false;
    int m_missCount = 0;
    int m_replyWindowMs = DEFAULT_REPLY_WINDOW_MS;
    int m_retryIntervalMs = RETRY_INTERVAL_MS;
    CStateQueries m_queries; // on the current link
    QElapsedTimer m_clock;   // times the queries
    QString m_ip;
    int m_port = 0;
};

#include "link/cmdmaker.h"

#include "link/frames.h"
#include "link/tcpclient.h"
#include "link/textcommands.h"
#include "log/log.h"

#include <QDebug>
#include <QRegularExpression>
#include <QTimer>

#include <limits>

// ---------------------------------------------------------------------------------------------
// Object and link life cycle

CCmdMaker::CCmdMaker(QObject* parent)
    : QObject(parent)
{
    m_clock.start();
    m_queries.setReplyWindow(m_replyWindowMs);
}

CCmdMaker::CCmdMaker(const QString& ip, quint16 port)
    : QObject(nullptr)
    , m_ip(ip)
    , m_port(port)
{
    m_clock.start();
    m_queries.setReplyWindow(m_replyWindowMs);
    m_heartBeatTimer = new QTimer(this);
    m_replyTimer = new QTimer(this);
    m_replyTimer->setSingleShot(true);
    m_connectTimer = new QTimer(this);
    m_connectTimer->setSingleShot(true);
    m_retryTimer = new QTimer(this);
    m_retryTimer->setSingleShot(true);
    // Precise: a coarse timer may fire a little early, before the link is quiet.
    m_quietTimer = new QTimer(this);
    m_quietTimer->setSingleShot(true);
    m_quietTimer->setTimerType(Qt::PreciseTimer);
    connect(m_quietTimer, &QTimer::timeout, this, &CCmdMaker::onQuietTimeout);
    connect(m_replyTimer, &QTimer::timeout, this, &CCmdMaker::onReplyTimeout);
    connect(m_heartBeatTimer, &QTimer::timeout, this, &CCmdMaker::onHeartBeatTick);
    connect(m_connectTimer, &QTimer::timeout, this, &CCmdMaker::onConnectTimeout);
    connect(m_retryTimer, &QTimer::timeout, this, &CCmdMaker::onRetryTimeout);
    connectToMatrix();
}

CCmdMaker::~CCmdMaker()
{
    for (QTimer* timer : { m_heartBeatTimer, m_replyTimer, m_connectTimer, m_retryTimer, m_quietTimer })
        if (timer)
            timer->stop();
    dropLink();
}

void CCmdMaker::dropLink()
{
    if (!m_tcpClient)
        return;
    // Cut the relays first: the old link reports its disconnection while it is destroyed,
    // and that must not reach the owner once a new link exists. An attempt still under way ends
    // now, so the next one is the only one in flight.
    disconnect(m_tcpClient, nullptr, this, nullptr);
    m_tcpClient->abandonAttempt();
    m_tcpClient->deleteLater();
    m_tcpClient = nullptr;
}

void CCmdMaker::connectToMatrix()
{
    if (m_ip.isEmpty() || m_port < 1)
        return;
    dropLink();
    m_connected = false;
    // A new link: what was asked on the old one is never answered on it, and the new one asks
    // as soon as it is up.
    m_queries.clear();
    forgetQuietAsk();
    m_tcpClient = new CTcpClient(nullptr);
    m_tcpClient->socketOpen(m_ip, quint16(m_port));
    connect(m_tcpClient, &CTcpClient::sig_updateBanCard, this, &CCmdMaker::sl_linkRecord);
    connect(m_tcpClient, &CTcpClient::sig_isConnected, this, &CCmdMaker::sl_linkConnected);
    connect(m_tcpClient, &CTcpClient::sig_cmd_read_ready, this, &CCmdMaker::sl_linkReadReady);
    connect(m_tcpClient, &CTcpClient::sig_has_recv_data, this, &CCmdMaker::sl_linkReceived);
}

void CCmdMaker::connectTcp(const QString& ip, quint16 port)
{
    m_ip = ip;
    m_port = port;
    dropLink(); // called once per builder; a second call must not leave a stray link relaying
    m_queries.clear();
    m_tcpClient = new CTcpClient(nullptr);
    m_tcpClient->socketOpen(ip, port);
    connect(m_tcpClient, &CTcpClient::sig_isConnected, this, &CCmdMaker::sl_linkConnected);
    connect(m_tcpClient, &CTcpClient::sig_cmd_read_ready, this, &CCmdMaker::sig_cmd_read_ready);
}

void CCmdMaker::startHeartBeat(int ms)
{
    if (!m_heartBeatTimer)
        return;
    m_heartBeatTimer->stop();
    m_heartBeatTimer->start(ms);
    if (m_tcpClient && !m_connected) {
        armConnectDeadline();
        armRetry();
    }
}

void CCmdMaker::stopHeartBeat()
{
    if (m_heartBeatTimer)
        m_heartBeatTimer->stop();
    if (m_connectTimer)
        m_connectTimer->stop();
    if (m_retryTimer)
        m_retryTimer->stop();
}

bool CCmdMaker::heartBeatRunning() const
{
    return m_heartBeatTimer && m_heartBeatTimer->isActive();
}

void CCmdMaker::armConnectDeadline()
{
    if (m_connectTimer && heartBeatRunning())
        m_connectTimer->start(m_replyWindowMs);
}

void CCmdMaker::armRetry()
{
    if (m_retryTimer && heartBeatRunning())
        m_retryTimer->start(m_retryIntervalMs);
}

void CCmdMaker::rebuildLink()
{
    // Misses count since the last reconnection: those of the old link (or of the time it was
    // down) must not cut the new one when its first answer is slow to come.
    m_missCount = 0;
    // The new link brings the matrix's state as soon as it is up, not at the next tick.
    m_queryOnConnect = true;
    connectToMatrix();
    armConnectDeadline();
    // The next attempt, should this one fail or hang.
    armRetry();
}

void CCmdMaker::release()
{
    stopHeartBeat();
    if (m_replyTimer)
        m_replyTimer->stop();
    if (m_quietTimer)
        m_quietTimer->stop();
    disconnect(this, nullptr, nullptr, nullptr);
    deleteLater();
}

void CCmdMaker::setReplyWindow(int ms)
{
    m_replyWindowMs = ms;
    // The matrix answers a query within the window, or never.
    m_queries.setReplyWindow(ms);
}

int CCmdMaker::stateQueriesOnTheWay()
{
    return m_queries.onTheWay(m_clock.elapsed());
}

int CCmdMaker::stateQueriesInDoubt()
{
    return m_queries.unsure(m_clock.elapsed());
}

int CCmdMaker::stateQueriesLate()
{
    return m_queries.late(m_clock.elapsed());
}

void CCmdMaker::onHeartBeatTick()
{
    m_rebuiltSinceTick = false;
    // The tick asks anyway; should its answer not show the matrix either, the link may ask once
    // more when quiet.
    m_askedWhenQuiet = false;
    if (m_stateUnshown)
        armQuietAsk(m_queries.quietAt());
    if (m_tcpClient && !m_connected) {
        // Still down (refused, never accepted, or closed by the matrix): try again. The query
        // goes out once the new link is up.
        rebuildLink();
        m_gotData = false;
    } else if (m_tcpClient) {
        writeStateQuery();
        m_gotData = false;
    }
    m_replyTimer->stop();
    m_replyTimer->start(m_replyWindowMs);
    Q_EMIT sig_heartBeat();
}

void CCmdMaker::onReplyTimeout()
{
    if (!m_gotData) {
        LOG_D << m_ip << ", " << m_port << " recv data timeout. do reconnection ...";
        // Misses count since the last rebuild, consecutive or not.
        ++m_missCount;
        if (m_missCount > 1) {
            m_connected = false;
            Q_EMIT sig_isConnected(false, true);
            rebuildLink();
        }
    }
    m_gotData = false;
    m_replyTimer->stop();
}

void CCmdMaker::onConnectTimeout()
{
    if (!m_tcpClient || m_connected)
        return;
    // A matrix that never accepts leaves the attempt hanging with no word from the socket.
    LOG_D << m_ip << ", " << m_port << " tcp connect timeout";
    Q_EMIT sig_isConnected(false, true);
}

void CCmdMaker::onRetryTimeout()
{
    if (!m_tcpClient || m_connected || !heartBeatRunning())
        return;
    // An attempt still hanging by now is as good as refused: the owner hears of it (once) before
    // it is replaced.
    if (m_connectTimer && m_connectTimer->isActive()) {
        m_connectTimer->stop();
        onConnectTimeout();
    }
    rebuildLink();
}

void CCmdMaker::sl_linkConnected(bool conn, bool showDlg)
{
    const bool wasUp = m_connected;
    m_connected = conn;
    if (m_connectTimer)
        m_connectTimer->stop();
    if (conn && m_retryTimer)
        m_retryTimer->stop();
    Q_EMIT sig_isConnected(conn, showDlg);
    if (conn) {
        if (m_queryOnConnect) {
            m_queryOnConnect = false;
            sendGetMatrixState();
        }
        return;
    }
    // A link the matrix closed is rebuilt at once while the heartbeat runs, but only once per
    // heartbeat period: a matrix that closes every connection gets one attempt per retry
    // interval, not a storm of them.
    if (showDlg && wasUp && heartBeatRunning() && !m_rebuiltSinceTick) {
        m_rebuiltSinceTick = true;
        rebuildLink();
    } else if (m_retryTimer && !m_retryTimer->isActive()) {
        armRetry();
    }
}

void CCmdMaker::sl_linkReadReady()
{
    Q_EMIT sig_cmd_read_ready();
}

void CCmdMaker::sl_linkReceived(int len)
{
    m_gotData = true;
    // Every read counts for the queries on the way, also the ones the link throws away; an answer
    // thrown away leaves the screen without what the matrix said.
    if (m_queries.bytesRead(len, m_clock.elapsed()))
        m_stateUnshown = true;
    // The link is not quiet yet.
    if (m_stateUnshown)
        armQuietAsk(m_queries.quietAt());
}

void CCmdMaker::armQuietAsk(qint64 at)
{
    if (m_quietTimer && at != CStateQueries::NEVER)
        m_quietTimer->start(int(qBound<qint64>(0, at - m_clock.elapsed(), std::numeric_limits<int>::max())));
}

void CCmdMaker::forgetQuietAsk()
{
    m_stateUnshown = false;
    m_askedWhenQuiet = false;
    if (m_quietTimer)
        m_quietTimer->stop();
}

void CCmdMaker::onQuietTimeout()
{
    if (!m_stateUnshown || m_askedWhenQuiet || !m_connected)
        return;
    const qint64 now = m_clock.elapsed();
    if (now < m_queries.quietAt()) {
        armQuietAsk(m_queries.quietAt());
        return;
    }
    // A query written after the latest command, whose answer has not come yet and may still come,
    // brings the state by itself; should it not, the link asks once it is past its time.
    const qint64 awaited = m_queries.awaitedUntil(now);
    if (awaited > now) {
        armQuietAsk(awaited);
        return;
    }
    m_askedWhenQuiet = true;
    writeStateQuery();
}

void CCmdMaker::sl_linkRecord(QVariant paramVar)
{
    const CStateQueries::Verdict verdict = m_queries.recordArrived(m_clock.elapsed());
    if (!verdict.whole) {
        // Maybe the end of one answer and the start of the next: nothing of the matrix. Asked
        // again now, the answer would be read as cut as this one until the link is quiet, so the
        // link asks once it is: once, until a record is taken, the owner writes or the next tick
        // comes. Alone on a quiet link, the answer to that query is never read as cut.
        LOG_D << m_ip << ", " << m_port << " a state packet's size read where no answer may start, thrown away";
        m_stateUnshown = true;
        armQuietAsk(m_queries.quietAt());
        return;
    }
    if (verdict.beforeCommand) {
        // Held back: the screen keeps the routing of the latest command until an answer shows
        // the matrix after it. Asked for again now where no later answer is sure to show it, and
        // once more when the link is quiet should that answer not come whole.
        m_askedWhenQuiet = false;
        m_stateUnshown = true;
        armQuietAsk(m_queries.quietAt());
    } else {
        forgetQuietAsk();
    }
    // The matrix has (or may have) been given a routing command since this record's query: what
    // it has now comes with the answer to a query written after the command. The record itself
    // counts as the answer of the reply window it came in, so this query leaves the window alone.
    if (verdict.askAgain)
        writeStateQuery();
    Q_EMIT sig_updateBanCard(paramVar);
    Q_EMIT sig_stateRecord(paramVar, verdict.beforeCommand);
}

// ---------------------------------------------------------------------------------------------
// Frames and text commands: built by MatrixFrame and MatrixText, written here

QByteArray CCmdMaker::hexToBytes(const char* text)
{
    return MatrixFrame::hexToBytes(text);
}

QByteArray CCmdMaker::connectFrame(int in, int out)
{
    return MatrixFrame::connect(in, out);
}

QByteArray CCmdMaker::connectHexFrame(int in, int out)
{
    return MatrixFrame::connectHex(in, out);
}

int CCmdMaker::writeFrame(const QByteArray& frame)
{
    if (!m_tcpClient)
        return -1;
    ownerWrote();
    return m_tcpClient->sendData(frame.constData(), frame.size());
}

void CCmdMaker::ownerWrote()
{
    // What the owner writes may bring new bytes that leave a record cut: the link may ask once
    // more when quiet.
    m_askedWhenQuiet = false;
    if (m_stateUnshown)
        armQuietAsk(m_queries.quietAt());
}

int CCmdMaker::sendFrame(const QByteArray& frame)
{
    // An empty frame is one whose arguments do not fit it: nothing goes out.
    return frame.isEmpty() ? -1 : writeFrame(frame);
}

int CCmdMaker::sendRoutingCommand(const QByteArray& command)
{
    const int n = sendFrame(command);
    if (n > 0)
        m_queries.routingCommandSent();
    return n;
}

// ---------------------------------------------------------------------------------------------
// Control card

int CCmdMaker::sendConnect(int in, int out) { return sendRoutingCommand(MatrixFrame::connect(in, out)); }
int CCmdMaker::sendOneToAll(int in) { return sendRoutingCommand(MatrixFrame::oneToAll(in)); }
int CCmdMaker::sendAllThrough() { return sendRoutingCommand(MatrixFrame::allThrough()); }
int CCmdMaker::sendCloseAll() { return sendRoutingCommand(MatrixFrame::closeAll()); }
int CCmdMaker::sendCloseOutput(int out) { return sendRoutingCommand(MatrixFrame::closeOutput(out)); }
int CCmdMaker::sendConnectOutputs(int in, const char* outs) { return sendRoutingCommand(MatrixFrame::connectOutputs(in, outs)); }
int CCmdMaker::sendCloseOutputs(const char* outs) { return sendRoutingCommand(MatrixFrame::closeOutputs(outs)); }
int CCmdMaker::sendConnectHex(int in, int out) { return sendRoutingCommand(MatrixFrame::connectHex(in, out)); }
int CCmdMaker::sendOneToAllHex(int in) { return sendRoutingCommand(MatrixFrame::oneToAllHex(in)); }

// The matrix goes back to the routing before its last routing command: a routing command too.
int CCmdMaker::sendUndo() { return sendRoutingCommand(MatrixFrame::undo()); }
int CCmdMaker::sendBuzzerOn() { return sendFrame(MatrixFrame::buzzer(true)); }
int CCmdMaker::sendBuzzerOff() { return sendFrame(MatrixFrame::buzzer(false)); }
// A percent out of range, like a missing link, gives 0 rather than -1: the dialog reads both alike.
int CCmdMaker::sendFanSpeed(int percent)
{
    const QByteArray frame = MatrixFrame::fanSpeed(percent);
    return frame.isEmpty() || !m_tcpClient ? 0 : writeFrame(frame);
}
int CCmdMaker::sendAdaptiveOn() { return sendFrame(MatrixFrame::adaptive(true)); }
int CCmdMaker::sendAdaptiveOff() { return sendFrame(MatrixFrame::adaptive(false)); }
// A code with no rate is an empty write: nothing goes out.
int CCmdMaker::sendBaudRate(int code) { return writeFrame(MatrixFrame::baudRate(code)); }
int CCmdMaker::sendFactoryReset() { return sendFrame(MatrixFrame::factoryReset()); }

int CCmdMaker::sendNetworkParam(const QString& ip, const QString& mask, const QString& gateway, int port)
{
    return sendFrame(MatrixFrame::networkParam(ip, mask, gateway, port));
}

// ---------------------------------------------------------------------------------------------
// Board cards

int CCmdMaker::sendCardResolution(MATRIX_IS_IO io, int port, const char* name)
{
    return sendFrame(MatrixFrame::cardResolution(io, port, name));
}

int CCmdMaker::sendInputSignalMode(int port, const char* mode)
{
    return sendFrame(MatrixFrame::inputSignalMode(port, mode));
}

int CCmdMaker::sendOutputSignalMode(int port, const char* mode)
{
    const QByteArray frame = MatrixFrame::outputSignalMode(port, mode);
    if (!frame.isEmpty())
        qDebug("%s", frame.toHex().constData());
    return sendFrame(frame);
}

int CCmdMaker::sendAudioSource(int port, const char* source) { return sendFrame(MatrixFrame::audioSource(port, source)); }
int CCmdMaker::sendInputAudioOnOff(int port, bool on) { return sendFrame(MatrixFrame::inputAudio(port, on)); }
int CCmdMaker::sendOutputAudioOnOff(int port, bool on) { return sendFrame(MatrixFrame::outputAudio(port, on)); }
int CCmdMaker::sendSdiOutputAudioOnOff(int port, bool on) { return sendFrame(MatrixFrame::outputAudio(port, on)); }
int CCmdMaker::sendVgaOutputAudioOnOff(int port, bool on) { return sendFrame(MatrixFrame::outputAudio(port, on)); }
int CCmdMaker::sendInputCardReset(int port) { return sendFrame(MatrixFrame::inputCardReset(port)); }
int CCmdMaker::sendOutputCardReset(int port) { return sendFrame(MatrixFrame::outputCardReset(port)); }
int CCmdMaker::sendVgaInputCvbs(int port) { return sendFrame(MatrixFrame::vgaInputCvbs(port)); }
int CCmdMaker::sendVgaInputYpbpr(int port) { return sendFrame(MatrixFrame::vgaInputYpbpr(port)); }
int CCmdMaker::sendVgaInputVga(int port) { return sendFrame(MatrixFrame::vgaInputVga(port)); }
int CCmdMaker::sendVgaOutputYpbpr(int port) { return sendFrame(MatrixFrame::vgaOutputYpbpr(port)); }
int CCmdMaker::sendVgaOutputVga(int port) { return sendFrame(MatrixFrame::vgaOutputVga(port)); }

int CCmdMaker::sendInputImageSize(int port, int direction, int step)
{
    return sendFrame(MatrixFrame::inputImageSize(port, direction, step));
}

int CCmdMaker::sendOutputImageSize(int port, int direction, int step)
{
    return sendFrame(MatrixFrame::outputImageSize(port, direction, step));
}

int CCmdMaker::sendVgaOutputImageSize(int port, int direction, int step)
{
    return sendFrame(MatrixFrame::outputImageSize(port, direction, step));
}

int CCmdMaker::sendInputImagePos(int port, int direction, int step)
{
    return sendFrame(MatrixFrame::inputImagePos(port, direction, step));
}

int CCmdMaker::sendOutputImagePos(int port, int direction, int step)
{
    return sendFrame(MatrixFrame::outputImagePos(port, direction, step));
}

int CCmdMaker::sendVgaOutputImagePos(int port, int direction, int step)
{
    return sendFrame(MatrixFrame::outputImagePos(port, direction, step));
}

int CCmdMaker::sendVgaAutoPosition(int port) { return sendFrame(MatrixFrame::vgaAutoPosition(port)); }

// ---------------------------------------------------------------------------------------------
// Text commands

int CCmdMaker::sendGetMatrixState()
{
    if (!m_tcpClient)
        return -1;
    ownerWrote();
    const int n = writeStateQuery();
    m_gotData = false;
    return n;
}

int CCmdMaker::writeStateQuery()
{
    if (!m_tcpClient)
        return -1;
    const int n = m_tcpClient->sendByteArray(MatrixText::stateQuery());
    if (n > 0)
        m_queries.querySent(m_clock.elapsed());
    return n;
}

int CCmdMaker::sendSwitchText(int in, const char* outs) { return sendRoutingCommand(MatrixText::switchOutputs(in, outs)); }
int CCmdMaker::sendAllThroughText() { return sendRoutingCommand(MatrixText::allThrough()); }
int CCmdMaker::sendCloseInputText(int in) { return sendRoutingCommand(MatrixText::closeInput(in)); }
int CCmdMaker::sendCloseOutputText(int out) { return sendRoutingCommand(MatrixText::closeOutput(out)); }
int CCmdMaker::sendCloseOutputsText(const char* outs) { return sendRoutingCommand(MatrixText::closeOutputs(outs)); }

int CCmdMaker::sendApplyPresetText(int id, const char* inputs)
{
    return sendRoutingCommand(MatrixText::applyPreset(id, inputs));
}

int CCmdMaker::sendSetMatrixName(const QString& name)
{
    return sendFrame(MatrixText::setMatrixName(name));
}

int CCmdMaker::sendText(const QString& text)
{
    if (!m_tcpClient)
        return 0;
    QByteArray bytes = text.toUtf8();
    bytes.truncate(int(qstrlen(bytes.constData()))); // up to the first NUL
    return sendRaw(bytes);
}

int CCmdMaker::sendHexString(const QString& text)
{
    if (!m_tcpClient)
        return 0;
    // Every white-space character, not only ASCII: a text typed on a Chinese keyboard may hold
    // the ideographic space U+3000 or a no-break space U+00A0.
    static const QRegularExpression space(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption);
    QString digits = text;
    digits.remove(space);
    // Sized to the text: long operator input is sent whole.
    return sendRaw(hexToBytes(digits.toUtf8().constData()));
}

int CCmdMaker::sendRaw(const QByteArray& bytes)
{
    ownerWrote();
    const int n = m_tcpClient->sendByteArray(bytes);
    if (n <= 0)
        return n;
    // The operator's own state query is answered like the link's: its answer must not be taken
    // for the answer of a query written later.
    m_queries.rawSent(bytes, m_clock.elapsed());
    return n;
}

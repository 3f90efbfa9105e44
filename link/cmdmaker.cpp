#include "link/cmdmaker.h"

#include "link/tcpclient.h"
#include "log/log.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

const char kStateQuery[] = "QX-MAT-getmatrixstate";

// Field widths: a value outside them would spill into the next byte of the frame.
bool fitsBcd2(int v) { return v >= 0 && v <= 99; }
bool fitsBcd4(int v) { return v >= 0 && v <= 9999; }
bool fitsByte(int v) { return v >= 0 && v <= 0xFF; }

QByteArray vformat(const char* fmt, va_list args)
{
    va_list probe;
    va_copy(probe, args);
    char small[128];
    const int n = std::vsnprintf(small, sizeof small, fmt, probe);
    va_end(probe);
    if (n < 0)
        return QByteArray();
    if (n < int(sizeof small))
        return QByteArray(small, n);
    QByteArray out(n, '\0');
    std::vsnprintf(out.data(), size_t(n) + 1, fmt, args);
    return out;
}

QByteArray format(const char* fmt, ...) Q_ATTRIBUTE_FORMAT_PRINTF(1, 2);
QByteArray format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    QByteArray out = vformat(fmt, args);
    va_end(args);
    return out;
}

uint hexValue(uchar c)
{
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10u;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10u;
    return uint(c) - '0'; // digits, and anything else unchecked
}

// A list of outputs for the BCD routing frames: pairs of decimal digits.
bool isBcdList(const char* outs)
{
    if (!outs)
        return false;
    const size_t n = std::strlen(outs);
    if (n % 2 != 0)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (outs[i] < '0' || outs[i] > '9')
            return false;
    return true;
}

bool isEqual(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

} // namespace

// ---------------------------------------------------------------------------------------------
// Object and link life cycle

CCmdMaker::CCmdMaker(QObject* parent)
    : QObject(parent)
{
}

CCmdMaker::CCmdMaker(const QString& ip, quint16 port)
    : QObject(nullptr)
    , m_ip(ip)
    , m_port(port)
{
    m_heartBeatTimer = new QTimer(this);
    m_replyTimer = new QTimer(this);
    m_replyTimer->setSingleShot(true);
    m_connectTimer = new QTimer(this);
    m_connectTimer->setSingleShot(true);
    connect(m_replyTimer, &QTimer::timeout, this, &CCmdMaker::onReplyTimeout);
    connect(m_heartBeatTimer, &QTimer::timeout, this, &CCmdMaker::onHeartBeatTick);
    connect(m_connectTimer, &QTimer::timeout, this, &CCmdMaker::onConnectTimeout);
    connectToMatrix();
}

CCmdMaker::~CCmdMaker()
{
    for (QTimer* timer : { m_heartBeatTimer, m_replyTimer, m_connectTimer })
        if (timer)
            timer->stop();
    dropLink();
}

void CCmdMaker::dropLink()
{
    if (!m_tcpClient)
        return;
    // Cut the relays first: the old link reports its disconnection while it is destroyed,
    // and that must not reach the owner once a new link exists.
    disconnect(m_tcpClient, nullptr, this, nullptr);
    m_tcpClient->deleteLater();
    m_tcpClient = nullptr;
}

void CCmdMaker::connectToMatrix()
{
    if (m_ip.isEmpty() || m_port < 1)
        return;
    dropLink();
    m_connected = false;
    m_tcpClient = new CTcpClient(nullptr);
    m_tcpClient->socketOpen(m_ip, quint16(m_port));
    connect(m_tcpClient, &CTcpClient::sig_updateBanCard, this, &CCmdMaker::sig_updateBanCard);
    connect(m_tcpClient, &CTcpClient::sig_isConnected, this, &CCmdMaker::sl_linkConnected);
    connect(m_tcpClient, &CTcpClient::sig_cmd_read_ready, this, &CCmdMaker::sl_linkReadReady);
    connect(m_tcpClient, &CTcpClient::sig_has_recv_data, this, &CCmdMaker::sl_linkReceived);
}

void CCmdMaker::connectTcp(const QString& ip, quint16 port)
{
    m_ip = ip;
    m_port = port;
    dropLink(); // called once per builder; a second call must not leave a stray link relaying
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
    if (m_tcpClient && !m_connected)
        armConnectDeadline();
}

void CCmdMaker::stopHeartBeat()
{
    if (m_heartBeatTimer)
        m_heartBeatTimer->stop();
    if (m_connectTimer)
        m_connectTimer->stop();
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

void CCmdMaker::rebuildLink()
{
    // Misses count since the last reconnection: those of the old link (or of the time it was
    // down) must not cut the new one when its first answer is slow to come.
    m_missCount = 0;
    // The new link brings the matrix's state as soon as it is up, not at the next tick.
    m_queryOnConnect = true;
    connectToMatrix();
    armConnectDeadline();
}

void CCmdMaker::release()
{
    stopHeartBeat();
    if (m_replyTimer)
        m_replyTimer->stop();
    disconnect(this, nullptr, nullptr, nullptr);
    deleteLater();
}

void CCmdMaker::setReplyWindow(int ms)
{
    m_replyWindowMs = ms;
}

void CCmdMaker::onHeartBeatTick()
{
    m_rebuiltSinceTick = false;
    if (m_tcpClient && !m_connected) {
        // Still down (refused, never accepted, or closed by the matrix): try again. The query
        // goes out once the new link is up.
        rebuildLink();
        m_gotData = false;
    } else if (m_tcpClient) {
        m_tcpClient->sendString(kStateQuery);
        m_gotData = false;
    }
    m_replyTimer->stop();
    m_replyTimer->start(m_replyWindowMs);
}

void CCmdMaker::onReplyTimeout()
{
    if (!m_gotData) {
        LOG_D << m_ip << ", " << m_port << " recv data timeout. do reconnection ...";
        // Misses count since the last rebuild, consecutive or not.
        ++m_missCount;
        if (m_missCount > 1) {
            m_connected = false;
            emit sig_isConnected(false, true);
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
    emit sig_isConnected(false, true);
}

void CCmdMaker::sl_linkConnected(bool conn, bool showDlg)
{
    const bool wasUp = m_connected;
    m_connected = conn;
    if (m_connectTimer)
        m_connectTimer->stop();
    emit sig_isConnected(conn, showDlg);
    if (conn) {
        if (m_queryOnConnect) {
            m_queryOnConnect = false;
            sendGetMatrixState();
        }
        return;
    }
    // A link the matrix closed is rebuilt at once while the heartbeat runs, but only once per
    // heartbeat period, so a matrix that closes every connection is not hammered.
    if (showDlg && wasUp && heartBeatRunning() && !m_rebuiltSinceTick) {
        m_rebuiltSinceTick = true;
        rebuildLink();
    }
}

void CCmdMaker::sl_linkReadReady()
{
    emit sig_cmd_read_ready();
}

void CCmdMaker::sl_linkReceived(int)
{
    m_gotData = true;
}

// ---------------------------------------------------------------------------------------------
// Frame building

QByteArray CCmdMaker::hexToBytes(const char* text)
{
    QByteArray out;
    if (!text)
        return out;
    const size_t n = std::strlen(text);
    out.resize(int(n / 2));
    char* dst = out.data();
    for (size_t i = 0; i + 1 < n; i += 2)
        *dst++ = char(((hexValue(uchar(text[i])) << 4) | hexValue(uchar(text[i + 1]))) & 0xFFu);
    return out;
}

QByteArray CCmdMaker::buildFrame(const char* hexTemplate, ...)
{
    // Every frame's text fits the stack buffer; longer text (a long output list) takes the heap.
    char small[256];
    va_list args;
    va_start(args, hexTemplate);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, hexTemplate, args);
    va_end(args);
    QByteArray out;
    if (n >= 0 && n < int(sizeof small))
        out = hexToBytes(small);
    else if (n >= 0)
        out = hexToBytes(vformat(hexTemplate, again).constData());
    va_end(again);
    return out;
}

QByteArray CCmdMaker::connectFrame(int in, int out)
{
    if (in < 0 || in > 72 || !fitsBcd2(out))
        return QByteArray();
    return buildFrame("3e000f00030001010c110100aa%02daa%02daa3c", in, out);
}

QByteArray CCmdMaker::connectHexFrame(int in, int out)
{
    if (!fitsByte(in) || !fitsByte(out))
        return QByteArray();
    return buildFrame("3e001000030001010c19010001aa%02xaa%02xaa3c", in, out);
}

int CCmdMaker::writeFrame(const QByteArray& frame)
{
    if (!m_tcpClient)
        return -1;
    return m_tcpClient->sendData(frame.constData(), frame.size());
}

int CCmdMaker::sendBoardFrame(const char* hexTemplate, int port)
{
    if (!fitsBcd4(port))
        return -1;
    return writeFrame(buildFrame(hexTemplate, port));
}

int CCmdMaker::sendPictureFrame(const char* hexTemplate, int port, int direction, int step)
{
    if (!fitsBcd4(port) || !fitsBcd2(direction) || !fitsBcd2(step))
        return -1;
    return writeFrame(buildFrame(hexTemplate, port, direction, step));
}

int CCmdMaker::sendLengthFramed(const QByteArray& part)
{
    if (!m_tcpClient || part.size() / 2 > 0xFFFF)
        return -1;
    // The length field counts the bytes after it, so the rest is filled in first.
    return writeFrame(buildFrame("3e%04x%s", unsigned(part.size() / 2), part.constData()));
}

// ---------------------------------------------------------------------------------------------
// Control card: routing

int CCmdMaker::sendConnect(int in, int out)
{
    const QByteArray frame = connectFrame(in, out);
    return frame.isEmpty() ? -1 : writeFrame(frame);
}

int CCmdMaker::sendOneToAll(int in)
{
    if (in < 0 || in > 72)
        return -1;
    return writeFrame(buildFrame("3e000f00030001010c110100fa%02daa00aa3c", in));
}

int CCmdMaker::sendAllThrough()
{
    return writeFrame(buildFrame("3e000f00030001010c110100fe00aa00aa3c"));
}

int CCmdMaker::sendCloseAll()
{
    return writeFrame(buildFrame("3e000f00030001010c110100fc00aa00aa3c"));
}

int CCmdMaker::sendCloseOutput(int out)
{
    if (!fitsBcd2(out))
        return -1;
    return writeFrame(buildFrame("3e000f00030001010c110100cc00aa%02daa3c", out));
}

int CCmdMaker::sendConnectOutputs(int in, const char* outs)
{
    if (!fitsBcd2(in) || !isBcdList(outs))
        return -1;
    return sendLengthFramed(format("00030001010c110100aa%02daa%saa3c", in, outs));
}

int CCmdMaker::sendCloseOutputs(const char* outs)
{
    if (!isBcdList(outs))
        return -1;
    return sendLengthFramed(format("00030001010c110100cc00aa%saa3c", outs));
}

int CCmdMaker::sendConnectHex(int in, int out)
{
    const QByteArray frame = connectHexFrame(in, out);
    return frame.isEmpty() ? -1 : writeFrame(frame);
}

int CCmdMaker::sendOneToAllHex(int in)
{
    if (!fitsByte(in))
        return -1;
    return writeFrame(buildFrame("3e001000030001010c19010001fa%02xaa00aa3c", in));
}

// ---------------------------------------------------------------------------------------------
// Control card: settings

int CCmdMaker::sendUndo()
{
    return writeFrame(buildFrame("3e000a00030001010c0501aa3c"));
}

int CCmdMaker::sendBuzzerOn()
{
    return writeFrame(buildFrame("3e000b00030001010c030101aa3c"));
}

int CCmdMaker::sendBuzzerOff()
{
    return writeFrame(buildFrame("3e000b00030001010c030100aa3c"));
}

int CCmdMaker::sendFanSpeed(int percent)
{
    if (percent < 1 || percent > 100 || !m_tcpClient)
        return 0;
    return writeFrame(buildFrame("3e000c00030001010c120103%02xaa3c", percent));
}

int CCmdMaker::sendAdaptiveOn()
{
    return writeFrame(buildFrame("3e000b00030001010c180101aa3c"));
}

int CCmdMaker::sendAdaptiveOff()
{
    return writeFrame(buildFrame("3e000b00030001010c180100aa3c"));
}

int CCmdMaker::sendBaudRate(int code)
{
    // A code with no rate is an empty write: nothing goes out.
    if (matrixBaudRateText(code).isEmpty())
        return writeFrame(QByteArray());
    return writeFrame(buildFrame("3e000e0003000101000701%02x080100aa3c", code));
}

int CCmdMaker::sendFactoryReset()
{
    return writeFrame(buildFrame("3e000a0003000101000901aa3c"));
}

int CCmdMaker::sendNetworkParam(const QString& ip, const QString& mask, const QString& gateway, int port)
{
    if (ip.isEmpty() || mask.isEmpty() || gateway.isEmpty())
        return -1;
    int octets[12];
    int k = 0;
    for (const QString* text : { &ip, &mask, &gateway }) {
        const QStringList parts = text->split(QLatin1Char('.'), Qt::KeepEmptyParts);
        if (parts.size() != 4)
            return -1;
        for (const QString& part : parts) {
            bool ok = false;
            const int v = part.toInt(&ok, 10); // decimal only: "010" is ten
            octets[k] = ok ? v : 0;
            // A value that does not fit one byte would shift the whole frame.
            if (!fitsByte(octets[k]))
                return -1;
            ++k;
        }
    }
    if (port < 0 || port > 0xFFFF)
        return -1;
    if (!m_tcpClient)
        return -1;
    return writeFrame(buildFrame(
        "3e001800030001010c0b01%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%04xaa3c", octets[0],
        octets[1], octets[2], octets[3], octets[4], octets[5], octets[6], octets[7], octets[8],
        octets[9], octets[10], octets[11], port));
}

// ---------------------------------------------------------------------------------------------
// Board cards

int CCmdMaker::sendCardResolution(MATRIX_IS_IO io, int port, const char* name)
{
    if (!m_tcpClient || !name || !*name || !fitsBcd4(port))
        return -1;
    const int cls = io == MATRIX_INPUT ? 1 : 2;
    const int code = resolutionCode(QByteArray(name));
    return writeFrame(buildFrame("3e000b00%02d%04d01000601%02xaa3c", cls, port, code));
}

int CCmdMaker::sendInputSignalMode(int port, const char* mode)
{
    const char* t = nullptr;
    if (isEqual(mode, "DVI"))
        t = "3e000b0001%04d0100050107aa3c";
    else if (isEqual(mode, "HDMI"))
        t = "3e000b0001%04d0100050108aa3c";
    else if (isEqual(mode, "AUTO"))
        t = "3e000b0001%04d0100050101aa3c";
    else if (isEqual(mode, "BYPASS"))
        t = "3e000b0001%04d010005010baa3c";
    else if (isEqual(mode, "SCALERDOWN"))
        t = "3e000b0001%04d010005010caa3c";
    if (!t)
        return -1;
    return sendBoardFrame(t, port);
}

int CCmdMaker::sendOutputSignalMode(int port, const char* mode)
{
    const char* t = nullptr;
    if (isEqual(mode, "DVI"))
        t = "3e000b0002%04d0100050107aa3c";
    else if (isEqual(mode, "HDMI"))
        t = "3e000b0002%04d0100050108aa3c";
    else if (isEqual(mode, "AUTO"))
        t = "3e000b0002%04d0100050101aa3c";
    if (!t || !fitsBcd4(port))
        return -1;
    const QByteArray text = format(t, port);
    qDebug("%s", text.constData());
    return writeFrame(hexToBytes(text.constData()));
}

int CCmdMaker::sendAudioSource(int port, const char* source)
{
    if (isEqual(source, "inside"))
        return sendBoardFrame("3e000b0001%04d0101020102aa3c", port);
    if (isEqual(source, "outside"))
        return sendBoardFrame("3e000b0001%04d0101020103aa3c", port);
    return -1;
}

int CCmdMaker::sendInputAudioOnOff(int port, bool on)
{
    return sendBoardFrame(on ? "3e000b0001%04d01000c0101aa3c" : "3e000b0001%04d01000c0100aa3c", port);
}

int CCmdMaker::sendOutputAudioOnOff(int port, bool on)
{
    return sendBoardFrame(on ? "3e000b0002%04d01000c0101aa3c" : "3e000b0002%04d01000c0100aa3c", port);
}

int CCmdMaker::sendSdiOutputAudioOnOff(int port, bool on)
{
    return sendOutputAudioOnOff(port, on);
}

int CCmdMaker::sendVgaOutputAudioOnOff(int port, bool on)
{
    return sendOutputAudioOnOff(port, on);
}

int CCmdMaker::sendInputCardReset(int port)
{
    return sendBoardFrame("3e000a0001%04d01000901aa3c", port);
}

int CCmdMaker::sendOutputCardReset(int port)
{
    return sendBoardFrame("3e000a0002%04d01000901aa3c", port);
}

int CCmdMaker::sendVgaInputCvbs(int port)
{
    return sendBoardFrame("3e000c0001%04d010002010101aa3c", port);
}

int CCmdMaker::sendVgaInputYpbpr(int port)
{
    return sendBoardFrame("3e000c0001%04d010002010301aa3c", port);
}

int CCmdMaker::sendVgaInputVga(int port)
{
    return sendBoardFrame("3e000c0001%04d010002010401aa3c", port);
}

int CCmdMaker::sendVgaOutputYpbpr(int port)
{
    return sendBoardFrame("3e000c0002%04d010002011302aa3c", port);
}

int CCmdMaker::sendVgaOutputVga(int port)
{
    return sendBoardFrame("3e000c0002%04d010002011202aa3c", port);
}

int CCmdMaker::sendInputImageSize(int port, int direction, int step)
{
    return sendPictureFrame("3e000c0001%04d01002001%02d%02daa3c", port, direction, step);
}

int CCmdMaker::sendOutputImageSize(int port, int direction, int step)
{
    return sendPictureFrame("3e000c0002%04d01002001%02d%02daa3c", port, direction, step);
}

int CCmdMaker::sendVgaOutputImageSize(int port, int direction, int step)
{
    return sendOutputImageSize(port, direction, step);
}

int CCmdMaker::sendInputImagePos(int port, int direction, int step)
{
    return sendPictureFrame("3e000c0001%04d01002101%02d%02daa3c", port, direction, step);
}

int CCmdMaker::sendOutputImagePos(int port, int direction, int step)
{
    return sendPictureFrame("3e000c0002%04d01002101%02d%02daa3c", port, direction, step);
}

int CCmdMaker::sendVgaOutputImagePos(int port, int direction, int step)
{
    return sendOutputImagePos(port, direction, step);
}

int CCmdMaker::sendVgaAutoPosition(int port)
{
    return sendBoardFrame("3e000a0001%04d01040201aa3c", port);
}

// ---------------------------------------------------------------------------------------------
// Text commands

int CCmdMaker::sendGetMatrixState()
{
    if (!m_tcpClient)
        return -1;
    const int n = m_tcpClient->sendString(kStateQuery);
    m_gotData = false;
    return n;
}

int CCmdMaker::sendSwitchText(int in, const char* outs)
{
    if (!m_tcpClient || !outs)
        return -1;
    const QByteArray text = format("QX-MAT-%d>%s", in, outs);
    return m_tcpClient->sendData(text.constData(), text.size());
}

int CCmdMaker::sendAllThroughText()
{
    if (!m_tcpClient)
        return -1;
    return m_tcpClient->sendString("QX-MAT-all>through");
}

int CCmdMaker::sendCloseInputText(int in)
{
    if (!m_tcpClient)
        return -1;
    return m_tcpClient->sendString(format("QX-MAT-%d>close", in).constData());
}

int CCmdMaker::sendCloseOutputText(int out)
{
    if (!m_tcpClient)
        return -1;
    return m_tcpClient->sendString(format("QX-MAT-close>%d", out).constData());
}

int CCmdMaker::sendCloseOutputsText(const char* outs)
{
    if (!m_tcpClient || !outs)
        return -1;
    const QByteArray text = format("QX-MAT-close>%s", outs);
    return m_tcpClient->sendData(text.constData(), text.size());
}

int CCmdMaker::sendApplyPresetText(int id, const char* inputs)
{
    if (!m_tcpClient || !inputs)
        return -1;
    return m_tcpClient->sendString(format("QX-MAT-preinstall-%d-%s", id, inputs).constData());
}

int CCmdMaker::sendSetMatrixName(const QString& name)
{
    if (!m_tcpClient)
        return -1;
    // The matrix keeps the name in the field it shows as its own name: the rest is cut off at a
    // character boundary rather than in the middle of a character.
    return m_tcpClient->sendByteArray(QByteArrayLiteral("QX-MAT-setmatrixname-")
                                      + matrixNameBytes(name, MATRIX_NAME_FIELD_SIZE));
}

int CCmdMaker::sendText(const QString& text)
{
    if (!m_tcpClient)
        return 0;
    const QByteArray utf8 = text.toUtf8();
    return m_tcpClient->sendString(utf8.constData()); // up to the first NUL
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
    const QByteArray bytes = hexToBytes(digits.toUtf8().constData());
    return m_tcpClient->sendData(bytes.constData(), bytes.size());
}

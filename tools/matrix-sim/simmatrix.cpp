/*
 * Simulates one matrix device: a TCP control port whose byte stream is split into text commands
 * and binary frames, and a UDP socket that answers discovery. Each accepted connection gets a
 * SimOutput and its own receive buffer; handleBytes cuts that buffer into pieces, handleText and
 * handleFrame change the shared routing table, its one-level undo copy, the network settings and
 * the identity, and statePacket packs that state as the answer to the state query. start has to
 * succeed before discovery can be answered, since the UDP socket only exists from then on. Network
 * and factory-restore frames can move the listening address and port while the object runs.
 */
#include "tools/matrix-sim/simmatrix.h"

#include "tools/matrix-sim/simoutput.h"

#include <QTcpSocket>
#include <QTextCodec>
#include <QTextStream>
#include <QUdpSocket>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Indexed by model number 0 to 4; simModelName and simPortCount give an empty name and 0 outside
// that range.
const char* const kModelNames[] = { "VAR14400", "ZMX7200", "ZMX3600", "ZMX2000", "ZMX800" };
const int kPortCounts[] = { 144, 72, 36, 20, 8 };
const QByteArray kTextPrefix = QByteArrayLiteral("QX-MAT-");
constexpr quint8 kFrameStart = 0x3E;
constexpr quint8 kFrameEnd = 0x3C;
// A frame, its header and length field included, may be at most this many bytes; a larger length
// field marks the bytes as not a frame.
constexpr int kMaxFrame = 4096;

// Offsets in the discovery reply.
constexpr int kHostNameOffset = 8;
constexpr int kHostNameSize = 48;
constexpr int kDevNameOffset = 56;
constexpr int kDevNameSize = 64;
constexpr int kTypeOffset = 120;
constexpr int kTypeSize = 96;
constexpr int kMacOffset = 216;
constexpr int kMacSize = 20;
constexpr int kPortOffset = 236;

// True when a frame header starts at `at`: 3E, a length of at least 10 that fits a frame, then 00.
// Text commands never hold such bytes: after a '>' in a text comes a printable character, which
// makes the length far too large.
bool frameHeaderAt(const QByteArray& buffer, int at)
{
    // Four bytes are needed to check the start byte, the two-byte big-endian length and the zero.
    if (at + 4 > buffer.size() || quint8(buffer.at(at)) != kFrameStart)
        return false;
    // Example: 3E 00 0A 00 gives length 10 and a frame of 13 bytes, while a text "1>2" puts 3E
    // before '2', 0x32, so the length would be at least 0x3200, beyond kMaxFrame.
    const int length = quint8(buffer.at(at + 1)) << 8 | quint8(buffer.at(at + 2));
    return length >= 10 && length + 3 <= kMaxFrame && buffer.at(at + 3) == 0;
}

// Where the text command at the front of the buffer ends: texts have no terminator, so at the
// next text or at the next frame, whichever comes first; a text and a frame written together
// arrive in one piece.
int textEnd(const QByteArray& buffer)
{
    const int prefix = kTextPrefix.size();
    // The search starts past the front prefix so it does not find itself;
    // "QX-MAT-1>2QX-MAT-getmatrixstate" ends the first text at index 10.
    const int nextText = buffer.indexOf(kTextPrefix, prefix);
    const int limit = nextText < 0 ? buffer.size() : nextText;
    // A text followed by neither another text nor a frame header runs to the end of the buffer,
    // whatever arrives later.
    for (int i = prefix; i < limit; ++i)
        if (frameHeaderAt(buffer, i))
            return i;
    return limit;
}

QString hex(const QByteArray& bytes)
{
    // Upper-case hex pairs separated by spaces, for the log.
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// Names are GBK, the local 8-bit encoding of the Chinese Windows these matrices are set up from.
QTextCodec* gbk()
{
    // Looked up once and kept; it decodes incoming names and encodes names for the discovery
    // reply.
    static QTextCodec* const codec = QTextCodec::codecForName("GB18030");
    return codec;
}

// A name in GBK, cut between two characters so that it fits `size` bytes.
QByteArray gbkName(const QString& name, int size)
{
    QByteArray out;
    for (int i = 0; i < name.size();) {
        // A surrogate pair is encoded as one piece so a character outside the basic plane is not
        // split; a high surrogate at the very end goes alone.
        const int width = name.at(i).isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QByteArray piece = gbk()->fromUnicode(name.mid(i, width));
        // The first piece that does not fit ends the name, so a 48-byte slot takes 24 characters
        // that encode to two bytes each.
        if (out.size() + piece.size() > size)
            break;
        out += piece;
        i += width;
    }
    return out;
}

// Copies at most size bytes into the slot at offset; the buffer has to be zeroed beforehand, as
// discoveryReply's is, for the ending NUL to be there.
void putText(uchar* out, int offset, int size, const QByteArray& text)
{
    // A text shorter than its slot ends in NUL; one that fills the slot has none.
    std::memcpy(out + offset, text.constData(), size_t(qMin(text.size(), size)));
}

quint32 channelWord(int audioInside, int audioOpen, int ioModel, int resolution, int cardType, int state)
{
    // Bits from the lowest: audioOpen 0-1, audioInside 2-3, ioModel 4-6, resolution 7-12, card
    // type 13-18, state 19-21, each masked so a large value cannot spill into its neighbour; HDMI
    // type 7 with signal 1 gives 2 | 1<<2 | 1<<4 | 31<<7 | 7<<13 | 1<<19 = 585622.
    return quint32(audioOpen & 0x3) | quint32(audioInside & 0x3) << 2 | quint32(ioModel & 0x7) << 4
        | quint32(resolution & 0x3F) << 7 | quint32(cardType & 0x3F) << 13 | quint32(state & 0x7) << 19;
}

bool isHdmiFamily(int type)
{
    // The hdmi, hdmim, 4k_hdmi and 4k_hdmim entries of simCardTypes.
    return type == 7 || type == 22 || type == 26 || type == 27;
}

bool isDviFamily(int type)
{
    // The dvi and dvim entries of simCardTypes.
    return type == 6 || type == 17;
}

} // namespace

void simLog(const QString& line)
{
    // Each line is flushed at once so a reader on a pipe sees it without waiting for the buffer to
    // fill.
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString simModelName(int model)
{
    return model >= 0 && model < 5 ? QString::fromLatin1(kModelNames[model]) : QString();
}

int simPortCount(int model)
{
    return model >= 0 && model < 5 ? kPortCounts[model] : 0;
}

SimMatrix::SimMatrix(const SimIdentity& identity, const SimFaults& faults, const SimChassis& chassis, QObject* parent)
    : QObject(parent), m_id(identity), m_factoryId(identity), m_faults(faults), m_chassis(chassis)
{
    // Connected before start so the first newConnection signal already has a handler; m_factoryId
    // keeps the identity as given for the factory-restore frame.
    QObject::connect(&m_server, &QTcpServer::newConnection, this, &SimMatrix::sl_newConnection);
    // Network bytes and routing are derived from the identity's address and model.
    resetState();
}

SimMatrix::~SimMatrix() = default;

QString SimMatrix::tag() const
{
    return QStringLiteral("[%1:%2]").arg(m_id.address.toString()).arg(tcpPort());
}

quint16 SimMatrix::tcpPort() const
{
    // Before start, or while not listening, this is the configured port, which may be 0 when the
    // port is chosen at listen time.
    return m_server.isListening() ? m_server.serverPort() : m_id.tcpPort;
}

int SimMatrix::portCount() const
{
    return simPortCount(m_id.model);
}

void SimMatrix::resetState()
{
    const quint32 own = m_id.address.toIPv4Address();
    for (int i = 0; i < 4; ++i)
        m_net.ip[i] = quint8(own >> (24 - 8 * i));
    const quint8 mask[4] = { 255, 0, 0, 0 };
    const quint8 gateway[4] = { 127, 0, 0, 1 };
    std::memcpy(m_net.mask, mask, 4);
    std::memcpy(m_net.gateway, gateway, 4);

    // Output k+1 is fed by input k+1 up to the model's port count; places beyond stay 0, closed,
    // and the undo copy equals the route so an immediate undo changes nothing.
    m_route = QVector<quint8>(MAX_PORTS, 0);
    for (int k = 0; k < portCount(); ++k)
        m_route[k] = quint8(k + 1);
    m_undoRoute = m_route;
    m_buzzer = 1;
    m_baudCode = 1;
    m_adaptive = 0;
    m_fanSpeed = 60;
}

bool SimMatrix::start()
{
    // Port 0 lets the system choose; the chosen port goes into both identities so a factory
    // restore returns to it.
    if (!m_server.listen(m_id.address, m_id.tcpPort)) {
        simLog(QStringLiteral("%1 cannot listen on TCP %2:%3: %4")
                   .arg(tag(), m_id.address.toString())
                   .arg(m_id.tcpPort)
                   .arg(m_server.errorString()));
        return false;
    }
    m_id.tcpPort = m_server.serverPort();
    m_factoryId.tcpPort = m_id.tcpPort;
    m_replySocket = new QUdpSocket(this);
    // Port 0 again: discovery replies go out from an ephemeral port on the device's own address.
    if (!m_replySocket->bind(m_id.address, 0)) {
        simLog(QStringLiteral("%1 cannot bind UDP on %2: %3")
                   .arg(tag(), m_id.address.toString(), m_replySocket->errorString()));
        return false;
    }
    return true;
}

QByteArray SimMatrix::discoveryReply() const
{
    // Zero-filled, so short texts stay NUL-terminated and unused bytes are 0.
    uchar reply[REPLY_SIZE] = {};
    putText(reply, kHostNameOffset, kHostNameSize, gbkName(m_id.hostName, kHostNameSize));
    putText(reply, kDevNameOffset, kDevNameSize, gbkName(m_id.deviceName, kDevNameSize));
    // Type text and MAC go in as UTF-8 and are cut bytewise by putText at the slot size, unlike
    // the names, which gbkName cuts between characters.
    putText(reply, kTypeOffset, kTypeSize, m_id.typeText.toUtf8());
    putText(reply, kMacOffset, kMacSize, m_id.mac.toUtf8());
    // The listening port as a 32-bit little-endian integer at byte 236.
    qToLittleEndian<qint32>(qint32(tcpPort()), reply + kPortOffset);
    return QByteArray(reinterpret_cast<const char*>(reply), REPLY_SIZE);
}

void SimMatrix::answerDiscovery(const QHostAddress& to, quint16 port)
{
    if (!m_replySocket)
        return;
    // writeDatagram returns -1 on failure, which the log then shows as the size.
    const qint64 sent = m_replySocket->writeDatagram(discoveryReply(), to, port);
    simLog(QStringLiteral("%1 discovery reply to %2:%3, %4 bytes").arg(tag(), to.toString()).arg(port).arg(sent));
}

QByteArray SimMatrix::statePacket() const
{
    // Layout: model at 0, temperature at 2, control cards at 4 to 7, supplies from 8, fan pairs
    // from 12, route from 84, network from 228, settings from 246, serial from 249, input words
    // from 272 and output words from 848.
    uchar b[STATE_PACKET_SIZE] = {};
    b[0] = uchar(m_id.model);
    qToLittleEndian<quint16>(365, b + 2); // 36.5 degrees
    b[4] = uchar(m_chassis.mainControl[0]); // 5: control card 1 is the main card
    b[5] = uchar(m_chassis.control[0]);     // error flags of control cards 1 and 2
    b[7] = uchar(m_chassis.control[1]);
    for (int i = 0; i < SimChassis::POWER_SUPPLIES; ++i)
        b[8 + i] = uchar(m_chassis.power[i]);
    for (int i = 0; i < SimChassis::FAN_PLACES; ++i) {
        b[12 + 2 * i] = uchar(m_chassis.fans[i]);
        // Only fan place 0 carries the speed byte set by command 0x0C12; every other place's
        // second byte is 0.
        b[13 + 2 * i] = i == 0 ? m_fanSpeed : 0;
    }
    for (int k = 0; k < MAX_PORTS; ++k)
        b[84 + k] = m_route[k];
    std::memcpy(b + 228, m_net.ip, 4);
    std::memcpy(b + 232, m_net.mask, 4);
    std::memcpy(b + 236, m_net.gateway, 4);
    b[246] = m_buzzer;
    b[247] = m_baudCode;
    b[248] = m_adaptive;
    // The serial is cut to 20 bytes and the rest of its field stays zero.
    const QByteArray serial = m_id.serial.toLatin1().left(20);
    std::memcpy(b + 249, serial.constData(), size_t(serial.size()));

    const int ports = portCount();
    // Only the model's ports get words; 848 - 272 = 576 bytes leave room for 144 words per block,
    // and words past portCount stay 0.
    for (int k = 0; k < ports; ++k) {
        // An output without a signal of its own shows the signal of the input feeding it.
        const int fedBy = m_route[k];
        int outSignal = m_chassis.outSignal[k];
        if (outSignal == SimChassis::FOLLOW_SOURCE)
            outSignal = fedBy >= 1 && fedBy <= ports ? m_chassis.inSignal[fedBy - 1] : 2;
        const auto word = [](int type, int signal) {
            // Mode 1 for HDMI types, 2 for DVI, 3 for the rest; only HDMI types report audio, and
            // only a signal of 1 reports resolution 31.
            const int mode = isHdmiFamily(type) ? 1 : isDviFamily(type) ? 2 : 3;
            const int audioIn = isHdmiFamily(type) ? 1 : 0;
            const int audioOn = isHdmiFamily(type) ? 2 : 0;
            return channelWord(audioIn, audioOn, mode, signal == 1 ? 31 : 0, type, signal);
        };
        qToLittleEndian<quint32>(word(m_chassis.inTypes[k], m_chassis.inSignal[k]), b + 272 + 4 * k);
        qToLittleEndian<quint32>(word(m_chassis.outTypes[k], outSignal), b + 848 + 4 * k);
    }
    return QByteArray(reinterpret_cast<const char*>(b), STATE_PACKET_SIZE);
}

void SimMatrix::sl_newConnection()
{
    // Takes every pending connection, since one signal can stand for several.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Parented to the matrix so it is deleted with it if still open.
        socket->setParent(this);
        simLog(QStringLiteral("%1 connection from %2:%3")
                   .arg(tag(), socket->peerAddress().toString())
                   .arg(socket->peerPort()));
        m_outputs.insert(socket, new SimOutput(socket, m_faults, tag()));
        // Shared so the buffer and byte count persist between readyRead calls for this one socket;
        // bytes not yet consumed wait here for the next read.
        auto buffer = std::make_shared<QByteArray>();
        auto total = std::make_shared<qint64>(0);
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer, total] {
            const QByteArray bytes = socket->readAll();
            *total += bytes.size();
            buffer->append(bytes);
            handleBytes(socket, *buffer);
            // Checked after the bytes are handled, so the read that crosses the limit is still
            // processed before the abort; total counts every byte received, not only those
            // understood.
            if (m_faults.dropAfterBytes > 0 && *total >= m_faults.dropAfterBytes
                && socket->state() == QAbstractSocket::ConnectedState) {
                simLog(QStringLiteral("%1 dropping the connection after %2 bytes").arg(tag()).arg(*total));
                socket->abort();
            }
        });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            simLog(QStringLiteral("%1 connection closed").arg(tag()));
            // Deleted later rather than at once because this runs inside the socket's own signal.
            socket->deleteLater();
        });
        // The entry is removed when the socket is destroyed, so answerStateQuery and handleFrame
        // find no SimOutput for it afterwards.
        QObject::connect(socket, &QObject::destroyed, this, [this, socket] { m_outputs.remove(socket); });
    }
}

void SimMatrix::handleBytes(QTcpSocket* socket, QByteArray& buffer)
{
    while (!buffer.isEmpty()) {
        // A text running into a frame stops at the frame header, which the next pass of the loop
        // picks up.
        if (buffer.startsWith(kTextPrefix)) {
            const QByteArray text = buffer.left(textEnd(buffer));
            buffer.remove(0, text.size());
            handleText(socket, text);
            continue;
        }
        if (quint8(buffer.at(0)) == kFrameStart) {
            // With fewer than three bytes the length is not known yet, so the rest is awaited.
            if (buffer.size() < 3)
                return;
            const int length = quint8(buffer.at(1)) << 8 | quint8(buffer.at(2));
            const int total = length + 3;
            const bool plausible = length >= 10 && total <= kMaxFrame;
            // Once a text prefix is anywhere in the buffer the short frame is no longer waited
            // for; it falls through and is skipped up to the next 3E or prefix.
            if (plausible && buffer.size() < total && !buffer.contains(kTextPrefix))
                return; // the rest is still on its way
            // A plausible length whose last byte is not 3C also falls through and is skipped as
            // other bytes.
            if (plausible && buffer.size() >= total && quint8(buffer.at(total - 1)) == kFrameEnd) {
                const QByteArray frame = buffer.left(total);
                buffer.remove(0, total);
                handleFrame(socket, frame);
                continue;
            }
        }
        // Neither a frame nor a text: pass over it up to the next thing that may start one.
        int next = -1;
        // Starting at 1 means the byte at the front is always consumed, so the loop makes
        // progress.
        for (int i = 1; i < buffer.size(); ++i) {
            if (quint8(buffer.at(i)) == kFrameStart || buffer.mid(i).startsWith(kTextPrefix)) {
                next = i;
                break;
            }
        }
        // With no candidate ahead, the whole rest of the buffer is logged and dropped.
        const QByteArray other = next < 0 ? buffer : buffer.left(next);
        buffer.remove(0, other.size());
        simLog(QStringLiteral("%1 rx other %2").arg(tag(), hex(other)));
    }
}

void SimMatrix::answerStateQuery(QTcpSocket* socket)
{
    // With the silent option the query is only logged.
    if (m_faults.silent) {
        simLog(QStringLiteral("%1 state query left unanswered").arg(tag()));
        return;
    }
    // Commands fed straight to the parser, without a connection: the answer has nowhere to go.
    if (SimOutput* output = m_outputs.value(socket))
        output->statePacket(statePacket());
}

QList<int> SimMatrix::numberList(const QByteArray& text)
{
    QList<int> out;
    // Parts that are not decimal numbers are dropped: "1, 2,x,3" gives 1, 2, 3, and an empty text
    // gives an empty list.
    for (const QByteArray& part : text.split(',')) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok, 10);
        if (ok)
            out << n;
    }
    return out;
}

int SimMatrix::bcd(quint8 byte)
{
    // Packed decimal: 0x12 gives 12; nibbles above 9 are not rejected, so 0x1F gives 25.
    return (byte >> 4) * 10 + (byte & 0x0F);
}

void SimMatrix::remember()
{
    // One level only: each routing change saves the route here first, and the undo frame swaps the
    // two, so a second undo redoes the change.
    m_undoRoute = m_route;
}

void SimMatrix::routeInput(int input, const QList<int>& outputs)
{
    const int ports = portCount();
    // An input outside 1 to the port count drops the whole call; outputs out of range are skipped
    // one by one.
    if (input < 1 || input > ports)
        return;
    for (int out : outputs)
        if (out >= 1 && out <= ports)
            m_route[out - 1] = quint8(input);
}

void SimMatrix::closeOutputs(const QList<int>& outputs)
{
    for (int out : outputs)
        if (out >= 1 && out <= portCount())
            m_route[out - 1] = 0;
}

void SimMatrix::handleText(QTcpSocket* socket, const QByteArray& text)
{
    simLog(QStringLiteral("%1 rx text %2").arg(tag(), gbk()->toUnicode(text)));
    const QByteArray body = text.mid(kTextPrefix.size());
    const int ports = portCount();

    // The order of tests matters: "all>through", "close>" and "N>close" all contain '>' and have
    // to be caught before the general "N>outputs" route.
    if (body == "getmatrixstate") {
        answerStateQuery(socket);
    } else if (body.startsWith("setmatrixname-")) {
        // Both names take the decoded bytes, so the next discovery reply carries the new name.
        const QByteArray bytes = body.mid(int(qstrlen("setmatrixname-")));
        const QString name = gbk()->toUnicode(bytes);
        m_id.hostName = name;
        m_id.deviceName = name;
        simLog(QStringLiteral("%1 name set to %2 (%3)").arg(tag(), name, hex(bytes)));
    } else if (body == "all>through") {
        remember();
        for (int k = 1; k <= ports; ++k)
            routeInput(k, { k });
    } else if (body.startsWith("preinstall-")) {
        const QByteArray rest = body.mid(int(qstrlen("preinstall-")));
        // In "preinstall-NAME-list" the part before the first dash only appears in the log as the
        // preset, and the list gives the inputs for outputs 1, 2 and so on.
        const int dash = rest.indexOf('-');
        const QList<int> inputs = numberList(rest.mid(dash + 1));
        remember();
        for (int k = 0; k < inputs.size() && k < ports; ++k) {
            // An entry outside 0 to the port count leaves that output as it was; 0 closes it.
            if (inputs[k] >= 1 && inputs[k] <= ports)
                m_route[k] = quint8(inputs[k]);
            else if (inputs[k] == 0)
                m_route[k] = 0;
        }
        simLog(QStringLiteral("%1 preset %2 applied").arg(tag(), QString::fromLatin1(rest.left(dash))));
    } else if (body.startsWith("close>")) {
        remember();
        closeOutputs(numberList(body.mid(6)));
    } else if (body.endsWith(">close")) {
        // "3>close" closes every output now fed by input 3.
        const int input = body.left(body.size() - 6).toInt();
        remember();
        for (int k = 0; k < ports; ++k)
            if (m_route[k] == input)
                m_route[k] = 0;
    } else if (body.contains('>')) {
        const int gt = body.indexOf('>');
        remember();
        // "2>1,4" routes input 2 to outputs 1 and 4; a non-numeric input parses as 0, which
        // routeInput ignores.
        routeInput(body.left(gt).toInt(), numberList(body.mid(gt + 1)));
    } else {
        simLog(QStringLiteral("%1 unknown text command").arg(tag()));
    }
}

void SimMatrix::handleFrame(QTcpSocket* socket, const QByteArray& frame)
{
    simLog(QStringLiteral("%1 rx frame %2").arg(tag(), hex(frame)));
    // The configured reply goes out for every frame before any checking, even one too short or not
    // simulated.
    if (SimOutput* output = m_outputs.value(socket); output && !m_faults.frameReply.isEmpty())
        output->frameReply(m_faults.frameReply);
    const auto* b = reinterpret_cast<const uchar*>(frame.constData());
    const int total = frame.size();
    // 13 bytes is the smallest frame, one with an empty argument list.
    if (total < 13)
        return;
    // Byte 4 picks the card class: 3 is the control card handled below, 1 is logged as input and
    // any other value as output.
    const int cardClass = b[4];
    // The command is big-endian in bytes 8 and 9.
    const int command = b[8] << 8 | b[9];
    // Arguments run from byte 11 up to the AA before the final 3C.
    const QByteArray args = frame.mid(11, total - 13);

    if (cardClass != 3) {
        simLog(QStringLiteral("%1 board-card frame for %2 card %3%4, command %5 (recorded only)")
                   .arg(tag(), cardClass == 1 ? QStringLiteral("input") : QStringLiteral("output"))
                   .arg(b[5], 2, 16, QLatin1Char('0'))
                   .arg(b[6], 2, 16, QLatin1Char('0'))
                   .arg(command, 4, 16, QLatin1Char('0')));
        return;
    }
    switch (command) {
    case 0x0C11:
    case 0x0C19:
        applyRoutingFrame(command, args);
        break;
    case 0x0C05:
        // A swap rather than a copy, without remember, so an undo can itself be undone.
        std::swap(m_route, m_undoRoute);
        simLog(QStringLiteral("%1 last routing command undone").arg(tag()));
        break;
    case 0x0C03:
        if (!args.isEmpty())
            m_buzzer = quint8(args.at(0));
        break;
    case 0x0C12:
        // Fan speed is the second argument byte; the first is not read.
        if (args.size() >= 2)
            m_fanSpeed = quint8(args.at(1));
        break;
    case 0x0C18:
        if (!args.isEmpty())
            m_adaptive = quint8(args.at(0));
        break;
    case 0x0007:
        if (!args.isEmpty())
            m_baudCode = quint8(args.at(0));
        break;
    case 0x0C0B:
        applyNetwork(args);
        break;
    case 0x0009: {
        // Back to the identity it started with; the control port moves last, from where it is now.
        const QHostAddress address = m_id.address;
        const quint16 port = m_id.tcpPort;
        // m_id keeps its current address and port so moveControlPort compares against where the
        // server listens now and records the new place only if listening there works.
        m_id = m_factoryId;
        m_id.address = address;
        m_id.tcpPort = port;
        moveControlPort(m_factoryId.address, m_factoryId.tcpPort);
        // resetState runs after the move so the network bytes follow the address finally in use
        // and the route fits the restored model.
        resetState();
        simLog(QStringLiteral("%1 factory settings restored").arg(tag()));
        break;
    }
    default:
        simLog(QStringLiteral("%1 control-card command %2 not simulated").arg(tag()).arg(command, 4, 16, QLatin1Char('0')));
        break;
    }
}

void SimMatrix::applyRoutingFrame(int command, const QByteArray& args)
{
    // Missing argument bytes read as 0, so a short frame still runs, with an input or outputs of 0
    // that routeInput and closeOutputs ignore.
    const auto at = [&args](int i) { return i < args.size() ? quint8(args.at(i)) : quint8(0); };
    int op = 0;
    int input = 0;
    QList<int> outputs;
    if (command == 0x0C11) {
        // 00, operation, input, AA, outputs (BCD)
        op = at(1);
        input = bcd(at(2));
        for (int i = 4; i < args.size(); ++i)
            outputs << bcd(at(i));
    } else {
        // 00, 01, operation, input, AA, output (binary)
        op = at(2);
        input = at(3);
        outputs << at(5);
    }
    const int ports = portCount();
    QList<int> all;
    for (int k = 1; k <= ports; ++k)
        all << k;

    // The undo copy is saved before the operation is checked.
    remember();
    switch (op) {
    // AA routes the input to the listed outputs, FA to every output, FE routes each input to its
    // own output, FC closes all and CC closes the listed ones.
    case 0xAA:
        routeInput(input, outputs);
        break;
    case 0xFA:
        routeInput(input, all);
        break;
    case 0xFE:
        for (int k = 1; k <= ports; ++k)
            routeInput(k, { k });
        break;
    case 0xFC:
        closeOutputs(all);
        break;
    case 0xCC:
        closeOutputs(outputs);
        break;
    default:
        simLog(QStringLiteral("%1 unknown routing operation %2").arg(tag()).arg(op, 2, 16, QLatin1Char('0')));
        return;
    }
}

void SimMatrix::applyNetwork(const QByteArray& args)
{
    // 14 bytes: address, mask and gateway of four bytes each, then a big-endian port.
    if (args.size() < 14) {
        simLog(QStringLiteral("%1 network frame too short").arg(tag()));
        return;
    }
    const auto* a = reinterpret_cast<const uchar*>(args.constData());
    // All three go into the state packet's network bytes even when the address itself cannot be
    // taken.
    std::memcpy(m_net.ip, a, 4);
    std::memcpy(m_net.mask, a + 4, 4);
    std::memcpy(m_net.gateway, a + 8, 4);
    // Example: bytes 1F 90 give port 8080.
    const quint16 port = qFromBigEndian<quint16>(a + 12);
    const QHostAddress ip(quint32(a[0]) << 24 | quint32(a[1]) << 16 | quint32(a[2]) << 8 | a[3]);
    simLog(QStringLiteral("%1 network set: address %2, mask %3.%4.%5.%6, gateway %7.%8.%9.%10, port %11")
               .arg(tag(), ip.toString())
               .arg(a[4]).arg(a[5]).arg(a[6]).arg(a[7])
               .arg(a[8]).arg(a[9]).arg(a[10]).arg(a[11])
               .arg(port));
    // Only a loopback address can really be moved to; any other stays a setting in the state.
    const QHostAddress target = ip.isLoopback() ? ip : m_id.address;
    if (!ip.isLoopback())
        simLog(QStringLiteral("%1 keeps serving on %2").arg(tag(), m_id.address.toString()));
    // The port moves even when the address stays.
    moveControlPort(target, port);
}

void SimMatrix::moveControlPort(const QHostAddress& address, quint16 port)
{
    // Nothing to do when both already match, so a factory restore to the current place leaves the
    // server listening.
    if (address == m_id.address && port == tcpPort())
        return;
    const QHostAddress oldAddress = m_id.address;
    const quint16 oldPort = tcpPort();
    // The server is closed first so the same address and port can be listened on again;
    // connections already accepted are separate sockets and stay open.
    m_server.close();
    if (!m_server.listen(address, port)) {
        simLog(QStringLiteral("%1 cannot move to %2:%3 (%4), stays")
                   .arg(tag(), address.toString())
                   .arg(port)
                   .arg(m_server.errorString()));
        // Falls back to the previous address and port.
        m_server.listen(oldAddress, oldPort);
        return;
    }
    m_id.address = address;
    // serverPort gives the real port when 0 was asked for.
    m_id.tcpPort = m_server.serverPort();
    // The discovery socket follows only an address change, bound again to an ephemeral port there.
    if (m_replySocket && address != oldAddress) {
        m_replySocket->close();
        m_replySocket->bind(address, 0);
    }
    simLog(QStringLiteral("%1 now serving (was %2:%3)").arg(tag(), oldAddress.toString()).arg(oldPort));
}

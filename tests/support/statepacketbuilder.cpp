/*
 * Builds a fixed-size state packet byte by byte. It starts from an all-zero buffer and writes each
 * field at its own offset, with multi-byte values in little-endian order. The buffer m_packet is
 * the only state, and every setter returns *this so calls can chain. A later setter overwrites
 * what an earlier one wrote at the same bytes, so setters called after standard() replace its
 * values. rawByte() drops offsets outside the packet and the indexed setters drop out-of-range
 * indexes, while record() runs decodeStatePacket over the bytes as they stand when it is called.
 */
#include "tests/support/statepacketbuilder.h"

#include "link/matrixcatalogue.h"
#include "link/statepacket.h"

#include <QStringList>
#include <QtEndian>

namespace {
// Packet offsets of the fields (record offset minus two).
constexpr int kPacketSize = 1424;
// Input channel words start here and output words at kOutputs, four bytes per port; input 3, for
// example, occupies bytes 280 to 283.
constexpr int kInputs = 272;
constexpr int kOutputs = 848;
constexpr int kTemperature = 2;
constexpr int kCtrlMain = 4;
constexpr int kCtrl1Error = 5;
constexpr int kCtrl2Error = 7;
constexpr int kPower = 8;
constexpr int kFans = 12;
// One byte per output: output k's input sits at kRoutes + k - 1, so output 5 is byte 88.
constexpr int kRoutes = 84;
// Each address takes four bytes in dotted order, filled by dotted().
constexpr int kIp = 228;
constexpr int kMask = 232;
constexpr int kGateway = 236;
constexpr int kBuzzer = 246;
constexpr int kBaud = 247;
constexpr int kAdaptive = 248;
// The serial runs for MATRIX_SERIAL_SIZE bytes from here.
constexpr int kSerial = 249;
} // namespace

// Zero-filled, so any field no setter touches reads as 0.
StatePacketBuilder::StatePacketBuilder()
    : m_packet(kPacketSize, '\0')
{
}

// Ports beyond matrixPortCount(model) keep zero channel words and zero routes.
StatePacketBuilder StatePacketBuilder::standard(int model)
{
    StatePacketBuilder b;
    // 250 tenths is 25.0 degrees, and 5 in the main-card byte with both error bytes 0.
    b.model(model).temperature(250).controlCards(5, 0, 0);
    for (int i = 0; i < MATRIX_POWER_COUNT; ++i)
        b.power(i, 6);
    for (int i = 0; i < MATRIX_FAN_COUNT; ++i)
        b.fan(i, 0, 50);
    const _BAN_CHN_PARAM_T hdmi = channel(BAN_CARD_AUDIO_EMBEDDED, BAN_CARD_AUDIO_ON, BAN_CARD_IOMODEL_HDMI,
                                          31, BAN_CARD_TYPE_HDMI, BAN_CARD_STATE_SIGNAL);
    const int ports = matrixPortCount(model);
    for (int k = 1; k <= ports; ++k)
        b.input(k, hdmi).output(k, hdmi).route(k, k);
    b.ip(QStringLiteral("192.168.1.100")).mask(QStringLiteral("255.255.255.0")).gateway(QStringLiteral("192.168.1.1"));
    b.buzzer(1).baudCode(1).adaptive(0);
    // For model 2 the serial is "KV2-0001".
    b.serial(QByteArray("KV") + QByteArray::number(model) + "-0001");
    return b;
}

StatePacketBuilder& StatePacketBuilder::rawByte(int offset, quint8 value)
{
    // An offset outside 0..size()-1 is ignored, so rawByte(kPacketSize, x) changes nothing.
    if (offset >= 0 && offset < m_packet.size())
        m_packet[offset] = char(value);
    return *this;
}

StatePacketBuilder& StatePacketBuilder::word(int offset, quint32 value)
{
    // Little-endian: 0x0008EF96 at offset 272 puts 0x96, 0xEF, 0x08, 0x00 in bytes 272 to 275.
    qToLittleEndian<quint32>(value, reinterpret_cast<uchar*>(m_packet.data()) + offset);
    return *this;
}

StatePacketBuilder& StatePacketBuilder::model(int model)
{
    // Only the low eight bits are kept, so model 300 is written as 44.
    return rawByte(0, quint8(model));
}

StatePacketBuilder& StatePacketBuilder::temperature(quint16 tenths)
{
    // Two bytes, low first: 250 becomes 0xFA at byte 2 and 0x00 at byte 3.
    qToLittleEndian<quint16>(tenths, reinterpret_cast<uchar*>(m_packet.data()) + kTemperature);
    return *this;
}

StatePacketBuilder& StatePacketBuilder::controlCards(quint8 main, quint8 card1Error, quint8 card2Error)
{
    // Writes bytes 4, 5 and 7; byte 6 is left as it is.
    return rawByte(kCtrlMain, main).rawByte(kCtrl1Error, card1Error).rawByte(kCtrl2Error, card2Error);
}

StatePacketBuilder& StatePacketBuilder::power(int index, quint8 state)
{
    if (index >= 0 && index < MATRIX_POWER_COUNT)
        rawByte(kPower + index, state);
    return *this;
}

StatePacketBuilder& StatePacketBuilder::fan(int index, quint8 state, quint8 speed)
{
    if (index >= 0 && index < MATRIX_FAN_COUNT)
        rawByte(kFans + 2 * index, state).rawByte(kFans + 2 * index + 1, speed);
    return *this;
}

StatePacketBuilder& StatePacketBuilder::route(int output, int input)
{
    // Only the output number is range-checked; the input is cut to one byte.
    if (output >= 1 && output <= MATRIX_MAX_PORTS)
        rawByte(kRoutes + output - 1, quint8(input));
    return *this;
}

StatePacketBuilder& StatePacketBuilder::routes(const QVector<int>& inputs)
{
    // Stops at the shorter of the list and MATRIX_MAX_PORTS.
    for (int k = 0; k < inputs.size() && k < MATRIX_MAX_PORTS; ++k)
        route(k + 1, inputs[k]);
    return *this;
}

StatePacketBuilder& StatePacketBuilder::dotted(int offset, const QString& text)
{
    // Missing parts and parts toInt cannot read become 0, and larger values wrap to a byte:
    // "10.0.300" writes 10, 0, 44, 0.
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        rawByte(offset + i, i < parts.size() ? quint8(parts[i].toInt(nullptr, 10)) : 0);
    return *this;
}

StatePacketBuilder& StatePacketBuilder::ip(const QString& text) { return dotted(kIp, text); }
StatePacketBuilder& StatePacketBuilder::mask(const QString& text) { return dotted(kMask, text); }
StatePacketBuilder& StatePacketBuilder::gateway(const QString& text) { return dotted(kGateway, text); }
StatePacketBuilder& StatePacketBuilder::buzzer(quint8 value) { return rawByte(kBuzzer, value); }
StatePacketBuilder& StatePacketBuilder::baudCode(quint8 value) { return rawByte(kBaud, value); }
StatePacketBuilder& StatePacketBuilder::adaptive(quint8 value) { return rawByte(kAdaptive, value); }

StatePacketBuilder& StatePacketBuilder::serial(const QByteArray& bytes)
{
    // Shorter input is padded with zeros up to MATRIX_SERIAL_SIZE bytes, and bytes past that size
    // are dropped.
    for (int i = 0; i < MATRIX_SERIAL_SIZE; ++i)
        rawByte(kSerial + i, i < bytes.size() ? quint8(bytes[i]) : 0);
    return *this;
}

StatePacketBuilder& StatePacketBuilder::inputWord(int input, quint32 value)
{
    if (input >= 1 && input <= MATRIX_MAX_PORTS)
        word(kInputs + 4 * (input - 1), value);
    return *this;
}

StatePacketBuilder& StatePacketBuilder::outputWord(int output, quint32 value)
{
    if (output >= 1 && output <= MATRIX_MAX_PORTS)
        word(kOutputs + 4 * (output - 1), value);
    return *this;
}

StatePacketBuilder& StatePacketBuilder::input(int input, const _BAN_CHN_PARAM_T& chn)
{
    // Encodes the entry with channelWord(), so only the bits it packs reach the packet.
    return inputWord(input, channelWord(chn));
}

StatePacketBuilder& StatePacketBuilder::output(int output, const _BAN_CHN_PARAM_T& chn)
{
    return outputWord(output, channelWord(chn));
}

_BAN_CARD_PARAM_T StatePacketBuilder::record() const
{
    _BAN_CARD_PARAM_T rec;
    // Decodes the bytes as they are now; setters called afterwards need another record().
    decodeStatePacket(m_packet, &rec);
    return rec;
}

_BAN_CHN_PARAM_T StatePacketBuilder::channel(int audioInside, int audioOpen, int ioModel, int resolution,
                                             int cardType, int state)
{
    _BAN_CHN_PARAM_T c;
    c.audioInside = BAN_CARD_AUDIO_INSIDE(audioInside);
    c.audioOpen = BAN_CARD_AUDIO_OPEN(audioOpen);
    c.ioModel = BAN_CARD_IOMODEL(ioModel);
    c.resolution = BAN_CARD_RESOLUTION(resolution);
    c.cardType = BAN_CARD_TYPE(cardType);
    c.state = BAN_CARD_STATE(state);
    return c;
}

quint32 StatePacketBuilder::channelWord(const _BAN_CHN_PARAM_T& chn)
{
    // Each value is masked before it is shifted, so an oversized value cannot spill into the next
    // field: a resolution of 70 is stored as 6, and a resolution of 31 contributes 31 << 7 =
    // 0xF80.
    return (quint32(chn.audioOpen) & 0x3u) | (quint32(chn.audioInside) & 0x3u) << 2 | (quint32(chn.ioModel) & 0x7u) << 4
        | (quint32(chn.resolution) & 0x3Fu) << 7 | (quint32(chn.cardType) & 0x3Fu) << 13
        | (quint32(chn.state) & 0x7u) << 19;
}

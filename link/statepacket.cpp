/*
 * Converts between the matrix's fixed-size state packet and the in-memory state record. The middle
 * block is copied byte for byte between packet offset 2 and the record's fields from temperature
 * onward, so the static asserts tie the packet constants to the record layout at compile time.
 * Temperature is then rewritten in little-endian order, which keeps the result independent of the
 * host. The model byte and the channel words are handled field by field, and encoding mirrors
 * decoding up to field masking.
 */
#include "link/statepacket.h"

#include <QtEndian>

#include <cstring>

// If fields between temperature and serialNumber are added, removed or resized, this fails to
// compile instead of letting the block copy land on the wrong fields.
static_assert(offsetof(_BAN_CARD_PARAM_T, temperature) + STATE_PACKET_BLOCK_SIZE
                  == offsetof(_BAN_CARD_PARAM_T, serialNumber) + MATRIX_SERIAL_SIZE,
              "the record block ends with the serial number");
static_assert(STATE_PACKET_BLOCK_OFFSET + STATE_PACKET_BLOCK_SIZE + 2 == STATE_PACKET_INPUTS_OFFSET,
              "two unused bytes lie between the block and the input words");
static_assert(STATE_PACKET_OUTPUTS_OFFSET + 4 * MATRIX_MAX_PORTS == STATE_PACKET_SIZE,
              "the output words end the packet");

namespace {
// Where the copied block starts on the record side: the byte offset of temperature.
constexpr size_t kBlockInRecord = offsetof(_BAN_CARD_PARAM_T, temperature);
}

namespace {
// Each field takes its bit range. For example, word 0x00080005 gives audioOpen 1, audioInside 1 (5
// >> 2), state 1 (0x80000 >> 19), and every other field 0.
inline void splitWord(quint32 w, _BAN_CHN_PARAM_T* c)
{
    c->audioOpen = BAN_CARD_AUDIO_OPEN(w & 0x3u);
    c->audioInside = BAN_CARD_AUDIO_INSIDE((w >> 2) & 0x3u);
    c->ioModel = BAN_CARD_IOMODEL((w >> 4) & 0x7u);
    c->resolution = BAN_CARD_RESOLUTION((w >> 7) & 0x3Fu);
    c->cardType = BAN_CARD_TYPE((w >> 13) & 0x3Fu);
    c->state = BAN_CARD_STATE((w >> 19) & 0x7u);
}
} // namespace

_BAN_CHN_PARAM_T decodeChannelWord(quint32 w)
{
    _BAN_CHN_PARAM_T c;
    splitWord(w, &c);
    return c;
}

quint32 encodeChannelWord(const _BAN_CHN_PARAM_T& c)
{
    return (quint32(c.audioOpen) & 0x3u)
        | (quint32(c.audioInside) & 0x3u) << 2
        | (quint32(c.ioModel) & 0x7u) << 4
        | (quint32(c.resolution) & 0x3Fu) << 7
        | (quint32(c.cardType) & 0x3Fu) << 13
        | (quint32(c.state) & 0x7u) << 19;
}

namespace {

// One word after the other: the packet comes once per heartbeat, so plain code is fast enough.
void splitWords(const uchar* words, _BAN_CHN_PARAM_T* chn, int count)
{
    for (int k = 0; k < count; ++k)
        splitWord(qFromLittleEndian<quint32>(words + 4 * k), chn + k);
}

} // namespace

void decodeStatePacket(const uchar* p, _BAN_CARD_PARAM_T* out)
{
    out->model = qint32(p[0]);
    // The copy leaves temperature in the packet's byte order, so it has to come before the line
    // that overwrites it.
    std::memcpy(reinterpret_cast<char*>(out) + kBlockInRecord, p + STATE_PACKET_BLOCK_OFFSET,
                STATE_PACKET_BLOCK_SIZE);
    // The only multi-byte field of the block.
    out->temperature = qFromLittleEndian<quint16>(p + STATE_PACKET_BLOCK_OFFSET);
    // Inputs and outputs each fill all MATRIX_MAX_PORTS channels, whatever the model's port count.
    splitWords(p + STATE_PACKET_INPUTS_OFFSET, out->in, MATRIX_MAX_PORTS);
    splitWords(p + STATE_PACKET_OUTPUTS_OFFSET, out->out, MATRIX_MAX_PORTS);
}

bool decodeStatePacket(const QByteArray& packet, _BAN_CARD_PARAM_T* out)
{
    // Checked before anything is written, so a refused packet leaves `out` as it was.
    if (!out || packet.size() != STATE_PACKET_SIZE)
        return false;
    decodeStatePacket(reinterpret_cast<const uchar*>(packet.constData()), out);
    return true;
}

QByteArray encodeStatePacket(const _BAN_CARD_PARAM_T& rec)
{
    // Zero-filled, so byte 1, bytes 270..271 and the top ten bits of each channel word stay zero.
    QByteArray packet(STATE_PACKET_SIZE, '\0');
    uchar* p = reinterpret_cast<uchar*>(packet.data());
    p[0] = uchar(rec.model);
    std::memcpy(p + STATE_PACKET_BLOCK_OFFSET, reinterpret_cast<const char*>(&rec) + kBlockInRecord,
                STATE_PACKET_BLOCK_SIZE);
    // Overwrites the host-order temperature that the block copy just wrote.
    qToLittleEndian<quint16>(rec.temperature, p + STATE_PACKET_BLOCK_OFFSET);
    for (int k = 0; k < MATRIX_MAX_PORTS; ++k) {
        qToLittleEndian<quint32>(encodeChannelWord(rec.in[k]), p + STATE_PACKET_INPUTS_OFFSET + 4 * k);
        qToLittleEndian<quint32>(encodeChannelWord(rec.out[k]), p + STATE_PACKET_OUTPUTS_OFFSET + 4 * k);
    }
    return packet;
}

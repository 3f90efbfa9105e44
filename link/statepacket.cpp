#include "link/statepacket.h"

#include <QtEndian>

#include <cstring>

#if defined(__SSE2__) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
#include <emmintrin.h>
#define KORVANE_DECODE_SSE2 1
#endif

static_assert(offsetof(_BAN_CARD_PARAM_T, temperature) + STATE_PACKET_BLOCK_SIZE
                  == offsetof(_BAN_CARD_PARAM_T, serialNumber) + MATRIX_SERIAL_SIZE,
              "the record block ends with the serial number");
static_assert(STATE_PACKET_BLOCK_OFFSET + STATE_PACKET_BLOCK_SIZE + 2 == STATE_PACKET_INPUTS_OFFSET,
              "two unused bytes lie between the block and the input words");
static_assert(STATE_PACKET_OUTPUTS_OFFSET + 4 * MATRIX_MAX_PORTS == STATE_PACKET_SIZE,
              "the output words end the packet");

namespace {
constexpr size_t kBlockInRecord = offsetof(_BAN_CARD_PARAM_T, temperature);
}

namespace {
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

#ifdef KORVANE_DECODE_SSE2
// Four channel words at a time: split them into six field vectors, then interleave those into
// four consecutive 24-byte channel entries (six 16-byte stores).
void splitWords(const uchar* words, _BAN_CHN_PARAM_T* chn, int count)
{
    const __m128i m2 = _mm_set1_epi32(0x3);
    const __m128i m3 = _mm_set1_epi32(0x7);
    const __m128i m6 = _mm_set1_epi32(0x3F);
    static_assert(MATRIX_MAX_PORTS % 4 == 0, "whole groups of four channels");
    for (int k = 0; k < count; k += 4) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + 4 * k));
        const __m128i audioInside = _mm_and_si128(_mm_srli_epi32(w, 2), m2);
        const __m128i audioOpen = _mm_and_si128(w, m2);
        const __m128i ioModel = _mm_and_si128(_mm_srli_epi32(w, 4), m3);
        const __m128i resolution = _mm_and_si128(_mm_srli_epi32(w, 7), m6);
        const __m128i cardType = _mm_and_si128(_mm_srli_epi32(w, 13), m6);
        const __m128i state = _mm_and_si128(_mm_srli_epi32(w, 19), m3);

        // Transpose the first four fields: a_i = {audioInside, audioOpen, ioModel, resolution} of i.
        const __m128i lo01 = _mm_unpacklo_epi32(audioInside, audioOpen); // ai0 ao0 ai1 ao1
        const __m128i hi01 = _mm_unpackhi_epi32(audioInside, audioOpen); // ai2 ao2 ai3 ao3
        const __m128i lo23 = _mm_unpacklo_epi32(ioModel, resolution);    // io0 re0 io1 re1
        const __m128i hi23 = _mm_unpackhi_epi32(ioModel, resolution);    // io2 re2 io3 re3
        const __m128i a0 = _mm_unpacklo_epi64(lo01, lo23);
        const __m128i a1 = _mm_unpackhi_epi64(lo01, lo23);
        const __m128i a2 = _mm_unpacklo_epi64(hi01, hi23);
        const __m128i a3 = _mm_unpackhi_epi64(hi01, hi23);
        // The last two fields in pairs: {cardType, state} of 0 and 1, of 2 and 3.
        const __m128i t01 = _mm_unpacklo_epi32(cardType, state);
        const __m128i t23 = _mm_unpackhi_epi32(cardType, state);

        __m128i* dst = reinterpret_cast<__m128i*>(chn + k);
        _mm_storeu_si128(dst + 0, a0);
        _mm_storeu_si128(dst + 1, _mm_unpacklo_epi64(t01, a1));
        _mm_storeu_si128(dst + 2, _mm_unpackhi_epi64(a1, t01));
        _mm_storeu_si128(dst + 3, a2);
        _mm_storeu_si128(dst + 4, _mm_unpacklo_epi64(t23, a3));
        _mm_storeu_si128(dst + 5, _mm_unpackhi_epi64(a3, t23));
    }
}
#else
void splitWords(const uchar* words, _BAN_CHN_PARAM_T* chn, int count)
{
    for (int k = 0; k < count; ++k)
        splitWord(qFromLittleEndian<quint32>(words + 4 * k), chn + k);
}
#endif

} // namespace

void decodeStatePacket(const uchar* p, _BAN_CARD_PARAM_T* out)
{
    out->model = qint32(p[0]);
    std::memcpy(reinterpret_cast<char*>(out) + kBlockInRecord, p + STATE_PACKET_BLOCK_OFFSET,
                STATE_PACKET_BLOCK_SIZE);
    // The only multi-byte field of the block.
    out->temperature = qFromLittleEndian<quint16>(p + STATE_PACKET_BLOCK_OFFSET);
    splitWords(p + STATE_PACKET_INPUTS_OFFSET, out->in, MATRIX_MAX_PORTS);
    splitWords(p + STATE_PACKET_OUTPUTS_OFFSET, out->out, MATRIX_MAX_PORTS);
}

bool decodeStatePacket(const QByteArray& packet, _BAN_CARD_PARAM_T* out)
{
    if (!out || packet.size() != STATE_PACKET_SIZE)
        return false;
    decodeStatePacket(reinterpret_cast<const uchar*>(packet.constData()), out);
    return true;
}

QByteArray encodeStatePacket(const _BAN_CARD_PARAM_T& rec)
{
    QByteArray packet(STATE_PACKET_SIZE, '\0');
    uchar* p = reinterpret_cast<uchar*>(packet.data());
    p[0] = uchar(rec.model);
    std::memcpy(p + STATE_PACKET_BLOCK_OFFSET, reinterpret_cast<const char*>(&rec) + kBlockInRecord,
                STATE_PACKET_BLOCK_SIZE);
    qToLittleEndian<quint16>(rec.temperature, p + STATE_PACKET_BLOCK_OFFSET);
    for (int k = 0; k < MATRIX_MAX_PORTS; ++k) {
        qToLittleEndian<quint32>(encodeChannelWord(rec.in[k]), p + STATE_PACKET_INPUTS_OFFSET + 4 * k);
        qToLittleEndian<quint32>(encodeChannelWord(rec.out[k]), p + STATE_PACKET_OUTPUTS_OFFSET + 4 * k);
    }
    return packet;
}

#pragma once

// The state packet: the matrix's 1424-byte answer to "QX-MAT-getmatrixstate".
//
// Layout (little-endian): byte 0 model; byte 1 unused; bytes 2..269 the record fields from
// `temperature` to `serialNumber`; bytes 270..271 unused; then 144 input and 144 output channel
// words of 32 bits at 272 and 848. There is no marker, length or checksum: any 1424 bytes decode.

#include "link/matrixtypes.h"

#include <QByteArray>

constexpr int STATE_PACKET_SIZE = 1424;
constexpr int STATE_PACKET_BLOCK_OFFSET = 2;   // first byte copied into the record block
constexpr int STATE_PACKET_BLOCK_SIZE = 268;   // bytes 2..269: temperature .. serialNumber
constexpr int STATE_PACKET_INPUTS_OFFSET = 272;
constexpr int STATE_PACKET_OUTPUTS_OFFSET = 848;

// Splits a channel word: bits 0-1 audio on/off, 2-3 audio source, 4-6 signal mode,
// 7-12 resolution, 13-18 card type, 19-21 state; the top ten bits are ignored.
_BAN_CHN_PARAM_T decodeChannelWord(quint32 word);

// The inverse: each field masked to its width, the top ten bits zero.
quint32 encodeChannelWord(const _BAN_CHN_PARAM_T& chn);

// Decodes exactly STATE_PACKET_SIZE bytes into `out`, whatever they contain. Every field of
// `out` is written. Independent of the host's byte order.
void decodeStatePacket(const uchar* packet, _BAN_CARD_PARAM_T* out);

// Decodes `packet` when it is exactly STATE_PACKET_SIZE bytes long; false and `out` untouched
// otherwise.
bool decodeStatePacket(const QByteArray& packet, _BAN_CARD_PARAM_T* out);

// Builds the packet a matrix would send for `rec` (the inverse of decoding): model as one byte,
// unused bytes zero, channel fields masked to their widths.
QByteArray encodeStatePacket(const _BAN_CARD_PARAM_T& rec);

// The state packet decoder: any bytes the matrix sends. A read of exactly one packet decodes,
// anything else is refused untouched; whatever decodes survives encoding and decoding again
// unchanged, and every value the views look up by it has a name.
#include "link/matrixcatalogue.h"
#include "link/matrixtypes.h"
#include "link/statepacket.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    _BAN_CARD_PARAM_T rec;
    std::memset(&rec, 0xA5, sizeof rec);
    const bool decoded = decodeStatePacket(bytes, &rec);
    if (decoded != (size == size_t(STATE_PACKET_SIZE)))
        __builtin_trap();
    if (!decoded) {
        // Look at the bytes anyway, cut or padded to one packet.
        QByteArray packet = bytes.left(STATE_PACKET_SIZE);
        packet.append(QByteArray(STATE_PACKET_SIZE - packet.size(), '\0'));
        decodeStatePacket(reinterpret_cast<const uchar*>(packet.constData()), &rec);
    }

    _BAN_CARD_PARAM_T again;
    std::memset(&again, 0xA5, sizeof again);
    if (!decodeStatePacket(encodeStatePacket(rec), &again) || std::memcmp(&rec, &again, sizeof rec) != 0)
        __builtin_trap();

    for (const _BAN_CHN_PARAM_T* side : { rec.in, rec.out }) {
        for (int k = 0; k < MATRIX_MAX_PORTS; ++k) {
            if (encodeChannelWord(decodeChannelWord(encodeChannelWord(side[k]))) != encodeChannelWord(side[k]))
                __builtin_trap();
            resolutionName(side[k].resolution);
            cardTypeName(side[k].cardType);
        }
    }
    return 0;
}

/*
 * Registers the state record and its enumerations with Qt's meta-type system, and reads a record
 * back out of a QVariant only when the variant's type id is exactly the record's.
 */
#include "link/matrixtypes.h"

#include <cstring>

void registerMatrixMetaTypes()
{
    qRegisterMetaType<_BAN_CARD_PARAM_T>("_BAN_CARD_PARAM_T");
    qRegisterMetaType<MATRIX_IS_IO>("MATRIX_IS_IO");
    qRegisterMetaType<BAN_CARD_STATE>("BAN_CARD_STATE");
    qRegisterMetaType<BAN_CARD_AUDIO_INSIDE>("BAN_CARD_AUDIO_INSIDE");
    qRegisterMetaType<BAN_CARD_AUDIO_OPEN>("BAN_CARD_AUDIO_OPEN");
    qRegisterMetaType<BAN_CARD_IOMODEL>("BAN_CARD_IOMODEL");
    qRegisterMetaType<BAN_CARD_TYPE>("BAN_CARD_TYPE");
    qRegisterMetaType<BAN_CARD_RESOLUTION>("BAN_CARD_RESOLUTION");
}

bool cardParamFromVariant(const QVariant& var, _BAN_CARD_PARAM_T* out)
{
    if (!out || var.userType() != qMetaTypeId<_BAN_CARD_PARAM_T>())
        return false;
    *out = *static_cast<const _BAN_CARD_PARAM_T*>(var.constData());
    return true;
}

QByteArray serialNumberBytes(const _BAN_CARD_PARAM_T& rec)
{
    const char* s = rec.serialNumber;
    // qstrnlen stops at the end of the field, so a serial number that fills all 21 bytes with no
    // NUL comes back whole instead of running past the field.
    return QByteArray(s, int(qstrnlen(s, MATRIX_SERIAL_SIZE)));
}

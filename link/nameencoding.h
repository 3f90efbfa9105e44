#pragma once

// Text that goes to a matrix or comes from one: names in the matrices' encoding and the dotted
// address text the operator types.

#include <QByteArray>
#include <QString>

// True when the whole text is a dotted IPv4 address: four decimal octets 0 to 255 of one to
// three digits (leading zeros allowed), single dots, nothing before or after.
bool isValidIp(const QString& text);

// Names on the wire (the matrix's name sent to it, host and device names in discovery replies)
// are in the local 8-bit encoding of the Chinese Windows these matrices are set up from: GBK, read
// and written through Qt's GB18030 codec. A name cut to fit `maxBytes` is cut between two
// characters, never inside one (maxBytes below 0: no limit).
QByteArray matrixNameBytes(const QString& name, int maxBytes = -1);
QString matrixNameText(const QByteArray& bytes);
// The field of the name the matrix shows as its own: the host-name slot of its discovery reply.
constexpr int MATRIX_NAME_FIELD_SIZE = 48;

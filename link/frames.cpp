/*
 * Builds the control protocol's frames as bytes. Each MatrixFrame function first checks its
 * arguments against the width of their fields and returns an empty array on any failure, before
 * any text is formatted. It then fills a hex template printf-style through fromTemplate and turns
 * the text into bytes with hexToBytes. Frames whose length field covers a part of variable size,
 * the output lists, format that part first with format and let lengthFramed prepend the header and
 * the byte count. Nothing here keeps state; name lookups come from the catalogue.
 */
#include "link/frames.h"

#include "link/matrixcatalogue.h"

#include <QStringList>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Field widths: a value outside them would spill into the next byte of the frame.
bool fitsBcd2(int v) { return v >= 0 && v <= 99; }
// Four BCD digits form the channel address of a board-card frame: 12 prints as "0012" and becomes
// the bytes 00 12.
bool fitsBcd4(int v) { return v >= 0 && v <= 9999; }
// One binary byte written as "%02x": 255 prints "ff", while 256 would print three digits.
bool fitsByte(int v) { return v >= 0 && v <= 0xFF; }

// Formats into a 128-byte stack buffer first. vsnprintf consumes its va_list, so the measuring
// call works on a copy and the original stays usable for the second pass. A negative result, a
// format error, gives an empty array.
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
    // For text longer than the buffer: n excludes the NUL, and QByteArray keeps a terminating NUL
    // after its n bytes, so writing n + 1 bytes stays inside it.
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

// Gives a value per character without checking it: 'B' gives 11 and '7' gives 7. A character below
// '0' wraps to a large unsigned value, which hexToBytes masks down to one byte.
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
    // A null list is refused, but an empty one passes, so the frame then names no output. An odd
    // count of digits would put every following byte off by half a byte.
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

// A null `a` never matches; `b` is always a table name here. The comparison is exact and
// case-sensitive, so "hdmi" finds no row.
bool isEqual(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

// A frame whose length field counts a part of variable size: the part after the length field
// is filled in first.
QByteArray lengthFramed(const QByteArray& part)
{
    // Each byte is two hex characters, so part.size() / 2 is the byte count after the length
    // field, written as four hex digits. Example: connectOutputs(3, "0506") gives a part of 32
    // characters, i.e. 16 bytes, so the frame starts 3e 00 10.
    if (part.size() / 2 > 0xFFFF)
        return QByteArray();
    return MatrixFrame::fromTemplate("3e%04x%s", unsigned(part.size() / 2), part.constData());
}

QByteArray boardFrame(const char* hexTemplate, int port)
{
    if (!fitsBcd4(port))
        return QByteArray();
    return MatrixFrame::fromTemplate(hexTemplate, port);
}

// The port takes four BCD digits, and direction and step two each; any one out of range refuses
// the whole frame.
QByteArray pictureFrame(const char* hexTemplate, int port, int direction, int step)
{
    if (!fitsBcd4(port) || !fitsBcd2(direction) || !fitsBcd2(step))
        return QByteArray();
    return MatrixFrame::fromTemplate(hexTemplate, port, direction, step);
}

// A frame chosen by name from a table of (name, template) rows; no frame for any other name.
struct NamedTemplate
{
    const char* name;
    const char* hexTemplate;
};

// Rows are tried in order, and the first with an equal name gives the frame. A null name, or one
// that matches no row, gives an empty array.
template <int N>
QByteArray namedBoardFrame(const NamedTemplate (&rows)[N], const char* name, int port)
{
    for (const NamedTemplate& row : rows)
        if (isEqual(name, row.name))
            return boardFrame(row.hexTemplate, port);
    return QByteArray();
}

} // namespace

namespace MatrixFrame {

// The output is sized to n / 2 up front, and the loop writes exactly that many bytes. Example:
// "3e0f1" yields 3e 0f and drops the trailing '1'. A null text gives an empty array.
QByteArray hexToBytes(const char* text)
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

// vsnprintf consumes args, so `again` is copied beforehand and serves the heap pass through
// vformat. A formatting error (n negative) leaves the result empty.
QByteArray fromTemplate(const char* hexTemplate, ...)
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

// ---- control card: routing ----------------------------------------------------------------------

QByteArray connect(int in, int out)
{
    // Input and output are BCD fields, one byte per channel: connect(12, 5) ends in aa 12 aa 05 aa
    // 3c. Channel 0 passes the check.
    if (in < 0 || in > 72 || !fitsBcd2(out))
        return QByteArray();
    return fromTemplate("3e000f00030001010c110100aa%02daa%02daa3c", in, out);
}

QByteArray oneToAll(int in)
{
    if (in < 0 || in > 72)
        return QByteArray();
    return fromTemplate("3e000f00030001010c110100fa%02daa00aa3c", in);
}

QByteArray allThrough()
{
    return fromTemplate("3e000f00030001010c110100fe00aa00aa3c");
}

QByteArray closeAll()
{
    return fromTemplate("3e000f00030001010c110100fc00aa00aa3c");
}

QByteArray closeOutput(int out)
{
    if (!fitsBcd2(out))
        return QByteArray();
    return fromTemplate("3e000f00030001010c110100cc00aa%02daa3c", out);
}

QByteArray connectOutputs(int in, const char* outs)
{
    // The output list goes into the frame as given, once isBcdList accepts it; its length sets the
    // frame's length field through lengthFramed.
    if (!fitsBcd2(in) || !isBcdList(outs))
        return QByteArray();
    return lengthFramed(format("00030001010c110100aa%02daa%saa3c", in, outs));
}

QByteArray closeOutputs(const char* outs)
{
    if (!isBcdList(outs))
        return QByteArray();
    return lengthFramed(format("00030001010c110100cc00aa%saa3c", outs));
}

QByteArray connectHex(int in, int out)
{
    if (!fitsByte(in) || !fitsByte(out))
        return QByteArray();
    // Binary fields: connectHex(12, 200) writes the bytes 0c and c8, where connect would write 12
    // as BCD.
    return fromTemplate("3e001000030001010c19010001aa%02xaa%02xaa3c", in, out);
}

QByteArray oneToAllHex(int in)
{
    if (!fitsByte(in))
        return QByteArray();
    return fromTemplate("3e001000030001010c19010001fa%02xaa00aa3c", in);
}

// ---- control card: settings ---------------------------------------------------------------------

QByteArray undo()
{
    return fromTemplate("3e000a00030001010c0501aa3c");
}

QByteArray buzzer(bool on)
{
    return fromTemplate(on ? "3e000b00030001010c030101aa3c" : "3e000b00030001010c030100aa3c");
}

QByteArray fanSpeed(int percent)
{
    if (percent < 1 || percent > 100)
        return QByteArray();
    // The percent goes in as one binary byte, so 100 becomes 64.
    return fromTemplate("3e000c00030001010c120103%02xaa3c", percent);
}

QByteArray adaptive(bool on)
{
    return fromTemplate(on ? "3e000b00030001010c180101aa3c" : "3e000b00030001010c180100aa3c");
}

QByteArray baudRate(int code)
{
    // A code is accepted exactly when the catalogue has a rate for it. The code itself, not the
    // rate, goes into the frame.
    if (matrixBaudRateText(code).isEmpty())
        return QByteArray();
    return fromTemplate("3e000e0003000101000701%02x080100aa3c", code);
}

QByteArray factoryReset()
{
    return fromTemplate("3e000a0003000101000901aa3c");
}

QByteArray networkParam(const QString& ip, const QString& mask, const QString& gateway, int port)
{
    if (ip.isEmpty() || mask.isEmpty() || gateway.isEmpty())
        return QByteArray();
    // Holds twelve octets in order: the four of ip, then those of mask, then those of gateway.
    // KeepEmptyParts keeps "1..2.3" at four parts, with the empty one counting as 0, while "1.2.3"
    // is refused. "-1" parses as -1, which fitsByte refuses.
    int octets[12];
    int k = 0;
    for (const QString* text : { &ip, &mask, &gateway }) {
        const QStringList parts = text->split(QLatin1Char('.'), Qt::KeepEmptyParts);
        if (parts.size() != 4)
            return QByteArray();
        for (const QString& part : parts) {
            bool ok = false;
            const int v = part.toInt(&ok, 10); // decimal only: "010" is ten
            octets[k] = ok ? v : 0;
            // A value that does not fit one byte would shift the whole frame.
            if (!fitsByte(octets[k]))
                return QByteArray();
            ++k;
        }
    }
    if (port < 0 || port > 0xFFFF)
        return QByteArray();
    // The port goes last as four hex digits, high byte first: 8080 becomes 1f 90.
    return fromTemplate("3e001800030001010c0b01%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%04xaa3c",
                        octets[0], octets[1], octets[2], octets[3], octets[4], octets[5], octets[6], octets[7],
                        octets[8], octets[9], octets[10], octets[11], port);
}

// ---- board cards --------------------------------------------------------------------------------

QByteArray cardResolution(MATRIX_IS_IO io, int port, const char* name)
{
    if (!name || !*name || !fitsBcd4(port))
        return QByteArray();
    // Any io other than MATRIX_INPUT addresses the output-card class. The class and port go in as
    // BCD and the resolution code as one binary byte.
    const int cls = io == MATRIX_INPUT ? 1 : 2;
    const int code = resolutionCode(QByteArray(name));
    return fromTemplate("3e000b00%02d%04d01000601%02xaa3c", cls, port, code);
}

QByteArray inputSignalMode(int port, const char* mode)
{
    static const NamedTemplate rows[] = {
        { "DVI", "3e000b0001%04d0100050107aa3c" },        { "HDMI", "3e000b0001%04d0100050108aa3c" },
        { "AUTO", "3e000b0001%04d0100050101aa3c" },       { "BYPASS", "3e000b0001%04d010005010baa3c" },
        { "SCALERDOWN", "3e000b0001%04d010005010caa3c" },
    };
    return namedBoardFrame(rows, mode, port);
}

QByteArray outputSignalMode(int port, const char* mode)
{
    static const NamedTemplate rows[] = {
        { "DVI", "3e000b0002%04d0100050107aa3c" },
        { "HDMI", "3e000b0002%04d0100050108aa3c" },
        { "AUTO", "3e000b0002%04d0100050101aa3c" },
    };
    return namedBoardFrame(rows, mode, port);
}

QByteArray audioSource(int port, const char* source)
{
    static const NamedTemplate rows[] = {
        { "inside", "3e000b0001%04d0101020102aa3c" },
        { "outside", "3e000b0001%04d0101020103aa3c" },
    };
    return namedBoardFrame(rows, source, port);
}

QByteArray inputAudio(int port, bool on)
{
    return boardFrame(on ? "3e000b0001%04d01000c0101aa3c" : "3e000b0001%04d01000c0100aa3c", port);
}

QByteArray outputAudio(int port, bool on)
{
    return boardFrame(on ? "3e000b0002%04d01000c0101aa3c" : "3e000b0002%04d01000c0100aa3c", port);
}

QByteArray inputCardReset(int port)
{
    return boardFrame("3e000a0001%04d01000901aa3c", port);
}

QByteArray outputCardReset(int port)
{
    return boardFrame("3e000a0002%04d01000901aa3c", port);
}

QByteArray vgaInputCvbs(int port)
{
    return boardFrame("3e000c0001%04d010002010101aa3c", port);
}

QByteArray vgaInputYpbpr(int port)
{
    return boardFrame("3e000c0001%04d010002010301aa3c", port);
}

QByteArray vgaInputVga(int port)
{
    return boardFrame("3e000c0001%04d010002010401aa3c", port);
}

QByteArray vgaOutputYpbpr(int port)
{
    return boardFrame("3e000c0002%04d010002011302aa3c", port);
}

QByteArray vgaOutputVga(int port)
{
    return boardFrame("3e000c0002%04d010002011202aa3c", port);
}

QByteArray inputImageSize(int port, int direction, int step)
{
    return pictureFrame("3e000c0001%04d01002001%02d%02daa3c", port, direction, step);
}

QByteArray outputImageSize(int port, int direction, int step)
{
    return pictureFrame("3e000c0002%04d01002001%02d%02daa3c", port, direction, step);
}

QByteArray inputImagePos(int port, int direction, int step)
{
    return pictureFrame("3e000c0001%04d01002101%02d%02daa3c", port, direction, step);
}

QByteArray outputImagePos(int port, int direction, int step)
{
    return pictureFrame("3e000c0002%04d01002101%02d%02daa3c", port, direction, step);
}

QByteArray vgaAutoPosition(int port)
{
    return boardFrame("3e000a0001%04d01040201aa3c", port);
}

} // namespace MatrixFrame

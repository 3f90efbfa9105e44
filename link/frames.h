#pragma once

// The frames of the control protocol, as bytes: one pure function per frame, no link, no state.
// CCmdMaker writes what these return; tests compare them with the bytes the matrix expects.
//
// Layout: 3E, length (big-endian, bytes after it up to the final 3C), 00, class (01 input card,
// 02 output card, 03 control card), address (00 01 or the channel as four BCD digits), 01,
// command code, 01, arguments, AA, 3C. Each frame is written as a hex template; "%02d"/"%04d"
// fields are BCD (12 -> 0x12), "%02x"/"%04x" fields are binary. A value that does not fit its
// field (a negative number, three digits in a two-digit field) would shift every following byte,
// so such a frame is empty: every function returns an empty array for arguments it refuses.

#include "link/matrixtypes.h"

#include <QByteArray>
#include <QString>

namespace MatrixFrame {

// Turns hex text into bytes, two characters per byte, up to the terminating NUL; a final
// unpaired character is ignored. '0'-'9', 'A'-'F', 'a'-'f' are hex digits; any other
// character counts as its code minus 48 and is not rejected.
QByteArray hexToBytes(const char* text);
// Fills a hex template printf-style and converts it to bytes.
QByteArray fromTemplate(const char* hexTemplate, ...) Q_ATTRIBUTE_FORMAT_PRINTF(1, 2);

// Control card: routing (channel numbers 1-based). The BCD frames take inputs up to 72 and
// outputs up to 99, the binary (Hex) frames both up to 255.
QByteArray connect(int in, int out);
QByteArray oneToAll(int in);
QByteArray allThrough();
QByteArray closeAll();
QByteArray closeOutput(int out);
// `outs`: the outputs, each as "%02d", joined without separator ("05060708").
QByteArray connectOutputs(int in, const char* outs);
QByteArray closeOutputs(const char* outs);
QByteArray connectHex(int in, int out);
QByteArray oneToAllHex(int in);

// Control card: settings.
QByteArray undo();
QByteArray buzzer(bool on);
QByteArray fanSpeed(int percent);  // 1 to 100
QByteArray adaptive(bool on);
QByteArray baudRate(int code);     // a code of MATRIX_BAUD_RATES
QByteArray factoryReset();
// Dotted texts of four decimal parts each (a part that is no number counts as 0), every part
// 0 to 255, port 0 to 65535.
QByteArray networkParam(const QString& ip, const QString& mask, const QString& gateway, int port);

// Board cards, addressed by channel number (index + 1), 0 to 9999.
// A name with no code sends code 0; an empty or null name has no frame.
QByteArray cardResolution(MATRIX_IS_IO io, int port, const char* name);
QByteArray inputSignalMode(int port, const char* mode);  // "DVI" "HDMI" "AUTO" "BYPASS" "SCALERDOWN"
QByteArray outputSignalMode(int port, const char* mode); // "DVI" "HDMI" "AUTO"
QByteArray audioSource(int port, const char* source);    // "inside" "outside"
QByteArray inputAudio(int port, bool on);
QByteArray outputAudio(int port, bool on);
QByteArray inputCardReset(int port);
QByteArray outputCardReset(int port);
QByteArray vgaInputCvbs(int port);
QByteArray vgaInputYpbpr(int port);
QByteArray vgaInputVga(int port);
QByteArray vgaOutputYpbpr(int port);
QByteArray vgaOutputVga(int port);
// Direction 1 to 4 and step as two BCD digits each.
QByteArray inputImageSize(int port, int direction, int step);
QByteArray outputImageSize(int port, int direction, int step);
QByteArray inputImagePos(int port, int direction, int step);
QByteArray outputImagePos(int port, int direction, int step);
QByteArray vgaAutoPosition(int port);

} // namespace MatrixFrame

// Every frame and text command of the control protocol built without a link and compared with
// the bytes the matrix expects, written out by hand: frames from the frame layout (3E, length, 00,
// class, address, 01, command, 01, arguments, AA, 3C), text commands as ASCII. Arguments a
// command cannot carry give no command at all. The command builder's suite (tst_cmdframes) shows
// that these bytes, and nothing else, reach a matrix.

#include "link/frames.h"
#include "link/textcommands.h"

#include <QtTest>

#include <functional>

using Build = std::function<QByteArray()>;
// Lets a std::function builder travel as a column of the test data table: QTest::addColumn and
// QFETCH only take types the meta-type system knows.
Q_DECLARE_METATYPE(Build)

namespace {

// Turns the spaced hex of a table row into bytes: fromHex skips characters that are not hex
// digits, so the spaces between pairs fall away and "3E 00 0F" gives the three bytes 3E, 00, 0F.
// An empty text gives an empty array.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// One table entry: the row's name, a builder that is called only inside the test slot, so a wrong
// frame is reported against that row, and the bytes expected from it.
struct Row
{
    const char* name;
    // Returns the built frame or text; an empty array is the builder's answer to arguments it
    // refuses.
    Build build;
    const char* bytes; // spaced hex; empty: no frame
};

// clang-format off
const Row kRows[] = {
    // Control card (class 03, address 00 01): routing.
    { "connect 12 34", [] { return MatrixFrame::connect(12, 34); }, "3E 00 0F 00 03 00 01 01 0C 11 01 00 AA 12 AA 34 AA 3C" },
    { "connect 72 99", [] { return MatrixFrame::connect(72, 99); }, "3E 00 0F 00 03 00 01 01 0C 11 01 00 AA 72 AA 99 AA 3C" },
    { "connect 0 0", [] { return MatrixFrame::connect(0, 0); }, "3E 00 0F 00 03 00 01 01 0C 11 01 00 AA 00 AA 00 AA 3C" },
    { "connect input 73", [] { return MatrixFrame::connect(73, 1); }, "" },
    { "connect output 100", [] { return MatrixFrame::connect(1, 100); }, "" },
    { "connect input -1", [] { return MatrixFrame::connect(-1, 1); }, "" },
    { "connect output -1", [] { return MatrixFrame::connect(1, -1); }, "" },
    { "one to all 5", [] { return MatrixFrame::oneToAll(5); }, "3E 00 0F 00 03 00 01 01 0C 11 01 00 FA 05 AA 00 AA 3C" },
    { "one to all 6", [] { return MatrixFrame::oneToAll(6); }, "3E 00 0F 00 03 00 01 01 0C 11 01 00 FA 06 AA 00 AA 3C" },
    { "one to all 73", [] { return MatrixFrame::oneToAll(73); }, "" },
    { "all through", [] { return MatrixFrame::allThrough(); }, "3E 00 0F 00 03 00 01 01 0C 11 01 00 FE 00 AA 00 AA 3C" },
    { "close all", [] { return MatrixFrame::closeAll(); }, "3E 00 0F 00 03 00 01 01 0C 11 01 00 FC 00 AA 00 AA 3C" },
    { "close output 8", [] { return MatrixFrame::closeOutput(8); }, "3E 00 0F 00 03 00 01 01 0C 11 01 00 CC 00 AA 08 AA 3C" },
    { "close output 100", [] { return MatrixFrame::closeOutput(100); }, "" },
    { "connect outputs 5 to 5-8", [] { return MatrixFrame::connectOutputs(5, "05060708"); },
      "3E 00 12 00 03 00 01 01 0C 11 01 00 AA 05 AA 05 06 07 08 AA 3C" },
    { "connect outputs 3 to 9-12", [] { return MatrixFrame::connectOutputs(3, "09101112"); },
      "3E 00 12 00 03 00 01 01 0C 11 01 00 AA 03 AA 09 10 11 12 AA 3C" },
    { "connect outputs none", [] { return MatrixFrame::connectOutputs(1, ""); },
      "3E 00 0E 00 03 00 01 01 0C 11 01 00 AA 01 AA AA 3C" },
    { "connect outputs 72 to 72", [] { return MatrixFrame::connectOutputs(72, "72"); },
      "3E 00 0F 00 03 00 01 01 0C 11 01 00 AA 72 AA 72 AA 3C" },
    { "connect outputs odd list", [] { return MatrixFrame::connectOutputs(1, "102"); }, "" },
    { "connect outputs letters", [] { return MatrixFrame::connectOutputs(1, "0a"); }, "" },
    { "connect outputs no list", [] { return MatrixFrame::connectOutputs(1, nullptr); }, "" },
    { "connect outputs input 100", [] { return MatrixFrame::connectOutputs(100, "01"); }, "" },
    { "close outputs 1 2", [] { return MatrixFrame::closeOutputs("0102"); },
      "3E 00 10 00 03 00 01 01 0C 11 01 00 CC 00 AA 01 02 AA 3C" },
    { "close outputs 6", [] { return MatrixFrame::closeOutputs("06"); },
      "3E 00 0F 00 03 00 01 01 0C 11 01 00 CC 00 AA 06 AA 3C" },
    { "close outputs no list", [] { return MatrixFrame::closeOutputs(nullptr); }, "" },
    { "close outputs letters", [] { return MatrixFrame::closeOutputs("0a"); }, "" },
    { "close outputs 24 of them", [] {
          // Builds the 48-character list 0102…24: rightJustified pads the one-digit numbers, so 7
          // becomes "07" and 12 stays "12". Each pair is one output in two decimal digits, which
          // the frame carries as one BCD byte.
          QByteArray outs;
          for (int o = 1; o <= 24; ++o)
              outs += QByteArray::number(o).rightJustified(2, '0');
          // The expected length 0x26 is 38: fifteen bytes up to the AA before the list, 24 list
          // bytes and AA 3C make 41, less the three bytes of start and length.
          return MatrixFrame::closeOutputs(outs.constData()); },
      "3E 00 26 00 03 00 01 01 0C 11 01 00 CC 00 AA"
      " 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 AA 3C" },
    { "connect hex 144 2", [] { return MatrixFrame::connectHex(144, 2); },
      "3E 00 10 00 03 00 01 01 0C 19 01 00 01 AA 90 AA 02 AA 3C" },
    { "connect hex 255 255", [] { return MatrixFrame::connectHex(255, 255); },
      "3E 00 10 00 03 00 01 01 0C 19 01 00 01 AA FF AA FF AA 3C" },
    { "connect hex 256", [] { return MatrixFrame::connectHex(256, 1); }, "" },
    { "connect hex output -1", [] { return MatrixFrame::connectHex(1, -1); }, "" },
    { "one to all hex 144", [] { return MatrixFrame::oneToAllHex(144); },
      "3E 00 10 00 03 00 01 01 0C 19 01 00 01 FA 90 AA 00 AA 3C" },
    { "one to all hex 256", [] { return MatrixFrame::oneToAllHex(256); }, "" },

    // Control card: settings.
    { "undo", [] { return MatrixFrame::undo(); }, "3E 00 0A 00 03 00 01 01 0C 05 01 AA 3C" },
    { "buzzer on", [] { return MatrixFrame::buzzer(true); }, "3E 00 0B 00 03 00 01 01 0C 03 01 01 AA 3C" },
    { "buzzer off", [] { return MatrixFrame::buzzer(false); }, "3E 00 0B 00 03 00 01 01 0C 03 01 00 AA 3C" },
    { "fan 100", [] { return MatrixFrame::fanSpeed(100); }, "3E 00 0C 00 03 00 01 01 0C 12 01 03 64 AA 3C" },
    { "fan 30", [] { return MatrixFrame::fanSpeed(30); }, "3E 00 0C 00 03 00 01 01 0C 12 01 03 1E AA 3C" },
    { "fan 1", [] { return MatrixFrame::fanSpeed(1); }, "3E 00 0C 00 03 00 01 01 0C 12 01 03 01 AA 3C" },
    { "fan 0", [] { return MatrixFrame::fanSpeed(0); }, "" },
    { "fan 101", [] { return MatrixFrame::fanSpeed(101); }, "" },
    { "adaptive on", [] { return MatrixFrame::adaptive(true); }, "3E 00 0B 00 03 00 01 01 0C 18 01 01 AA 3C" },
    { "adaptive off", [] { return MatrixFrame::adaptive(false); }, "3E 00 0B 00 03 00 01 01 0C 18 01 00 AA 3C" },
    { "baud 115200", [] { return MatrixFrame::baudRate(1); }, "3E 00 0E 00 03 00 01 01 00 07 01 01 08 01 00 AA 3C" },
    { "baud 9600", [] { return MatrixFrame::baudRate(7); }, "3E 00 0E 00 03 00 01 01 00 07 01 07 08 01 00 AA 3C" },
    { "baud 38400", [] { return MatrixFrame::baudRate(4); }, "3E 00 0E 00 03 00 01 01 00 07 01 04 08 01 00 AA 3C" },
    { "baud 14400", [] { return MatrixFrame::baudRate(6); }, "3E 00 0E 00 03 00 01 01 00 07 01 06 08 01 00 AA 3C" },
    { "baud code 2", [] { return MatrixFrame::baudRate(2); }, "" },
    { "baud code 0", [] { return MatrixFrame::baudRate(0); }, "" },
    { "factory reset", [] { return MatrixFrame::factoryReset(); }, "3E 00 0A 00 03 00 01 01 00 09 01 AA 3C" },
    { "network", [] {
          return MatrixFrame::networkParam(QStringLiteral("192.168.1.10"), QStringLiteral("255.255.255.0"),
                                           QStringLiteral("192.168.1.1"), 20000); },
      "3E 00 18 00 03 00 01 01 0C 0B 01 C0 A8 01 0A FF FF FF 00 C0 A8 01 01 4E 20 AA 3C" },
    { "network decimal parts", [] {
          // Each part is read as a decimal number: 010 gives 0A, not the octal 08, and a part that
          // is no number, such as x, gives 00. 65535 is the largest port and fills both bytes with
          // FF.
          return MatrixFrame::networkParam(QStringLiteral("010.0.0.x"), QStringLiteral("0.0.0.0"),
                                           QStringLiteral("1.2.3.4"), 65535); },
      "3E 00 18 00 03 00 01 01 0C 0B 01 0A 00 00 00 00 00 00 00 01 02 03 04 FF FF AA 3C" },
    { "network leading zeros are decimal", [] {
          // Leading zeros change nothing: 001 is 01, 010 is 0A and 000 is 00, in the address, the
          // mask and the gateway alike.
          return MatrixFrame::networkParam(QStringLiteral("192.168.001.010"), QStringLiteral("255.255.255.000"),
                                           QStringLiteral("010.0.0.1"), 65535); },
      "3E 00 18 00 03 00 01 01 0C 0B 01 C0 A8 01 0A FF FF FF 00 0A 00 00 01 FF FF AA 3C" },
    { "network part not a number is 0", [] {
          // The trailing dot still makes four parts, the last one empty; both it and x become 00,
          // so the address goes out as C0 A8 00 00, and port 1 as 00 01.
          return MatrixFrame::networkParam(QStringLiteral("192.168.x."), QStringLiteral("255.255.255.0"),
                                           QStringLiteral("192.168.1.1"), 1); },
      "3E 00 18 00 03 00 01 01 0C 0B 01 C0 A8 00 00 FF FF FF 00 C0 A8 01 01 00 01 AA 3C" },
    { "network mask of three parts", [] {
          // A mask of three parts gives no frame at all rather than a frame with three bytes for
          // it.
          return MatrixFrame::networkParam(QStringLiteral("192.168.1.10"), QStringLiteral("255.255.255"),
                                           QStringLiteral("192.168.1.1"), 20000); }, "" },
    { "network empty gateway", [] {
          // An empty gateway is refused outright: no frame, not one with zero bytes in its place.
          return MatrixFrame::networkParam(QStringLiteral("192.168.1.10"), QStringLiteral("255.255.255.0"),
                                           QString(), 20000); }, "" },
    { "network empty address", [] {
          // An empty address gives no frame, as an empty gateway does.
          return MatrixFrame::networkParam(QString(), QStringLiteral("255.255.255.0"),
                                           QStringLiteral("192.168.1.1"), 20000); }, "" },
    { "network negative octet", [] {
          // Parts are checked against the byte range 0 to 255 after reading: -1 here and 256 in
          // the next row both give no frame instead of wrapping into a byte.
          return MatrixFrame::networkParam(QStringLiteral("192.168.1.10"), QStringLiteral("255.255.-1.0"),
                                           QStringLiteral("192.168.1.1"), 20000); }, "" },
    { "network octet 256", [] {
          return MatrixFrame::networkParam(QStringLiteral("192.168.1.256"), QStringLiteral("255.255.255.0"),
                                           QStringLiteral("192.168.1.1"), 20000); }, "" },
    { "network port 65536", [] {
          // The port has two bytes, so 65535 is its largest value; one more gives no frame.
          return MatrixFrame::networkParam(QStringLiteral("192.168.1.10"), QStringLiteral("255.255.255.0"),
                                           QStringLiteral("192.168.1.1"), 65536); }, "" },

    // Board cards: class 01 input, 02 output; address the channel in four BCD digits.
    { "resolution input 7", [] { return MatrixFrame::cardResolution(MATRIX_INPUT, 7, "1920x1080p60Hz"); },
      "3E 00 0B 00 01 00 07 01 00 06 01 1F AA 3C" },
    { "resolution output 144", [] { return MatrixFrame::cardResolution(MATRIX_OUTPUT, 144, "800x600p60Hz"); },
      "3E 00 0B 00 02 01 44 01 00 06 01 12 AA 3C" },
    { "resolution sendable only", [] { return MatrixFrame::cardResolution(MATRIX_INPUT, 1, "720x576p50Hz"); },
      "3E 00 0B 00 01 00 01 01 00 06 01 07 AA 3C" },
    { "resolution sendable 4", [] { return MatrixFrame::cardResolution(MATRIX_INPUT, 1, "720x480p60Hz"); },
      "3E 00 0B 00 01 00 01 01 00 06 01 04 AA 3C" },
    { "resolution 4K", [] { return MatrixFrame::cardResolution(MATRIX_OUTPUT, 99, "4096x2160p30Hz"); },
      "3E 00 0B 00 02 00 99 01 00 06 01 2A AA 3C" },
    // Any side other than the input is the output class.
    { "resolution other side value", [] { return MatrixFrame::cardResolution(MATRIX_IS_IO(5), 3, "1280x720p50Hz"); },
      "3E 00 0B 00 02 00 03 01 00 06 01 09 AA 3C" },
    { "resolution unknown name", [] { return MatrixFrame::cardResolution(MATRIX_INPUT, 7, "640x480"); },
      "3E 00 0B 00 01 00 07 01 00 06 01 00 AA 3C" },
    { "resolution display text 未知", [] { return MatrixFrame::cardResolution(MATRIX_INPUT, 2, "未知"); },
      "3E 00 0B 00 01 00 02 01 00 06 01 00 AA 3C" },
    { "resolution empty name", [] { return MatrixFrame::cardResolution(MATRIX_INPUT, 7, ""); }, "" },
    { "resolution no name", [] { return MatrixFrame::cardResolution(MATRIX_INPUT, 7, nullptr); }, "" },
    { "resolution port 10000", [] { return MatrixFrame::cardResolution(MATRIX_INPUT, 10000, "800x600p60Hz"); }, "" },
    { "input mode DVI", [] { return MatrixFrame::inputSignalMode(3, "DVI"); }, "3E 00 0B 00 01 00 03 01 00 05 01 07 AA 3C" },
    { "input mode HDMI", [] { return MatrixFrame::inputSignalMode(3, "HDMI"); }, "3E 00 0B 00 01 00 03 01 00 05 01 08 AA 3C" },
    { "input mode AUTO", [] { return MatrixFrame::inputSignalMode(3, "AUTO"); }, "3E 00 0B 00 01 00 03 01 00 05 01 01 AA 3C" },
    { "input mode BYPASS", [] { return MatrixFrame::inputSignalMode(3, "BYPASS"); }, "3E 00 0B 00 01 00 03 01 00 05 01 0B AA 3C" },
    { "input mode SCALERDOWN", [] { return MatrixFrame::inputSignalMode(3, "SCALERDOWN"); },
      "3E 00 0B 00 01 00 03 01 00 05 01 0C AA 3C" },
    { "input mode lower case", [] { return MatrixFrame::inputSignalMode(3, "dvi"); }, "" },
    { "input mode none", [] { return MatrixFrame::inputSignalMode(3, nullptr); }, "" },
    { "input mode VGA", [] { return MatrixFrame::inputSignalMode(3, "VGA"); }, "" },
    { "output mode DVI", [] { return MatrixFrame::outputSignalMode(99, "DVI"); }, "3E 00 0B 00 02 00 99 01 00 05 01 07 AA 3C" },
    { "output mode HDMI", [] { return MatrixFrame::outputSignalMode(99, "HDMI"); }, "3E 00 0B 00 02 00 99 01 00 05 01 08 AA 3C" },
    { "output mode AUTO", [] { return MatrixFrame::outputSignalMode(99, "AUTO"); }, "3E 00 0B 00 02 00 99 01 00 05 01 01 AA 3C" },
    { "output mode DVI 12", [] { return MatrixFrame::outputSignalMode(12, "DVI"); }, "3E 00 0B 00 02 00 12 01 00 05 01 07 AA 3C" },
    { "output mode HDMI 12", [] { return MatrixFrame::outputSignalMode(12, "HDMI"); }, "3E 00 0B 00 02 00 12 01 00 05 01 08 AA 3C" },
    { "output mode AUTO 12", [] { return MatrixFrame::outputSignalMode(12, "AUTO"); }, "3E 00 0B 00 02 00 12 01 00 05 01 01 AA 3C" },
    { "output mode BYPASS", [] { return MatrixFrame::outputSignalMode(99, "BYPASS"); }, "" },
    { "output mode port -1", [] { return MatrixFrame::outputSignalMode(-1, "DVI"); }, "" },
    { "audio inside", [] { return MatrixFrame::audioSource(2, "inside"); }, "3E 00 0B 00 01 00 02 01 01 02 01 02 AA 3C" },
    { "audio outside", [] { return MatrixFrame::audioSource(2, "outside"); }, "3E 00 0B 00 01 00 02 01 01 02 01 03 AA 3C" },
    { "audio INSIDE", [] { return MatrixFrame::audioSource(2, "INSIDE"); }, "" },
    { "audio Inside", [] { return MatrixFrame::audioSource(2, "Inside"); }, "" },
    { "input audio on", [] { return MatrixFrame::inputAudio(2, true); }, "3E 00 0B 00 01 00 02 01 00 0C 01 01 AA 3C" },
    { "input audio off", [] { return MatrixFrame::inputAudio(2, false); }, "3E 00 0B 00 01 00 02 01 00 0C 01 00 AA 3C" },
    { "output audio on", [] { return MatrixFrame::outputAudio(2, true); }, "3E 00 0B 00 02 00 02 01 00 0C 01 01 AA 3C" },
    { "output audio off", [] { return MatrixFrame::outputAudio(2, false); }, "3E 00 0B 00 02 00 02 01 00 0C 01 00 AA 3C" },
    { "input audio on 4", [] { return MatrixFrame::inputAudio(4, true); }, "3E 00 0B 00 01 00 04 01 00 0C 01 01 AA 3C" },
    { "input audio off 4", [] { return MatrixFrame::inputAudio(4, false); }, "3E 00 0B 00 01 00 04 01 00 0C 01 00 AA 3C" },
    { "output audio on 4", [] { return MatrixFrame::outputAudio(4, true); }, "3E 00 0B 00 02 00 04 01 00 0C 01 01 AA 3C" },
    { "output audio off 4", [] { return MatrixFrame::outputAudio(4, false); }, "3E 00 0B 00 02 00 04 01 00 0C 01 00 AA 3C" },
    { "output audio on 140", [] { return MatrixFrame::outputAudio(140, true); }, "3E 00 0B 00 02 01 40 01 00 0C 01 01 AA 3C" },
    { "output audio off 9", [] { return MatrixFrame::outputAudio(9, false); }, "3E 00 0B 00 02 00 09 01 00 0C 01 00 AA 3C" },
    { "input reset 10", [] { return MatrixFrame::inputCardReset(10); }, "3E 00 0A 00 01 00 10 01 00 09 01 AA 3C" },
    { "output reset 144", [] { return MatrixFrame::outputCardReset(144); }, "3E 00 0A 00 02 01 44 01 00 09 01 AA 3C" },
    { "input reset 9999", [] { return MatrixFrame::inputCardReset(9999); }, "3E 00 0A 00 01 99 99 01 00 09 01 AA 3C" },
    { "input reset 10000", [] { return MatrixFrame::inputCardReset(10000); }, "" },
    { "output reset -1", [] { return MatrixFrame::outputCardReset(-1); }, "" },
    { "input reset -1", [] { return MatrixFrame::inputCardReset(-1); }, "" },
    { "input reset 17", [] { return MatrixFrame::inputCardReset(17); }, "3E 00 0A 00 01 00 17 01 00 09 01 AA 3C" },
    { "output reset 17", [] { return MatrixFrame::outputCardReset(17); }, "3E 00 0A 00 02 00 17 01 00 09 01 AA 3C" },
    { "vga input cvbs 120", [] { return MatrixFrame::vgaInputCvbs(120); }, "3E 00 0C 00 01 01 20 01 00 02 01 01 01 AA 3C" },
    { "vga input ypbpr", [] { return MatrixFrame::vgaInputYpbpr(1); }, "3E 00 0C 00 01 00 01 01 00 02 01 03 01 AA 3C" },
    { "vga input vga", [] { return MatrixFrame::vgaInputVga(1); }, "3E 00 0C 00 01 00 01 01 00 02 01 04 01 AA 3C" },
    { "vga output ypbpr", [] { return MatrixFrame::vgaOutputYpbpr(1); }, "3E 00 0C 00 02 00 01 01 00 02 01 13 02 AA 3C" },
    { "vga output vga", [] { return MatrixFrame::vgaOutputVga(1); }, "3E 00 0C 00 02 00 01 01 00 02 01 12 02 AA 3C" },
    { "vga output ypbpr 2", [] { return MatrixFrame::vgaOutputYpbpr(2); }, "3E 00 0C 00 02 00 02 01 00 02 01 13 02 AA 3C" },
    { "vga output vga 2", [] { return MatrixFrame::vgaOutputVga(2); }, "3E 00 0C 00 02 00 02 01 00 02 01 12 02 AA 3C" },
    { "input size", [] { return MatrixFrame::inputImageSize(1, 2, 2); }, "3E 00 0C 00 01 00 01 01 00 20 01 02 02 AA 3C" },
    { "output size", [] { return MatrixFrame::outputImageSize(1, 4, 2); }, "3E 00 0C 00 02 00 01 01 00 20 01 04 02 AA 3C" },
    { "input position", [] { return MatrixFrame::inputImagePos(1, 1, 2); }, "3E 00 0C 00 01 00 01 01 00 21 01 01 02 AA 3C" },
    { "output position 9", [] { return MatrixFrame::outputImagePos(9, 4, 2); }, "3E 00 0C 00 02 00 09 01 00 21 01 04 02 AA 3C" },
    { "input size 6", [] { return MatrixFrame::inputImageSize(6, 2, 2); }, "3E 00 0C 00 01 00 06 01 00 20 01 02 02 AA 3C" },
    { "output size 6 direction 3", [] { return MatrixFrame::outputImageSize(6, 3, 2); }, "3E 00 0C 00 02 00 06 01 00 20 01 03 02 AA 3C" },
    { "output size 6 direction 4", [] { return MatrixFrame::outputImageSize(6, 4, 2); }, "3E 00 0C 00 02 00 06 01 00 20 01 04 02 AA 3C" },
    { "input position 6", [] { return MatrixFrame::inputImagePos(6, 1, 2); }, "3E 00 0C 00 01 00 06 01 00 21 01 01 02 AA 3C" },
    { "output position 9 direction 2", [] { return MatrixFrame::outputImagePos(9, 2, 2); }, "3E 00 0C 00 02 00 09 01 00 21 01 02 02 AA 3C" },
    { "size direction 100", [] { return MatrixFrame::inputImageSize(1, 100, 2); }, "" },
    { "position step -1", [] { return MatrixFrame::outputImagePos(1, 1, -1); }, "" },
    { "position step 100", [] { return MatrixFrame::inputImagePos(9, 1, 100); }, "" },
    { "vga auto position 5", [] { return MatrixFrame::vgaAutoPosition(5); }, "3E 00 0A 00 01 00 05 01 04 02 01 AA 3C" },
};

// Text commands: the bytes as sent, no terminator.
const Row kTextRows[] = {
    { "state query", [] { return MatrixText::stateQuery(); }, "QX-MAT-getmatrixstate" },
    { "switch text", [] { return MatrixText::switchOutputs(3, "5,6,7,8"); }, "QX-MAT-3>5,6,7,8" },
    { "switch text 144", [] { return MatrixText::switchOutputs(144, "1"); }, "QX-MAT-144>1" },
    { "switch text no list", [] { return MatrixText::switchOutputs(3, nullptr); }, "" },
    { "all through text", [] { return MatrixText::allThrough(); }, "QX-MAT-all>through" },
    { "close input text", [] { return MatrixText::closeInput(7); }, "QX-MAT-7>close" },
    { "close output text", [] { return MatrixText::closeOutput(120); }, "QX-MAT-close>120" },
    { "close outputs text", [] { return MatrixText::closeOutputs("1,2,3"); }, "QX-MAT-close>1,2,3" },
    { "close outputs text no list", [] { return MatrixText::closeOutputs(nullptr); }, "" },
    { "apply preset", [] { return MatrixText::applyPreset(3, "1,2,0,4"); }, "QX-MAT-preinstall-3-1,2,0,4" },
    { "apply preset no inputs", [] { return MatrixText::applyPreset(3, nullptr); }, "" },
    { "matrix name", [] { return MatrixText::setMatrixName(QStringLiteral("Hall-1")); }, "QX-MAT-setmatrixname-Hall-1" },
};

// Names go out in GBK; one that does not fit the 48-byte name field is cut between two
// characters. Rows of text and hex bytes after the command.
struct NameRow
{
    const char* name;
    // The name as the application holds it, handed to setMatrixName unchanged.
    QString text;
    // Expected bytes after the fixed text prefix, in GBK; no row expects more than the 48 the name
    // field holds.
    QByteArray bytes;
};

// Builds the name rows on each call, for names_data to walk once.
QList<NameRow> nameRows()
{
    // Worked cuts against the 48-byte field: 47 'a' take 47 bytes and the next character takes two
    // in GBK, 49 in all, so it is dropped whole and 47 remain. Twenty four-byte characters need 80
    // bytes; only 12 fit, exactly 48, with none split.
    return {
        { "matrix name in GBK", QString::fromUtf8("大厅矩阵"), hex("B4F3CCFCBED8D5F3") },
        { "matrix name cut before a two-byte character", QString(47, QLatin1Char('a')) + QString::fromUtf8("大"),
          QByteArray(47, 'a') },
        { "matrix name of four-byte characters", QString::fromUtf8("\xF0\x9F\x98\x80").repeated(20),
          hex("9439FC36").repeated(12) },
    };
}
// clang-format on

} // namespace

// Data-driven suite: for each slot with a _data partner, QtTest calls the _data slot once to fill
// a table, then the test slot once per row, where QFETCH reads that row's columns.
class TestFrames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // frames and its table run every kRows entry, texts every kTextRows entry, and names every
    // nameRows entry; longOutputList stands alone without a table.
    void frames_data();
    void frames();
    void longOutputList();
    void texts_data();
    void texts();
    void names_data();
    void names();
};

void TestFrames::frames_data()
{
    // Two columns, the builder and the expected frame; the hex text is turned into bytes here, so
    // every row's expectation is already binary when frames compares it.
    QTest::addColumn<Build>("build");
    QTest::addColumn<QByteArray>("bytes");
    for (const Row& row : kRows)
        QTest::newRow(row.name) << row.build << hex(row.bytes);
}

void TestFrames::frames()
{
    // QFETCH copies the current row's builder and bytes into locals of the same names.
    QFETCH(Build, build);
    QFETCH(QByteArray, bytes);
    // The builder runs only now, inside the row, so its result belongs to this row alone.
    const QByteArray frame = build();
    // Both sides are compared as spaced hex so a failure prints the two frames byte by byte; a row
    // with empty bytes passes only where the builder returned an empty array.
    QCOMPARE(frame.toHex(' '), bytes.toHex(' '));
    // Rows that expect no frame end here; the layout checks below only make sense for a built
    // frame.
    if (frame.isEmpty())
        return;
    // The layout every frame shares: start, length of what follows it, the fixed bytes, end.
    QVERIFY(frame.size() >= 13);
    QCOMPARE(quint8(frame.at(0)), quint8(0x3E));
    // Bytes 1 and 2 hold the length high byte first, and it counts everything after them: the
    // 18-byte connect frame carries 00 0F, which is 15.
    QCOMPARE((quint8(frame.at(1)) << 8) | quint8(frame.at(2)), frame.size() - 3);
    QCOMPARE(quint8(frame.at(3)), quint8(0x00));
    // Offsets 7 and 10 are the fixed 01 bytes around the two command bytes; offsets 4 to 6 hold
    // class and address, which differ from row to row and are not checked here.
    QCOMPARE(quint8(frame.at(7)), quint8(0x01));
    QCOMPARE(quint8(frame.at(10)), quint8(0x01));
    QCOMPARE(frame.right(2), hex("AA 3C"));
}

// An output list longer than the stack buffer of a template still gives the whole frame.
void TestFrames::longOutputList()
{
    // The list holds 144 outputs, and the expected frame is built beside it, one byte per output.
    QByteArray outs;
    // The two length bytes are left 00 00 here and filled in once the frame's full size is known.
    QByteArray expected = hex("3E 00 00 00 03 00 01 01 0C 11 01 00 CC 00 AA");
    for (int k = 0; k < 144; ++k) {
        // k % 100 keeps every output at two decimal digits: 0 to 99, then 0 to 43 again, so
        // repeats and 00 are part of the list.
        const int out = k % 100;
        outs += QByteArray::number(out).rightJustified(2, '0');
        // Each two-digit output becomes one BCD byte, tens in the high nibble: 37 gives 0x37 and 5
        // gives 0x05.
        expected += char((out / 10) << 4 | (out % 10));
    }
    expected += hex("AA 3C");
    // Fifteen bytes before the list, 144 list bytes and AA 3C make 161; less the three bytes of
    // start and length that is 158, so byte 1 gets 00 and byte 2 gets 9E.
    expected[1] = char((expected.size() - 3) >> 8);
    expected[2] = char((expected.size() - 3) & 0xFF);
    QCOMPARE(MatrixFrame::closeOutputs(outs.constData()).toHex(' '), expected.toHex(' '));
}

void TestFrames::texts_data()
{
    // Same two columns as frames_data, so the Build type serves both tables.
    QTest::addColumn<Build>("build");
    QTest::addColumn<QByteArray>("bytes");
    // Text rows hold their bytes as plain ASCII, so they are taken as they stand rather than
    // through hex; an empty text stands for no command.
    for (const Row& row : kTextRows)
        QTest::newRow(row.name) << row.build << QByteArray(row.bytes);
}

void TestFrames::texts()
{
    QFETCH(Build, build);
    QFETCH(QByteArray, bytes);
    // Compared directly as bytes: a trailing terminator or any extra character fails the row.
    QCOMPARE(build(), bytes);
}

void TestFrames::names_data()
{
    // The name goes in as a QString; the bytes column holds only what must follow the prefix.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    for (const NameRow& row : nameRows())
        QTest::newRow(row.name) << row.text << row.bytes;
}

void TestFrames::names()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // The fixed ASCII prefix is put in front here, so each row lists only the GBK part; both sides
    // go through toHex because GBK bytes are not printable in a failure message.
    QCOMPARE(MatrixText::setMatrixName(text).toHex(' '), (QByteArray("QX-MAT-setmatrixname-") + bytes).toHex(' '));
}

// Runs the suite with a QCoreApplication and no GUI; the moc file included after it supplies the
// slots' meta-data QtTest needs to find and call them.
QTEST_GUILESS_MAIN(TestFrames)
#include "tst_frames.moc"

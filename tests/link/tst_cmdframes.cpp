// Every command of the command builder on a link to a fake matrix on loopback: the builder
// sends exactly the bytes of its frame or text command (whose bytes tst_frames checks), sends
// nothing for arguments the command refuses, and returns what the link took; raw text and hex
// sends, and the results of every command on a builder without link.

#include "link/cmdmaker.h"
#include "link/frames.h"
#include "link/tcpclient.h"
#include "link/textcommands.h"
#include "tests/support/fakematrix.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using Call = std::function<int(CCmdMaker&)>;
// Registers the std::function type with Qt's meta-type system, which QTest::addColumn<Call> and
// QFETCH need to carry a call through a data table.
Q_DECLARE_METATYPE(Call)
// What the matrix receives: the frame or text command the call stands for; none, nothing.
using Sent = std::function<QByteArray()>;

namespace {

// One command case, shared by two kinds of test: addRows feeds the linked tests its call, result
// and bytes, and withoutLink_data feeds the unlinked test its call and noLinkResult.
struct Row
{
    // Becomes the QTest row name and the message of the QVERIFY2 check in addRows.
    const char* name;
    Call call;
    int result;        // with a link; -2: the number of expected bytes
    // An empty function means the matrix must receive nothing; addRows turns it into an empty
    // QByteArray.
    Sent bytes;        // what the matrix receives
    // What the call returns on a builder with no TCP client. The rows expect -1 for frames and
    // text commands, and 0 for fan speed, raw text and hex sends.
    int noLinkResult;  // without link
};

// Sentinel that addRows replaces with the size of the row's expected bytes. It differs from the -1
// and 0 the rows expect as real results, so the two cannot be mixed up.
constexpr int kLength = -2;

// Spells expected bytes in hex. QByteArray::fromHex skips characters that are not hex digits.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// Frames of the control card: routing and settings.
QList<Row> controlCardRows()
{
    // Each sendable row builds its expected bytes with the MatrixFrame function of the same
    // arguments, so the builder must match the frame builder byte for byte. Rows the builder
    // refuses expect -1 and no bytes. Fan speed outside 1..100 and baud code 2 return 0 and also
    // send nothing.
    return {
        { "connect 12 34", [](CCmdMaker& m) { return m.sendConnect(12, 34); }, kLength,
          [] { return MatrixFrame::connect(12, 34); }, -1 },
        { "connect 72 99", [](CCmdMaker& m) { return m.sendConnect(72, 99); }, kLength,
          [] { return MatrixFrame::connect(72, 99); }, -1 },
        { "connect input 73 refused", [](CCmdMaker& m) { return m.sendConnect(73, 1); }, -1, {}, -1 },
        { "connect output 100 refused", [](CCmdMaker& m) { return m.sendConnect(1, 100); }, -1, {}, -1 },
        { "connect negative refused", [](CCmdMaker& m) { return m.sendConnect(-1, 1); }, -1, {}, -1 },
        { "one to all 5", [](CCmdMaker& m) { return m.sendOneToAll(5); }, kLength,
          [] { return MatrixFrame::oneToAll(5); }, -1 },
        { "one to all 73 refused", [](CCmdMaker& m) { return m.sendOneToAll(73); }, -1, {}, -1 },
        { "all through", [](CCmdMaker& m) { return m.sendAllThrough(); }, kLength,
          [] { return MatrixFrame::allThrough(); }, -1 },
        { "close all", [](CCmdMaker& m) { return m.sendCloseAll(); }, kLength,
          [] { return MatrixFrame::closeAll(); }, -1 },
        { "close output 8", [](CCmdMaker& m) { return m.sendCloseOutput(8); }, kLength,
          [] { return MatrixFrame::closeOutput(8); }, -1 },
        { "close output 100 refused", [](CCmdMaker& m) { return m.sendCloseOutput(100); }, -1, {}, -1 },
        { "connect outputs 5 to 5-8", [](CCmdMaker& m) { return m.sendConnectOutputs(5, "05060708"); }, kLength,
          [] { return MatrixFrame::connectOutputs(5, "05060708"); }, -1 },
        { "connect outputs one", [](CCmdMaker& m) { return m.sendConnectOutputs(72, "72"); }, kLength,
          [] { return MatrixFrame::connectOutputs(72, "72"); }, -1 },
        { "connect outputs none", [](CCmdMaker& m) { return m.sendConnectOutputs(1, ""); }, kLength,
          [] { return MatrixFrame::connectOutputs(1, ""); }, -1 },
        { "connect outputs odd list refused", [](CCmdMaker& m) { return m.sendConnectOutputs(1, "102"); }, -1, {}, -1 },
        { "connect outputs input 100 refused", [](CCmdMaker& m) { return m.sendConnectOutputs(100, "01"); }, -1, {}, -1 },
        { "connect outputs no list refused", [](CCmdMaker& m) { return m.sendConnectOutputs(1, nullptr); }, -1, {}, -1 },
        { "close outputs 1 2", [](CCmdMaker& m) { return m.sendCloseOutputs("0102"); }, kLength,
          [] { return MatrixFrame::closeOutputs("0102"); }, -1 },
        { "close outputs 24 of them", [](CCmdMaker& m) {
              // Builds the same 48-character list that the expected frame spells out literally.
              // Each output number is padded to two digits, so 7 becomes "07" and 24 stays "24".
              QByteArray outs;
              for (int o = 1; o <= 24; ++o)
                  outs += QByteArray::number(o).rightJustified(2, '0');
              // constData hands over a pointer that stays valid because `outs` lives until the
              // call returns.
              return m.sendCloseOutputs(outs.constData()); }, kLength,
          [] { return MatrixFrame::closeOutputs("010203040506070809101112131415161718192021222324"); }, -1 },
        { "close outputs letters refused", [](CCmdMaker& m) { return m.sendCloseOutputs("0a"); }, -1, {}, -1 },
        { "connect hex 144 2", [](CCmdMaker& m) { return m.sendConnectHex(144, 2); }, kLength,
          [] { return MatrixFrame::connectHex(144, 2); }, -1 },
        { "connect hex 256 refused", [](CCmdMaker& m) { return m.sendConnectHex(256, 1); }, -1, {}, -1 },
        { "one to all hex 144", [](CCmdMaker& m) { return m.sendOneToAllHex(144); }, kLength,
          [] { return MatrixFrame::oneToAllHex(144); }, -1 },
        { "undo", [](CCmdMaker& m) { return m.sendUndo(); }, kLength,
          [] { return MatrixFrame::undo(); }, -1 },
        { "buzzer on", [](CCmdMaker& m) { return m.sendBuzzerOn(); }, kLength,
          [] { return MatrixFrame::buzzer(true); }, -1 },
        { "buzzer off", [](CCmdMaker& m) { return m.sendBuzzerOff(); }, kLength,
          [] { return MatrixFrame::buzzer(false); }, -1 },
        { "fan speed 100", [](CCmdMaker& m) { return m.sendFanSpeed(100); }, kLength,
          [] { return MatrixFrame::fanSpeed(100); }, 0 },
        { "fan speed 30", [](CCmdMaker& m) { return m.sendFanSpeed(30); }, kLength,
          [] { return MatrixFrame::fanSpeed(30); }, 0 },
        { "fan speed 1", [](CCmdMaker& m) { return m.sendFanSpeed(1); }, kLength,
          [] { return MatrixFrame::fanSpeed(1); }, 0 },
        { "fan speed 0 not sent", [](CCmdMaker& m) { return m.sendFanSpeed(0); }, 0, {}, 0 },
        { "fan speed 101 not sent", [](CCmdMaker& m) { return m.sendFanSpeed(101); }, 0, {}, 0 },
        { "adaptive on", [](CCmdMaker& m) { return m.sendAdaptiveOn(); }, kLength,
          [] { return MatrixFrame::adaptive(true); }, -1 },
        { "adaptive off", [](CCmdMaker& m) { return m.sendAdaptiveOff(); }, kLength,
          [] { return MatrixFrame::adaptive(false); }, -1 },
        { "baud 115200", [](CCmdMaker& m) { return m.sendBaudRate(1); }, kLength,
          [] { return MatrixFrame::baudRate(1); }, -1 },
        { "baud 9600", [](CCmdMaker& m) { return m.sendBaudRate(7); }, kLength,
          [] { return MatrixFrame::baudRate(7); }, -1 },
        { "baud 38400", [](CCmdMaker& m) { return m.sendBaudRate(4); }, kLength,
          [] { return MatrixFrame::baudRate(4); }, -1 },
        { "baud 14400", [](CCmdMaker& m) { return m.sendBaudRate(6); }, kLength,
          [] { return MatrixFrame::baudRate(6); }, -1 },
        { "baud code 2 writes nothing", [](CCmdMaker& m) { return m.sendBaudRate(2); }, 0, {}, -1 },
        { "factory reset", [](CCmdMaker& m) { return m.sendFactoryReset(); }, kLength,
          [] { return MatrixFrame::factoryReset(); }, -1 },
        { "network", [](CCmdMaker& m) {
              // The expected frame gets the same four arguments, so this checks that the builder
              // accepts them and forwards them unchanged.
              return m.sendNetworkParam("192.168.1.10", "255.255.255.0", "192.168.1.1", 20000); }, kLength,
          [] { return MatrixFrame::networkParam("192.168.1.10", "255.255.255.0", "192.168.1.1", 20000); }, -1 },
        { "network leading zeros are decimal", [](CCmdMaker& m) {
              // Both sides get the same zero-padded strings. The row shows that the builder sends
              // them rather than refusing them; the decimal reading in the row's name shows only
              // in the frame's bytes.
              return m.sendNetworkParam("192.168.001.010", "255.255.255.000", "010.0.0.1", 65535); }, kLength,
          [] { return MatrixFrame::networkParam("192.168.001.010", "255.255.255.000", "010.0.0.1", 65535); }, -1 },
        { "network part not a number is 0", [](CCmdMaker& m) {
              // A part that is not a number and an empty trailing part do not make the builder
              // refuse the address; the frame is built from the same strings.
              return m.sendNetworkParam("192.168.x.", "255.255.255.0", "192.168.1.1", 1); }, kLength,
          [] { return MatrixFrame::networkParam("192.168.x.", "255.255.255.0", "192.168.1.1", 1); }, -1 },
        { "network mask of three parts", [](CCmdMaker& m) {
              // A mask with three parts is refused: -1 and nothing on the wire. The rows below
              // refuse empty addresses, octets outside 0..255 and a bad port the same way.
              return m.sendNetworkParam("192.168.1.10", "255.255.255", "192.168.1.1", 20000); }, -1, {}, -1 },
        { "network empty address", [](CCmdMaker& m) {
              return m.sendNetworkParam("", "255.255.255.0", "192.168.1.1", 20000); }, -1, {}, -1 },
        { "network empty gateway", [](CCmdMaker& m) {
              return m.sendNetworkParam("192.168.1.10", "255.255.255.0", "", 20000); }, -1, {}, -1 },
        { "network octet 256", [](CCmdMaker& m) {
              return m.sendNetworkParam("192.168.1.256", "255.255.255.0", "192.168.1.1", 20000); }, -1, {}, -1 },
        { "network negative octet", [](CCmdMaker& m) {
              return m.sendNetworkParam("192.168.1.10", "255.255.-1.0", "192.168.1.1", 20000); }, -1, {}, -1 },
        { "network port 65536", [](CCmdMaker& m) {
              // 65536 is one past the largest 16-bit port, so the row just above it, 65535, is the
              // upper edge that is accepted.
              return m.sendNetworkParam("192.168.1.10", "255.255.255.0", "192.168.1.1", 65536); }, -1, {}, -1 },
    };
}

// Frames of single board cards, addressed by channel number.
QList<Row> boardCardRows()
{
    // Board frames are addressed by channel number. Channels up to 144 are sent; 10000 and -1 are
    // refused with -1. Unknown resolution names still send a frame, while an empty name is
    // refused.
    return {
        { "resolution input 7", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_INPUT, 7, "1920x1080p60Hz"); }, kLength,
          [] { return MatrixFrame::cardResolution(MATRIX_INPUT, 7, "1920x1080p60Hz"); }, -1 },
        { "resolution output 144", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_OUTPUT, 144, "800x600p60Hz"); }, kLength,
          [] { return MatrixFrame::cardResolution(MATRIX_OUTPUT, 144, "800x600p60Hz"); }, -1 },
        { "resolution other side value is output", [](CCmdMaker& m) {
              // The same MATRIX_IS_IO(5) value goes to the builder and to the frame builder; the
              // row expects a frame to be sent for it, not a refusal.
              return m.sendCardResolution(MATRIX_IS_IO(5), 3, "1280x720p50Hz"); }, kLength,
          [] { return MatrixFrame::cardResolution(MATRIX_IS_IO(5), 3, "1280x720p50Hz"); }, -1 },
        { "resolution sendable 4", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_INPUT, 1, "720x480p60Hz"); }, kLength,
          [] { return MatrixFrame::cardResolution(MATRIX_INPUT, 1, "720x480p60Hz"); }, -1 },
        { "resolution sendable 7", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_INPUT, 1, "720x576p50Hz"); }, kLength,
          [] { return MatrixFrame::cardResolution(MATRIX_INPUT, 1, "720x576p50Hz"); }, -1 },
        { "resolution 4K", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_OUTPUT, 99, "4096x2160p30Hz"); }, kLength,
          [] { return MatrixFrame::cardResolution(MATRIX_OUTPUT, 99, "4096x2160p30Hz"); }, -1 },
        { "resolution unknown name sends 00", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_INPUT, 2, "640x480"); }, kLength,
          [] { return MatrixFrame::cardResolution(MATRIX_INPUT, 2, "640x480"); }, -1 },
        { "resolution display text 未知 sends 00", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_INPUT, 2, "未知"); }, kLength,
          [] { return MatrixFrame::cardResolution(MATRIX_INPUT, 2, "未知"); }, -1 },
        { "resolution empty name", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_INPUT, 2, ""); }, -1, {}, -1 },
        { "resolution port 10000 refused", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_INPUT, 10000, "800x600p60Hz"); }, -1, {}, -1 },
        { "input mode DVI", [](CCmdMaker& m) { return m.sendInputSignalMode(3, "DVI"); }, kLength,
          [] { return MatrixFrame::inputSignalMode(3, "DVI"); }, -1 },
        { "input mode HDMI", [](CCmdMaker& m) { return m.sendInputSignalMode(3, "HDMI"); }, kLength,
          [] { return MatrixFrame::inputSignalMode(3, "HDMI"); }, -1 },
        { "input mode AUTO", [](CCmdMaker& m) { return m.sendInputSignalMode(3, "AUTO"); }, kLength,
          [] { return MatrixFrame::inputSignalMode(3, "AUTO"); }, -1 },
        { "input mode BYPASS", [](CCmdMaker& m) { return m.sendInputSignalMode(3, "BYPASS"); }, kLength,
          [] { return MatrixFrame::inputSignalMode(3, "BYPASS"); }, -1 },
        { "input mode SCALERDOWN", [](CCmdMaker& m) { return m.sendInputSignalMode(3, "SCALERDOWN"); }, kLength,
          [] { return MatrixFrame::inputSignalMode(3, "SCALERDOWN"); }, -1 },
        { "input mode lower case", [](CCmdMaker& m) { return m.sendInputSignalMode(3, "hdmi"); }, -1, {}, -1 },
        { "input mode unknown", [](CCmdMaker& m) { return m.sendInputSignalMode(3, "VGA"); }, -1, {}, -1 },
        { "output mode DVI", [](CCmdMaker& m) { return m.sendOutputSignalMode(12, "DVI"); }, kLength,
          [] { return MatrixFrame::outputSignalMode(12, "DVI"); }, -1 },
        { "output mode HDMI", [](CCmdMaker& m) { return m.sendOutputSignalMode(12, "HDMI"); }, kLength,
          [] { return MatrixFrame::outputSignalMode(12, "HDMI"); }, -1 },
        { "output mode AUTO", [](CCmdMaker& m) { return m.sendOutputSignalMode(12, "AUTO"); }, kLength,
          [] { return MatrixFrame::outputSignalMode(12, "AUTO"); }, -1 },
        { "output mode BYPASS is input only", [](CCmdMaker& m) { return m.sendOutputSignalMode(12, "BYPASS"); }, -1, {}, -1 },
        { "audio source inside", [](CCmdMaker& m) { return m.sendAudioSource(2, "inside"); }, kLength,
          [] { return MatrixFrame::audioSource(2, "inside"); }, -1 },
        { "audio source outside", [](CCmdMaker& m) { return m.sendAudioSource(2, "outside"); }, kLength,
          [] { return MatrixFrame::audioSource(2, "outside"); }, -1 },
        { "audio source other case", [](CCmdMaker& m) { return m.sendAudioSource(2, "Inside"); }, -1, {}, -1 },
        { "input audio on", [](CCmdMaker& m) { return m.sendInputAudioOnOff(4, true); }, kLength,
          [] { return MatrixFrame::inputAudio(4, true); }, -1 },
        { "input audio off", [](CCmdMaker& m) { return m.sendInputAudioOnOff(4, false); }, kLength,
          [] { return MatrixFrame::inputAudio(4, false); }, -1 },
        { "output audio on", [](CCmdMaker& m) { return m.sendOutputAudioOnOff(4, true); }, kLength,
          [] { return MatrixFrame::outputAudio(4, true); }, -1 },
        { "output audio off", [](CCmdMaker& m) { return m.sendOutputAudioOnOff(4, false); }, kLength,
          [] { return MatrixFrame::outputAudio(4, false); }, -1 },
        { "SDI output audio on", [](CCmdMaker& m) { return m.sendSdiOutputAudioOnOff(140, true); }, kLength,
          [] { return MatrixFrame::outputAudio(140, true); }, -1 },
        { "VGA output audio off", [](CCmdMaker& m) { return m.sendVgaOutputAudioOnOff(9, false); }, kLength,
          [] { return MatrixFrame::outputAudio(9, false); }, -1 },
        { "input card reset", [](CCmdMaker& m) { return m.sendInputCardReset(17); }, kLength,
          [] { return MatrixFrame::inputCardReset(17); }, -1 },
        { "output card reset", [](CCmdMaker& m) { return m.sendOutputCardReset(17); }, kLength,
          [] { return MatrixFrame::outputCardReset(17); }, -1 },
        { "VGA input CVBS 120", [](CCmdMaker& m) { return m.sendVgaInputCvbs(120); }, kLength,
          [] { return MatrixFrame::vgaInputCvbs(120); }, -1 },
        { "VGA input YPBPR", [](CCmdMaker& m) { return m.sendVgaInputYpbpr(1); }, kLength,
          [] { return MatrixFrame::vgaInputYpbpr(1); }, -1 },
        { "VGA input VGA", [](CCmdMaker& m) { return m.sendVgaInputVga(1); }, kLength,
          [] { return MatrixFrame::vgaInputVga(1); }, -1 },
        { "VGA output YPBPR", [](CCmdMaker& m) { return m.sendVgaOutputYpbpr(2); }, kLength,
          [] { return MatrixFrame::vgaOutputYpbpr(2); }, -1 },
        { "VGA output VGA", [](CCmdMaker& m) { return m.sendVgaOutputVga(2); }, kLength,
          [] { return MatrixFrame::vgaOutputVga(2); }, -1 },
        { "input image size", [](CCmdMaker& m) { return m.sendInputImageSize(6, 2, 2); }, kLength,
          [] { return MatrixFrame::inputImageSize(6, 2, 2); }, -1 },
        { "output image size", [](CCmdMaker& m) { return m.sendOutputImageSize(6, 3, 2); }, kLength,
          [] { return MatrixFrame::outputImageSize(6, 3, 2); }, -1 },
        { "VGA output image size", [](CCmdMaker& m) { return m.sendVgaOutputImageSize(6, 4, 2); }, kLength,
          [] { return MatrixFrame::outputImageSize(6, 4, 2); }, -1 },
        { "input image position", [](CCmdMaker& m) { return m.sendInputImagePos(6, 1, 2); }, kLength,
          [] { return MatrixFrame::inputImagePos(6, 1, 2); }, -1 },
        { "output image position 9 down", [](CCmdMaker& m) { return m.sendOutputImagePos(9, 4, 2); }, kLength,
          [] { return MatrixFrame::outputImagePos(9, 4, 2); }, -1 },
        { "VGA output image position", [](CCmdMaker& m) { return m.sendVgaOutputImagePos(9, 2, 2); }, kLength,
          [] { return MatrixFrame::outputImagePos(9, 2, 2); }, -1 },
        { "image step 100 refused", [](CCmdMaker& m) { return m.sendInputImagePos(9, 1, 100); }, -1, {}, -1 },
        { "VGA auto position", [](CCmdMaker& m) { return m.sendVgaAutoPosition(5); }, kLength,
          [] { return MatrixFrame::vgaAutoPosition(5); }, -1 },
        { "board port negative refused", [](CCmdMaker& m) { return m.sendInputCardReset(-1); }, -1, {}, -1 },
    };
}

// Text commands and raw sends.
QList<Row> textRows()
{
    // longBytes repeats the byte values 0..255 over 600 bytes (i & 0xFF, so i = 256 gives 0x00
    // again). longHex spells each byte as two lower-case hex digits.
    QByteArray longHex;
    QByteArray longBytes;
    for (int i = 0; i < 600; ++i) {
        longBytes += char(i & 0xFF);
        // Each byte is followed by a space, or by a newline after every sixteenth one (i = 15
        // gives "0f\n", i = 16 gives "10 "). This makes the hex send read many blanks and lines.
        longHex += QByteArray::number(i & 0xFF, 16).rightJustified(2, '0') + (i % 16 == 15 ? "\n" : " ");
    }
    // "switch text" pins the result at 16 while its bytes come from MatrixText::switchOutputs, so
    // that command must be exactly 16 bytes. "text up to NUL" expects 3 because only "abc" before
    // the NUL goes out.
    return {
        { "state query", [](CCmdMaker& m) { return m.sendGetMatrixState(); }, kLength,
          [] { return MatrixText::stateQuery(); }, -1 },
        { "switch text", [](CCmdMaker& m) { return m.sendSwitchText(3, "5,6,7,8"); }, 16,
          [] { return MatrixText::switchOutputs(3, "5,6,7,8"); }, -1 },
        { "switch text 144", [](CCmdMaker& m) { return m.sendSwitchText(144, "1"); }, kLength,
          [] { return MatrixText::switchOutputs(144, "1"); }, -1 },
        { "all through text", [](CCmdMaker& m) { return m.sendAllThroughText(); }, kLength,
          [] { return MatrixText::allThrough(); }, -1 },
        { "close input text", [](CCmdMaker& m) { return m.sendCloseInputText(7); }, kLength,
          [] { return MatrixText::closeInput(7); }, -1 },
        { "close output text", [](CCmdMaker& m) { return m.sendCloseOutputText(120); }, kLength,
          [] { return MatrixText::closeOutput(120); }, -1 },
        { "close outputs text", [](CCmdMaker& m) { return m.sendCloseOutputsText("1,2,3"); }, kLength,
          [] { return MatrixText::closeOutputs("1,2,3"); }, -1 },
        { "apply preset", [](CCmdMaker& m) { return m.sendApplyPresetText(3, "1,2,0,4"); }, kLength,
          [] { return MatrixText::applyPreset(3, "1,2,0,4"); }, -1 },
        { "matrix name", [](CCmdMaker& m) { return m.sendSetMatrixName("Hall-1"); }, kLength,
          [] { return MatrixText::setMatrixName("Hall-1"); }, -1 },
        // Names go out in GBK; one that does not fit the 48-byte name field is cut between two
        // characters.
        { "matrix name in GBK", [](CCmdMaker& m) { return m.sendSetMatrixName(QString::fromUtf8("大厅矩阵")); },
          kLength, [] { return MatrixText::setMatrixName(QString::fromUtf8("大厅矩阵")); }, -1 },
        { "matrix name cut before a two-byte character",
          [](CCmdMaker& m) { return m.sendSetMatrixName(QString(47, QLatin1Char('a')) + QString::fromUtf8("大")); },
          kLength, [] { return MatrixText::setMatrixName(QString(47, QLatin1Char('a')) + QString::fromUtf8("大")); }, -1 },
        { "matrix name of four-byte characters",
          [](CCmdMaker& m) { return m.sendSetMatrixName(QString::fromUtf8("\xF0\x9F\x98\x80").repeated(20)); },
          kLength, [] { return MatrixText::setMatrixName(QString::fromUtf8("\xF0\x9F\x98\x80").repeated(20)); }, -1 },
        // What the operator typed goes out as it is: the bytes are the test's own.
        { "text", [](CCmdMaker& m) { return m.sendText(QStringLiteral("hello")); }, kLength,
          [] { return QByteArray("hello"); }, 0 },
        { "text in UTF-8", [](CCmdMaker& m) { return m.sendText(QString::fromUtf8("切换")); }, kLength,
          [] { return QString::fromUtf8("切换").toUtf8(); }, 0 },
        { "text up to NUL", [](CCmdMaker& m) { return m.sendText(QString::fromLatin1("abc\0def", 7)); }, 3,
          [] { return QByteArray("abc"); }, 0 },
        { "hex string undo frame", [](CCmdMaker& m) {
              // Spaces and the newline are skipped, leaving 26 hex digits: 13 bytes, one return
              // value per byte.
              return m.sendHexString("3e 00 0a 00 03 00 01\n01 0c 05 01 aa 3c"); }, 13,
          [] { return hex("3E000A00030001010C0501AA3C"); }, 0 },
        { "hex string odd", [](CCmdMaker& m) { return m.sendHexString("ABC"); }, 1, [] { return hex("AB"); }, 0 },
        { "hex string not hex digits", [](CCmdMaker& m) { return m.sendHexString("G1"); }, 1, [] { return hex("71"); }, 0 },
        { "hex string blanks only", [](CCmdMaker& m) { return m.sendHexString(" \t\r\n "); }, 0, {}, 0 },
        // White space outside ASCII (ideographic space, no-break space, line separator) goes too.
        { "hex string with wide blanks", [](CCmdMaker& m) {
              // The three wide blanks are dropped like ASCII ones, leaving 3E 0A AA 3C, so the
              // call returns 4.
              return m.sendHexString(QString::fromUtf8("3e\u30000a\u00a0aa\u20283c")); }, 4,
          [] { return hex("3E0AAA3C"); }, 0 },
        { "hex string of 600 bytes", [longHex](CCmdMaker& m) { return m.sendHexString(QString::fromLatin1(longHex)); },
          600, [longBytes] { return longBytes; }, 0 },
    };
}

// Fills a QTest data table from rows. It must run inside a _data slot, since it declares the
// columns itself.
void addRows(const QList<Row>& rows)
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("bytes");
    for (const Row& r : rows) {
        // Evaluates the expected bytes once. Rows with no function expect an empty array, meaning
        // nothing is sent.
        const QByteArray bytes = r.bytes ? r.bytes() : QByteArray();
        // A kLength row with empty bytes would expect a result of 0 and silently test nothing, so
        // it fails here in the data slot.
        QVERIFY2(r.result != kLength || !bytes.isEmpty(), r.name); // a command that is sent has bytes
        // kLength becomes the byte count: a 13-byte frame expects a result of 13. Other results
        // pass through as written.
        QTest::newRow(r.name) << r.call << (r.result == kLength ? bytes.size() : r.result) << bytes;
    }
}

} // namespace

// The linked tests share one fake matrix and one connected builder across all their rows; the
// unlinked tests build their own builders.
class TestCmdFrames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before any row: it starts the fake and connects the builder, and every linked row
    // depends on that.
    void initTestCase();
    void cleanupTestCase();

    void hexToBytes_data();
    void hexToBytes();
    // The three linked tables differ only in their rows; each test function runs the same
    // checkRow.
    void controlCardFrames_data() { addRows(controlCardRows()); }
    void controlCardFrames() { checkRow(); }
    void boardCardFrames_data() { addRows(boardCardRows()); }
    void boardCardFrames() { checkRow(); }
    void textCommands_data() { addRows(textRows()); }
    void textCommands() { checkRow(); }
    // Runs every row of all three tables again on a builder that has no TCP client.
    void withoutLink_data();
    void withoutLink();
    void addressBuilderWithoutAddress();

private:
    // Runs the fetched call on the shared builder and compares both its result and the bytes the
    // fake received.
    void checkRow();

    // Owned here. Destroyed after m_maker in cleanupTestCase and, as a member declared earlier,
    // also on destruction.
    std::unique_ptr<FakeMatrix> m_fake;
    std::unique_ptr<CCmdMaker> m_maker;
};

void TestCmdFrames::initTestCase()
{
    m_fake.reset(new FakeMatrix);
    // Set before listen, so the option is in place before any connection arrives.
    m_fake->setQueryReply(FakeMatrix::ReplySilent);
    QVERIFY(m_fake->listen());
    m_maker.reset(new CCmdMaker(nullptr));
    // The spy is attached before connectTcp so a quick sig_isConnected is not missed.
    QSignalSpy connected(m_maker.get(), &CCmdMaker::sig_isConnected);
    m_maker->connectTcp(m_fake->address(), m_fake->port());
    QVERIFY(connected.wait(5000));
    // The signal alone is not enough; the builder's own flag must also show the link is up before
    // rows run.
    QVERIFY(m_maker->m_connected);
}

void TestCmdFrames::cleanupTestCase()
{
    // The builder and its link go first, while the fake server still exists.
    m_maker.reset();
    m_fake.reset();
}

void TestCmdFrames::checkRow()
{
    QFETCH(Call, call);
    QFETCH(int, result);
    QFETCH(QByteArray, bytes);

    // Drops whatever earlier rows left, so only this row's bytes are judged.
    m_fake->takeReceived();
    // The result is checked before the marker is sent, so it reflects only the command.
    QCOMPARE(call(*m_maker), result);

    // A marker sent behind the command shows where the command's bytes end.
    static const QByteArray marker("\x01<end of command>\x02");
    // The marker goes straight through the builder's TCP client, not through a builder command. It
    // must be taken whole, or the end of the command could not be found.
    QCOMPARE(m_maker->m_tcpClient->sendByteArray(marker), marker.size());
    // TCP keeps order, so once the buffer ends with the marker, everything before it is the
    // command's output. A refused command leaves only the marker.
    QVERIFY(QTest::qWaitFor([&] { return m_fake->received().endsWith(marker); }));
    const QByteArray got = m_fake->takeReceived();
    // Compared as space-separated hex so a failure shows which byte differs. An empty expectation
    // requires that nothing came before the marker.
    QCOMPARE(got.left(got.size() - marker.size()).toHex(' '), bytes.toHex(' '));
}

// Rows for the static hexToBytes, which reads a C string in pairs of characters.
void TestCmdFrames::hexToBytes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("bytes");

    // An empty text and a single character both give no bytes, since a byte needs two characters.
    QTest::newRow("empty") << QByteArray("") << QByteArray();
    QTest::newRow("one character") << QByteArray("A") << QByteArray();
    QTest::newRow("upper") << QByteArray("3E0A") << hex("3E0A");
    QTest::newRow("lower") << QByteArray("3e0aff") << hex("3E0AFF");
    QTest::newRow("final unpaired character ignored") << QByteArray("ABC") << hex("AB");
    // Worked: 'G' is 71, 71 - 48 = 23, 23 << 4 = 368, | 1 = 369, and the low 8 bits give 0x71.
    QTest::newRow("not a hex digit is code minus 48") << QByteArray("G1") << hex("71");
    QTest::newRow("blank") << QByteArray(" 1") << hex("01"); // (32 - 48) << 4 | 1, low 8 bits
    // The text is handed over via constData as a C string, so reading ends at the NUL and "CD" is
    // never seen.
    QTest::newRow("stops at NUL") << QByteArray("AB\0CD", 5) << hex("AB");
    QTest::newRow("UTF-8 bytes") << QByteArray("\xC3\xA9") << hex("79"); // ((195-48) << 4 | (169-48)) & 0xFF
}

void TestCmdFrames::hexToBytes()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, bytes);
    // Both sides are compared in hex so mismatches show as readable digits.
    QCOMPARE(CCmdMaker::hexToBytes(text.constData()).toHex(), bytes.toHex());
}

// Reuses the labels and calls of all three tables with their noLinkResult, so every command is
// also checked without a link.
void TestCmdFrames::withoutLink_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("result");
    for (const QList<Row>& rows : { controlCardRows(), boardCardRows(), textRows() })
        for (const Row& r : rows)
            QTest::newRow(r.name) << r.call << r.noLinkResult;
}

void TestCmdFrames::withoutLink()
{
    QFETCH(Call, call);
    QFETCH(int, result);
    // A new builder for each row, made with nullptr, which must leave it without a TCP client.
    CCmdMaker maker(nullptr);
    QVERIFY(!maker.m_tcpClient);
    // Only the return value can be checked here, since there is no peer to receive anything.
    QCOMPARE(call(maker), result);
}

// Covers the constructor that takes an address and a port; an empty address and port 0 are each
// tried.
void TestCmdFrames::addressBuilderWithoutAddress()
{
    // An empty address or port 0 leaves an address-made builder without link.
    for (const auto& target : { qMakePair(QString(), quint16(3000)), qMakePair(QString("127.0.0.1"), quint16(0)) }) {
        CCmdMaker maker(target.first, target.second);
        QVERIFY(!maker.m_tcpClient);
        // The results match the noLinkResult values of the tables: -1 for frames and the state
        // query, 0 for raw text, hex and fan speed.
        QCOMPARE(maker.sendUndo(), -1);
        QCOMPARE(maker.sendGetMatrixState(), -1);
        QCOMPARE(maker.sendText("x"), 0);
        QCOMPARE(maker.sendHexString("00"), 0);
        QCOMPARE(maker.sendFanSpeed(50), 0);
    }
}

// A QCoreApplication is enough, since no widgets are made. The moc include below is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCmdFrames)
#include "tst_cmdframes.moc"

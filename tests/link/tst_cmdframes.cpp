// Every command of the control protocol, compared byte for byte with what a fake matrix on
// loopback receives: control-card frames, board-card frames, text commands, and the results of
// every command on a builder without link.

#include "link/cmdmaker.h"
#include "link/tcpclient.h"
#include "tests/support/fakematrix.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using Call = std::function<int(CCmdMaker&)>;
Q_DECLARE_METATYPE(Call)

namespace {

struct Row
{
    const char* name;
    Call call;
    int result;        // with a link; -2: the number of expected bytes
    QByteArray bytes;  // what the matrix receives
    int noLinkResult;  // without link
};

constexpr int kLength = -2;

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// Frames of the control card: routing and settings.
QList<Row> controlCardRows()
{
    return {
        { "connect 12 34", [](CCmdMaker& m) { return m.sendConnect(12, 34); }, kLength,
          hex("3E 00 0F 00 03 00 01 01 0C 11 01 00 AA 12 AA 34 AA 3C"), -1 },
        { "connect 72 99", [](CCmdMaker& m) { return m.sendConnect(72, 99); }, kLength,
          hex("3E000F00030001010C110100AA72AA99AA3C"), -1 },
        { "connect input 73 refused", [](CCmdMaker& m) { return m.sendConnect(73, 1); }, -1, {}, -1 },
        { "connect output 100 refused", [](CCmdMaker& m) { return m.sendConnect(1, 100); }, -1, {}, -1 },
        { "connect negative refused", [](CCmdMaker& m) { return m.sendConnect(-1, 1); }, -1, {}, -1 },
        { "one to all 5", [](CCmdMaker& m) { return m.sendOneToAll(5); }, kLength,
          hex("3E000F00030001010C110100FA05AA00AA3C"), -1 },
        { "one to all 73 refused", [](CCmdMaker& m) { return m.sendOneToAll(73); }, -1, {}, -1 },
        { "all through", [](CCmdMaker& m) { return m.sendAllThrough(); }, kLength,
          hex("3E000F00030001010C110100FE00AA00AA3C"), -1 },
        { "close all", [](CCmdMaker& m) { return m.sendCloseAll(); }, kLength,
          hex("3E000F00030001010C110100FC00AA00AA3C"), -1 },
        { "close output 8", [](CCmdMaker& m) { return m.sendCloseOutput(8); }, kLength,
          hex("3E000F00030001010C110100CC00AA08AA3C"), -1 },
        { "close output 100 refused", [](CCmdMaker& m) { return m.sendCloseOutput(100); }, -1, {}, -1 },
        { "connect outputs 5 to 5-8", [](CCmdMaker& m) { return m.sendConnectOutputs(5, "05060708"); }, kLength,
          hex("3E 00 12 00 03 00 01 01 0C 11 01 00 AA 05 AA 05 06 07 08 AA 3C"), -1 },
        { "connect outputs one", [](CCmdMaker& m) { return m.sendConnectOutputs(72, "72"); }, kLength,
          hex("3E000F00030001010C110100AA72AA72AA3C"), -1 },
        { "connect outputs none", [](CCmdMaker& m) { return m.sendConnectOutputs(1, ""); }, kLength,
          hex("3E000E00030001010C110100AA01AAAA3C"), -1 },
        { "connect outputs odd list refused", [](CCmdMaker& m) { return m.sendConnectOutputs(1, "102"); }, -1, {}, -1 },
        { "connect outputs input 100 refused", [](CCmdMaker& m) { return m.sendConnectOutputs(100, "01"); }, -1, {}, -1 },
        { "connect outputs no list refused", [](CCmdMaker& m) { return m.sendConnectOutputs(1, nullptr); }, -1, {}, -1 },
        { "close outputs 1 2", [](CCmdMaker& m) { return m.sendCloseOutputs("0102"); }, kLength,
          hex("3E001000030001010C110100CC00AA0102AA3C"), -1 },
        { "close outputs 24 of them", [](CCmdMaker& m) {
              QByteArray outs;
              for (int o = 1; o <= 24; ++o)
                  outs += QByteArray::number(o).rightJustified(2, '0');
              return m.sendCloseOutputs(outs.constData()); }, kLength,
          hex("3E002600030001010C110100CC00AA"
              "010203040506070809101112131415161718192021222324AA3C"), -1 },
        { "close outputs letters refused", [](CCmdMaker& m) { return m.sendCloseOutputs("0a"); }, -1, {}, -1 },
        { "connect hex 144 2", [](CCmdMaker& m) { return m.sendConnectHex(144, 2); }, kLength,
          hex("3E 00 10 00 03 00 01 01 0C 19 01 00 01 AA 90 AA 02 AA 3C"), -1 },
        { "connect hex 256 refused", [](CCmdMaker& m) { return m.sendConnectHex(256, 1); }, -1, {}, -1 },
        { "one to all hex 144", [](CCmdMaker& m) { return m.sendOneToAllHex(144); }, kLength,
          hex("3E001000030001010C19010001FA90AA00AA3C"), -1 },
        { "undo", [](CCmdMaker& m) { return m.sendUndo(); }, kLength,
          hex("3E 00 0A 00 03 00 01 01 0C 05 01 AA 3C"), -1 },
        { "buzzer on", [](CCmdMaker& m) { return m.sendBuzzerOn(); }, kLength,
          hex("3E000B00030001010C030101AA3C"), -1 },
        { "buzzer off", [](CCmdMaker& m) { return m.sendBuzzerOff(); }, kLength,
          hex("3E000B00030001010C030100AA3C"), -1 },
        { "fan speed 100", [](CCmdMaker& m) { return m.sendFanSpeed(100); }, kLength,
          hex("3E 00 0C 00 03 00 01 01 0C 12 01 03 64 AA 3C"), 0 },
        { "fan speed 30", [](CCmdMaker& m) { return m.sendFanSpeed(30); }, kLength,
          hex("3E000C00030001010C1201031EAA3C"), 0 },
        { "fan speed 1", [](CCmdMaker& m) { return m.sendFanSpeed(1); }, kLength,
          hex("3E000C00030001010C12010301AA3C"), 0 },
        { "fan speed 0 not sent", [](CCmdMaker& m) { return m.sendFanSpeed(0); }, 0, {}, 0 },
        { "fan speed 101 not sent", [](CCmdMaker& m) { return m.sendFanSpeed(101); }, 0, {}, 0 },
        { "adaptive on", [](CCmdMaker& m) { return m.sendAdaptiveOn(); }, kLength,
          hex("3E000B00030001010C180101AA3C"), -1 },
        { "adaptive off", [](CCmdMaker& m) { return m.sendAdaptiveOff(); }, kLength,
          hex("3E000B00030001010C180100AA3C"), -1 },
        { "baud 115200", [](CCmdMaker& m) { return m.sendBaudRate(1); }, kLength,
          hex("3E000E000300010100070101080100AA3C"), -1 },
        { "baud 9600", [](CCmdMaker& m) { return m.sendBaudRate(7); }, kLength,
          hex("3E000E000300010100070107080100AA3C"), -1 },
        { "baud 38400", [](CCmdMaker& m) { return m.sendBaudRate(4); }, kLength,
          hex("3E000E000300010100070104080100AA3C"), -1 },
        { "baud 14400", [](CCmdMaker& m) { return m.sendBaudRate(6); }, kLength,
          hex("3E000E000300010100070106080100AA3C"), -1 },
        { "baud code 2 writes nothing", [](CCmdMaker& m) { return m.sendBaudRate(2); }, 0, {}, -1 },
        { "factory reset", [](CCmdMaker& m) { return m.sendFactoryReset(); }, kLength,
          hex("3E000A0003000101000901AA3C"), -1 },
        { "network", [](CCmdMaker& m) {
              return m.sendNetworkParam("192.168.1.10", "255.255.255.0", "192.168.1.1", 20000); }, kLength,
          hex("3E 00 18 00 03 00 01 01 0C 0B 01 C0 A8 01 0A FF FF FF 00 C0 A8 01 01 4E 20 AA 3C"), -1 },
        { "network leading zeros are decimal", [](CCmdMaker& m) {
              return m.sendNetworkParam("192.168.001.010", "255.255.255.000", "010.0.0.1", 65535); }, kLength,
          hex("3E001800030001010C0B01C0A8010AFFFFFF000A000001FFFFAA3C"), -1 },
        { "network part not a number is 0", [](CCmdMaker& m) {
              return m.sendNetworkParam("192.168.x.", "255.255.255.0", "192.168.1.1", 1); }, kLength,
          hex("3E001800030001010C0B01C0A80000FFFFFF00C0A801010001AA3C"), -1 },
        { "network mask of three parts", [](CCmdMaker& m) {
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
              return m.sendNetworkParam("192.168.1.10", "255.255.255.0", "192.168.1.1", 65536); }, -1, {}, -1 },
    };
}

// Frames of single board cards, addressed by channel number.
QList<Row> boardCardRows()
{
    return {
        { "resolution input 7", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_INPUT, 7, "1920x1080p60Hz"); }, kLength,
          hex("3E 00 0B 00 01 00 07 01 00 06 01 1F AA 3C"), -1 },
        { "resolution output 144", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_OUTPUT, 144, "800x600p60Hz"); }, kLength,
          hex("3E 00 0B 00 02 01 44 01 00 06 01 12 AA 3C"), -1 },
        { "resolution other side value is output", [](CCmdMaker& m) {
              return m.sendCardResolution(MATRIX_IS_IO(5), 3, "1280x720p50Hz"); }, kLength,
          hex("3E000B0002000301000601 09 AA3C"), -1 },
        { "resolution sendable 4", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_INPUT, 1, "720x480p60Hz"); }, kLength,
          hex("3E000B000100010100060104AA3C"), -1 },
        { "resolution sendable 7", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_INPUT, 1, "720x576p50Hz"); }, kLength,
          hex("3E000B000100010100060107AA3C"), -1 },
        { "resolution 4K", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_OUTPUT, 99, "4096x2160p30Hz"); }, kLength,
          hex("3E000B00020099010006012AAA3C"), -1 },
        { "resolution unknown name sends 00", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_INPUT, 2, "640x480"); }, kLength,
          hex("3E000B000100020100060100AA3C"), -1 },
        { "resolution display text 未知 sends 00", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_INPUT, 2, "未知"); }, kLength,
          hex("3E000B000100020100060100AA3C"), -1 },
        { "resolution empty name", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_INPUT, 2, ""); }, -1, {}, -1 },
        { "resolution port 10000 refused", [](CCmdMaker& m) { return m.sendCardResolution(MATRIX_INPUT, 10000, "800x600p60Hz"); }, -1, {}, -1 },
        { "input mode DVI", [](CCmdMaker& m) { return m.sendInputSignalMode(3, "DVI"); }, kLength,
          hex("3E000B000100030100050107AA3C"), -1 },
        { "input mode HDMI", [](CCmdMaker& m) { return m.sendInputSignalMode(3, "HDMI"); }, kLength,
          hex("3E000B000100030100050108AA3C"), -1 },
        { "input mode AUTO", [](CCmdMaker& m) { return m.sendInputSignalMode(3, "AUTO"); }, kLength,
          hex("3E000B000100030100050101AA3C"), -1 },
        { "input mode BYPASS", [](CCmdMaker& m) { return m.sendInputSignalMode(3, "BYPASS"); }, kLength,
          hex("3E000B00010003010005010BAA3C"), -1 },
        { "input mode SCALERDOWN", [](CCmdMaker& m) { return m.sendInputSignalMode(3, "SCALERDOWN"); }, kLength,
          hex("3E000B00010003010005010CAA3C"), -1 },
        { "input mode lower case", [](CCmdMaker& m) { return m.sendInputSignalMode(3, "hdmi"); }, -1, {}, -1 },
        { "input mode unknown", [](CCmdMaker& m) { return m.sendInputSignalMode(3, "VGA"); }, -1, {}, -1 },
        { "output mode DVI", [](CCmdMaker& m) { return m.sendOutputSignalMode(12, "DVI"); }, kLength,
          hex("3E000B000200120100050107AA3C"), -1 },
        { "output mode HDMI", [](CCmdMaker& m) { return m.sendOutputSignalMode(12, "HDMI"); }, kLength,
          hex("3E000B000200120100050108AA3C"), -1 },
        { "output mode AUTO", [](CCmdMaker& m) { return m.sendOutputSignalMode(12, "AUTO"); }, kLength,
          hex("3E000B000200120100050101AA3C"), -1 },
        { "output mode BYPASS is input only", [](CCmdMaker& m) { return m.sendOutputSignalMode(12, "BYPASS"); }, -1, {}, -1 },
        { "audio source inside", [](CCmdMaker& m) { return m.sendAudioSource(2, "inside"); }, kLength,
          hex("3E000B000100020101020102AA3C"), -1 },
        { "audio source outside", [](CCmdMaker& m) { return m.sendAudioSource(2, "outside"); }, kLength,
          hex("3E000B000100020101020103AA3C"), -1 },
        { "audio source other case", [](CCmdMaker& m) { return m.sendAudioSource(2, "Inside"); }, -1, {}, -1 },
        { "input audio on", [](CCmdMaker& m) { return m.sendInputAudioOnOff(4, true); }, kLength,
          hex("3E000B0001000401000C0101AA3C"), -1 },
        { "input audio off", [](CCmdMaker& m) { return m.sendInputAudioOnOff(4, false); }, kLength,
          hex("3E000B0001000401000C0100AA3C"), -1 },
        { "output audio on", [](CCmdMaker& m) { return m.sendOutputAudioOnOff(4, true); }, kLength,
          hex("3E000B0002000401000C0101AA3C"), -1 },
        { "output audio off", [](CCmdMaker& m) { return m.sendOutputAudioOnOff(4, false); }, kLength,
          hex("3E000B0002000401000C0100AA3C"), -1 },
        { "SDI output audio on", [](CCmdMaker& m) { return m.sendSdiOutputAudioOnOff(140, true); }, kLength,
          hex("3E000B00020140 01000C0101AA3C"), -1 },
        { "VGA output audio off", [](CCmdMaker& m) { return m.sendVgaOutputAudioOnOff(9, false); }, kLength,
          hex("3E000B00020009 01000C0100AA3C"), -1 },
        { "input card reset", [](CCmdMaker& m) { return m.sendInputCardReset(17); }, kLength,
          hex("3E000A0001001701000901AA3C"), -1 },
        { "output card reset", [](CCmdMaker& m) { return m.sendOutputCardReset(17); }, kLength,
          hex("3E000A0002001701000901AA3C"), -1 },
        { "VGA input CVBS 120", [](CCmdMaker& m) { return m.sendVgaInputCvbs(120); }, kLength,
          hex("3E 00 0C 00 01 01 20 01 00 02 01 01 01 AA 3C"), -1 },
        { "VGA input YPBPR", [](CCmdMaker& m) { return m.sendVgaInputYpbpr(1); }, kLength,
          hex("3E000C0001000101000201 0301 AA3C"), -1 },
        { "VGA input VGA", [](CCmdMaker& m) { return m.sendVgaInputVga(1); }, kLength,
          hex("3E000C0001000101000201 0401 AA3C"), -1 },
        { "VGA output YPBPR", [](CCmdMaker& m) { return m.sendVgaOutputYpbpr(2); }, kLength,
          hex("3E000C0002000201000201 1302 AA3C"), -1 },
        { "VGA output VGA", [](CCmdMaker& m) { return m.sendVgaOutputVga(2); }, kLength,
          hex("3E000C0002000201000201 1202 AA3C"), -1 },
        { "input image size", [](CCmdMaker& m) { return m.sendInputImageSize(6, 2, 2); }, kLength,
          hex("3E000C00010006 01002001 0202 AA3C"), -1 },
        { "output image size", [](CCmdMaker& m) { return m.sendOutputImageSize(6, 3, 2); }, kLength,
          hex("3E000C00020006 01002001 0302 AA3C"), -1 },
        { "VGA output image size", [](CCmdMaker& m) { return m.sendVgaOutputImageSize(6, 4, 2); }, kLength,
          hex("3E000C00020006 01002001 0402 AA3C"), -1 },
        { "input image position", [](CCmdMaker& m) { return m.sendInputImagePos(6, 1, 2); }, kLength,
          hex("3E000C00010006 01002101 0102 AA3C"), -1 },
        { "output image position 9 down", [](CCmdMaker& m) { return m.sendOutputImagePos(9, 4, 2); }, kLength,
          hex("3E 00 0C 00 02 00 09 01 00 21 01 04 02 AA 3C"), -1 },
        { "VGA output image position", [](CCmdMaker& m) { return m.sendVgaOutputImagePos(9, 2, 2); }, kLength,
          hex("3E000C00020009 01002101 0202 AA3C"), -1 },
        { "image step 100 refused", [](CCmdMaker& m) { return m.sendInputImagePos(9, 1, 100); }, -1, {}, -1 },
        { "VGA auto position", [](CCmdMaker& m) { return m.sendVgaAutoPosition(5); }, kLength,
          hex("3E 00 0A 00 01 00 05 01 04 02 01 AA 3C"), -1 },
        { "board port negative refused", [](CCmdMaker& m) { return m.sendInputCardReset(-1); }, -1, {}, -1 },
    };
}

// Text commands and raw sends.
QList<Row> textRows()
{
    QByteArray longHex;
    QByteArray longBytes;
    for (int i = 0; i < 600; ++i) {
        longBytes += char(i & 0xFF);
        longHex += QByteArray::number(i & 0xFF, 16).rightJustified(2, '0') + (i % 16 == 15 ? "\n" : " ");
    }
    return {
        { "state query", [](CCmdMaker& m) { return m.sendGetMatrixState(); }, kLength,
          "QX-MAT-getmatrixstate", -1 },
        { "switch text", [](CCmdMaker& m) { return m.sendSwitchText(3, "5,6,7,8"); }, 16,
          "QX-MAT-3>5,6,7,8", -1 },
        { "switch text 144", [](CCmdMaker& m) { return m.sendSwitchText(144, "1"); }, kLength,
          "QX-MAT-144>1", -1 },
        { "all through text", [](CCmdMaker& m) { return m.sendAllThroughText(); }, kLength,
          "QX-MAT-all>through", -1 },
        { "close input text", [](CCmdMaker& m) { return m.sendCloseInputText(7); }, kLength,
          "QX-MAT-7>close", -1 },
        { "close output text", [](CCmdMaker& m) { return m.sendCloseOutputText(120); }, kLength,
          "QX-MAT-close>120", -1 },
        { "close outputs text", [](CCmdMaker& m) { return m.sendCloseOutputsText("1,2,3"); }, kLength,
          "QX-MAT-close>1,2,3", -1 },
        { "apply preset", [](CCmdMaker& m) { return m.sendApplyPresetText(3, "1,2,0,4"); }, kLength,
          "QX-MAT-preinstall-3-1,2,0,4", -1 },
        { "matrix name", [](CCmdMaker& m) { return m.sendSetMatrixName("Hall-1"); }, kLength,
          "QX-MAT-setmatrixname-Hall-1", -1 },
        // Names go out in GBK; one that does not fit the 48-byte name field is cut between two
        // characters.
        { "matrix name in GBK", [](CCmdMaker& m) { return m.sendSetMatrixName(QString::fromUtf8("大厅矩阵")); },
          kLength, QByteArray("QX-MAT-setmatrixname-") + hex("B4F3CCFCBED8D5F3"), -1 },
        { "matrix name cut before a two-byte character",
          [](CCmdMaker& m) { return m.sendSetMatrixName(QString(47, QLatin1Char('a')) + QString::fromUtf8("大")); },
          kLength, QByteArray("QX-MAT-setmatrixname-") + QByteArray(47, 'a'), -1 },
        { "matrix name of four-byte characters",
          [](CCmdMaker& m) { return m.sendSetMatrixName(QString::fromUtf8("\xF0\x9F\x98\x80").repeated(20)); },
          kLength, QByteArray("QX-MAT-setmatrixname-") + hex("9439FC36").repeated(12), -1 },
        { "text", [](CCmdMaker& m) { return m.sendText(QStringLiteral("hello")); }, kLength, "hello", 0 },
        { "text in UTF-8", [](CCmdMaker& m) { return m.sendText(QString::fromUtf8("切换")); }, kLength,
          QString::fromUtf8("切换").toUtf8(), 0 },
        { "text up to NUL", [](CCmdMaker& m) { return m.sendText(QString::fromLatin1("abc\0def", 7)); }, 3, "abc", 0 },
        { "hex string undo frame", [](CCmdMaker& m) {
              return m.sendHexString("3e 00 0a 00 03 00 01\n01 0c 05 01 aa 3c"); }, 13,
          hex("3E000A00030001010C0501AA3C"), 0 },
        { "hex string odd", [](CCmdMaker& m) { return m.sendHexString("ABC"); }, 1, hex("AB"), 0 },
        { "hex string not hex digits", [](CCmdMaker& m) { return m.sendHexString("G1"); }, 1, hex("71"), 0 },
        { "hex string blanks only", [](CCmdMaker& m) { return m.sendHexString(" \t\r\n "); }, 0, {}, 0 },
        // White space outside ASCII (ideographic space, no-break space, line separator) goes too.
        { "hex string with wide blanks", [](CCmdMaker& m) {
              return m.sendHexString(QString::fromUtf8("3e\u30000a\u00a0aa\u20283c")); }, 4, hex("3E0AAA3C"), 0 },
        { "hex string of 600 bytes", [longHex](CCmdMaker& m) { return m.sendHexString(QString::fromLatin1(longHex)); },
          600, longBytes, 0 },
    };
}

void addRows(const QList<Row>& rows)
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("bytes");
    for (const Row& r : rows)
        QTest::newRow(r.name) << r.call << (r.result == kLength ? r.bytes.size() : r.result) << r.bytes;
}

} // namespace

class TestCmdFrames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void hexToBytes_data();
    void hexToBytes();
    void controlCardFrames_data() { addRows(controlCardRows()); }
    void controlCardFrames() { checkRow(); }
    void boardCardFrames_data() { addRows(boardCardRows()); }
    void boardCardFrames() { checkRow(); }
    void textCommands_data() { addRows(textRows()); }
    void textCommands() { checkRow(); }
    void withoutLink_data();
    void withoutLink();
    void addressBuilderWithoutAddress();

private:
    void checkRow();

    std::unique_ptr<FakeMatrix> m_fake;
    std::unique_ptr<CCmdMaker> m_maker;
};

void TestCmdFrames::initTestCase()
{
    m_fake.reset(new FakeMatrix);
    m_fake->setQueryReply(FakeMatrix::ReplySilent);
    QVERIFY(m_fake->listen());
    m_maker.reset(new CCmdMaker(nullptr));
    QSignalSpy connected(m_maker.get(), &CCmdMaker::sig_isConnected);
    m_maker->connectTcp(m_fake->address(), m_fake->port());
    QVERIFY(connected.wait(5000));
    QVERIFY(m_maker->m_connected);
}

void TestCmdFrames::cleanupTestCase()
{
    m_maker.reset();
    m_fake.reset();
}

void TestCmdFrames::checkRow()
{
    QFETCH(Call, call);
    QFETCH(int, result);
    QFETCH(QByteArray, bytes);

    m_fake->takeReceived();
    QCOMPARE(call(*m_maker), result);

    // A marker sent behind the command shows where the command's bytes end.
    static const QByteArray marker("\x01<end of command>\x02");
    QCOMPARE(m_maker->m_tcpClient->sendByteArray(marker), marker.size());
    QVERIFY(QTest::qWaitFor([&] { return m_fake->received().endsWith(marker); }));
    const QByteArray got = m_fake->takeReceived();
    QCOMPARE(got.left(got.size() - marker.size()).toHex(' '), bytes.toHex(' '));
}

void TestCmdFrames::hexToBytes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray("") << QByteArray();
    QTest::newRow("one character") << QByteArray("A") << QByteArray();
    QTest::newRow("upper") << QByteArray("3E0A") << hex("3E0A");
    QTest::newRow("lower") << QByteArray("3e0aff") << hex("3E0AFF");
    QTest::newRow("final unpaired character ignored") << QByteArray("ABC") << hex("AB");
    QTest::newRow("not a hex digit is code minus 48") << QByteArray("G1") << hex("71");
    QTest::newRow("blank") << QByteArray(" 1") << hex("01"); // (32 - 48) << 4 | 1, low 8 bits
    QTest::newRow("stops at NUL") << QByteArray("AB\0CD", 5) << hex("AB");
    QTest::newRow("UTF-8 bytes") << QByteArray("\xC3\xA9") << hex("79"); // ((195-48) << 4 | (169-48)) & 0xFF
}

void TestCmdFrames::hexToBytes()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(CCmdMaker::hexToBytes(text.constData()).toHex(), bytes.toHex());
}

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
    CCmdMaker maker(nullptr);
    QVERIFY(!maker.m_tcpClient);
    QCOMPARE(call(maker), result);
}

void TestCmdFrames::addressBuilderWithoutAddress()
{
    // An empty address or port 0 leaves an address-made builder without link.
    for (const auto& target : { qMakePair(QString(), quint16(3000)), qMakePair(QString("127.0.0.1"), quint16(0)) }) {
        CCmdMaker maker(target.first, target.second);
        QVERIFY(!maker.m_tcpClient);
        QCOMPARE(maker.sendUndo(), -1);
        QCOMPARE(maker.sendGetMatrixState(), -1);
        QCOMPARE(maker.sendText("x"), 0);
        QCOMPARE(maker.sendHexString("00"), 0);
        QCOMPARE(maker.sendFanSpeed(50), 0);
    }
}

QTEST_GUILESS_MAIN(TestCmdFrames)
#include "tst_cmdframes.moc"

// The state record's layout, the catalogue of models, resolutions and card types, and the text
// on the wire.

#include "link/matrixcatalogue.h"
#include "link/matrixtext.h"
#include "link/matrixtypes.h"

#include <QtTest>

#include <cstddef>
#include <cstring>

class TestMatrixTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordOffsets_data();
    void recordOffsets();
    void resolutionName_data();
    void resolutionName();
    void resolutionCode_data();
    void resolutionCode();
    void cardTypeName_data();
    void cardTypeName();
    void isValidIp_data();
    void isValidIp();
    void models();
    void baudRateText_data();
    void baudRateText();
    void serialNumberIsBounded_data();
    void serialNumberIsBounded();
    void variantCarriesRecord();
    void otherVariantsAreRefused_data();
    void otherVariantsAreRefused();
};

void TestMatrixTypes::recordOffsets_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expected");

    // The status page and chassis views read these fields at fixed offsets of the record.
#define ROW(field, at) QTest::newRow(#field) << int(offsetof(_BAN_CARD_PARAM_T, field)) << (at)
    ROW(model, 0);
    ROW(temperature, 4);
    ROW(ctrlMain, 6);
    ROW(ctrl1Error, 7);
    ROW(ctrlReserved, 8);
    ROW(ctrl2Error, 9);
    ROW(power, 10);
    ROW(fan[0].state, 14);
    ROW(fan[0].speed, 15);
    ROW(fan[35].state, 84);
    ROW(route, 86);
    ROW(route[143], 229);
    ROW(ip, 230);
    ROW(mask, 234);
    ROW(gateway, 238);
    ROW(netReserved, 242);
    ROW(buzzer, 248);
    ROW(baudCode, 249);
    ROW(adaptive, 250);
    ROW(serialNumber, 251);
    ROW(in, 272);
    ROW(in[1], 296);
    ROW(out, 3728);
    ROW(out[143].state, 7180);
#undef ROW
    QTest::newRow("record size") << int(sizeof(_BAN_CARD_PARAM_T)) << 7184;
#define CHN(field, at) QTest::newRow("channel " #field) << int(offsetof(_BAN_CHN_PARAM_T, field)) << (at)
    CHN(audioInside, 0);
    CHN(audioOpen, 4);
    CHN(ioModel, 8);
    CHN(resolution, 12);
    CHN(cardType, 16);
    CHN(state, 20);
#undef CHN
    QTest::newRow("channel size") << int(sizeof(_BAN_CHN_PARAM_T)) << 24;
    QTest::newRow("channel field width") << int(sizeof(BAN_CARD_TYPE)) << 4;
}

void TestMatrixTypes::recordOffsets()
{
    QFETCH(int, offset);
    QFETCH(int, expected);
    QCOMPARE(offset, expected);
}

void TestMatrixTypes::resolutionName_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");

    const QMap<int, QString> named = {
        { 0, "未知" },
        { 2, "720x480i60Hz(NTSC)" },
        { 5, "720x576p50Hz(PAL)" },
        { 9, "1280x720p50Hz" },
        { 11, "1920x1080i50Hz" },
        { 12, "1920x1080i60Hz" },
        { 13, "1920x1080p25Hz" },
        { 14, "1920x1080p30Hz" },
        { 15, "1920x1080p50Hz" },
        { 18, "800x600p60Hz" },
        { 19, "1024x768p60Hz" },
        { 20, "1280x720p60Hz" },
        { 21, "1280x800p60Hz" },
        { 22, "1280x960p60Hz" },
        { 23, "1280x1024p60Hz" },
        { 24, "1360x768p60Hz" },
        { 25, "1366x768p60Hz" },
        { 27, "1440x900p60Hz" },
        { 28, "1600x900p60Hz" },
        { 29, "1600x1200p60Hz" },
        { 30, "1680x1050p60Hz" },
        { 31, "1920x1080p60Hz" },
        { 32, "1920x1200p60Hz" },
        { 33, "1280x768p60Hz" },
        { 35, "1920x1080p24Hz" },
        { 36, "3840x2160p24Hz" },
        { 37, "3840x2160p25Hz" },
        { 38, "3840x2160p30Hz" },
        { 40, "4096x2160p24Hz" },
        { 41, "4096x2160p25Hz" },
        { 42, "4096x2160p30Hz" },
        { 44, "2560x1440p60Hz" },
        { 45, "2560x1600p60Hz" },
        { 46, "3840x1080p30Hz" },
        { 47, "1920x2160p30Hz" },
        { 48, "2560x720p60Hz" },
        { 49, "1280x1440p60Hz" },
        { 50, "2560x1600pRB" },
        { 51, "2560x800pRB" },
        { 63, "不支持" },
    };
    // Every code of the six-bit field, and a few outside it: unnamed codes (4 and 7 among
    // them, although they can be sent) give an empty text.
    for (int code = -1; code <= 64; ++code)
        QTest::addRow("%d", code) << code << named.value(code);
}

void TestMatrixTypes::resolutionName()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(::resolutionName(code), name);
}

void TestMatrixTypes::resolutionCode_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("code");

    QTest::newRow("named") << QByteArray("1920x1080p60Hz") << 31;
    QTest::newRow("NTSC") << QByteArray("720x480i60Hz(NTSC)") << 2;
    QTest::newRow("sendable only: 4") << QByteArray("720x480p60Hz") << 4;
    QTest::newRow("sendable only: 7") << QByteArray("720x576p50Hz") << 7;
    QTest::newRow("last") << QByteArray("2560x800pRB") << 51;
    QTest::newRow("unknown text is not sent") << QByteArray("未知") << 0;
    QTest::newRow("unsupported text") << QByteArray("不支持") << 0;
    QTest::newRow("other case") << QByteArray("1920X1080p60Hz") << 0;
    QTest::newRow("trailing blank") << QByteArray("1920x1080p60Hz ") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestMatrixTypes::resolutionCode()
{
    QFETCH(QByteArray, name);
    QFETCH(int, code);
    QCOMPARE(::resolutionCode(name), code);
}

void TestMatrixTypes::cardTypeName_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");

    const char* const names[] = {
        "未知",   "CVBS",  "SVIDEO", "YPBPR",   "VGA",     "RGB",    "DVI",     "HDMI",      "SDI",
        "IP",     "HDBASET", "DVI_S", "DVI_S",  "DVI_S",   "DVI_S",  "FIBER",   "DVIM_S",    "DVIM",
        "VGAM",   "YPBPRM", "CVBSM", "SDIM",    "HDMIM",   "IPM",    "FIBERM",  "IPHM",      "4K_HDMI",
        "4K_HDMIM", "预览卡", "OVER_IP", "OVER _IPM", "DP", "DPM",
    };
    for (int type = 0; type <= 32; ++type)
        QTest::addRow("%d", type) << type << QString::fromUtf8(names[type]);
    for (int type : { 33, 63, 64, -1 })
        QTest::addRow("%d", type) << type << QStringLiteral("未知");
}

void TestMatrixTypes::cardTypeName()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(::cardTypeName(type), name);
}

void TestMatrixTypes::isValidIp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("plain") << "192.168.1.10" << true;
    QTest::newRow("leading zeros") << "192.168.001.010" << true;
    QTest::newRow("zeros") << "0.0.0.0" << true;
    QTest::newRow("top") << "255.255.255.255" << true;
    QTest::newRow("249") << "249.200.199.100" << true;
    QTest::newRow("256") << "192.168.1.256" << false;
    QTest::newRow("300") << "300.1.1.1" << false;
    QTest::newRow("four digits") << "0192.168.1.1" << false;
    QTest::newRow("leading blank") << " 192.168.1.10" << false;
    QTest::newRow("trailing blank") << "192.168.1.10 " << false;
    QTest::newRow("trailing newline") << "1.2.3.4\n" << false;
    QTest::newRow("three octets") << "192.168.1" << false;
    QTest::newRow("five octets") << "1.2.3.4.5" << false;
    QTest::newRow("double dot") << "1.2..3.4" << false;
    QTest::newRow("trailing dot") << "1.2.3.4." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("sign") << "+1.2.3.4" << false;
    QTest::newRow("letters") << "a.b.c.d" << false;
    QTest::newRow("other script digits") << QString::fromUtf8("١.٢.٣.٤") << false;
}

void TestMatrixTypes::isValidIp()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(::isValidIp(text), valid);
}

void TestMatrixTypes::models()
{
    const QStringList names = { "VAR14400", "ZMX7200", "ZMX3600", "ZMX2000", "ZMX800" };
    const QList<int> ports = { 144, 72, 36, 20, 8 };
    for (int m = 0; m < 5; ++m) {
        QCOMPARE(matrixModelName(m), names[m]);
        QCOMPARE(matrixPortCount(m), ports[m]);
    }
    QCOMPARE(matrixModelName(MATRIX_MODEL_UNKNOWN), QString());
    QCOMPARE(matrixPortCount(MATRIX_MODEL_UNKNOWN), 0);
    QCOMPARE(matrixPortCount(-1), 0);
    // Only the 144-port model switches by binary frames and text commands.
    QCOMPARE(matrixCommandFamily(MATRIX_MODEL_VAR14400), MatrixCommandFamily::TextAndHex);
    for (int m : { 1, 2, 3, 4, int(MATRIX_MODEL_UNKNOWN), -1, 6 })
        QCOMPARE(matrixCommandFamily(m), MatrixCommandFamily::Bcd);
}

void TestMatrixTypes::baudRateText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "115200";
    QTest::newRow("4") << 4 << "38400";
    QTest::newRow("6") << 6 << "14400";
    QTest::newRow("7") << 7 << "9600";
    for (int code : { 0, 2, 3, 5, 8, 255, -1 })
        QTest::addRow("no rate %d", code) << code << QString();
}

void TestMatrixTypes::baudRateText()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(matrixBaudRateText(code), text);
}

void TestMatrixTypes::serialNumberIsBounded_data()
{
    QTest::addColumn<QByteArray>("field"); // the 21 bytes as they came
    QTest::addColumn<QByteArray>("serial");

    QTest::newRow("terminated") << QByteArray("SN-42\0garbage-after!!", 21) << QByteArray("SN-42");
    QTest::newRow("20 characters") << QByteArray("ABCDEFGHIJKLMNOPQRST\0", 21) << QByteArray("ABCDEFGHIJKLMNOPQRST");
    QTest::newRow("no NUL at all") << QByteArray("ABCDEFGHIJKLMNOPQRSTU", 21) << QByteArray("ABCDEFGHIJKLMNOPQRSTU");
    QTest::newRow("empty") << QByteArray(21, '\0') << QByteArray();
}

void TestMatrixTypes::serialNumberIsBounded()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, serial);

    _BAN_CARD_PARAM_T rec;
    std::memset(&rec, 0, sizeof rec);
    std::memcpy(rec.serialNumber, field.constData(), MATRIX_SERIAL_SIZE);
    // The byte after the field is the first input's audio source: never part of the serial.
    rec.in[0].audioInside = BAN_CARD_AUDIO_INSIDE(0x41414141);
    QCOMPARE(serialNumberBytes(rec), serial);
}

void TestMatrixTypes::variantCarriesRecord()
{
    _BAN_CARD_PARAM_T rec;
    std::memset(&rec, 0, sizeof rec);
    rec.model = MATRIX_MODEL_ZMX3600;
    rec.route[5] = 3;
    rec.out[143].cardType = BAN_CARD_TYPE_PREVIEW;

    const QVariant var = QVariant::fromValue(rec);
    QCOMPARE(QMetaType::typeName(var.userType()), "_BAN_CARD_PARAM_T");
    registerMatrixMetaTypes();
    QCOMPARE(QMetaType::type("_BAN_CARD_PARAM_T"), qMetaTypeId<_BAN_CARD_PARAM_T>());

    _BAN_CARD_PARAM_T copy;
    std::memset(&copy, 0xEE, sizeof copy);
    QVERIFY(cardParamFromVariant(var, &copy));
    QCOMPARE(std::memcmp(&copy, &rec, sizeof rec), 0);
}

void TestMatrixTypes::otherVariantsAreRefused_data()
{
    QTest::addColumn<QVariant>("var");
    QTest::newRow("empty") << QVariant();
    QTest::newRow("int") << QVariant(0);
    QTest::newRow("bytes of a packet") << QVariant(QByteArray(7184, '\0'));
    QTest::newRow("enumeration") << QVariant::fromValue(MATRIX_OUTPUT);
}

void TestMatrixTypes::otherVariantsAreRefused()
{
    QFETCH(QVariant, var);
    _BAN_CARD_PARAM_T rec;
    std::memset(&rec, 0x5A, sizeof rec);
    QVERIFY(!cardParamFromVariant(var, &rec));
    for (size_t i = 0; i < sizeof rec; ++i)
        QCOMPARE(int(reinterpret_cast<const uchar*>(&rec)[i]), 0x5A);
}

QTEST_GUILESS_MAIN(TestMatrixTypes)
#include "tst_matrixtypes.moc"

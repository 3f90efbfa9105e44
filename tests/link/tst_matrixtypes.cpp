// The state record's layout, the catalogue of models, resolutions and board cards (with the blank
// ports of a preview card), and the text on the wire.

#include "link/matrixcatalogue.h"
#include "link/nameencoding.h"
#include "link/matrixtypes.h"

#include <QSet>
#include <QtTest>

#include <cstddef>
#include <cstring>

// Checks the matrix link's shared types against fixed expectations using Qt Test's data-driven
// slots. Each _data method fills a table of rows, and its partner slot fetches one row at a time
// and compares what a catalogue function returns. The record rows pin the byte offsets and sizes
// of _BAN_CARD_PARAM_T and _BAN_CHN_PARAM_T. The catalogue rows map resolution and card-type codes
// to names and back, and fix what each board card type offers. No slot shares state with another;
// each builds its own record or rows, and the declared metatypes let the catalogue's enums sit in
// test columns and be fetched.
Q_DECLARE_METATYPE(CardResolutionList)
Q_DECLARE_METATYPE(CardSignalModes)
Q_DECLARE_METATYPE(CardAudioSwitch)
Q_DECLARE_METATYPE(CardPictureFrames)
Q_DECLARE_METATYPE(VgaCardMode)
Q_DECLARE_METATYPE(VgaModeChoice)

class TestMatrixTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Slots come in pairs: Qt Test runs each _data slot first to build its rows, then calls the
    // partner once per row. A slot without a _data partner runs once.
    void recordOffsets_data();
    void recordOffsets();
    void resolutionName_data();
    void resolutionName();
    void resolutionCode_data();
    void resolutionCode();
    void cardTypeName_data();
    void cardTypeName();
    void previewBlankPorts();
    void previewBlankPortsListed_data();
    void previewBlankPortsListed();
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
    void cardResolutions_data();
    void cardResolutions();
    void cardCapabilities_data();
    void cardCapabilities();
    void vgaCards_data();
    void vgaCards();
    void vgaModes_data();
    void vgaModes();
};

// Each row holds the offset the compiler gave a field and the offset the matrix sends it at. Any
// padding or reordering of the struct then fails as a named row.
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
    // Fan entries are two bytes, state then speed: fan[35] sits at 14 + 35 × 2 = 84, so the 36
    // entries end at 86, where route begins.
    ROW(fan[0].state, 14);
    ROW(fan[0].speed, 15);
    ROW(fan[35].state, 84);
    ROW(route, 86);
    // route holds 144 one-byte entries, from 86 up to 229 inclusive.
    ROW(route[143], 229);
    // ip, mask and gateway take four bytes each; netReserved then fills the six bytes from 242 up
    // to the buzzer at 248.
    ROW(ip, 230);
    ROW(mask, 234);
    ROW(gateway, 238);
    ROW(netReserved, 242);
    ROW(buzzer, 248);
    ROW(baudCode, 249);
    ROW(adaptive, 250);
    // The serial field is 21 bytes, so 251 + 21 = 272 and the first input follows with no gap.
    ROW(serialNumber, 251);
    ROW(in, 272);
    // Channels are 24 bytes apart. 144 inputs end at 272 + 144 × 24 = 3728, where out starts.
    // out[143] begins at 3728 + 143 × 24 = 7160, with its state at +20 = 7180, so the record ends
    // at 7184.
    ROW(in[1], 296);
    ROW(out, 3728);
    ROW(out[143].state, 7180);
#undef ROW
    // The same 7184 is the byte count used for the look-alike packet that otherVariantsAreRefused
    // must reject.
    QTest::newRow("record size") << int(sizeof(_BAN_CARD_PARAM_T)) << 7184;
#define CHN(field, at) QTest::newRow("channel " #field) << int(offsetof(_BAN_CHN_PARAM_T, field)) << (at)
    // A channel is six four-byte fields laid end to end with no padding.
    CHN(audioInside, 0);
    CHN(audioOpen, 4);
    CHN(ioModel, 8);
    CHN(resolution, 12);
    CHN(cardType, 16);
    CHN(state, 20);
#undef CHN
    QTest::newRow("channel size") << int(sizeof(_BAN_CHN_PARAM_T)) << 24;
    // The card-type enumeration must be four bytes wide for cardType at 16 and state at 20 to line
    // up.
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

    // Only the listed codes carry a name. Code 0 and code 63, at the two ends of the six-bit
    // range, carry the two texts that are not resolutions.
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
    // The :: prefix reaches the free catalogue function, which the member slot of the same name
    // would otherwise hide.
    QCOMPARE(::resolutionName(code), name);
}

void TestMatrixTypes::resolutionCode_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("code");

    // Lookup goes from text back to the code that is sent, the reverse of resolutionName.
    QTest::newRow("named") << QByteArray("1920x1080p60Hz") << 31;
    QTest::newRow("NTSC") << QByteArray("720x480i60Hz(NTSC)") << 2;
    // Codes 4 and 7 have no display name, yet their text still resolves. The two directions are
    // therefore not mirror images.
    QTest::newRow("sendable only: 4") << QByteArray("720x480p60Hz") << 4;
    QTest::newRow("sendable only: 7") << QByteArray("720x576p50Hz") << 7;
    QTest::newRow("last") << QByteArray("2560x800pRB") << 51;
    QTest::newRow("unknown text is not sent") << QByteArray("未知") << 0;
    // The unsupported text gives 0 rather than its display code 63, so it can never be sent.
    QTest::newRow("unsupported text") << QByteArray("不支持") << 0;
    // Matching is exact, byte for byte: an upper-case X or a trailing blank makes the name
    // unknown, and every unknown name gives 0.
    QTest::newRow("other case") << QByteArray("1920X1080p60Hz") << 0;
    QTest::newRow("trailing blank") << QByteArray("1920x1080p60Hz ") << 0;
    // A null QByteArray is handled like any unknown name and gives 0.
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

    // The array is indexed by type code, so names[7] is the expected text for type 7. Types 11 to
    // 14 share one text.
    const char* const names[] = {
        "未知",   "CVBS",  "SVIDEO", "YPBPR",   "VGA",     "RGB",    "DVI",     "HDMI",      "SDI",
        "IP",     "HDBASET", "DVI_S", "DVI_S",  "DVI_S",   "DVI_S",  "FIBER",   "DVIM_S",    "DVIM",
        "VGAM",   "YPBPRM", "CVBSM", "SDIM",    "HDMIM",   "IPM",    "FIBERM",  "IPHM",      "4K_HDMI",
        "4K_HDMIM", "预览卡", "OVER_IP", "OVER _IPM", "DP", "DPM",
    };
    // The bound 32 is the array's last index. Adding a name means raising both together.
    for (int type = 0; type <= 32; ++type)
        QTest::addRow("%d", type) << type << QString::fromUtf8(names[type]);
    // Codes past 32, and negative ones, expect the same text as type 0.
    for (int type : { 33, 63, 64, -1 })
        QTest::addRow("%d", type) << type << QStringLiteral("未知");
}

void TestMatrixTypes::cardTypeName()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(::cardTypeName(type), name);
}

// A preview card's blank ports over the largest chassis: the first and the fourth of each card
// of four, the middle two carry a stream.
void TestMatrixTypes::previewBlankPorts()
{
    // Collects the 1-based numbers of ports that are not blank. For example, indexes 1 and 2 give
    // 2 and 3, while index 0 (port 1) and index 3 (port 4) are blank.
    QList<int> shown;
    for (int index = 0; index < 144; ++index)
        if (!previewPortIsBlank(index))
            shown << index + 1;
    QList<int> expected;
    // n % 4 of 2 or 3 picks the middle two of each group of four, giving 72 shown numbers out of
    // 144.
    for (int n = 1; n <= 144; ++n)
        if (n % 4 == 2 || n % 4 == 3)
            expected << n;
    QCOMPARE(shown, expected);
}

// The blank ports as the matrices list them (1-based): every multiple of four and the numbers
// of the list.
void TestMatrixTypes::previewBlankPortsListed_data()
{
    QTest::addColumn<QString>("listed");
    // The list is all numbers 1 mod 4 from 1 to 141, plus 12. 12 is a multiple of four already and
    // changes nothing.
    QTest::newRow("preview card") << "1,5,9,12,13,17,21,25,29,33,37,41,45,49,53,57,61,65,69,73,77,81,85,89,93,97,"
                                     "101,105,109,113,117,121,125,129,133,137,141";
}

void TestMatrixTypes::previewBlankPortsListed()
{
    QFETCH(QString, listed);
    // A set makes membership checks direct and absorbs any number listed twice.
    QSet<int> numbers;
    for (const QString& number : listed.split(','))
        numbers << number.toInt();
    for (int index = 0; index < 144; ++index) {
        const int n = index + 1;
        // For index 4 (port 5) only the list marks it blank; for index 11 (port 12) both rules do.
        // Together with the multiple-of-four rule, the list must match previewPortIsBlank on every
        // port of the largest chassis.
        QCOMPARE(previewPortIsBlank(index), n % 4 == 0 || numbers.contains(n));
    }
}

void TestMatrixTypes::isValidIp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("plain") << "192.168.1.10" << true;
    // Each octet may have up to three digits, leading zeros included.
    QTest::newRow("leading zeros") << "192.168.001.010" << true;
    QTest::newRow("zeros") << "0.0.0.0" << true;
    QTest::newRow("top") << "255.255.255.255" << true;
    // 249 checks the values between 240 and 249, just below the 250 to 255 range.
    QTest::newRow("249") << "249.200.199.100" << true;
    QTest::newRow("256") << "192.168.1.256" << false;
    // Each of the first three octets refuses 256 to 259 too (a pattern that checks the last
    // octet alone, or lets "25" be followed by any digit, takes them).
    QTest::newRow("256 first") << "256.1.1.1" << false;
    QTest::newRow("257 second") << "1.257.1.1" << false;
    QTest::newRow("258 third") << "1.1.258.1" << false;
    QTest::newRow("259 first") << "259.168.1.1" << false;
    QTest::newRow("259 third") << "10.0.259.1" << false;
    // 255 is the highest octet value, and it is accepted in every position, not only the last.
    QTest::newRow("255 first three") << "255.255.255.1" << true;
    QTest::newRow("300") << "300.1.1.1" << false;
    // Four digits are refused even when their value would be in range.
    QTest::newRow("four digits") << "0192.168.1.1" << false;
    QTest::newRow("leading blank") << " 192.168.1.10" << false;
    QTest::newRow("trailing blank") << "192.168.1.10 " << false;
    // The whole text must match; a trailing newline is not skipped.
    QTest::newRow("trailing newline") << "1.2.3.4\n" << false;
    QTest::newRow("three octets") << "192.168.1" << false;
    QTest::newRow("five octets") << "1.2.3.4.5" << false;
    QTest::newRow("double dot") << "1.2..3.4" << false;
    QTest::newRow("trailing dot") << "1.2.3.4." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("sign") << "+1.2.3.4" << false;
    QTest::newRow("letters") << "a.b.c.d" << false;
    // Only ASCII digits count, so digits of another script are refused even though Unicode treats
    // them as digits.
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
    // The two lists share an index. names[m] and ports[m] are the expected model name and port
    // count for model index m.
    const QStringList names = { "VAR14400", "ZMX7200", "ZMX3600", "ZMX2000", "ZMX800" };
    const QList<int> ports = { 144, 72, 36, 20, 8 };
    for (int m = 0; m < 5; ++m) {
        QCOMPARE(matrixModelName(m), names[m]);
        QCOMPARE(matrixPortCount(m), ports[m]);
    }
    // The unknown model has no name and no ports, and -1 also gives zero ports.
    QCOMPARE(matrixModelName(MATRIX_MODEL_UNKNOWN), QString());
    QCOMPARE(matrixPortCount(MATRIX_MODEL_UNKNOWN), 0);
    QCOMPARE(matrixPortCount(-1), 0);
    // Only the 144-port model switches by binary frames and text commands.
    QCOMPARE(matrixCommandFamily(MATRIX_MODEL_VAR14400), MatrixCommandFamily::TextAndHex);
    // The other four model indexes, the unknown model, -1 and 6 all fall to the BCD family.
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
    // Only codes 1, 4, 6 and 7 name a rate. Every other code gives an empty QString, including 0,
    // the byte maximum 255 and -1.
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

    // Reading stops at the first NUL, so the bytes after it are never part of the serial.
    QTest::newRow("terminated") << QByteArray("SN-42\0garbage-after!!", 21) << QByteArray("SN-42");
    QTest::newRow("20 characters") << QByteArray("ABCDEFGHIJKLMNOPQRST\0", 21) << QByteArray("ABCDEFGHIJKLMNOPQRST");
    // With no NUL anywhere, all 21 bytes are the serial, and reading must still stop at the
    // field's end.
    QTest::newRow("no NUL at all") << QByteArray("ABCDEFGHIJKLMNOPQRSTU", 21) << QByteArray("ABCDEFGHIJKLMNOPQRSTU");
    QTest::newRow("empty") << QByteArray(21, '\0') << QByteArray();
}

void TestMatrixTypes::serialNumberIsBounded()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, serial);

    _BAN_CARD_PARAM_T rec;
    // Zeroing first leaves every other field and any padding at a known value.
    std::memset(&rec, 0, sizeof rec);
    // Exactly MATRIX_SERIAL_SIZE bytes are copied, which is why every row's field is built with an
    // explicit length of 21.
    std::memcpy(rec.serialNumber, field.constData(), MATRIX_SERIAL_SIZE);
    // The byte after the field is the first input's audio source: never part of the serial.
    rec.in[0].audioInside = BAN_CARD_AUDIO_INSIDE(0x41414141);
    // In the no-NUL row, the expected 21 characters show that the read ends at the field and does
    // not pick up the 0x41 bytes that follow.
    QCOMPARE(serialNumberBytes(rec), serial);
}

void TestMatrixTypes::variantCarriesRecord()
{
    _BAN_CARD_PARAM_T rec;
    std::memset(&rec, 0, sizeof rec);
    // Fields near the start, the middle and the very end are set, so a copy that is short or
    // misplaced differs from the original.
    rec.model = MATRIX_MODEL_ZMX3600;
    rec.route[5] = 3;
    rec.out[143].cardType = BAN_CARD_TYPE_PREVIEW;

    const QVariant var = QVariant::fromValue(rec);
    // The variant must carry the record under its own registered type name, not as raw bytes.
    QCOMPARE(QMetaType::typeName(var.userType()), "_BAN_CARD_PARAM_T");
    registerMatrixMetaTypes();
    // Looking the type up by name after registration must yield the same id that qMetaTypeId
    // gives.
    QCOMPARE(QMetaType::type("_BAN_CARD_PARAM_T"), qMetaTypeId<_BAN_CARD_PARAM_T>());

    _BAN_CARD_PARAM_T copy;
    // Filling with 0xEE means any byte the extraction skips would differ from rec's zeros.
    std::memset(&copy, 0xEE, sizeof copy);
    QVERIFY(cardParamFromVariant(var, &copy));
    // The whole record is compared byte for byte, padding included.
    QCOMPARE(std::memcmp(&copy, &rec, sizeof rec), 0);
}

void TestMatrixTypes::otherVariantsAreRefused_data()
{
    QTest::addColumn<QVariant>("var");
    QTest::newRow("empty") << QVariant();
    QTest::newRow("int") << QVariant(0);
    // A byte array of exactly the record's 7184 bytes is still refused. Only a variant holding the
    // record type is accepted, never one of matching size.
    QTest::newRow("bytes of a packet") << QVariant(QByteArray(7184, '\0'));
    QTest::newRow("enumeration") << QVariant::fromValue(MATRIX_OUTPUT);
}

void TestMatrixTypes::otherVariantsAreRefused()
{
    QFETCH(QVariant, var);
    _BAN_CARD_PARAM_T rec;
    // The 0x5A fill marks every byte, so the loop below can prove a refused variant leaves the
    // output untouched.
    std::memset(&rec, 0x5A, sizeof rec);
    QVERIFY(!cardParamFromVariant(var, &rec));
    for (size_t i = 0; i < sizeof rec; ++i)
        QCOMPARE(int(reinterpret_cast<const uchar*>(&rec)[i]), 0x5A);
}

void TestMatrixTypes::cardResolutions_data()
{
    QTest::addColumn<CardResolutionList>("list");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("none") << CardResolutionList::None << QStringList();
    QTest::newRow("VGA in") << CardResolutionList::VgaIn
                            << QStringList { "1024x768p60Hz",  "1280x720p60Hz",  "1280x1024p60Hz", "1600x1200p60Hz",
                                             "1680x1050p60Hz", "1920x1080p50Hz", "1920x1080p60Hz", "1920x1200p60Hz" };
    QTest::newRow("SDI in") << CardResolutionList::SdiIn
                            << QStringList { "800x600p60Hz",  "1024x768p60Hz", "1280x720p60Hz",  "1280x1024p60Hz",
                                             "1360x768p60Hz", "1440x900p60Hz", "1600x1200p60Hz", "1920x1080p60Hz" };
    QTest::newRow("DVI in") << CardResolutionList::DviIn
                            << QStringList { "800x600p60Hz",   "1024x768p60Hz",  "1280x720p60Hz",  "1280x800p60Hz",
                                             "1280x1024p60Hz", "1360x768p60Hz",  "1366x768p60Hz",  "1440x900p60Hz",
                                             "1600x1200p60Hz", "1920x1080p60Hz", "1920x1200p60Hz" };
    // Also the YUV mode of the VGA-family output cards.
    QTest::newRow("SDI out") << CardResolutionList::SdiOut
                             << QStringList { "1280x720p50Hz",  "1280x720p60Hz",  "1920x1080p25Hz", "1920x1080p30Hz",
                                              "1920x1080p50Hz", "1920x1080p60Hz", "1920x1080i50Hz", "1920x1080i60Hz" };
    QTest::newRow("DVI out") << CardResolutionList::DviOut
                             << QStringList { "800x600p60Hz",   "1024x768p60Hz",  "1280x720p60Hz",  "1280x800p60Hz",
                                              "1280x960p60Hz",  "1280x1024p60Hz", "1360x768p60Hz",  "1366x768p60Hz",
                                              "1440x900p60Hz",  "1600x900p60Hz",  "1600x1200p60Hz", "1920x1080p60Hz",
                                              "1920x1200p60Hz" };
    QTest::newRow("CVBS out") << CardResolutionList::CvbsOut
                              << QStringList { "720x480i60Hz(NTSC)", "720x576p50Hz(PAL)" };
    QTest::newRow("4K out") << CardResolutionList::UhdOut
                            << QStringList { "800x600p60Hz",   "1024x768p60Hz",  "1280x720p50Hz",  "1280x720p60Hz",
                                             "1280x768p60Hz",  "1280x960p60Hz",  "1280x1024p60Hz", "1360x768p60Hz",
                                             "1366x768p60Hz",  "1440x900p60Hz",  "1600x1200p60Hz", "1680x1050p60Hz",
                                             "1920x1080p25Hz", "1920x1080p30Hz", "1920x1080p50Hz", "1920x1080p60Hz",
                                             "1920x1200p60Hz", "2560x1440p60Hz", "2560x1600p60Hz", "3840x1080p30Hz",
                                             "1920x2160p30Hz", "2560x720p60Hz",  "3840x2160p25Hz", "3840x2160p30Hz",
                                             "4096x2160p25Hz", "4096x2160p30Hz" };
}

// Each list in its order; every entry is a name the board-card frame sends back as its code.
void TestMatrixTypes::cardResolutions()
{
    QFETCH(CardResolutionList, list);
    QFETCH(QStringList, names);
    QStringList listed;
    // Walks the codes in list order and turns each into its display name.
    for (BAN_CARD_RESOLUTION code : ::cardResolutions(list)) {
        const QString name = ::resolutionName(code);
        listed << name;
        // Each name must map back to its own code. A list holding code 4 or 7, whose names are
        // empty, would fail here because the empty text gives 0.
        QCOMPARE(::resolutionCode(name.toUtf8()), int(code));
    }
    QCOMPARE(listed, names);
}

void TestMatrixTypes::cardCapabilities_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<CardResolutionList>("list");
    QTest::addColumn<CardSignalModes>("modes");
    QTest::addColumn<CardAudioSwitch>("audio");
    QTest::addColumn<bool>("audioSource");
    QTest::addColumn<CardPictureFrames>("picture");
    QTest::addColumn<bool>("reset");

    using R = CardResolutionList;
    using M = CardSignalModes;
    using A = CardAudioSwitch;
    using P = CardPictureFrames;
    // A card of the VGA family lists by its mode (vgaCards).
    auto row = [](int type, R list, M modes, A audio, bool source, P picture, bool reset) {
        QTest::addRow("%d %s", type, qPrintable(::cardTypeName(type)))
            << type << list << modes << audio << source << picture << reset;
    };
    row(0, R::None, M::None, A::None, false, P::None, true);
    // Types 1 to 4 belong to the VGA family, so their resolution list comes from vgaModeRows, not
    // from this column.
    row(1, R::None, M::None, A::None, false, P::Input, true);
    row(2, R::None, M::None, A::None, false, P::Input, true);
    row(3, R::None, M::None, A::None, false, P::Input, true);
    row(4, R::None, M::None, A::None, false, P::Input, true);
    row(5, R::None, M::None, A::None, false, P::None, true);
    row(6, R::DviIn, M::HdmiDviAuto, A::Input, true, P::None, true);
    row(7, R::DviIn, M::HdmiDviAuto, A::Input, true, P::None, true);
    row(8, R::SdiIn, M::None, A::None, false, P::None, true);
    // Types 9, 23 to 25, 28 and 29 are the only named types here whose reset flag is false.
    row(9, R::None, M::None, A::None, false, P::None, false);
    for (int type : { 10, 11, 12, 13 })
        row(type, R::None, M::None, A::None, false, P::None, true);
    row(14, R::DviIn, M::HdmiDviAuto, A::Input, true, P::None, true);
    row(15, R::None, M::None, A::None, false, P::None, true);
    // The output cards reuse the DVI-in signal modes but take the DVI-out resolution list and the
    // output audio switch.
    row(16, R::DviOut, M::HdmiDviAuto, A::Output, false, P::Output, true);
    row(17, R::DviOut, M::HdmiDviAuto, A::Output, false, P::Output, true);
    row(18, R::None, M::None, A::VgaOutput, false, P::VgaOutput, true);
    row(19, R::None, M::None, A::VgaOutput, false, P::VgaOutput, true);
    row(20, R::None, M::None, A::VgaOutput, false, P::None, true);
    row(21, R::SdiOut, M::None, A::SdiOutput, false, P::None, true);
    row(22, R::DviOut, M::HdmiDviAuto, A::Output, false, P::Output, true);
    for (int type : { 23, 24, 25 })
        row(type, R::None, M::None, A::None, false, P::None, false);
    row(26, R::None, M::BypassScalerDown, A::None, true, P::None, true);
    row(27, R::UhdOut, M::HdmiDvi, A::Output, false, P::None, true);
    for (int type : { 28, 29 })
        row(type, R::None, M::None, A::None, false, P::None, false);
    row(30, R::UhdOut, M::HdmiDvi, A::Output, false, P::None, true);
    row(31, R::None, M::BypassScalerDown, A::None, true, P::None, true);
    row(32, R::UhdOut, M::HdmiDvi, A::Output, false, P::None, true);
    // Types without a name are "no card".
    for (int type : { 33, 63, 64, 4000, -1, -7 })
        row(type, R::None, M::None, A::None, false, P::None, true);
}

void TestMatrixTypes::cardCapabilities()
{
    QFETCH(int, type);
    QFETCH(CardResolutionList, list);
    QFETCH(CardSignalModes, modes);
    QFETCH(CardAudioSwitch, audio);
    QFETCH(bool, audioSource);
    QFETCH(CardPictureFrames, picture);
    QFETCH(bool, reset);
    // Every field of the capability record is compared, so a new field needs a new column here
    // too.
    const CardCapabilities& card = ::cardCapabilities(type);
    QCOMPARE(card.resolutions, list);
    QCOMPARE(card.signalModes, modes);
    QCOMPARE(card.audioSwitch, audio);
    QCOMPARE(card.audioSource, audioSource);
    QCOMPARE(card.picture, picture);
    QCOMPARE(card.reset, reset);
}

void TestMatrixTypes::vgaCards_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<VgaCardMode>("mode"); // the mode it is loaded in
    QTest::addColumn<bool>("input");
    QTest::addColumn<VgaModeChoice>("choice");

    // The input column is true for types 1 to 4 and false for 18 to 20.
    QTest::newRow("1 CVBS") << 1 << VgaCardMode::Cvbs << true << VgaModeChoice::Input;
    QTest::newRow("2 SVIDEO") << 2 << VgaCardMode::Vga << true << VgaModeChoice::Input;
    QTest::newRow("3 YPBPR") << 3 << VgaCardMode::Yuv << true << VgaModeChoice::Input;
    QTest::newRow("4 VGA") << 4 << VgaCardMode::Vga << true << VgaModeChoice::Input;
    QTest::newRow("18 VGAM") << 18 << VgaCardMode::Vga << false << VgaModeChoice::Output;
    QTest::newRow("19 YPBPRM") << 19 << VgaCardMode::Yuv << false << VgaModeChoice::Output;
    // The CVBS output card is in the family but offers no mode choice.
    QTest::newRow("20 CVBSM") << 20 << VgaCardMode::Cvbs << false << VgaModeChoice::None;
}

// Exactly these seven types are of the VGA family.
void TestMatrixTypes::vgaCards()
{
    QFETCH(int, type);
    QFETCH(VgaCardMode, mode);
    QFETCH(bool, input);
    QFETCH(VgaModeChoice, choice);
    const CardCapabilities& card = ::cardCapabilities(type);
    QVERIFY(card.vgaFamily);
    QCOMPARE(card.vgaMode, mode);
    QCOMPARE(card.vgaInput, input);
    QCOMPARE(card.vgaChoice, choice);

    const QList<int> family = { 1, 2, 3, 4, 18, 19, 20 };
    // This sweep over -1 to 64 runs again for each of the seven rows, checking that family
    // membership holds exactly for the seven codes.
    for (int other = -1; other <= 64; ++other)
        QCOMPARE(::cardCapabilities(other).vgaFamily, family.contains(other));
}

void TestMatrixTypes::vgaModes_data()
{
    QTest::addColumn<VgaCardMode>("mode");
    QTest::addColumn<bool>("input");
    QTest::addColumn<CardResolutionList>("list");
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<bool>("move");
    QTest::addColumn<bool>("autoPosition");
    QTest::addColumn<QString>("text");

    // Every input mode uses the VgaIn list. Only the CVBS input allows zoom and move, and only the
    // VGA input has auto position.
    QTest::newRow("CVBS in") << VgaCardMode::Cvbs << true << CardResolutionList::VgaIn << true << true << false
                             << "CVBS模式";
    QTest::newRow("YUV in") << VgaCardMode::Yuv << true << CardResolutionList::VgaIn << false << false << false
                            << "YUV模式";
    QTest::newRow("VGA in") << VgaCardMode::Vga << true << CardResolutionList::VgaIn << false << false << true
                            << "VGA模式";
    // On output, the list depends on the mode: CVBS gives CvbsOut, YUV gives SdiOut and VGA gives
    // DviOut.
    QTest::newRow("CVBS out") << VgaCardMode::Cvbs << false << CardResolutionList::CvbsOut << false << false << false
                              << "CVBS模式";
    QTest::newRow("YUV out") << VgaCardMode::Yuv << false << CardResolutionList::SdiOut << true << true << false
                             << "YUV模式";
    QTest::newRow("VGA out") << VgaCardMode::Vga << false << CardResolutionList::DviOut << true << true << false
                             << "VGA模式";
}

void TestMatrixTypes::vgaModes()
{
    QFETCH(VgaCardMode, mode);
    QFETCH(bool, input);
    QFETCH(CardResolutionList, list);
    QFETCH(bool, zoom);
    QFETCH(bool, move);
    QFETCH(bool, autoPosition);
    QFETCH(QString, text);
    // The rows depend on both mode and direction. vgaModeText takes the mode alone, so an input
    // row and an output row of one mode expect the same text.
    const VgaModeRows rows = vgaModeRows(mode, input);
    QCOMPARE(rows.resolutions, list);
    QCOMPARE(rows.zoom, zoom);
    QCOMPARE(rows.move, move);
    QCOMPARE(rows.autoPosition, autoPosition);
    QCOMPARE(vgaModeText(mode), text);
}

// Builds main with a non-GUI application object, since none of these slots needs widgets.
QTEST_GUILESS_MAIN(TestMatrixTypes)
#include "tst_matrixtypes.moc"

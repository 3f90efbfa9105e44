// Decoding of the 1424-byte state packet into the state record.

#include "link/matrixcatalogue.h"
#include "link/matrixtypes.h"
#include "link/statepacket.h"
#include "tests/support/statepacketbuilder.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cstring>

// Tests that a 1424-byte state packet decodes into a `_BAN_CARD_PARAM_T` record, and that the
// packet builder and the encoder agree with the decoder. The tests imply this layout. Packet byte
// 0 is the model. Bytes 2..269 are copied as they are to record bytes 4..271. Bytes 1, 270 and 271
// are not read. 144 little-endian words at 272 and at 848 become the input and output channel
// entries. The record is written only when the size is exact, and every byte of it is then
// overwritten.
Q_DECLARE_METATYPE(_BAN_CHN_PARAM_T)

namespace {

// Compares raw bytes, so any padding inside the record counts too; `everyFieldIsWritten` relies on
// this.
bool sameRecord(const _BAN_CARD_PARAM_T& a, const _BAN_CARD_PARAM_T& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameChannel(const _BAN_CHN_PARAM_T& a, const _BAN_CHN_PARAM_T& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The same seed always gives the same bytes, so a failing row can be replayed.
QByteArray randomPacket(quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray p(STATE_PACKET_SIZE, '\0');
    for (char& c : p)
        c = char(gen.bounded(256));
    return p;
}

// Reads little-endian whatever the host order, as the decoder must.
quint32 wordAt(const QByteArray& p, int offset)
{
    return qFromLittleEndian<quint32>(p.constData() + offset);
}

} // namespace

class TestStatePacket : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void channelWord_data();
    void channelWord();
    void exampleOnTheWire();
    void blockIsCopiedInOrder();
    void modelIsWidenedWithoutSign_data();
    void modelIsWidenedWithoutSign();
    void unreadBitsLeaveRecordUnchanged();
    void anyBytesDecode_data();
    void anyBytesDecode();
    void everyFieldIsWritten();
    void wrongSizeGivesNoRecord_data();
    void wrongSizeGivesNoRecord();
    void encodeIsInverse();
    void builderDescribesRecord();
};

void TestStatePacket::channelWord_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<_BAN_CHN_PARAM_T>("chn");

    using B = StatePacketBuilder;
    // channel(audioInside, audioOpen, ioModel, resolution, cardType, state)
    QTest::newRow("HDMI 1080p60 with signal") << 0x0008EF96u << B::channel(1, 2, 1, 31, 7, 1);
    // Bits 22..31 are ignored, and each field reads at its maximum: 2-bit audio fields 3, 3-bit
    // fields 7, 6-bit fields 63.
    QTest::newRow("all ones") << 0xFFFFFFFFu << B::channel(3, 3, 7, 63, 63, 7);
    QTest::newRow("zero") << 0u << B::channel(0, 0, 0, 0, 0, 0);
    QTest::newRow("top ten bits only") << 0xFFC00000u << B::channel(0, 0, 0, 0, 0, 0);
    // Each "only" row sets one field's mask and gives the bit layout: audioOpen 0..1, audioInside
    // 2..3, ioModel 4..6, resolution 7..12, cardType 13..18, state 19..21.
    QTest::newRow("audio on/off only") << 0x3u << B::channel(0, 3, 0, 0, 0, 0);
    QTest::newRow("audio source only") << 0xCu << B::channel(3, 0, 0, 0, 0, 0);
    QTest::newRow("mode only") << 0x70u << B::channel(0, 0, 7, 0, 0, 0);
    QTest::newRow("resolution only") << 0x1F80u << B::channel(0, 0, 0, 63, 0, 0);
    QTest::newRow("card type only") << 0x7E000u << B::channel(0, 0, 0, 0, 63, 0);
    QTest::newRow("state only") << 0x380000u << B::channel(0, 0, 0, 0, 0, 7);
    // 28 << 13 puts 28 in cardType and 2 << 19 puts 2 in state, with nothing else set.
    QTest::newRow("preview card, no signal") << ((28u << 13) | (2u << 19)) << B::channel(0, 0, 0, 0, 28, 2);
}

void TestStatePacket::channelWord()
{
    QFETCH(quint32, word);
    QFETCH(_BAN_CHN_PARAM_T, chn);

    QVERIFY(sameChannel(decodeChannelWord(word), chn));

    // The same word in every input and output slot of a packet.
    StatePacketBuilder b;
    // Builder ports are numbered from 1, while the record arrays are indexed from 0.
    for (int k = 1; k <= MATRIX_MAX_PORTS; ++k)
        b.inputWord(k, word).outputWord(k, word);
    const _BAN_CARD_PARAM_T rec = b.record();
    for (int k = 0; k < MATRIX_MAX_PORTS; ++k) {
        QVERIFY2(sameChannel(rec.in[k], chn), qPrintable(QString("input %1").arg(k + 1)));
        QVERIFY2(sameChannel(rec.out[k], chn), qPrintable(QString("output %1").arg(k + 1)));
    }
}

void TestStatePacket::exampleOnTheWire()
{
    QByteArray packet(STATE_PACKET_SIZE, '\0');
    // Offset 272 is input 1. The bytes 96 EF 08 00 read little-endian give 0x0008EF96: audioOpen
    // 2, audioInside 1, ioModel 0x96 >> 4 & 7 = 1, resolution 0x8EF96 >> 7 & 63 = 31, cardType >>
    // 13 & 63 = 7, state >> 19 = 1.
    packet.replace(272, 4, QByteArray::fromHex("96EF0800"));
    _BAN_CARD_PARAM_T rec;
    QVERIFY(decodeStatePacket(packet, &rec));
    QCOMPARE(int(rec.in[0].audioInside), 1);
    QCOMPARE(int(rec.in[0].audioOpen), 2);
    QCOMPARE(int(rec.in[0].ioModel), 1);
    QCOMPARE(int(rec.in[0].resolution), 31);
    QCOMPARE(int(rec.in[0].cardType), 7);
    QCOMPARE(int(rec.in[0].state), 1);
    QVERIFY(sameChannel(rec.in[1], StatePacketBuilder::channel(0, 0, 0, 0, 0, 0)));
}

void TestStatePacket::blockIsCopiedInOrder()
{
    // Packet bytes 2..269 each carry their own offset; they land at record offset + 2.
    QByteArray packet(STATE_PACKET_SIZE, '\0');
    // Values wrap, so bytes 256..269 carry 0..13.
    for (int i = 2; i < 270; ++i)
        packet[i] = char(i & 0xFF);
    _BAN_CARD_PARAM_T rec;
    QVERIFY(decodeStatePacket(packet, &rec));

    QCOMPARE(int(rec.temperature), 2 | (3 << 8)); // little-endian on every host
    QCOMPARE(int(rec.ctrlMain), 4);
    QCOMPARE(int(rec.ctrl1Error), 5);
    QCOMPARE(int(rec.ctrlReserved), 6);
    QCOMPARE(int(rec.ctrl2Error), 7);
    QCOMPARE(int(rec.power[3]), 11);
    QCOMPARE(int(rec.fan[0].state), 12);
    QCOMPARE(int(rec.fan[0].speed), 13);
    // Fans take two bytes each from packet byte 12, so fan 35's speed is at 12 + 71 = 83. The 144
    // route bytes then run from 84 to 227.
    QCOMPARE(int(rec.fan[35].speed), 83);
    QCOMPARE(int(rec.route[0]), 84);
    QCOMPARE(int(rec.route[143]), 227);
    QCOMPARE(int(rec.ip[0]), 228);
    QCOMPARE(int(rec.mask[0]), 232);
    QCOMPARE(int(rec.gateway[3]), 239);
    QCOMPARE(int(rec.netReserved[5]), 245);
    QCOMPARE(int(rec.buzzer), 246);
    QCOMPARE(int(rec.baudCode), 247);
    QCOMPARE(int(rec.adaptive), 248);
    QCOMPARE(int(uchar(rec.serialNumber[0])), 249);
    QCOMPARE(int(uchar(rec.serialNumber[20])), 269 & 0xFF);
    const uchar* bytes = reinterpret_cast<const uchar*>(&rec);
    // Record bytes 6..271 hold packet bytes 4..269. Bytes 0..3 hold the model, and 4..5 hold the
    // temperature already checked.
    for (int i = 6; i < 272; ++i)
        QCOMPARE(int(bytes[i]), (i - 2) & 0xFF);
}

void TestStatePacket::modelIsWidenedWithoutSign_data()
{
    QTest::addColumn<int>("byte");
    for (int byte : { 0, 4, 5, 6, 200, 255 })
        QTest::addRow("%d", byte) << byte;
}

void TestStatePacket::modelIsWidenedWithoutSign()
{
    QFETCH(int, byte);
    // No model value is rejected or limited here; receivers check it before using it.
    QCOMPARE(StatePacketBuilder().model(byte).record().model, qint32(byte));
}

void TestStatePacket::unreadBitsLeaveRecordUnchanged()
{
    const StatePacketBuilder clean = StatePacketBuilder::standard(MATRIX_MODEL_VAR14400);
    StatePacketBuilder noisy = clean;
    // The noise touches only what the decoder skips: bytes 1, 270 and 271, plus bits 22..31 of
    // every channel word. Inputs get k there and outputs get all ones.
    noisy.rawByte(1, 0xFF).rawByte(270, 0xA5).rawByte(271, 0x5A);
    const QByteArray base = clean.build();
    for (int k = 1; k <= MATRIX_MAX_PORTS; ++k) {
        noisy.inputWord(k, wordAt(base, 272 + 4 * (k - 1)) | (quint32(k) << 22));
        noisy.outputWord(k, wordAt(base, 848 + 4 * (k - 1)) | 0xFFC00000u);
    }
    // Shows the noise really changed the packet, so equal records prove that those bits are
    // ignored.
    QVERIFY(noisy.build() != base);
    QVERIFY(sameRecord(noisy.record(), clean.record()));
}

void TestStatePacket::anyBytesDecode_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : { 1u, 2u, 3u, 0xC0FFEEu })
        QTest::addRow("seed %u", seed) << seed;
}

void TestStatePacket::anyBytesDecode()
{
    // There is no marker to reject a wrong packet: any 1424 bytes are a state.
    QFETCH(quint32, seed);
    const QByteArray packet = randomPacket(seed);
    _BAN_CARD_PARAM_T rec;
    QVERIFY(decodeStatePacket(packet, &rec));
    QCOMPARE(rec.model, qint32(uchar(packet[0])));
    // The 266 bytes from packet offset 4 land at record offset 6.
    QCOMPARE(std::memcmp(reinterpret_cast<const char*>(&rec) + 6, packet.constData() + 4, 266), 0);
    for (int k = 0; k < MATRIX_MAX_PORTS; ++k) {
        QVERIFY(sameChannel(rec.in[k], decodeChannelWord(wordAt(packet, 272 + 4 * k))));
        QVERIFY(sameChannel(rec.out[k], decodeChannelWord(wordAt(packet, 848 + 4 * k))));
    }
}

void TestStatePacket::everyFieldIsWritten()
{
    // Whatever the record held before, decoding overwrites all of it.
    const QByteArray packet = randomPacket(7);
    _BAN_CARD_PARAM_T fromZero;
    _BAN_CARD_PARAM_T fromOnes;
    // Two opposite fills: any byte the decoder leaves alone would differ between the two results.
    std::memset(&fromZero, 0x00, sizeof fromZero);
    std::memset(&fromOnes, 0xFF, sizeof fromOnes);
    QVERIFY(decodeStatePacket(packet, &fromZero));
    QVERIFY(decodeStatePacket(packet, &fromOnes));
    QVERIFY(sameRecord(fromZero, fromOnes));
}

void TestStatePacket::wrongSizeGivesNoRecord_data()
{
    QTest::addColumn<int>("size");
    // Empty, one byte, one short, one over and double size must all be refused.
    for (int size : { 0, 1, 1423, 1425, 2848 })
        QTest::addRow("%d", size) << size;
}

void TestStatePacket::wrongSizeGivesNoRecord()
{
    QFETCH(int, size);
    _BAN_CARD_PARAM_T rec;
    // With the 0x33 pattern, any write by a refused decode shows up.
    std::memset(&rec, 0x33, sizeof rec);
    const _BAN_CARD_PARAM_T before = rec;
    QVERIFY(!decodeStatePacket(QByteArray(size, '\x01'), &rec));
    QVERIFY(sameRecord(rec, before));
}

void TestStatePacket::encodeIsInverse()
{
    // Decoding a random packet and encoding the record gives the packet back, less the bits
    // the decoder does not read.
    QByteArray packet = randomPacket(11);
    _BAN_CARD_PARAM_T rec;
    QVERIFY(decodeStatePacket(packet, &rec));
    // Clears what the decoder never reads; the encoder writes zero there, so only the read bits
    // take part in the comparison.
    packet[1] = 0;
    packet[270] = 0;
    packet[271] = 0;
    for (int off = 272; off < STATE_PACKET_SIZE; off += 4)
        qToLittleEndian<quint32>(wordAt(packet, off) & 0x003FFFFFu, packet.data() + off);
    QCOMPARE(encodeStatePacket(rec).toHex(), packet.toHex());
}

void TestStatePacket::builderDescribesRecord()
{
    // `route` takes a 1-based output number (route 3 is `route[2]`), while `fan(35, …)` lands in
    // `fan[35]`.
    const _BAN_CARD_PARAM_T rec = StatePacketBuilder::standard(MATRIX_MODEL_ZMX2000)
                                      .route(3, 17)
                                      .fan(35, 255, 0)
                                      .ip("10.0.0.7")
                                      .serial("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
                                      .record();
    QCOMPARE(rec.model, qint32(MATRIX_MODEL_ZMX2000));
    QCOMPARE(int(rec.temperature), 250);
    QCOMPARE(int(rec.route[0]), 1);
    QCOMPARE(int(rec.route[2]), 17);
    QCOMPARE(int(rec.route[19]), 20);
    QCOMPARE(int(rec.route[20]), 0);
    QCOMPARE(int(rec.fan[35].state), 255);
    QCOMPARE(int(rec.power[0]), 6);
    QCOMPARE(QString("%1.%2.%3.%4").arg(rec.ip[0]).arg(rec.ip[1]).arg(rec.ip[2]).arg(rec.ip[3]),
             QString("10.0.0.7"));
    // The 26 letters keep only 21 bytes, the size of the serial number field.
    QCOMPARE(serialNumberBytes(rec), QByteArray("ABCDEFGHIJKLMNOPQRSTU"));
    // The 20-port model has HDMI cards on ports 1..20 and no card from port 21 on.
    QCOMPARE(int(rec.in[19].cardType), int(BAN_CARD_TYPE_HDMI));
    QCOMPARE(int(rec.in[20].cardType), int(BAN_CARD_TYPE_NONE));
    QCOMPARE(resolutionName(rec.out[0].resolution), QString("1920x1080p60Hz"));
}

QTEST_GUILESS_MAIN(TestStatePacket)
#include "tst_statepacket.moc"

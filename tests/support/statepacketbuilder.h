#pragma once

// Builds the 1424-byte state packet a matrix sends, from a description of its state.
//
//   QByteArray packet = StatePacketBuilder::standard(MATRIX_MODEL_ZMX3600)
//                           .route(5, 2)              // output 5 fed by input 2
//                           .inputWord(1, 0x0008EF96) // input 1 as raw channel word
//                           .fan(0, 0, 80)
//                           .serial("SN-0001")
//                           .build();
//
// Channel numbers and output numbers are 1-based, fan and power indexes 0-based, as in the
// record. Setters write straight into the packet, so raw bytes (rawByte) and channel words with
// bits the record ignores survive into build(); record() is what the decoder makes of it.
// The bytes come from the packet's layout as the matrix documents it, written here on their own:
// the application's encoder is never used, so a test that decodes a built packet checks the
// decoder against the layout and not against its own inverse.

#include "link/matrixtypes.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class StatePacketBuilder
{
public:
    // All bytes zero: model 0, no cards, nothing routed.
    StatePacketBuilder();

    // A matrix in good health: every port of the model holds an HDMI card with a 1920x1080p60Hz
    // signal, embedded audio on, HDMI mode; output k fed by input k; fans running at 50 %;
    // power supplies normal; 25.0 degrees; control card 1 main; address 192.168.1.100/24,
    // gateway 192.168.1.1; buzzer on, 115200 baud, adaptive off; serial "KV<model>-0001".
    static StatePacketBuilder standard(int model);

    StatePacketBuilder& model(int model);
    StatePacketBuilder& temperature(quint16 tenths);
    StatePacketBuilder& controlCards(quint8 main, quint8 card1Error, quint8 card2Error);
    StatePacketBuilder& power(int index, quint8 state);
    StatePacketBuilder& fan(int index, quint8 state, quint8 speed);
    StatePacketBuilder& route(int output, int input);
    // Entry k feeds output k + 1; entries past the list are left as they are.
    StatePacketBuilder& routes(const QVector<int>& inputs);
    StatePacketBuilder& ip(const QString& dotted);
    StatePacketBuilder& mask(const QString& dotted);
    StatePacketBuilder& gateway(const QString& dotted);
    StatePacketBuilder& buzzer(quint8 value);
    StatePacketBuilder& baudCode(quint8 value);
    StatePacketBuilder& adaptive(quint8 value);
    // Up to 21 bytes; exactly 21 leaves no terminating NUL, as a matrix may send it.
    StatePacketBuilder& serial(const QByteArray& bytes);
    StatePacketBuilder& inputWord(int input, quint32 word);
    StatePacketBuilder& outputWord(int output, quint32 word);
    StatePacketBuilder& input(int input, const _BAN_CHN_PARAM_T& chn);
    StatePacketBuilder& output(int output, const _BAN_CHN_PARAM_T& chn);
    // Any byte of the packet, for the bytes the decoder does not read.
    StatePacketBuilder& rawByte(int offset, quint8 value);

    QByteArray build() const { return m_packet; }
    _BAN_CARD_PARAM_T record() const;

    // A channel entry from its six values.
    static _BAN_CHN_PARAM_T channel(int audioInside, int audioOpen, int ioModel, int resolution,
                                    int cardType, int state);
    // The 32-bit word of a channel entry: bits 0-1 audio on/off, 2-3 audio source, 4-6 signal
    // mode, 7-12 resolution, 13-18 card type, 19-21 state, each value cut to its width; the top
    // ten bits zero.
    static quint32 channelWord(const _BAN_CHN_PARAM_T& chn);

private:
    StatePacketBuilder& dotted(int offset, const QString& text);
    StatePacketBuilder& word(int offset, quint32 value);

    QByteArray m_packet;
};

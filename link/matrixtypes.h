#pragma once

// The state record of one matrix and the enumerations of its fields.
//
// _BAN_CARD_PARAM_T is plain data copied by value everywhere (also inside a QVariant). The
// fields from `temperature` to `serialNumber` lie in the same order and at the same distances as
// the bytes 2 to 269 of the state packet, so the decoder copies them as one block.
//
// Beside it: the tables of models, resolutions, card types and what each card offers
// (link/matrixcatalogue.h), and the text on the wire, names in the matrices' encoding and
// address text (link/nameencoding.h).

#include <QByteArray>
#include <QMetaType>
#include <QVariant>
#include <QtGlobal>

#include <cstddef>

// Model index of a matrix, also the index of the per-model widgets and views.
enum MATRIX_MODEL : qint32 {
    MATRIX_MODEL_VAR14400 = 0, // 144 ports
    MATRIX_MODEL_ZMX7200 = 1,  // 72 ports
    MATRIX_MODEL_ZMX3600 = 2,  // 36 ports
    MATRIX_MODEL_ZMX2000 = 3,  // 20 ports
    MATRIX_MODEL_ZMX800 = 4,   // 8 ports
    MATRIX_MODEL_UNKNOWN = 5,  // no recognised model
};
constexpr int MATRIX_MODEL_COUNT = 5;

// Side of a channel or card.
enum MATRIX_IS_IO : qint32 {
    MATRIX_INPUT = 0,
    MATRIX_OUTPUT = 1,
};

// Signal state of a channel (3 bits on the wire); 4 to 7 count as "not supported".
enum BAN_CARD_STATE : qint32 {
    BAN_CARD_STATE_UNSUPPORTED = 0,
    BAN_CARD_STATE_SIGNAL = 1,
    BAN_CARD_STATE_NO_SIGNAL = 2,
    BAN_CARD_STATE_UNKNOWN = 3,
};

// Audio source of a channel (2 bits).
enum BAN_CARD_AUDIO_INSIDE : qint32 {
    BAN_CARD_AUDIO_INSIDE_UNSUPPORTED = 0,
    BAN_CARD_AUDIO_EMBEDDED = 1, // inside the video signal
    BAN_CARD_AUDIO_EXTERNAL = 2,
    BAN_CARD_AUDIO_INSIDE_UNKNOWN = 3,
};

// Audio switch of a channel (2 bits).
enum BAN_CARD_AUDIO_OPEN : qint32 {
    BAN_CARD_AUDIO_OPEN_UNSUPPORTED = 0,
    BAN_CARD_AUDIO_OFF = 1,
    BAN_CARD_AUDIO_ON = 2,
    BAN_CARD_AUDIO_OPEN_UNKNOWN = 3,
};

// Signal mode of a channel (3 bits); 6 and 7 count as "not supported".
enum BAN_CARD_IOMODEL : qint32 {
    BAN_CARD_IOMODEL_UNSUPPORTED = 0,
    BAN_CARD_IOMODEL_HDMI = 1,
    BAN_CARD_IOMODEL_DVI = 2,
    BAN_CARD_IOMODEL_AUTO = 3,
    BAN_CARD_IOMODEL_BYPASS = 4,
    BAN_CARD_IOMODEL_SCALERDOWN = 5,
};

// Type of the board card that holds a channel (6 bits). 0: no card; 33 to 63 name no type.
enum BAN_CARD_TYPE : qint32 {
    BAN_CARD_TYPE_NONE = 0,
    BAN_CARD_TYPE_CVBS = 1,
    BAN_CARD_TYPE_SVIDEO = 2,
    BAN_CARD_TYPE_YPBPR = 3,
    BAN_CARD_TYPE_VGA = 4,
    BAN_CARD_TYPE_RGB = 5,
    BAN_CARD_TYPE_DVI = 6,
    BAN_CARD_TYPE_HDMI = 7,
    BAN_CARD_TYPE_SDI = 8,
    BAN_CARD_TYPE_IP = 9,
    BAN_CARD_TYPE_HDBASET = 10,
    BAN_CARD_TYPE_DVI_S = 11, // 12, 13 and 14 are DVI_S cards as well
    BAN_CARD_TYPE_DVI_S_12 = 12,
    BAN_CARD_TYPE_DVI_S_13 = 13,
    BAN_CARD_TYPE_DVI_S_14 = 14,
    BAN_CARD_TYPE_FIBER = 15,
    BAN_CARD_TYPE_DVIM_S = 16,
    BAN_CARD_TYPE_DVIM = 17,
    BAN_CARD_TYPE_VGAM = 18,
    BAN_CARD_TYPE_YPBPRM = 19,
    BAN_CARD_TYPE_CVBSM = 20,
    BAN_CARD_TYPE_SDIM = 21,
    BAN_CARD_TYPE_HDMIM = 22,
    BAN_CARD_TYPE_IPM = 23,
    BAN_CARD_TYPE_FIBERM = 24,
    BAN_CARD_TYPE_IPHM = 25,
    BAN_CARD_TYPE_4K_HDMI = 26,
    BAN_CARD_TYPE_4K_HDMIM = 27,
    BAN_CARD_TYPE_PREVIEW = 28,
    BAN_CARD_TYPE_OVER_IP = 29,
    BAN_CARD_TYPE_OVER_IPM = 30,
    BAN_CARD_TYPE_DP = 31,
    BAN_CARD_TYPE_DPM = 32,
};
constexpr int BAN_CARD_TYPE_MAX = 63;

// Resolution code of a channel (6 bits); resolutionName() (link/matrixcatalogue.h) gives the
// display text of each.
enum BAN_CARD_RESOLUTION : qint32 {
    BAN_CARD_RESOLUTION_UNKNOWN = 0,
    BAN_CARD_RESOLUTION_720X480I60_NTSC = 2,
    BAN_CARD_RESOLUTION_720X480P60 = 4, // sendable, shown as no text
    BAN_CARD_RESOLUTION_720X576P50_PAL = 5,
    BAN_CARD_RESOLUTION_720X576P50 = 7, // sendable, shown as no text
    BAN_CARD_RESOLUTION_1280X720P50 = 9,
    BAN_CARD_RESOLUTION_1920X1080I50 = 11,
    BAN_CARD_RESOLUTION_1920X1080I60 = 12,
    BAN_CARD_RESOLUTION_1920X1080P25 = 13,
    BAN_CARD_RESOLUTION_1920X1080P30 = 14,
    BAN_CARD_RESOLUTION_1920X1080P50 = 15,
    BAN_CARD_RESOLUTION_800X600P60 = 18,
    BAN_CARD_RESOLUTION_1024X768P60 = 19,
    BAN_CARD_RESOLUTION_1280X720P60 = 20,
    BAN_CARD_RESOLUTION_1280X800P60 = 21,
    BAN_CARD_RESOLUTION_1280X960P60 = 22,
    BAN_CARD_RESOLUTION_1280X1024P60 = 23,
    BAN_CARD_RESOLUTION_1360X768P60 = 24,
    BAN_CARD_RESOLUTION_1366X768P60 = 25,
    BAN_CARD_RESOLUTION_1440X900P60 = 27,
    BAN_CARD_RESOLUTION_1600X900P60 = 28,
    BAN_CARD_RESOLUTION_1600X1200P60 = 29,
    BAN_CARD_RESOLUTION_1680X1050P60 = 30,
    BAN_CARD_RESOLUTION_1920X1080P60 = 31,
    BAN_CARD_RESOLUTION_1920X1200P60 = 32,
    BAN_CARD_RESOLUTION_1280X768P60 = 33,
    BAN_CARD_RESOLUTION_1920X1080P24 = 35,
    BAN_CARD_RESOLUTION_3840X2160P24 = 36,
    BAN_CARD_RESOLUTION_3840X2160P25 = 37,
    BAN_CARD_RESOLUTION_3840X2160P30 = 38,
    BAN_CARD_RESOLUTION_4096X2160P24 = 40,
    BAN_CARD_RESOLUTION_4096X2160P25 = 41,
    BAN_CARD_RESOLUTION_4096X2160P30 = 42,
    BAN_CARD_RESOLUTION_2560X1440P60 = 44,
    BAN_CARD_RESOLUTION_2560X1600P60 = 45,
    BAN_CARD_RESOLUTION_3840X1080P30 = 46,
    BAN_CARD_RESOLUTION_1920X2160P30 = 47,
    BAN_CARD_RESOLUTION_2560X720P60 = 48,
    BAN_CARD_RESOLUTION_1280X1440P60 = 49,
    BAN_CARD_RESOLUTION_2560X1600RB = 50,
    BAN_CARD_RESOLUTION_2560X800RB = 51,
    BAN_CARD_RESOLUTION_UNSUPPORTED = 63,
};

// One channel: six signed 32-bit fields.
struct _BAN_CHN_PARAM_T
{
    BAN_CARD_AUDIO_INSIDE audioInside;
    BAN_CARD_AUDIO_OPEN audioOpen;
    BAN_CARD_IOMODEL ioModel;
    BAN_CARD_RESOLUTION resolution;
    BAN_CARD_TYPE cardType;
    BAN_CARD_STATE state;
};

// One fan place of the chassis.
struct _BAN_FAN_T
{
    quint8 state; // 0 running, 1 to 3 fault, 4 running slow, 255 no fan fitted
    quint8 speed; // percent; only fan 0 carries the chassis fan speed
};

constexpr int MATRIX_MAX_PORTS = 144;
constexpr int MATRIX_FAN_COUNT = 36;
constexpr int MATRIX_POWER_COUNT = 4;
constexpr int MATRIX_SERIAL_SIZE = 21;

// The state of one matrix. Some views call `ctrlMain` the control-card role, `fan[i].state` the
// fan state, `ip` the address and `in`/`out` the input and output channels.
struct _BAN_CARD_PARAM_T
{
    qint32 model;                                  // MATRIX_MODEL of the matrix that answered
    quint16 temperature;                           // tenths of a degree
    quint8 ctrlMain;                               // 5: control card 1 is the main card
    quint8 ctrl1Error;                             // non-zero: control card 1 is faulty
    quint8 ctrlReserved;                           // carried, not interpreted
    quint8 ctrl2Error;                             // non-zero: control card 2 is faulty
    quint8 power[MATRIX_POWER_COUNT];              // 6 normal, 0 to 5 kinds of fault
    _BAN_FAN_T fan[MATRIX_FAN_COUNT];
    quint8 route[MATRIX_MAX_PORTS];                // entry k: input (1-based) feeding output k + 1, 0 none
    quint8 ip[4];                                  // first octet first
    quint8 mask[4];
    quint8 gateway[4];
    quint8 netReserved[6];                         // carried, not interpreted
    quint8 buzzer;                                 // 1 on
    quint8 baudCode;                               // MATRIX_BAUD_RATES
    quint8 adaptive;                               // 1 on
    char serialNumber[MATRIX_SERIAL_SIZE];         // from the wire: NUL not guaranteed
    _BAN_CHN_PARAM_T in[MATRIX_MAX_PORTS];         // entry k: input k + 1
    _BAN_CHN_PARAM_T out[MATRIX_MAX_PORTS];        // entry k: output k + 1
};

static_assert(sizeof(_BAN_CHN_PARAM_T) == 24, "a channel entry is six 32-bit fields");
static_assert(offsetof(_BAN_CARD_PARAM_T, temperature) == 4, "temperature follows the model");
static_assert(offsetof(_BAN_CARD_PARAM_T, ctrlMain) == 6, "packet byte 4");
static_assert(offsetof(_BAN_CARD_PARAM_T, fan) == 14, "packet byte 12");
static_assert(offsetof(_BAN_CARD_PARAM_T, route) == 86, "packet byte 84");
static_assert(offsetof(_BAN_CARD_PARAM_T, ip) == 230, "packet byte 228");
static_assert(offsetof(_BAN_CARD_PARAM_T, buzzer) == 248, "packet byte 246");
static_assert(offsetof(_BAN_CARD_PARAM_T, serialNumber) == 251, "packet byte 249");
static_assert(offsetof(_BAN_CARD_PARAM_T, in) == 272, "input channels");
static_assert(offsetof(_BAN_CARD_PARAM_T, out) == 3728, "output channels");
static_assert(sizeof(_BAN_CARD_PARAM_T) == 7184, "state record size");

Q_DECLARE_METATYPE(_BAN_CARD_PARAM_T)
Q_DECLARE_METATYPE(MATRIX_IS_IO)
Q_DECLARE_METATYPE(BAN_CARD_STATE)
Q_DECLARE_METATYPE(BAN_CARD_AUDIO_INSIDE)
Q_DECLARE_METATYPE(BAN_CARD_AUDIO_OPEN)
Q_DECLARE_METATYPE(BAN_CARD_IOMODEL)
Q_DECLARE_METATYPE(BAN_CARD_TYPE)
Q_DECLARE_METATYPE(BAN_CARD_RESOLUTION)

// Registers the record ("_BAN_CARD_PARAM_T") and the enumerations with Qt's meta-type system.
// Wrapping a record in a QVariant registers it too; this is for queued connections.
void registerMatrixMetaTypes();

// Copies the record out of a variant. False, and `out` untouched, when the variant holds
// anything else: receivers then ignore it.
bool cardParamFromVariant(const QVariant& var, _BAN_CARD_PARAM_T* out);

// The serial number bytes up to the first NUL, never more than the 21 bytes of the field.
QByteArray serialNumberBytes(const _BAN_CARD_PARAM_T& rec);

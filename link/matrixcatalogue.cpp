/*
 * Holds the matrix's lookup tables and answers questions from them. It maps resolution codes to
 * display and send names, card types to names and capability records, and model numbers to name,
 * port count and command family. It also supplies the resolution lists and VGA-mode rows that card
 * settings show. Lookups either scan a table in order or index it directly. Those taking a plain
 * int turn an out-of-range number into a default: empty text, 0, the Bcd family or the no-card
 * row. The capability rows are built at compile time by card and vgaCard, and a static_assert ties
 * their count to the card types.
 */
#include "link/matrixcatalogue.h"

namespace {

// One row per resolution code; the two names are equal where both are set. A null name keeps the
// code out of that direction of lookup, so a code can be sendable without being shown, or the
// reverse.
struct ResolutionEntry
{
    BAN_CARD_RESOLUTION code;
    const char* name;     // as shown; nullptr: no display text
    const char* sendName; // as the board-card frame accepts it; nullptr: not sendable
};

// Codes 4 and 7 can be sent but have no display text.
const ResolutionEntry kResolutions[] = {
    { BAN_CARD_RESOLUTION_UNKNOWN, "未知", nullptr },
    { BAN_CARD_RESOLUTION_720X480I60_NTSC, "720x480i60Hz(NTSC)", "720x480i60Hz(NTSC)" },
    { BAN_CARD_RESOLUTION_720X480P60, nullptr, "720x480p60Hz" },
    { BAN_CARD_RESOLUTION_720X576P50_PAL, "720x576p50Hz(PAL)", "720x576p50Hz(PAL)" },
    { BAN_CARD_RESOLUTION_720X576P50, nullptr, "720x576p50Hz" },
    { BAN_CARD_RESOLUTION_1280X720P50, "1280x720p50Hz", "1280x720p50Hz" },
    { BAN_CARD_RESOLUTION_1920X1080I50, "1920x1080i50Hz", "1920x1080i50Hz" },
    { BAN_CARD_RESOLUTION_1920X1080I60, "1920x1080i60Hz", "1920x1080i60Hz" },
    { BAN_CARD_RESOLUTION_1920X1080P25, "1920x1080p25Hz", "1920x1080p25Hz" },
    { BAN_CARD_RESOLUTION_1920X1080P30, "1920x1080p30Hz", "1920x1080p30Hz" },
    { BAN_CARD_RESOLUTION_1920X1080P50, "1920x1080p50Hz", "1920x1080p50Hz" },
    { BAN_CARD_RESOLUTION_800X600P60, "800x600p60Hz", "800x600p60Hz" },
    { BAN_CARD_RESOLUTION_1024X768P60, "1024x768p60Hz", "1024x768p60Hz" },
    { BAN_CARD_RESOLUTION_1280X720P60, "1280x720p60Hz", "1280x720p60Hz" },
    { BAN_CARD_RESOLUTION_1280X800P60, "1280x800p60Hz", "1280x800p60Hz" },
    { BAN_CARD_RESOLUTION_1280X960P60, "1280x960p60Hz", "1280x960p60Hz" },
    { BAN_CARD_RESOLUTION_1280X1024P60, "1280x1024p60Hz", "1280x1024p60Hz" },
    { BAN_CARD_RESOLUTION_1360X768P60, "1360x768p60Hz", "1360x768p60Hz" },
    { BAN_CARD_RESOLUTION_1366X768P60, "1366x768p60Hz", "1366x768p60Hz" },
    { BAN_CARD_RESOLUTION_1440X900P60, "1440x900p60Hz", "1440x900p60Hz" },
    { BAN_CARD_RESOLUTION_1600X900P60, "1600x900p60Hz", "1600x900p60Hz" },
    { BAN_CARD_RESOLUTION_1600X1200P60, "1600x1200p60Hz", "1600x1200p60Hz" },
    { BAN_CARD_RESOLUTION_1680X1050P60, "1680x1050p60Hz", "1680x1050p60Hz" },
    { BAN_CARD_RESOLUTION_1920X1080P60, "1920x1080p60Hz", "1920x1080p60Hz" },
    { BAN_CARD_RESOLUTION_1920X1200P60, "1920x1200p60Hz", "1920x1200p60Hz" },
    { BAN_CARD_RESOLUTION_1280X768P60, "1280x768p60Hz", "1280x768p60Hz" },
    { BAN_CARD_RESOLUTION_1920X1080P24, "1920x1080p24Hz", "1920x1080p24Hz" },
    { BAN_CARD_RESOLUTION_3840X2160P24, "3840x2160p24Hz", "3840x2160p24Hz" },
    { BAN_CARD_RESOLUTION_3840X2160P25, "3840x2160p25Hz", "3840x2160p25Hz" },
    { BAN_CARD_RESOLUTION_3840X2160P30, "3840x2160p30Hz", "3840x2160p30Hz" },
    { BAN_CARD_RESOLUTION_4096X2160P24, "4096x2160p24Hz", "4096x2160p24Hz" },
    { BAN_CARD_RESOLUTION_4096X2160P25, "4096x2160p25Hz", "4096x2160p25Hz" },
    { BAN_CARD_RESOLUTION_4096X2160P30, "4096x2160p30Hz", "4096x2160p30Hz" },
    { BAN_CARD_RESOLUTION_2560X1440P60, "2560x1440p60Hz", "2560x1440p60Hz" },
    { BAN_CARD_RESOLUTION_2560X1600P60, "2560x1600p60Hz", "2560x1600p60Hz" },
    { BAN_CARD_RESOLUTION_3840X1080P30, "3840x1080p30Hz", "3840x1080p30Hz" },
    { BAN_CARD_RESOLUTION_1920X2160P30, "1920x2160p30Hz", "1920x2160p30Hz" },
    { BAN_CARD_RESOLUTION_2560X720P60, "2560x720p60Hz", "2560x720p60Hz" },
    { BAN_CARD_RESOLUTION_1280X1440P60, "1280x1440p60Hz", "1280x1440p60Hz" },
    { BAN_CARD_RESOLUTION_2560X1600RB, "2560x1600pRB", "2560x1600pRB" },
    { BAN_CARD_RESOLUTION_2560X800RB, "2560x800pRB", "2560x800pRB" },
    { BAN_CARD_RESOLUTION_UNSUPPORTED, "不支持", nullptr },
};

// Index = card type; the display names of types 0 to 32.
const char* const kCardTypeNames[] = {
    "未知",     "CVBS",    "SVIDEO",  "YPBPR",    "VGA",      "RGB",  "DVI",     "HDMI",
    "SDI",      "IP",      "HDBASET", "DVI_S",    "DVI_S",    "DVI_S", "DVI_S",  "FIBER",
    "DVIM_S",   "DVIM",    "VGAM",    "YPBPRM",   "CVBSM",    "SDIM", "HDMIM",   "IPM",
    "FIBERM",   "IPHM",    "4K_HDMI", "4K_HDMIM", "预览卡",   "OVER_IP", "OVER _IPM", "DP",
    "DPM",
};

// Indexed by model number: `ports` is what matrixPortCount reports, and `commands` is the frame
// family that model takes.
struct ModelEntry
{
    const char* name;
    int ports;
    MatrixCommandFamily commands;
};

// Order matters to matrixModelOfType, which returns the first model whose name prefixes the type
// text.
const ModelEntry kModels[MATRIX_MODEL_COUNT] = {
    { "VAR14400", 144, MatrixCommandFamily::TextAndHex },
    { "ZMX7200", 72, MatrixCommandFamily::Bcd },
    { "ZMX3600", 36, MatrixCommandFamily::Bcd },
    { "ZMX2000", 20, MatrixCommandFamily::Bcd },
    { "ZMX800", 8, MatrixCommandFamily::Bcd },
};

// The resolution lists of CardResolutionList, in the order the dialog lists them.
const BAN_CARD_RESOLUTION kVgaInRes[] = {
    BAN_CARD_RESOLUTION_1024X768P60, BAN_CARD_RESOLUTION_1280X720P60, BAN_CARD_RESOLUTION_1280X1024P60,
    BAN_CARD_RESOLUTION_1600X1200P60, BAN_CARD_RESOLUTION_1680X1050P60, BAN_CARD_RESOLUTION_1920X1080P50,
    BAN_CARD_RESOLUTION_1920X1080P60, BAN_CARD_RESOLUTION_1920X1200P60,
};
// Only the SDI input card (type 8) gets this list.
const BAN_CARD_RESOLUTION kSdiInRes[] = {
    BAN_CARD_RESOLUTION_800X600P60, BAN_CARD_RESOLUTION_1024X768P60, BAN_CARD_RESOLUTION_1280X720P60,
    BAN_CARD_RESOLUTION_1280X1024P60, BAN_CARD_RESOLUTION_1360X768P60, BAN_CARD_RESOLUTION_1440X900P60,
    BAN_CARD_RESOLUTION_1600X1200P60, BAN_CARD_RESOLUTION_1920X1080P60,
};
// Shared by the DVI and HDMI input cards and by the DVI_S card of type 14.
const BAN_CARD_RESOLUTION kDviInRes[] = {
    BAN_CARD_RESOLUTION_800X600P60, BAN_CARD_RESOLUTION_1024X768P60, BAN_CARD_RESOLUTION_1280X720P60,
    BAN_CARD_RESOLUTION_1280X800P60, BAN_CARD_RESOLUTION_1280X1024P60, BAN_CARD_RESOLUTION_1360X768P60,
    BAN_CARD_RESOLUTION_1366X768P60, BAN_CARD_RESOLUTION_1440X900P60, BAN_CARD_RESOLUTION_1600X1200P60,
    BAN_CARD_RESOLUTION_1920X1080P60, BAN_CARD_RESOLUTION_1920X1200P60,
};
// Given to SDIM cards and to the output side of a VGA-family card in YUV mode.
const BAN_CARD_RESOLUTION kSdiOutRes[] = {
    BAN_CARD_RESOLUTION_1280X720P50, BAN_CARD_RESOLUTION_1280X720P60, BAN_CARD_RESOLUTION_1920X1080P25,
    BAN_CARD_RESOLUTION_1920X1080P30, BAN_CARD_RESOLUTION_1920X1080P50, BAN_CARD_RESOLUTION_1920X1080P60,
    BAN_CARD_RESOLUTION_1920X1080I50, BAN_CARD_RESOLUTION_1920X1080I60,
};
// Given to DVIM_S, DVIM and HDMIM cards and to the output side in VGA mode.
const BAN_CARD_RESOLUTION kDviOutRes[] = {
    BAN_CARD_RESOLUTION_800X600P60, BAN_CARD_RESOLUTION_1024X768P60, BAN_CARD_RESOLUTION_1280X720P60,
    BAN_CARD_RESOLUTION_1280X800P60, BAN_CARD_RESOLUTION_1280X960P60, BAN_CARD_RESOLUTION_1280X1024P60,
    BAN_CARD_RESOLUTION_1360X768P60, BAN_CARD_RESOLUTION_1366X768P60, BAN_CARD_RESOLUTION_1440X900P60,
    BAN_CARD_RESOLUTION_1600X900P60, BAN_CARD_RESOLUTION_1600X1200P60, BAN_CARD_RESOLUTION_1920X1080P60,
    BAN_CARD_RESOLUTION_1920X1200P60,
};
// Used only by the output side of a VGA-family card in CVBS mode.
const BAN_CARD_RESOLUTION kCvbsOutRes[] = {
    BAN_CARD_RESOLUTION_720X480I60_NTSC, BAN_CARD_RESOLUTION_720X576P50_PAL,
};
// Backs the UhdOut list, which kCards gives to the 4K_HDMIM, OVER_IPM and DPM cards.
const BAN_CARD_RESOLUTION k4kOutRes[] = {
    BAN_CARD_RESOLUTION_800X600P60, BAN_CARD_RESOLUTION_1024X768P60, BAN_CARD_RESOLUTION_1280X720P50,
    BAN_CARD_RESOLUTION_1280X720P60, BAN_CARD_RESOLUTION_1280X768P60, BAN_CARD_RESOLUTION_1280X960P60,
    BAN_CARD_RESOLUTION_1280X1024P60, BAN_CARD_RESOLUTION_1360X768P60, BAN_CARD_RESOLUTION_1366X768P60,
    BAN_CARD_RESOLUTION_1440X900P60, BAN_CARD_RESOLUTION_1600X1200P60, BAN_CARD_RESOLUTION_1680X1050P60,
    BAN_CARD_RESOLUTION_1920X1080P25, BAN_CARD_RESOLUTION_1920X1080P30, BAN_CARD_RESOLUTION_1920X1080P50,
    BAN_CARD_RESOLUTION_1920X1080P60, BAN_CARD_RESOLUTION_1920X1200P60, BAN_CARD_RESOLUTION_2560X1440P60,
    BAN_CARD_RESOLUTION_2560X1600P60, BAN_CARD_RESOLUTION_3840X1080P30, BAN_CARD_RESOLUTION_1920X2160P30,
    BAN_CARD_RESOLUTION_2560X720P60, BAN_CARD_RESOLUTION_3840X2160P25, BAN_CARD_RESOLUTION_3840X2160P30,
    BAN_CARD_RESOLUTION_4096X2160P25, BAN_CARD_RESOLUTION_4096X2160P30,
};

// Pairs an array with the length deduced from its type, so adding a code to a list needs no
// hand-kept count. The arrays are namespace-scope constants, so the pointer stays valid after
// return.
template <int N>
constexpr CardResolutions listOf(const BAN_CARD_RESOLUTION (&codes)[N])
{
    return { codes, N };
}

using Res = CardResolutionList;
using Modes = CardSignalModes;
using Audio = CardAudioSwitch;
using Picture = CardPictureFrames;
using Choice = VgaModeChoice;

// A card outside the VGA family.
constexpr CardCapabilities card(Res resolutions = Res::None, Modes modes = Modes::None, Audio audio = Audio::None,
                                bool audioSource = false, Picture picture = Picture::None, bool reset = true)
{
    // With its defaults this builds a card that offers only a reset. The values after `reset` are
    // the VGA-family fields, switched off here; vgaCard sets the flag true along with its own
    // mode, side and choice.
    return { resolutions, modes, audio, audioSource, picture, reset, false, VgaCardMode::Cvbs, false, Choice::None };
}

// A card without settings of its own, not even a reset.
constexpr CardCapabilities kNoSettings = card(Res::None, Modes::None, Audio::None, false, Picture::None, false);

// A VGA-family card: loaded in `mode`, showing the rows of that mode on its side.
constexpr CardCapabilities vgaCard(VgaCardMode mode, bool input, Choice choice, Audio audio, Picture picture)
{
    // A VGA-family card has no resolution list or signal modes of its own: its rows come from
    // kVgaModes through vgaModeRows, by mode and side.
    return { Res::None, Modes::None, audio, false, picture, true, true, mode, input, choice };
}

// Index = card type. An S-Video input card is a VGA-family input card like CVBS, YPbPr and VGA
// and takes the same picture frames.
const CardCapabilities kCards[] = {
    /*  0 none     */ card(),
    /*  1 CVBS     */ vgaCard(VgaCardMode::Cvbs, true, Choice::Input, Audio::None, Picture::Input),
    /*  2 SVIDEO   */ vgaCard(VgaCardMode::Vga, true, Choice::Input, Audio::None, Picture::Input),
    /*  3 YPBPR    */ vgaCard(VgaCardMode::Yuv, true, Choice::Input, Audio::None, Picture::Input),
    /*  4 VGA      */ vgaCard(VgaCardMode::Vga, true, Choice::Input, Audio::None, Picture::Input),
    /*  5 RGB      */ card(),
    /*  6 DVI      */ card(Res::DviIn, Modes::HdmiDviAuto, Audio::Input, true),
    /*  7 HDMI     */ card(Res::DviIn, Modes::HdmiDviAuto, Audio::Input, true),
    /*  8 SDI      */ card(Res::SdiIn),
    /*  9 IP       */ kNoSettings,
    /* 10 HDBASET  */ card(),
    /* 11 DVI_S    */ card(),
    /* 12 DVI_S    */ card(),
    /* 13 DVI_S    */ card(),
    /* 14 DVI_S    */ card(Res::DviIn, Modes::HdmiDviAuto, Audio::Input, true),
    /* 15 FIBER    */ card(),
    /* 16 DVIM_S   */ card(Res::DviOut, Modes::HdmiDviAuto, Audio::Output, false, Picture::Output),
    /* 17 DVIM     */ card(Res::DviOut, Modes::HdmiDviAuto, Audio::Output, false, Picture::Output),
    /* 18 VGAM     */ vgaCard(VgaCardMode::Vga, false, Choice::Output, Audio::VgaOutput, Picture::VgaOutput),
    /* 19 YPBPRM   */ vgaCard(VgaCardMode::Yuv, false, Choice::Output, Audio::VgaOutput, Picture::VgaOutput),
    /* 20 CVBSM    */ vgaCard(VgaCardMode::Cvbs, false, Choice::None, Audio::VgaOutput, Picture::None),
    /* 21 SDIM     */ card(Res::SdiOut, Modes::None, Audio::SdiOutput),
    /* 22 HDMIM    */ card(Res::DviOut, Modes::HdmiDviAuto, Audio::Output, false, Picture::Output),
    /* 23 IPM      */ kNoSettings,
    /* 24 FIBERM   */ kNoSettings,
    /* 25 IPHM     */ kNoSettings,
    /* 26 4K_HDMI  */ card(Res::None, Modes::BypassScalerDown, Audio::None, true),
    /* 27 4K_HDMIM */ card(Res::UhdOut, Modes::HdmiDvi, Audio::Output),
    /* 28 preview  */ kNoSettings,
    /* 29 OVER_IP  */ kNoSettings,
    /* 30 OVER_IPM */ card(Res::UhdOut, Modes::HdmiDvi, Audio::Output),
    /* 31 DP       */ card(Res::None, Modes::BypassScalerDown, Audio::None, true),
    /* 32 DPM      */ card(Res::UhdOut, Modes::HdmiDvi, Audio::Output),
};
// Adding a card type after DPM without a row here fails to compile, so every type up to
// cardCapabilities' bound has a row.
static_assert(sizeof kCards / sizeof kCards[0] == BAN_CARD_TYPE_DPM + 1, "one entry per named card type");

// One VGA mode: its display text, and the rows shown for an input card and for an output card in
// that mode.
struct VgaModeEntry
{
    const char* text;
    VgaModeRows input;
    VgaModeRows output;
};

// Index = VgaCardMode.
const VgaModeEntry kVgaModes[VGA_CARD_MODE_COUNT] = {
    { "CVBS模式", { Res::VgaIn, true, true, false }, { Res::CvbsOut, false, false, false } },
    { "YUV模式", { Res::VgaIn, false, false, false }, { Res::SdiOut, true, true, false } },
    { "VGA模式", { Res::VgaIn, false, false, true }, { Res::DviOut, true, true, false } },
};

} // namespace

// The first row with the code wins. A code with no row and a row without display text both give
// the same empty string.
QString resolutionName(int code)
{
    for (const ResolutionEntry& e : kResolutions)
        if (e.code == code)
            return e.name ? QString::fromUtf8(e.name) : QString();
    return QString();
}

// Compares exact bytes, case-sensitive, against the send names. Rows whose sendName is null never
// match, so the UNKNOWN and UNSUPPORTED rows cannot be reached by name, and any unknown text gives
// 0.
int resolutionCode(const QByteArray& name)
{
    for (const ResolutionEntry& e : kResolutions)
        if (e.sendName && name == e.sendName)
            return e.code;
    return 0;
}

QString cardTypeName(int type)
{
    // Any type outside 0 to 32 shows as the name of type 0.
    if (type < 0 || type >= int(sizeof kCardTypeNames / sizeof kCardTypeNames[0]))
        type = 0;
    return QString::fromUtf8(kCardTypeNames[type]);
}

// Example: index 5 is place 1 and carries a stream; index 7 is place 3 and is blank. A negative
// index gives a negative remainder, so among negatives only multiples of 4 count as blank.
bool previewPortIsBlank(int index)
{
    // A preview card has four ports; its first and fourth carry no stream.
    const int place = index % 4;
    return place == 0 || place == 3;
}

QString matrixModelName(int model)
{
    if (model < 0 || model >= MATRIX_MODEL_COUNT)
        return QString();
    return QString::fromLatin1(kModels[model].name);
}

int matrixPortCount(int model)
{
    if (model < 0 || model >= MATRIX_MODEL_COUNT)
        return 0;
    return kModels[model].ports;
}

// An unknown model falls back to the Bcd family, which four of the five listed models use.
MatrixCommandFamily matrixCommandFamily(int model)
{
    if (model < 0 || model >= MATRIX_MODEL_COUNT)
        return MatrixCommandFamily::Bcd;
    return kModels[model].commands;
}

// The prefix test is case-sensitive: "ZMX3600B" gives model 2, while "zmx3600" gives
// MATRIX_MODEL_UNKNOWN.
int matrixModelOfType(const QString& type)
{
    for (int model = 0; model < MATRIX_MODEL_COUNT; ++model)
        if (type.startsWith(QLatin1String(kModels[model].name), Qt::CaseSensitive))
            return model;
    return MATRIX_MODEL_UNKNOWN;
}

// Scans MATRIX_BAUD_RATES in order. The empty string for an unknown code is what
// MatrixFrame::baudRate takes as refusal.
QString matrixBaudRateText(int code)
{
    for (const MatrixBaudRate& baud : MATRIX_BAUD_RATES)
        if (baud.code == code)
            return QString::number(baud.rate);
    return QString();
}

// None, or any value without a case, gives an empty, default-constructed list; every other list
// points into the constant arrays above.
CardResolutions cardResolutions(CardResolutionList list)
{
    switch (list) {
    case Res::None:
        break;
    case Res::VgaIn:
        return listOf(kVgaInRes);
    case Res::SdiIn:
        return listOf(kSdiInRes);
    case Res::DviIn:
        return listOf(kDviInRes);
    case Res::SdiOut:
        return listOf(kSdiOutRes);
    case Res::DviOut:
        return listOf(kDviOutRes);
    case Res::CvbsOut:
        return listOf(kCvbsOutRes);
    case Res::UhdOut:
        return listOf(k4kOutRes);
    }
    return {};
}

// `mode` indexes kVgaModes directly without a check, so it must be below VGA_CARD_MODE_COUNT.
// `input` picks the input-card row, otherwise the output-card row is returned.
VgaModeRows vgaModeRows(VgaCardMode mode, bool input)
{
    const VgaModeEntry& entry = kVgaModes[int(mode)];
    return input ? entry.input : entry.output;
}

// Uses the same direct, unchecked index as vgaModeRows.
QString vgaModeText(VgaCardMode mode)
{
    return QString::fromUtf8(kVgaModes[int(mode)].text);
}

// Returns a reference into the constant table, valid for the whole program. An out-of-range type
// gets the row of BAN_CARD_TYPE_NONE.
const CardCapabilities& cardCapabilities(int type)
{
    if (type < 0 || type > BAN_CARD_TYPE_DPM)
        type = BAN_CARD_TYPE_NONE;
    return kCards[type];
}

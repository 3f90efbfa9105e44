#pragma once

// The facts about the matrices, each in one table: the models, the resolution codes and their
// names, the board-card types and what each of them offers, the control card's serial speeds.
// Views, dialogs and the configuration file take them from here; the tables test reaches them
// without a screen or a socket.

#include "link/matrixtypes.h"

#include <QByteArray>
#include <QString>

// Display text of a resolution code: "1920x1080p60Hz", "未知" for 0, "不支持" for 63, empty for
// codes without a name.
QString resolutionName(int code);

// Code of a resolution name as the board-card frame sends it; also knows "720x480p60Hz" (4) and
// "720x576p50Hz" (7). Names compare exactly; any other name gives 0.
int resolutionCode(const QByteArray& name);

// Display text of a board-card type; "未知" for 0 and every value without a name.
QString cardTypeName(int type);

// True when port `index` (0-based, 0 to 143) of a preview card (BAN_CARD_TYPE_PREVIEW) carries no
// stream: the first and the fourth port of each card of four. The switching view hides those
// ports' card pictures, the chassis views draw them blank.
bool previewPortIsBlank(int index);

// The models, each once: model text ("VAR14400" ...) and port count of a model index; empty text
// and 0 otherwise. Views and the configuration file take both from here.
QString matrixModelName(int model);
int matrixPortCount(int model);
// The form a model's switching commands take (link/switching.h builds them): the 144-port model
// routes with binary channel numbers and switches cards and whole inputs by text commands, the
// others take routing frames with BCD channel numbers. Any other model index is BCD.
enum class MatrixCommandFamily {
    Bcd,
    TextAndHex,
};
MatrixCommandFamily matrixCommandFamily(int model);
// The model a model text names: the first model whose text it begins with (case-sensitive), so a
// discovery reply may add a suffix; MATRIX_MODEL_UNKNOWN for any other text.
int matrixModelOfType(const QString& type);

// The serial-port speeds of the control card by their code, as the state record reports them
// (`baudCode`) and the control-card frame sends them, fastest first.
struct MatrixBaudRate
{
    int code;
    int rate; // bits per second
};
inline constexpr MatrixBaudRate MATRIX_BAUD_RATES[] = { { 1, 115200 }, { 4, 38400 }, { 6, 14400 }, { 7, 9600 } };
// The rate of a code as shown ("115200"); empty for a code not in the list.
QString matrixBaudRateText(int code);

// ---- What each board card offers ---------------------------------------------------------------
//
// The settings of a channel's board card depend on its type: which resolutions it takes, which
// signal modes and audio settings it has, whether its picture can be sized and moved, whether it
// can be reset, and which frame each of those settings sends. The board-card dialog shows and
// sends what these tables say and keeps only which of its buttons stand for what.

// The resolution lists of the board cards, each in the order the dialog lists it.
enum class CardResolutionList {
    None,
    VgaIn,   // VGA-family input cards in every mode
    SdiIn,   // SDI input cards
    DviIn,   // DVI, HDMI and DVI_S input cards
    SdiOut,  // SDI output cards; also VGA-family output cards in YUV mode
    DviOut,  // DVI and HDMI output cards; also VGA-family output cards in VGA mode
    CvbsOut, // VGA-family output cards in CVBS mode
    UhdOut,  // 4K, over-IP and DisplayPort output cards
};

// The codes of one list, in its order; empty for None.
struct CardResolutions
{
    const BAN_CARD_RESOLUTION* codes = nullptr;
    int count = 0;
    const BAN_CARD_RESOLUTION* begin() const { return codes; }
    const BAN_CARD_RESOLUTION* end() const { return codes + count; }
};
CardResolutions cardResolutions(CardResolutionList list);

// The signal-mode choices of a card.
enum class CardSignalModes {
    None,
    HdmiDviAuto,      // HDMI, DVI and automatic
    HdmiDvi,          // HDMI and DVI only
    BypassScalerDown, // pass-through and scaling down
};

// The frame family an audio on/off setting sends; a card with none has no audio switch.
enum class CardAudioSwitch { None, Input, Output, SdiOutput, VgaOutput };

// The frame family the picture size and position settings send; a card with none has neither.
enum class CardPictureFrames { None, Input, Output, VgaOutput };

// The three signal modes of a VGA-family card (CVBS, YPbPr and VGA cards, their output twins).
enum class VgaCardMode { Cvbs, Yuv, Vga };
constexpr int VGA_CARD_MODE_COUNT = 3;

// Which modes the operator can choose on a VGA-family card.
enum class VgaModeChoice {
    None,   // the card stays in the mode it is loaded in
    Input,  // CVBS, YUV and VGA
    Output, // YUV and VGA
};

// What a VGA-family card shows in one mode on one side: its resolution list and which picture
// rows (size, position, automatic position) it offers.
struct VgaModeRows
{
    CardResolutionList resolutions;
    bool zoom;
    bool move;
    bool autoPosition;
};
VgaModeRows vgaModeRows(VgaCardMode mode, bool input);
// The name of a mode as the card information shows it: "CVBS模式", "YUV模式", "VGA模式".
QString vgaModeText(VgaCardMode mode);

struct CardCapabilities
{
    // The resolutions of a card outside the VGA family; a VGA-family card lists by its mode.
    CardResolutionList resolutions;
    CardSignalModes signalModes;
    CardAudioSwitch audioSwitch;
    bool audioSource; // embedded or external audio
    // A card outside the VGA family that has picture frames shows the size and position rows; a
    // VGA-family card shows the rows of its mode.
    CardPictureFrames picture;
    bool reset; // factory reset of the card
    // The VGA family: the mode and side a card is loaded in, and the modes it offers.
    bool vgaFamily;
    VgaCardMode vgaMode;
    bool vgaInput;
    VgaModeChoice vgaChoice;
};
// The capabilities of a card type; a type without a name (any outside 0 to 32) has those of
// "no card": a factory reset and nothing else.
const CardCapabilities& cardCapabilities(int type);

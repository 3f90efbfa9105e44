#pragma once

// The facts about the matrices, each in one table: the models, the resolution codes and their
// names, the board-card types, the control card's serial speeds. Views, dialogs and the
// configuration file take them from here; the tables test reaches them without a screen or a
// socket.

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


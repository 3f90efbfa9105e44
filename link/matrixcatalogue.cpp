#include "link/matrixcatalogue.h"

namespace {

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

struct ModelEntry
{
    const char* name;
    int ports;
    MatrixCommandFamily commands;
};

const ModelEntry kModels[MATRIX_MODEL_COUNT] = {
    { "VAR14400", 144, MatrixCommandFamily::TextAndHex },
    { "ZMX7200", 72, MatrixCommandFamily::Bcd },
    { "ZMX3600", 36, MatrixCommandFamily::Bcd },
    { "ZMX2000", 20, MatrixCommandFamily::Bcd },
    { "ZMX800", 8, MatrixCommandFamily::Bcd },
};

} // namespace

QString resolutionName(int code)
{
    for (const ResolutionEntry& e : kResolutions)
        if (e.code == code)
            return e.name ? QString::fromUtf8(e.name) : QString();
    return QString();
}

int resolutionCode(const QByteArray& name)
{
    for (const ResolutionEntry& e : kResolutions)
        if (e.sendName && name == e.sendName)
            return e.code;
    return 0;
}

QString cardTypeName(int type)
{
    if (type < 0 || type >= int(sizeof kCardTypeNames / sizeof kCardTypeNames[0]))
        type = 0;
    return QString::fromUtf8(kCardTypeNames[type]);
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

MatrixCommandFamily matrixCommandFamily(int model)
{
    if (model < 0 || model >= MATRIX_MODEL_COUNT)
        return MatrixCommandFamily::Bcd;
    return kModels[model].commands;
}

int matrixModelOfType(const QString& type)
{
    for (int model = 0; model < MATRIX_MODEL_COUNT; ++model)
        if (type.startsWith(QLatin1String(kModels[model].name), Qt::CaseSensitive))
            return model;
    return MATRIX_MODEL_UNKNOWN;
}

QString matrixBaudRateText(int code)
{
    for (const MatrixBaudRate& baud : MATRIX_BAUD_RATES)
        if (baud.code == code)
            return QString::number(baud.rate);
    return QString();
}

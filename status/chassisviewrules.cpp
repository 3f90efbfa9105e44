/*
 * Holds the four table-driven chassis rows as constant data and answers the widget-free questions
 * about them. chassisViewRules maps a model to its row, and the other functions read a row to pick
 * a fan's look, a fan label's size class, and a port's picture name and style sheet. inList walks
 * a null-ended name list, and both chassisFanSize and the emptiness tests in
 * chassisRowShowsFanSize rely on that ending. chassisPortStyleSheet builds on chassisPictureName
 * and falls back to a fixed no-picture sheet, so every port gets a whole sheet. Nothing here is
 * written after start-up.
 */
#include "status/chassisviewrules.h"

#include "link/matrixcatalogue.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The rows. Names compare whole and case-sensitively; lists end with a null entry.
// ---------------------------------------------------------------------------------------------
const char* const kNoFans[] = { nullptr };

// 36 ports: the back-plane fan fan_0 is small, the three top fans large.
const char* const kM36Small[] = { "fan_0", nullptr };
// Fields follow the order of ChassisViewRules. With fans64 empty and fans30 holding fan_0, fan_0
// gets Px30 through the second list, and every other fan label falls to otherFans, Px64.
const ChassisViewRules kM36Rules = {
    "CM36FanWidget", MATRIX_MODEL_ZMX3600, 4, 36,
    kNoFans, kM36Small, ChassisFanSize::Px64, false,
    QSize(20, 70), ":/images/cards/M3600/",
    { "VGA", "VGA" }, { "SDI_V", "SDI_V" }, { "CVBS_V", "CVBS_V" },
    "border-image: url(:/images/cards/M3600/xxx.png);",
};

// 20 ports: eleven small fans; an absent fan (255) is not drawn.
const ChassisViewRules kM2000Rules = {
    "CM2000FanWidget", MATRIX_MODEL_ZMX2000, 11, 20,
    kNoFans, kNoFans, ChassisFanSize::Px30, true,
    QSize(50, 20), ":/images/cards/Z800/",
    { "VGA", "VGA" }, { "SDI_H", "SDI_H" }, { "CVBVS_H", "CVBVS_H" },
    "border-image: url(:/images/cards/Z800/xxx.png);",
};

// 8 ports: the card fan fan_1 is large, the other two small; a CVBS output shows the CVBS
// socket where the other views show VGA.
const char* const kM800Large[] = { "fan_1", nullptr };
// Here type1Picture is { "VGA", "CVBVS_H" }, indexed by side. A CVBS card therefore draws VGA_A or
// VGA_B on an input and CVBVS_H_A or CVBVS_H_B on an output.
const ChassisViewRules kM800Rules = {
    "CM800FanWidget", MATRIX_MODEL_ZMX800, 3, 8,
    kM800Large, kNoFans, ChassisFanSize::Px30, false,
    QSize(75, 25), ":/images/cards/Z800/",
    { "VGA", "CVBVS_H" }, { "SDI_H", "SDI_H" }, { "CVBVS_H", "CVBVS_H" },
    "border-image: url(:/images/cards/Z800/xxx.png);",
};

// 72 ports: the six top and bottom fans are large and the two back-plane fans small, chosen by
// name; a label of any other name is left alone. An SDI input shows the labelled upright socket,
// an SDI output the bare one.
const char* const kM72Large[] = { "fan_0", "fan_1", "fan_2", "fan_3", "fan_4", "fan_5", nullptr };
const char* const kM72Small[] = { "fan_6", "fan_7", nullptr };
// otherFans is None, so a label named neither fan_0 to fan_5 nor fan_6 or fan_7 gets no size
// class. sdiPicture gives SDI_V on the input side and SDI on the output side.
const ChassisViewRules kM72Rules = {
    "CM72FanWidget", MATRIX_MODEL_ZMX7200, 8, 72,
    kM72Large, kM72Small, ChassisFanSize::None, false,
    QSize(15, 50), ":/images/cards/M7200/",
    { "VGA", "VGA" }, { "SDI_V", "SDI" }, { "CVBVS_V", "CVBVS_V" },
    "border-image: url(:/images/cards/M7200/xxx.png);",
};

// Stops at the first null entry, so kNoFans, whose first entry is null, matches no name. The
// QString to QLatin1String comparison is whole and case-sensitive: "Fan_0" or "fan_0 " does not
// match.
bool inList(const char* const* names, const QString& name)
{
    for (; *names; ++names)
        if (name == QLatin1String(*names))
            return true;
    return false;
}

// Returned for any type other than the preview card that chassisPictureName leaves without a name.
const QString kNoPicture = QStringLiteral("border-image: url(:/images/XXX.png);");

} // namespace

// Only these four models have rows. Any other model, including the 144-port one, gets null.
const ChassisViewRules* chassisViewRules(int model)
{
    switch (model) {
    case MATRIX_MODEL_ZMX7200: return &kM72Rules;
    case MATRIX_MODEL_ZMX3600: return &kM36Rules;
    case MATRIX_MODEL_ZMX2000: return &kM2000Rules;
    case MATRIX_MODEL_ZMX800: return &kM800Rules;
    default: return nullptr;
    }
}

// State 255, any state from 5 up and any negative value give Unchanged, so the caller leaves the
// label's look as it was.
ChassisFanLook chassisFanLook(int state)
{
    switch (state) {
    case 0: return ChassisFanLook::Ok;
    case 4: return ChassisFanLook::Low;
    case 1:
    case 2:
    case 3: return ChassisFanLook::Error;
    default: return ChassisFanLook::Unchanged;
    }
}

// The 64-pixel list is checked first, so a name in both lists takes Px64. With kM72Rules: "fan_3"
// gives Px64, "fan_7" gives Px30, and "label_2" gives None.
ChassisFanSize chassisFanSize(const ChassisViewRules& rules, const QString& objectName)
{
    if (inList(rules.fans64, objectName))
        return ChassisFanSize::Px64;
    if (inList(rules.fans30, objectName))
        return ChassisFanSize::Px30;
    return rules.otherFans;
}

bool chassisRowShowsFanSize(const ChassisViewRules& rules, ChassisFanSize size)
{
    switch (size) {
    // *rules.fans64 is non-null exactly when the list names at least one label. With kM36Rules:
    // Px64 is true through otherFans, Px30 is true through fan_0, and Px25 is false.
    case ChassisFanSize::Px64: return *rules.fans64 || rules.otherFans == size;
    case ChassisFanSize::Px30: return *rules.fans30 || rules.otherFans == size;
    // No name list exists for Px25, so only otherFans can give it.
    case ChassisFanSize::Px25: return rules.otherFans == size;
    case ChassisFanSize::None: break;
    }
    return false;
}

QString chassisPictureName(const ChassisViewRules& rules, MATRIX_IS_IO side, int type)
{
    // Column 0 for MATRIX_INPUT or any other value that is not MATRIX_OUTPUT, and column 1 for
    // output. The column picks from the row's per-side picture pairs.
    const int s = side == MATRIX_OUTPUT ? 1 : 0;
    // Only CVBS, SDI and CVBSM read the row; every other listed type maps to one fixed name in all
    // views. For example, HDMIM on either side gives "HDMI". Any unlisted type, the preview card
    // among them, gives an empty name.
    switch (type) {
    case BAN_CARD_TYPE_CVBS: return QLatin1String(rules.type1Picture[s]);
    case BAN_CARD_TYPE_SVIDEO:
    case BAN_CARD_TYPE_YPBPR:
    case BAN_CARD_TYPE_VGA:
    case BAN_CARD_TYPE_VGAM:
    case BAN_CARD_TYPE_YPBPRM: return QStringLiteral("VGA");
    case BAN_CARD_TYPE_DVI:
    case BAN_CARD_TYPE_DVIM_S:
    case BAN_CARD_TYPE_DVIM: return QStringLiteral("DVI");
    case BAN_CARD_TYPE_HDMI:
    case BAN_CARD_TYPE_HDMIM:
    case BAN_CARD_TYPE_4K_HDMI:
    case BAN_CARD_TYPE_4K_HDMIM: return QStringLiteral("HDMI");
    case BAN_CARD_TYPE_SDI: return QLatin1String(rules.sdiPicture[s]);
    case BAN_CARD_TYPE_IP:
    case BAN_CARD_TYPE_IPM:
    case BAN_CARD_TYPE_OVER_IP:
    case BAN_CARD_TYPE_OVER_IPM: return QStringLiteral("IP");
    case BAN_CARD_TYPE_CVBSM: return QLatin1String(rules.cvbsmPicture[s]);
    case BAN_CARD_TYPE_SDIM: return QStringLiteral("SDI");
    case BAN_CARD_TYPE_IPHM: return QStringLiteral("IPHM");
    case BAN_CARD_TYPE_DP:
    case BAN_CARD_TYPE_DPM: return QStringLiteral("DP");
    default: return QString();
    }
}

QString chassisPortStyleSheet(const ChassisViewRules& rules, MATRIX_IS_IO side, int index, int type, int state)
{
    QString name;
    // The preview card is handled before chassisPictureName, which has no case for it. Its blank
    // ports take the row's whole preview sheet, and its other ports show the IP picture.
    if (type == BAN_CARD_TYPE_PREVIEW) {
        if (previewPortIsBlank(index))
            return QLatin1String(rules.previewBlank);
        name = QStringLiteral("IP");
    } else {
        name = chassisPictureName(rules, side, type);
        if (name.isEmpty())
            return kNoPicture;
    }
    // pictureDir ends in a slash, so no separator is added. With kM800Rules, an output of type
    // CVBS in state BAN_CARD_STATE_SIGNAL gives "border-image:
    // url(:/images/cards/Z800/CVBVS_H_A.png);". Any other state ends the name in _B.
    return QStringLiteral("border-image: url(%1%2_%3.png);")
        .arg(QLatin1String(rules.pictureDir), name, state == BAN_CARD_STATE_SIGNAL ? QStringLiteral("A") : QStringLiteral("B"));
}

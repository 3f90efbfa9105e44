#pragma once

// The rows of the chassis views and the rules read from them alone, without a widget: which row
// a model's view has, the look of a fan state, the size class of a fan label by its name, and
// the picture and style sheet of a port. status/chassisrules.h applies them to the labels of a
// view; the comment there says how a view is added.

#include "link/matrixtypes.h"

#include <QSize>
#include <QString>

// Size class of a fan label: which of the three movie sizes it shows.
enum class ChassisFanSize {
    None, // a label of no class: the fan rule leaves it as it is
    Px25,
    Px30,
    Px64,
};

// Look of a fan, from its state byte.
enum class ChassisFanLook {
    Unchanged, // a state the rule does not handle: the label keeps its previous look
    Ok,        // 0: running
    Low,       // 4: running slow
    Error,     // 1, 2, 3: fault
};

// One row per chassis view. Literal strings are the view's own.
struct ChassisViewRules
{
    const char* viewName;     // class of the view, for messages
    int model;                // MATRIX_MODEL the view draws
    int fanCount;             // fan slots: fan i of the record is drawn into slot i
    int portCount;            // port slots on each side

    // Fans. A label whose object name is in fans64 (or fans30) takes that size; any other label
    // takes otherFans. The lists end with a null entry.
    const char* const* fans64;
    const char* const* fans30;
    ChassisFanSize otherFans;
    bool hideAbsentFans;      // state 255 hides the fan label (and 5 to 254 shows it again)

    // Ports.
    QSize portSize;           // every drawn port label is fixed at this size
    const char* pictureDir;   // ":/images/cards/M3600/"
    // Picture names that differ between views or between the sides of one view, indexed by
    // MATRIX_IS_IO (input, output).
    const char* type1Picture[2];  // type 1 (CVBS): "VGA", or another picture on one side
    const char* sdiPicture[2];    // type 8 (SDI)
    const char* cvbsmPicture[2];  // type 20 (CVBSM)
    // Whole style sheet of a port of a preview card that shows no picture.
    const char* previewBlank;
};

// The row of a model's view; null for a model whose view is not table-driven.
const ChassisViewRules* chassisViewRules(int model);

// The look a fan state asks for.
ChassisFanLook chassisFanLook(int state);
// The size class of a fan label by its object name, compared whole and case-sensitively.
ChassisFanSize chassisFanSize(const ChassisViewRules& rules, const QString& objectName);
// Whether any fan label of a row's view takes a size class: a name listed for it, or the class of
// the other names.
bool chassisRowShowsFanSize(const ChassisViewRules& rules, ChassisFanSize size);

// Name of the picture of a card type on one side ("HDMI", "SDI_V"); empty when the type has no
// picture (0, 5, 10 to 15, 24, anything outside 0 to 32) and for the preview card (28), whose
// ports follow their own rule.
QString chassisPictureName(const ChassisViewRules& rules, MATRIX_IS_IO side, int type);
// The whole style sheet of a port label for a card type and a signal state: the lit (_A) picture
// for state 1, the dark (_B) one for any other state; "border-image: url(:/images/XXX.png);" for a
// type without a picture, the row's preview blank for the blank ports of a preview card
// (previewPortIsBlank, link/matrixcatalogue.h).
QString chassisPortStyleSheet(const ChassisViewRules& rules, MATRIX_IS_IO side, int index, int type, int state);

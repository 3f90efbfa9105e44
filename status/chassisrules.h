#pragma once

// What the chassis views of the status page have in common: the fan rule (a fan label shows the
// movie of its state byte, in the size class of its object name) and the port rule (a port label
// shows the picture of the card in its slot, lit with a signal and dark without, in a fixed box).
// Everything in which the views differ is one row of ChassisViewRules; the code below has no case
// for any particular view.
//
// Adding a view: write its row in chassisrules.cpp (a `const ChassisViewRules` beside the others)
// and return it from chassisViewRules() for its model index. Picture names are written exactly as
// the view's picture directory spells them. The view is a CChassisView (status/chassisview.h) of
// that model, made by CChassisView::create(): its constructor sets up its form and hands the
// form's slots to setUpChassis(), and the base draws each record by the row; a view with more to
// draw (captions that follow fans, power supplies) overrides drawRecord() and does that after
// the base's.

#include "link/matrixtypes.h"

#include <QList>
#include <QSize>
#include <QString>

class QLabel;
class QMovie;
class QObject;
class QWidget;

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

// Name of the picture of a card type on one side ("HDMI", "SDI_V"); empty when the type has no
// picture (0, 5, 10 to 15, 24, anything outside 0 to 32) and for the preview card (28), whose
// ports follow their own rule.
QString chassisPictureName(const ChassisViewRules& rules, MATRIX_IS_IO side, int type);
// True when port `index` (0-based) of a preview card shows no picture: the first and the fourth
// port of each card of four.
bool chassisPreviewPortIsBlank(int index);
// The whole style sheet of a port label for a card type and a signal state: the lit (_A) picture
// for state 1, the dark (_B) one for any other state; "border-image: url(:/images/XXX.png);" for a
// type without a picture, the row's preview blank for the blank ports of a preview card.
QString chassisPortStyleSheet(const ChassisViewRules& rules, MATRIX_IS_IO side, int index, int type, int state);

// The nine fan movies of one view. Each look and size has one movie, which every label in that
// look shows, so fans alike turn in step. The movies are children of the view and die with it.
struct ChassisFanMovies
{
    QMovie* okMovie25 = nullptr;
    QMovie* okMovie30 = nullptr;
    QMovie* okMovie64 = nullptr;
    QMovie* errorMovie25 = nullptr;
    QMovie* errorMovie30 = nullptr;
    QMovie* errorMovie64 = nullptr;
    QMovie* lowMovie25 = nullptr;
    QMovie* lowMovie30 = nullptr;
    QMovie* lowMovie64 = nullptr;

    // Loads and starts the movies of each size from 64 px down to `smallest`: 64, then 30, then
    // 25 px (ok, low, error each). A view without 25-pixel fans leaves those three null.
    void create(QObject* owner, ChassisFanSize smallest = ChassisFanSize::Px25);
    // The movie of a look and size; null for Unchanged or None, or a size not loaded.
    QMovie* movie(ChassisFanLook look, ChassisFanSize size) const;
    // The movies loaded, in the order of loading.
    QList<QMovie*> loaded() const;
};

// The fan rule on one label: shows the movie of `state` on a white ground. A null label, a state
// the rule does not handle or a label of no size class changes nothing; on a view that hides
// absent fans, 255 hides the label and any other state shows it first.
void applyChassisFanState(const ChassisViewRules& rules, const ChassisFanMovies& movies, QLabel* label, int state);

// The port rule on slot `index` of one side: fixes the label at the row's port size and sets its
// picture. An index outside the row's ports or a null slot changes nothing.
void applyChassisPortImage(const ChassisViewRules& rules, QLabel* const* labels, MATRIX_IS_IO side, int index,
                           int type, int state);

// A whole record: fan i from fan[i].state into fanLabels[i] for every fan slot, then the ports
// from the first to the last, the input port before the output port of the same index. Each
// array holds the row's fanCount or portCount slots; any slot may be null.
void drawChassisRecord(const ChassisViewRules& rules, const ChassisFanMovies& movies, QLabel* const* fanLabels,
                       QLabel* const* inLabels, QLabel* const* outLabels, const _BAN_CARD_PARAM_T& rec);

// Setters that leave a widget alone when it already has the value: a record that changes nothing
// re-polishes and re-lays nothing.
void setStyleSheetIfChanged(QWidget* widget, const QString& sheet);
void setFixedSizeIfChanged(QWidget* widget, const QSize& size);

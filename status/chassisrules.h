#pragma once

// What the chassis views of the status page have in common: the fan rule (a fan label shows the
// movie of its state byte, in the size class of its object name) and the port rule (a port label
// shows the picture of the card in its slot, lit with a signal and dark without, in a fixed box).
// Everything in which the views differ is one row of ChassisViewRules (status/chassisviewrules.h,
// with the rules that need no widget); the code below has no case for any particular view.
//
// Adding a view: write its row in chassisviewrules.cpp (a `const ChassisViewRules` beside the others)
// and return it from chassisViewRules() for its model index. Picture names are written exactly as
// the view's picture directory spells them. The view is a CChassisView (status/chassisview.h) of
// that model, made by CChassisView::create(): its constructor sets up its form and hands the
// form's slots to setUpChassis(), and the base draws each record by the row; a view with more to
// draw (captions that follow fans, power supplies) overrides drawRecord() and does that after
// the base's.

#include "status/chassisviewrules.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QVector>

class QLabel;
class QMovie;
class QObject;
class QWidget;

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

    // Loads and starts the movies (ok, low, error) of each size in `sizes`, 64, then 30, then 25 px.
    // A view loads only the sizes its labels show: the movies of any other size stay null, rather
    // than turning unseen.
    void create(QObject* owner, const QVector<ChassisFanSize>& sizes = { ChassisFanSize::Px64, ChassisFanSize::Px30,
                                                                         ChassisFanSize::Px25 });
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

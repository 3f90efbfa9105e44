#pragma once

#include "link/matrixcatalogue.h"
#include "link/matrixtypes.h"

// What distinguishes the switching views of the five chassis models. One layout builder reads
// this table; everything not in it is common to all models. The model's name and port count are
// no layout: matrixModelName() and matrixPortCount() hold them.
struct MatrixModelLayout
{
    MATRIX_MODEL model;
    bool cardColumns;          // cards stand upright, names turned by 90 degrees (else card rows)
    bool inputsAboveOutputs;   // vertical main layout (else inputs left of outputs)
    bool centreRangeLabels;    // "1~4" centred in its box (else the label's default alignment)
    int inputNameLimit;        // widest minimum width of a name label, in pixels
    int outputNameLimit;
    bool centreNamesVertically; // names centred both ways (else only horizontally)
    bool zeroInputCardMargins;  // input card frames without margins
    bool zeroInputColumnMargins; // input card columns without margins
    int inputCardMaxHeight;     // maximum height given to every input card label, 0 for none

    int cardCount() const { return matrixPortCount(model) / 4; }
};

// The table entry of a model index 0 to 4; null for any other value.
const MatrixModelLayout* matrixModelLayout(int model);

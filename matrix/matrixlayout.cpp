/*
 * Keeps one layout row per matrix model in a fixed table and returns a pointer to the row for a
 * given model number.
 */
#include "matrix/matrixlayout.h"

namespace {

// Looked up by position, so each row must sit at the index equal to its model value.
const MatrixModelLayout kLayouts[MATRIX_MODEL_COUNT] = {
    // model                 columns above  centre inL  outL  vcentre zeroCard zeroCol maxH
    { MATRIX_MODEL_VAR14400, false,  false, false, 50, 100, false,  true,    false,  0 },
    { MATRIX_MODEL_ZMX7200,  true,   true,  true,  50, 50,  true,   false,   true,   20 },
    { MATRIX_MODEL_ZMX3600,  true,   false, true,  50, 50,  true,   false,   false,  0 },
    { MATRIX_MODEL_ZMX2000,  false,  true,  false, 100, 100, false, false,   false,  0 },
    { MATRIX_MODEL_ZMX800,   false,  true,  true,  100, 100, false, false,   false,  0 },
};

} // namespace

const MatrixModelLayout* matrixModelLayout(int model)
{
    // A negative model or one at or past the count yields null rather than reading outside the
    // table.
    if (model < 0 || model >= MATRIX_MODEL_COUNT)
        return nullptr;
    return &kLayouts[model];
}

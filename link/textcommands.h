#pragma once

// The text commands of the control protocol, as bytes: one pure function per command, no link,
// no state, like the frames of MatrixFrame (link/frames.h). CCmdMaker writes what these return.
// Each is ASCII "QX-MAT-" and its arguments, sent without terminator. Channel numbers are
// 1-based and written in decimal; a list of outputs is "%d" numbers joined by commas ("5,6,7,8").
// A function given no list returns an empty array: there is no command to send.

#include <QByteArray>
#include <QString>

namespace MatrixText {

// Asks the matrix for its state packet.
QByteArray stateQuery();                              // QX-MAT-getmatrixstate
// Routing.
QByteArray switchOutputs(int in, const char* outs);  // QX-MAT-3>5,6,7,8
QByteArray allThrough();                              // QX-MAT-all>through
QByteArray closeInput(int in);                        // QX-MAT-7>close
QByteArray closeOutput(int out);                      // QX-MAT-close>120
QByteArray closeOutputs(const char* outs);            // QX-MAT-close>1,2,3
// A preset: its number and the input of each output, joined by commas.
QByteArray applyPreset(int id, const char* inputs);   // QX-MAT-preinstall-3-1,2,0,4
// The name the matrix shows as its own, in the encoding of matrixNameBytes, cut to the name
// field (MATRIX_NAME_FIELD_SIZE bytes) between two characters.
QByteArray setMatrixName(const QString& name);        // QX-MAT-setmatrixname-Hall-1

} // namespace MatrixText

#pragma once

// The switching operations of the switching view as bytes, in the form the model takes (its
// command family, matrixCommandFamily): pure functions over MatrixFrame and MatrixText, no link,
// no state. Channel numbers are 1-based; a card is the four outputs from its first one.
//
//   operation              144-port model (TextAndHex)     other models (Bcd)
//   connect                frame 0C 19, binary numbers     frame 0C 11, BCD numbers
//   close output           QX-MAT-close>5                  frame 0C 11, close outputs
//   connect card           QX-MAT-3>5,6,7,8                frame 0C 11, run 05060708
//   close card             QX-MAT-close>5,6,7,8            frame 0C 11, run 05060708
//   close input            QX-MAT-3>close                  frame 0C 11, the outputs it feeds
//   one to all             frame 0C 19                     frame 0C 11
//   all through            QX-MAT-all>through              frame 0C 11
//   close all              frame 0C 11                     the same
//
// An empty array is a command the family cannot carry (an input above 72 in a BCD frame): the
// view sends nothing for it.

#include <QByteArray>
#include <QList>

namespace MatrixSwitch {

QByteArray connect(int model, int in, int out);
QByteArray closeOutput(int model, int out);
QByteArray connectCard(int model, int in, int firstOut);
QByteArray closeCard(int model, int firstOut);
// `outputs`: the outputs the input feeds, ascending (CRouteTable::outputsOf), which the BCD
// frame names one by one; for an input that feeds nothing it still sends one empty field "00".
QByteArray closeInput(int model, int in, const QList<int>& outputs);
QByteArray oneToAll(int model, int in);
QByteArray allThrough(int model);
QByteArray closeAll(int model);

} // namespace MatrixSwitch

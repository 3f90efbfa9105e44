/*
 * Turns each switching operation into the bytes the model's command family takes. TextAndHex
 * models get a text command or a hex frame, and every other model gets a BCD frame. Card
 * operations name the four outputs from the first one, formatted by one of two helpers: two-digit
 * runs for frames, comma lists for text.
 */
#include "link/switching.h"

#include "link/frames.h"
#include "link/matrixcatalogue.h"
#include "link/textcommands.h"

namespace {

bool isText(int model)
{
    // Only the TextAndHex family counts as text; every other family takes the BCD frames.
    return matrixCommandFamily(model) == MatrixCommandFamily::TextAndHex;
}

// Outputs as the BCD frames take them: two decimal digits each, no separator.
QByteArray outputRun(const QList<int>& outputs)
{
    QByteArray run;
    // For example, outputs 5, 6, 7, 8 become "05060708".
    for (int out : outputs)
        run += QByteArray::number(out).rightJustified(2, '0');
    return run;
}

// Outputs as the text commands take them: decimal, joined by commas.
QByteArray outputList(const QList<int>& outputs)
{
    QByteArray list;
    for (int out : outputs) {
        // For example, outputs 5, 6, 7, 8 become "5,6,7,8".
        if (!list.isEmpty())
            list += ',';
        list += QByteArray::number(out);
    }
    return list;
}

QList<int> cardOutputs(int firstOut)
{
    return { firstOut, firstOut + 1, firstOut + 2, firstOut + 3 };
}

} // namespace

namespace MatrixSwitch {

QByteArray connect(int model, int in, int out)
{
    return isText(model) ? MatrixFrame::connectHex(in, out) : MatrixFrame::connect(in, out);
}

QByteArray closeOutput(int model, int out)
{
    return isText(model) ? MatrixText::closeOutput(out) : MatrixFrame::closeOutput(out);
}

QByteArray connectCard(int model, int in, int firstOut)
{
    if (isText(model))
        return MatrixText::switchOutputs(in, outputList(cardOutputs(firstOut)).constData());
    return MatrixFrame::connectOutputs(in, outputRun(cardOutputs(firstOut)).constData());
}

QByteArray closeCard(int model, int firstOut)
{
    if (isText(model))
        return MatrixText::closeOutputs(outputList(cardOutputs(firstOut)).constData());
    return MatrixFrame::closeOutputs(outputRun(cardOutputs(firstOut)).constData());
}

QByteArray closeInput(int model, int in, const QList<int>& outputs)
{
    if (isText(model))
        return MatrixText::closeInput(in);
    // An input that feeds nothing still sends one empty output field.
    const QByteArray run = outputs.isEmpty() ? QByteArray("00") : outputRun(outputs);
    // The BCD frame has no close-input form, so it closes each output the input feeds.
    return MatrixFrame::closeOutputs(run.constData());
}

QByteArray oneToAll(int model, int in)
{
    return isText(model) ? MatrixFrame::oneToAllHex(in) : MatrixFrame::oneToAll(in);
}

QByteArray allThrough(int model)
{
    return isText(model) ? MatrixText::allThrough() : MatrixFrame::allThrough();
}

QByteArray closeAll(int /*model*/)
{
    // Every model gets the same frame; the model is not consulted.
    return MatrixFrame::closeAll();
}

} // namespace MatrixSwitch

#pragma once

// The switching view's own copy of a matrix's routing: which input feeds each output. A state
// record sets all of it; each switching operation the matrix took changes it at once, as the
// command does on the matrix, until the next record brings the matrix's own routing. It sends
// nothing: the commands are built by MatrixSwitch (link/switching.h) and written by the view.
//
// Channel numbers are 1-based. The table has an entry for every possible output
// (MATRIX_MAX_PORTS), also beyond the model's port count: a record fills all of them, and so do
// the operations on all outputs (one to all, all through, close all, close input). The
// questions about the routing (outputsOf) and a preset look at the model's outputs only.

#include "link/matrixtypes.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CRouteTable
{
public:
    explicit CRouteTable(int portCount = 0);

    int portCount() const { return m_portCount; }
    // Entry k: the input feeding output k + 1, 0 when none; 0 for an index outside the table.
    int operator[](int index) const { return index >= 0 && index < MATRIX_MAX_PORTS ? m_route[index] : 0; }
    // All MATRIX_MAX_PORTS entries.
    const int* entries() const { return m_route; }
    // The outputs the input feeds, ascending, among the model's outputs.
    QList<int> outputsOf(int in) const;

    // Every entry from the record's routing.
    void setFromRecord(const _BAN_CARD_PARAM_T& record);
    // The switching operations, as the matrix carries them out. Outputs outside the table are
    // left alone.
    void connect(int in, int out);
    void closeOutput(int out);
    void connectCard(int in, int firstOut); // the outputs firstOut to firstOut + 3
    void closeCard(int firstOut);
    void closeInput(int in);                // every output the input feeds
    void oneToAll(int in);
    void allThrough();                      // every output from the input of its number
    void closeAll();

    // A preset's text: the input of each output in order, separated by single blanks
    // ("1 2 0 4"), at most MATRIX_MAX_PORTS of them, each decimal digits with an optional sign.
    // The text may come from an imported file and is spliced into a command: any other text is
    // refused. On success `inputs` holds those of the model's outputs as the preset command
    // lists them ("1,2,0,4").
    bool presetInputs(const QString& text, QByteArray* inputs) const;
    // Sets each of the model's outputs the text names to its input (an input outside 0 to
    // MATRIX_MAX_PORTS leaves the entry as it is). False, and nothing changed, for a refused text.
    bool applyPreset(const QString& text);

private:
    void set(int out, int in);

    int m_portCount = 0;
    int m_route[MATRIX_MAX_PORTS] = {};
};

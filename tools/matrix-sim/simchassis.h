#pragma once

// What the simulated chassis holds and reports besides its routing: the state of its fan places
// and power supplies, the type of the card behind every port and whether each port has a signal.
// The simulator's options set it per device with one small grammar, shared by every such option:
//
//   SPEC  = ITEM { "+" ITEM }
//   ITEM  = VALUE            every place
//         | N "=" VALUE      place N
//         | N "-" M "=" VALUE  places N to M
//   VALUE = a name of the option's table or a number
//
// Items apply from left to right over the device's default, so "ok+2=failed" is every fan
// running but fan 2. Places are numbered as the application shows them: fans from 0 (fan_0),
// power supplies and ports from 1.

#include <QMap>
#include <QString>
#include <QVector>

struct SimChassis
{
    static constexpr int FAN_PLACES = 36;
    static constexpr int POWER_SUPPLIES = 4;
    static constexpr int CONTROL_CARDS = 2;
    static constexpr int PORTS = 144;
    static constexpr int FOLLOW_SOURCE = -1; // an output's signal follows the input feeding it

    QVector<int> fans;      // 0 running, 1 to 3 fault, 4 slow, 255 no fan in that place
    QVector<int> power;     // 6 normal, 0 to 5 kinds of fault
    QVector<int> control;   // error flag of control cards 1 and 2: 0 healthy, any other value a fault
    QVector<int> mainControl; // one place: the role byte, 5 when card 1 is the main card
    QVector<int> inTypes;   // card type of input port k + 1
    QVector<int> outTypes;
    QVector<int> inSignal;  // 1 signal, 2 none (0 to 7 as on the wire)
    QVector<int> outSignal; // as inSignal, or FOLLOW_SOURCE

    // Today's chassis of a model: its fans running and the other places empty, every supply
    // normal, both control cards healthy with card 1 the main one, each card of four ports of one type (inputs and outputs of different families),
    // every third input without a signal and each output with the signal of its source.
    static SimChassis defaults(int model);
};

// One option's table of names, and the largest number it takes.
struct SimSpecTable
{
    const char* what; // "fan state", for messages
    QMap<QString, int> names;
    int maxValue;
};

const SimSpecTable& simFanStates();
const SimSpecTable& simPowerStates();
const SimSpecTable& simControlCardStates();
const SimSpecTable& simMainControlCards();
const SimSpecTable& simCardTypes();
const SimSpecTable& simSignalStates();
// Output signals also take "source": the signal of the input feeding the output.
const SimSpecTable& simOutputSignalStates();

// Applies SPEC to `values`, whose first place is numbered `first`. False, with a message, for a
// malformed item, a place outside the list or a value the table does not know; `values` is then
// left as it was.
bool applySimSpec(const QString& spec, const SimSpecTable& table, int first, QVector<int>* values, QString* error);

// The names of a table, for the help text: "ok, slow, failed, absent".
QString simSpecNames(const SimSpecTable& table);

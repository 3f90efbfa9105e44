/*
 * Fills a SimChassis with a model's default fan, power, control-card, port-type and signal values,
 * and provides the name tables that turn option words into those values. applySimSpec parses one
 * option string against a table and writes into a list by its place numbering, and simSpecNames
 * lists a table's names for messages and help. defaults sizes every list, and applySimSpec keeps
 * the size of the list it is given, so specs layer over the defaults.
 */
#include "tools/matrix-sim/simchassis.h"

#include "tools/matrix-sim/simmatrix.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// Fan places fitted by default, per model.
const int kFanCounts[] = { 36, 12, 6, 4, 2 };

// Card types by position of the card; inputs and outputs carry different families.
const int kInputCards[] = { 7, 6, 4, 8, 15, 9, 26, 28, 1, 10, 31, 3 };
const int kOutputCards[] = { 22, 17, 18, 21, 24, 23, 27, 20, 32 };

} // namespace

SimChassis SimChassis::defaults(int model)
{
    SimChassis c;
    // Models outside 0 to 4 get no fitted fans and zero ports, so every fan place reads absent and
    // every port keeps type 0 with no signal.
    const bool known = model >= 0 && model < 5;
    const int fitted = known ? kFanCounts[model] : 0;
    const int ports = simPortCount(model);
    // Fan places past the model's count stay 255, absent: model 2 fits 6 fans, so places 0 to 5
    // run and 6 to 35 are empty.
    c.fans = QVector<int>(FAN_PLACES, 255);
    for (int i = 0; i < fitted; ++i)
        c.fans[i] = 0;
    c.power = QVector<int>(POWER_SUPPLIES, 6);
    c.control = QVector<int>(CONTROL_CARDS, 0);
    c.mainControl = QVector<int>(1, 5);
    // Port lists are sized for the largest chassis (PORTS) whatever the model; places past the
    // model's port count keep these fill values.
    c.inTypes = QVector<int>(PORTS, 0);
    c.outTypes = QVector<int>(PORTS, 0);
    c.inSignal = QVector<int>(PORTS, 2);
    c.outSignal = QVector<int>(PORTS, FOLLOW_SOURCE);
    for (int k = 0; k < ports; ++k) {
        // Four consecutive ports share one card: 0-based port 9 is card 2, giving input type 4 and
        // output type 18; the tables repeat when a chassis has more cards than entries, as model
        // 0's 36 cards do.
        const int card = k / 4;
        c.inTypes[k] = kInputCards[card % int(sizeof kInputCards / sizeof *kInputCards)];
        c.outTypes[k] = kOutputCards[card % int(sizeof kOutputCards / sizeof *kOutputCards)];
        // The pattern runs on, on, off, so ports 3, 6, 9 and so on (numbered from 1) start without
        // an input signal.
        c.inSignal[k] = k % 3 != 2 ? 1 : 2;
    }
    return c;
}

const SimSpecTable& simFanStates()
{
    // maxValue is the largest plain number applySimSpec accepts for a table; names are looked up
    // without that bound.
    static const SimSpecTable table = { "fan state", { { "ok", 0 }, { "failed", 1 }, { "slow", 4 }, { "absent", 255 } }, 255 };
    return table;
}

const SimSpecTable& simPowerStates()
{
    static const SimSpecTable table = { "power state",
                                        { { "ok", 6 }, { "output-fault", 0 }, { "pulled", 1 }, { "internal", 2 },
                                          { "input-fault", 3 }, { "iic-read", 4 }, { "iic-select", 5 } },
                                        255 };
    return table;
}

const SimSpecTable& simControlCardStates()
{
    static const SimSpecTable table = { "control-card state", { { "ok", 0 }, { "failed", 1 } }, 255 };
    return table;
}

const SimSpecTable& simMainControlCards()
{
    // The role byte names the main card: 5 for card 1, any other value for card 2.
    static const SimSpecTable table = { "main control card", { { "card1", 5 }, { "card2", 0 } }, 255 };
    return table;
}

const SimSpecTable& simCardTypes()
{
    static const SimSpecTable table = { "card type",
                                        { { "none", 0 },     { "cvbs", 1 },     { "svideo", 2 },   { "ypbpr", 3 },
                                          { "vga", 4 },      { "rgb", 5 },      { "dvi", 6 },      { "hdmi", 7 },
                                          { "sdi", 8 },      { "ip", 9 },       { "hdbaset", 10 }, { "dvi_s", 11 },
                                          { "fiber", 15 },   { "dvim_s", 16 },  { "dvim", 17 },    { "vgam", 18 },
                                          { "ypbprm", 19 },  { "cvbsm", 20 },   { "sdim", 21 },    { "hdmim", 22 },
                                          { "ipm", 23 },     { "fiberm", 24 },  { "iphm", 25 },    { "4k_hdmi", 26 },
                                          { "4k_hdmim", 27 }, { "preview", 28 }, { "over_ip", 29 }, { "over_ipm", 30 },
                                          { "dp", 31 },      { "dpm", 32 } },
                                        63 };
    return table;
}

const SimSpecTable& simSignalStates()
{
    static const SimSpecTable table = { "signal state", { { "on", 1 }, { "off", 2 } }, 7 };
    return table;
}

const SimSpecTable& simOutputSignalStates()
{
    // "source" maps to -1, below zero, so it can only be given by name; the number -1 fails the 0
    // to 7 check.
    static const SimSpecTable table = { "signal state", { { "on", 1 }, { "off", 2 }, { "source", SimChassis::FOLLOW_SOURCE } }, 7 };
    return table;
}

bool applySimSpec(const QString& spec, const SimSpecTable& table, int first, QVector<int>* values, QString* error)
{
    // An optional place or range of one to three digits, then a word; anchoredPattern makes the
    // whole item match, so "2=ok=x" is rejected.
    static const QRegularExpression item(QRegularExpression::anchoredPattern(
        QStringLiteral("(?:(\\d{1,3})(?:-(\\d{1,3}))?=)?([A-Za-z0-9_-]+)")));
    // Works on a copy and stores it only after every item has passed, so a failing spec leaves
    // values untouched.
    QVector<int> out = *values;
    // Place numbers map to indices by subtracting first: with first 1 and four supplies, places
    // run 1 to 4 and "2-3=failed" writes indices 1 and 2.
    const int last = first + out.size() - 1;
    // An empty spec splits into one empty item, which the pattern rejects, as it does the empty
    // piece in "ok++slow".
    for (const QString& text : spec.split(QLatin1Char('+'))) {
        const QRegularExpressionMatch m = item.match(text);
        if (!m.hasMatch()) {
            *error = QStringLiteral("\"%1\" is not VALUE, N=VALUE or N-M=VALUE").arg(text);
            return false;
        }
        int from = first;
        int to = last;
        if (!m.captured(1).isEmpty()) {
            from = m.captured(1).toInt();
            // A single place such as "4=x" gives a range of one, from 4 to 4.
            to = m.captured(2).isEmpty() ? from : m.captured(2).toInt();
            if (from < first || to > last || from > to) {
                *error = QStringLiteral("\"%1\": places run from %2 to %3").arg(text).arg(first).arg(last);
                return false;
            }
        }
        // Words are lowered before lookup, so a table key has to be lower case to be found.
        const QString name = m.captured(3).toLower();
        bool number = false;
        // A word that parses as an integer is a raw value checked against maxValue; "-3" fits the
        // pattern and parses, then fails the range check.
        int value = name.toInt(&number);
        if (!number) {
            if (!table.names.contains(name)) {
                *error = QStringLiteral("\"%1\": unknown %2 (%3, or a number)").arg(text, QLatin1String(table.what), simSpecNames(table));
                return false;
            }
            value = table.names.value(name);
        } else if (value < 0 || value > table.maxValue) {
            *error = QStringLiteral("\"%1\": a %2 is 0 to %3").arg(text, QLatin1String(table.what)).arg(table.maxValue);
            return false;
        }
        for (int place = from; place <= to; ++place)
            out[place - first] = value;
    }
    *values = out;
    return true;
}

QString simSpecNames(const SimSpecTable& table)
{
    // In the order of their values, so related names stand together.
    QList<QPair<int, QString>> byValue;
    // Pairs sort by value, then by name for equal values; the fan table yields "ok, failed, slow,
    // absent".
    for (auto it = table.names.cbegin(); it != table.names.cend(); ++it)
        byValue << qMakePair(it.value(), it.key());
    std::sort(byValue.begin(), byValue.end());
    QStringList names;
    for (const auto& pair : byValue)
        names << pair.second;
    return names.join(QStringLiteral(", "));
}

/*
 * Keeps a matrix's routing as one input number per output: entry k is the input feeding output k +
 * 1, and 0 means closed. Its methods change entries the way the switching commands do. The port
 * count, clamped to 0 to 144, limits only outputsOf and the presets. set, the copy from the record
 * and the whole-table operations reach every entry.
 */
#include "link/routetable.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The parts of a preset's text; empty when the text is refused.
QStringList presetParts(const QString& text)
{
    // Runs of spaces inside the text keep empty parts, which the number pattern refuses, so "1  2"
    // is refused. Blank text splits into one empty part and is refused too.
    const QStringList parts = text.trimmed().split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (parts.size() > MATRIX_MAX_PORTS)
        return QStringList();
    static const QRegularExpression number(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    for (const QString& part : parts)
        if (!number.match(part).hasMatch())
            return QStringList();
    return parts;
}

} // namespace

CRouteTable::CRouteTable(int portCount)
    : m_portCount(qBound(0, portCount, MATRIX_MAX_PORTS))
{
}

QList<int> CRouteTable::outputsOf(int in) const
{
    QList<int> outputs;
    for (int k = 0; k < m_portCount; ++k)
        if (m_route[k] == in)
            outputs << k + 1;
    return outputs;
}

void CRouteTable::set(int out, int in)
{
    if (out >= 1 && out <= MATRIX_MAX_PORTS)
        m_route[out - 1] = in;
}

void CRouteTable::setFromRecord(const _BAN_CARD_PARAM_T& record)
{
    for (int k = 0; k < MATRIX_MAX_PORTS; ++k)
        m_route[k] = record.route[k];
}

void CRouteTable::connect(int in, int out)
{
    set(out, in);
}

void CRouteTable::closeOutput(int out)
{
    set(out, 0);
}

void CRouteTable::connectCard(int in, int firstOut)
{
    // Four outputs starting at firstOut; set drops those past 144, so firstOut 143 changes only
    // outputs 143 and 144.
    for (int out = firstOut; out < firstOut + 4; ++out)
        set(out, in);
}

void CRouteTable::closeCard(int firstOut)
{
    connectCard(0, firstOut);
}

void CRouteTable::closeInput(int in)
{
    for (int& r : m_route)
        if (r == in)
            r = 0;
}

void CRouteTable::oneToAll(int in)
{
    for (int& r : m_route)
        r = in;
}

void CRouteTable::allThrough()
{
    for (int k = 0; k < MATRIX_MAX_PORTS; ++k)
        m_route[k] = k + 1;
}

void CRouteTable::closeAll()
{
    oneToAll(0);
}

bool CRouteTable::presetInputs(const QString& text, QByteArray* inputs) const
{
    const QStringList parts = presetParts(text);
    if (parts.isEmpty())
        return false;
    if (inputs)
        *inputs = parts.mid(0, m_portCount).join(QLatin1Char(',')).toUtf8();
    return true;
}

bool CRouteTable::applyPreset(const QString& text)
{
    const QStringList parts = presetParts(text);
    if (parts.isEmpty())
        return false;
    for (int k = 0; k < m_portCount && k < parts.size(); ++k) {
        bool ok = false;
        const qlonglong v = parts.at(k).toLongLong(&ok, 10);
        // A value outside 0 to 144 keeps the old entry: "3 0 200" routes input 3 to output 1,
        // closes output 2 and leaves output 3 as it was.
        if (ok && v >= 0 && v <= MATRIX_MAX_PORTS)
            m_route[k] = int(v);
    }
    return true;
}

#include "app/inicodec.h"

#include <QTextCodec>

namespace {

bool isHexDigit(ushort c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// What the writer has left open: a high surrogate waiting for its low half, and whether the last
// unit written was a hexadecimal escape that a following digit would lengthen.
struct WriteState
{
    ushort high = 0;
    bool escapeOpen = false;
};

thread_local WriteState t_state;

class IniCodec : public QTextCodec
{
public:
    IniCodec() : m_utf8(QTextCodec::codecForName("UTF-8")) {}

    QByteArray name() const override { return QByteArrayLiteral("Korvane-INI-UTF-8"); }
    // Outside the numbers IANA gives, so no lookup by number finds it instead of a real codec.
    int mibEnum() const override { return -3141; }

protected:
    QString convertToUnicode(const char* in, int length, ConverterState* state) const override
    {
        return m_utf8->toUnicode(in, length, state);
    }

    QByteArray convertFromUnicode(const QChar* in, int length, ConverterState* state) const override
    {
        // A caller that keeps a state of its own gets plain UTF-8.
        if (state)
            return m_utf8->fromUnicode(in, length, state);
        QByteArray out;
        for (int i = 0; i < length; ++i) {
            const ushort unit = in[i].unicode();
            if (t_state.high) {
                const ushort high = t_state.high;
                t_state.high = 0;
                if (QChar::isLowSurrogate(unit)) {
                    t_state.escapeOpen = false;
                    const QChar pair[2] = { QChar(high), QChar(unit) };
                    out += m_utf8->fromUnicode(pair, 2);
                    continue;
                }
                // A high half without its low half is no character: nothing spells it in UTF-8,
                // and Qt's codec writes nothing for it either.
            }
            if (QChar::isHighSurrogate(unit)) {
                t_state.high = unit;
                continue;
            }
            if (unit == 0xFEFF) {
                out += "\\xfeff";
                t_state.escapeOpen = true;
                continue;
            }
            if (t_state.escapeOpen && isHexDigit(unit)) {
                out += "\\x" + QByteArray::number(unit, 16);
                continue;
            }
            t_state.escapeOpen = false;
            out += m_utf8->fromUnicode(in + i, 1);
        }
        return out;
    }

private:
    QTextCodec* m_utf8;
};

} // namespace

QTextCodec* iniCodec()
{
    // Qt keeps every codec made for the rest of the process and deletes it at the end.
    static QTextCodec* const codec = new IniCodec;
    return codec;
}

void resetIniCodec()
{
    t_state = WriteState();
}

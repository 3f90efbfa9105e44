#include "link/nameencoding.h"

#include <QRegularExpression>
#include <QTextCodec>

bool isValidIp(const QString& text)
{
    // [0-9] rather than \d: \d would also take digits of other scripts, which no octet parser reads.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral(
        "((2[0-4][0-9]|25[0-5]|[01]?[0-9][0-9]?)\\.){3}(2[0-4][0-9]|25[0-5]|[01]?[0-9][0-9]?)")));
    return re.match(text).hasMatch();
}

namespace {

QTextCodec* matrixCodec()
{
    static QTextCodec* const codec = QTextCodec::codecForName("GB18030");
    return codec;
}

} // namespace

QByteArray matrixNameBytes(const QString& name, int maxBytes)
{
    QTextCodec* codec = matrixCodec();
    if (!codec)
        return name.toUtf8().left(maxBytes < 0 ? name.size() * 4 : maxBytes);
    const QByteArray whole = codec->fromUnicode(name);
    if (maxBytes < 0 || whole.size() <= maxBytes)
        return whole;
    // Character by character (a surrogate pair is one character), as long as it fits.
    QByteArray out;
    for (int i = 0; i < name.size();) {
        const int width = name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QByteArray piece = codec->fromUnicode(name.mid(i, width));
        if (out.size() + piece.size() > maxBytes)
            break;
        out += piece;
        i += width;
    }
    return out;
}

QString matrixNameText(const QByteArray& bytes)
{
    QTextCodec* codec = matrixCodec();
    return codec ? codec->toUnicode(bytes) : QString::fromUtf8(bytes);
}

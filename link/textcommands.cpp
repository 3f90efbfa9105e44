#include "link/textcommands.h"

#include "link/nameencoding.h"

namespace {

const char kPrefix[] = "QX-MAT-";

} // namespace

namespace MatrixText {

QByteArray stateQuery()
{
    return QByteArrayLiteral("QX-MAT-getmatrixstate");
}

QByteArray switchOutputs(int in, const char* outs)
{
    if (!outs)
        return QByteArray();
    return kPrefix + QByteArray::number(in) + '>' + outs;
}

QByteArray allThrough()
{
    return QByteArrayLiteral("QX-MAT-all>through");
}

QByteArray closeInput(int in)
{
    return kPrefix + QByteArray::number(in) + ">close";
}

QByteArray closeOutput(int out)
{
    return QByteArrayLiteral("QX-MAT-close>") + QByteArray::number(out);
}

QByteArray closeOutputs(const char* outs)
{
    if (!outs)
        return QByteArray();
    return QByteArrayLiteral("QX-MAT-close>") + outs;
}

QByteArray applyPreset(int id, const char* inputs)
{
    if (!inputs)
        return QByteArray();
    return kPrefix + QByteArrayLiteral("preinstall-") + QByteArray::number(id) + '-' + inputs;
}

QByteArray setMatrixName(const QString& name)
{
    // The matrix keeps the name in the field it shows as its own name: the rest is cut off at a
    // character boundary rather than in the middle of a character.
    return QByteArrayLiteral("QX-MAT-setmatrixname-") + matrixNameBytes(name, MATRIX_NAME_FIELD_SIZE);
}

} // namespace MatrixText

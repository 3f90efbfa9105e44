/*
 * Removes unpaired UTF-16 surrogates from a line edit's text, so its unit limit cannot leave half
 * a character behind; limit installs the validator as a child of the field.
 */
#include "app/namefieldvalidator.h"

#include <QLineEdit>

CNameFieldValidator::CNameFieldValidator(QObject* parent) : QValidator(parent) {}

void CNameFieldValidator::limit(QLineEdit* field, int maxUnits)
{
    field->setMaxLength(maxUnits);
    field->setValidator(new CNameFieldValidator(field));
}

QValidator::State CNameFieldValidator::validate(QString& input, int& pos) const
{
    QString whole;
    whole.reserve(input.size());
    int newPos = pos;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c.isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate()) {
            whole += c;
            whole += input.at(++i);
        } else if (c.isSurrogate()) {
            // Example: "ab" plus a lone high surrogate with pos 3 becomes "ab" with pos 2.
            if (i < pos)
                --newPos;
        } else {
            whole += c;
        }
    }
    // Sizes differ only when a half was dropped, so untouched input and pos are left alone.
    if (whole.size() != input.size()) {
        input = whole;
        pos = newPos;
    }
    return Acceptable;
}

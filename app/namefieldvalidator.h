#pragma once

#include <QValidator>

class QLineEdit;

// Keeps a name field from holding half of a character beyond the BMP (an emoji, 𠮷: two UTF-16
// units each). A field's maximum length counts UTF-16 units and cuts what is typed, pasted or set
// at that count, so a last character that does not fit whole would leave its first half behind,
// a name no configuration can store: the validator takes such a half out again, so the last
// character fits whole or is left out, and the name given on is the one the field shows.
class CNameFieldValidator : public QValidator
{
    Q_OBJECT

public:
    explicit CNameFieldValidator(QObject* parent = nullptr);

    // Limits `field` to `maxUnits` UTF-16 units of whole characters.
    static void limit(QLineEdit* field, int maxUnits);

    // Takes every half character out of `input` (moving `pos` with the text before it); the rest
    // is acceptable as it is.
    State validate(QString& input, int& pos) const override;
};

#pragma once

// The ways an operator puts text into a line edit, each at the field's cursor and through the
// field's own editing (its maximum length and validator), never around it.

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

enum class TextEntry
{
    Keys,        // one key press per character: a keyboard, or an emoji picker that types
    InputMethod, // one input method commit per character (the Chinese input methods)
    Paste,       // the whole text pasted from the clipboard at once
};

// Each character whole: a character beyond the BMP (two UTF-16 units) comes in one key press or
// one commit, as the window system delivers it.
inline void enterText(QLineEdit* field, const QString& text, TextEntry how)
{
    if (how == TextEntry::Paste) {
        QApplication::clipboard()->setText(text);
        field->paste();
        return;
    }
    for (int i = 0; i < text.size(); ++i) {
        const int units = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, units);
        i += units - 1;
        if (how == TextEntry::InputMethod) {
            QInputMethodEvent commit;
            commit.setCommitString(character);
            QApplication::sendEvent(field, &commit);
        } else {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
            QApplication::sendEvent(field, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
            QApplication::sendEvent(field, &release);
        }
    }
}

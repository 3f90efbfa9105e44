#pragma once

class QTextCodec;

// The codec the configuration is read and written with: UTF-8, and what Qt 5's INI writer cannot
// spell with its own UTF-8 codec spelled so that Qt's reader reads it back as it was set.
// - QSettings hands the codec one UTF-16 unit at a time, so Qt's codec sees either half of a
//   character beyond the BMP alone and writes nothing for it (an emoji, 𠮷): here the high half
//   is kept until its low half comes, and the pair is written as its four UTF-8 bytes, which Qt's
//   reader decodes to the same pair.
// - Qt's reader decodes every stretch of plain bytes on its own and drops U+FEFF at the start of
//   one as a byte order mark (at the start of a value, after an escape, after a quote): U+FEFF is
//   written as the escape "\xfeff" instead, and a hexadecimal digit right after it as an escape
//   too, so that the escape does not take the digit along.
// Reading is Qt's UTF-8 decoding unchanged. Every other character is written as Qt's UTF-8 codec
// writes it, so files hold what they held before. Only QSettings's INI writer may encode with
// it (on the thread that writes): it relies on being given one value's characters in order.
QTextCodec* iniCodec();

// Forgets a half character kept from an earlier write, before a new one starts.
void resetIniCodec();

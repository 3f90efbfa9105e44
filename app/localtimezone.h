#pragma once

// Names the system's time zone file in TZ when TZ is not set, before anything reads the time.
//
// Every picture a style sheet names is looked up in Qt's pixmap cache under a key that holds the
// file's modification time, converted to local time; Qt asks the C library to re-read the zone on
// each conversion, and with TZ unset the C library checks /etc/localtime every time. A page that
// changes hundreds of pictures at once (the 144-port chassis) spent most of its time there. With
// TZ naming the same file the zone stays what it was and is read once. A TZ the user set is kept.
void pinLocalTimeZone();

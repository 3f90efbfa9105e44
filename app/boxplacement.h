#pragma once

class QWidget;

// Places a dialog or a box before it is shown so that it stands over the window it belongs to:
// its centre on the centre of the owner's window as that window stands on screen, frame included
// (frameGeometry()). The owner is any widget of that window.
//
// Every dialog and box is placed by this before it is shown, not left to Qt: a dialog that Qt
// centres itself takes a position the window manager then reports back as 0,0, so its
// geometry() (and its frameGeometry()) read 0,0 under a window manager for as long as it is open,
// and a box centred on it opened in the corner of the screen. A position given before showing is
// kept, and read back as it stands.
//
// A box the window manager frames (a file dialog; every other box is frameless) is centred
// frame and all: a window is positioned by its frame, whose size is known only once the window
// manager has framed the box. Until then the box is placed by its own size and placed again as
// soon as the frame is known (the first showing); afterwards it is placed right at once.
//
// The result is kept inside the available area of the owner's screen, so the buttons can always
// be reached. Without a shown owner it is left where Qt puts it (the centre of the screen).
void centreOnOwner(QWidget* box, const QWidget* owner);

#pragma once

#include <vlc/vlc.h>

// libVLC's entry points that the preview uses, looked up when the first preview starts instead of
// linked at start: libVLC and the libraries it needs (ten of them) then cost the operator nothing
// until a preview is opened. Without a loadable libVLC the preview stays dark, as when libVLC
// cannot start.
struct CVlcLibrary
{
    decltype(&libvlc_new) instanceNew;
    decltype(&libvlc_release) instanceRelease;
    decltype(&libvlc_media_new_location) mediaNewLocation;
    decltype(&libvlc_media_release) mediaRelease;
    decltype(&libvlc_media_player_new) playerNew;
    decltype(&libvlc_media_player_release) playerRelease;
    decltype(&libvlc_media_player_set_media) playerSetMedia;
    decltype(&libvlc_media_player_play) playerPlay;
    decltype(&libvlc_media_player_stop) playerStop;
    decltype(&libvlc_media_player_set_xwindow) playerSetXWindow;
    decltype(&libvlc_video_set_mouse_input) videoSetMouseInput;
    decltype(&libvlc_video_set_key_input) videoSetKeyInput;

    // The library, loaded on the first call and kept for the process; null when it cannot be
    // loaded or lacks one of the entry points.
    static const CVlcLibrary* get();
};

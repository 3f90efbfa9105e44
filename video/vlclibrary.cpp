/*
 * Loads libVLC at run time and fills one static table of its entry points, shared by every caller
 * of get().
 */
#include "video/vlclibrary.h"

#include "log/log.h"

#include <dlfcn.h>

namespace {

// The major version of libVLC 3's library, whose interface the preview is written against.
const char kLibraryName[] = "libvlc.so.5";

template <typename F>
bool resolve(void* handle, const char* name, F& entry)
{
    entry = reinterpret_cast<F>(dlsym(handle, name));
    // Logging the name tells which entry point the installed libVLC lacks.
    if (!entry)
        LOG_W << "libvlc lacks " << name << ": the preview stays dark";
    return entry != nullptr;
}

const CVlcLibrary* load()
{
    // RTLD_NOW makes unresolved dependencies fail here; RTLD_LOCAL keeps libVLC's symbols out of
    // the global namespace.
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        LOG_W << "libvlc could not be loaded (" << (why ? why : kLibraryName) << "): the preview stays dark";
        return nullptr;
    }
    static CVlcLibrary library;
    // The chain stops at the first missing symbol, so only that one is logged.
    const bool complete = resolve(handle, "libvlc_new", library.instanceNew)
        && resolve(handle, "libvlc_release", library.instanceRelease)
        && resolve(handle, "libvlc_media_new_location", library.mediaNewLocation)
        && resolve(handle, "libvlc_media_release", library.mediaRelease)
        && resolve(handle, "libvlc_media_player_new", library.playerNew)
        && resolve(handle, "libvlc_media_player_release", library.playerRelease)
        && resolve(handle, "libvlc_media_player_set_media", library.playerSetMedia)
        && resolve(handle, "libvlc_media_player_play", library.playerPlay)
        && resolve(handle, "libvlc_media_player_stop", library.playerStop)
        && resolve(handle, "libvlc_media_player_set_xwindow", library.playerSetXWindow)
        && resolve(handle, "libvlc_video_set_mouse_input", library.videoSetMouseInput)
        && resolve(handle, "libvlc_video_set_key_input", library.videoSetKeyInput);
    // A partial table is never handed out: the handle is closed and the caller gets null.
    if (!complete) {
        dlclose(handle);
        return nullptr;
    }
    return &library;
}

} // namespace

const CVlcLibrary* CVlcLibrary::get()
{
    // Initialised once, so load() runs a single time and a failure is not retried.
    static const CVlcLibrary* library = load();
    return library;
}

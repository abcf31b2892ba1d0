#include "host/sdl/outside_close.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

namespace kestravon::host::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

::Window watched = 0;
Display* display_of_watched = nullptr;
bool destroyed = false;
ErrorHandler next_handler = nullptr;
int (*sync_display)(Display*, Bool) = nullptr;

// Errors about the watched window mean it is gone; from then on every error
// is about it (SDL still tidies up after it). Others go to the handler before.
int on_x_error(Display* display, XErrorEvent* error) {
    const bool about_window =
        error->resourceid == watched && (error->error_code == BadWindow || error->error_code == BadDrawable);
    if (destroyed || about_window) {
        destroyed = true;
        return 0;
    }
    return next_handler != nullptr ? next_handler(display, error) : 0;
}

}  // namespace

void watch_for_outside_close(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    // SDL has loaded the X library already: take its error handler setter from there.
    void* x_library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x_library == nullptr) return;
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    const auto set_error_handler = reinterpret_cast<SetErrorHandler>(::dlsym(x_library, "XSetErrorHandler"));
    sync_display = reinterpret_cast<decltype(sync_display)>(::dlsym(x_library, "XSync"));
    if (set_error_handler != nullptr && sync_display != nullptr) {
        watched = info.info.x11.window;
        display_of_watched = info.info.x11.display;
        next_handler = set_error_handler(on_x_error);
    }
    ::dlclose(x_library);
}

bool closed_from_outside() { return destroyed; }

void end_outside_close_watch() {
    if (display_of_watched != nullptr) sync_display(display_of_watched, False);
}

#else

void watch_for_outside_close(SDL_Window*) {}
bool closed_from_outside() { return false; }
void end_outside_close_watch() {}

#endif

}  // namespace kestravon::host::sdl

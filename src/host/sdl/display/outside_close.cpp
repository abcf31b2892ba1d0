#include "host/sdl/display/outside_close.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <iostream>
#include <utility>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

namespace kestravon::host::sdl {

namespace {

std::function<void()> display_lost_action;

}  // namespace

void on_display_lost(std::function<void()> action) { display_lost_action = std::move(action); }

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IoErrorHandler = int (*)(Display*);

::Window watched = 0;
Display* display_of_watched = nullptr;
bool destroyed = false;
ErrorHandler next_handler = nullptr;
int (*sync_display)(Display*, Bool) = nullptr;
Status (*get_attributes)(Display*, ::Window, XWindowAttributes*) = nullptr;
int (*put_back_event)(Display*, XEvent*) = nullptr;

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

// The connection to the display broke: Xlib ends the process once this
// returns, so it ends the process itself, its own way.
int on_x_connection_lost(Display*) {
    if (display_lost_action) display_lost_action();
    std::cerr << "kestravon: the connection to the display was lost" << std::endl;
    std::_Exit(display_lost_status);
}

template <typename Function>
Function* symbol(void* library, const char* name) {
    return reinterpret_cast<Function*>(::dlsym(library, name));
}

}  // namespace

void watch_for_outside_close(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    // SDL has loaded the X library already: take its functions from there.
    void* x_library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x_library == nullptr) return;
    const auto set_error_handler = symbol<ErrorHandler(ErrorHandler)>(x_library, "XSetErrorHandler");
    const auto set_io_error_handler = symbol<IoErrorHandler(IoErrorHandler)>(x_library, "XSetIOErrorHandler");
    sync_display = symbol<int(Display*, Bool)>(x_library, "XSync");
    get_attributes = symbol<Status(Display*, ::Window, XWindowAttributes*)>(x_library, "XGetWindowAttributes");
    put_back_event = symbol<int(Display*, XEvent*)>(x_library, "XPutBackEvent");
    if (set_error_handler != nullptr && sync_display != nullptr && get_attributes != nullptr &&
        put_back_event != nullptr) {
        watched = info.info.x11.window;
        display_of_watched = info.info.x11.display;
        next_handler = set_error_handler(on_x_error);
    }
    if (set_io_error_handler != nullptr) set_io_error_handler(on_x_connection_lost);
    ::dlclose(x_library);
}

bool closed_from_outside() { return destroyed; }

bool look_for_outside_close() {
    if (display_of_watched == nullptr || destroyed) return destroyed;
    XWindowAttributes attributes{};
    get_attributes(display_of_watched, watched, &attributes);  // a failure reaches on_x_error
    return destroyed;
}

void before_destroying_window() {
    if (display_of_watched == nullptr || !destroyed) return;
    // SDL asks whether a window it shows is mapped (the question fails for a
    // window that is gone, and the answer reads as mapped), unmaps it and
    // waits for the server's word that it was unmapped, which never comes:
    // that word is put in the queue for it beforehand.
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = display_of_watched;
    unmapped.xunmap.event = watched;
    unmapped.xunmap.window = watched;
    put_back_event(display_of_watched, &unmapped);
}

void end_outside_close_watch() {
    if (display_of_watched != nullptr) sync_display(display_of_watched, False);
    display_of_watched = nullptr;
}

#else

void watch_for_outside_close(SDL_Window*) {}
bool closed_from_outside() { return false; }
bool look_for_outside_close() { return false; }
void before_destroying_window() {}
void end_outside_close_watch() {}

#endif

}  // namespace kestravon::host::sdl

#include "host/picture.h"
#include "host/sdl/page.h"
#include "host/sdl/surroundings.h"

namespace kestravon::host::sdl {

void sleep_for(present::Nanoseconds duration) {
    if (duration > 0) kestravon_page_sleep(static_cast<double>(duration) / 1e6);
}

bool sleep_until_input(present::Nanoseconds duration) {
    return duration > 0 && kestravon_page_wait_input(static_cast<double>(duration) / 1e6) != 0;
}

void screenshot_saved(const std::string& path) { kestravon_page_download(path.c_str()); }

// The page shows the screen as it was at the end, text and all, in place of
// the window, whichever way the program ended.
void program_ended(int status, bool, Window&, const present::Screen& screen, present::Nanoseconds) {
    const Picture picture = make_picture(screen);
    kestravon_page_ended(status, picture.pixels.data(), picture.width, picture.height);
}

}  // namespace kestravon::host::sdl

#pragma once
// A window destroyed by another program (a window manager's "destroy", a tool
// such as xdotool) rather than closed. On X11 every request SDL makes for it
// afterwards fails, and the default X error handler ends the process with
// status 1 and pages of messages; watching for those errors instead lets the
// program end as if the window had been closed.
#include <SDL.h>

namespace kestravon::host::sdl {

// Starts watching the window (once it is open; nothing happens where the
// display is not X11).
void watch_for_outside_close(SDL_Window* window);
// Whether the window has been destroyed from outside.
bool closed_from_outside();
// Call once SDL has destroyed the window: the display's answers to SDL's last
// requests for it are awaited here, while they are still watched for.
void end_outside_close_watch();

}  // namespace kestravon::host::sdl

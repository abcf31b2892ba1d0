#pragma once
// The window taken away by another program rather than closed by the player.
//
// Destroyed (a window manager's "destroy", xdotool windowclose): on X11 every
// request SDL makes for it afterwards fails, and the default X error handler
// would end the process with status 1 and pages of messages; watching for
// those errors instead lets the program end as if the window had been closed.
//
// The display lost (the X server ended, or the program's connection killed
// with xkill or xdotool windowkill): nothing can be shown any more, and Xlib
// ends the process once its handler returns. The handler calls the action set
// with on_display_lost, which finishes the outputs and ends the process with
// display_lost_status and one line, in place of Xlib's messages.
#include <SDL.h>

#include <functional>

namespace kestravon::host::sdl {

// The exit status when the display is lost.
constexpr int display_lost_status = 4;

// Starts watching the window (once it is open; nothing happens where the
// display is not X11).
void watch_for_outside_close(SDL_Window* window);
// Whether the window has been destroyed from outside, as far as the errors
// seen so far tell.
bool closed_from_outside();
// Asks the display about the window and waits for the answer: whether it has
// been destroyed from outside. A round trip: for the waits where nothing is
// drawn (paused, the held final screen), every so often.
bool look_for_outside_close();
// Call just before SDL destroys the window.
void before_destroying_window();
// Call once SDL has destroyed the window: the display's answers to SDL's last
// requests for it are awaited here, while they are still watched for.
void end_outside_close_watch();

// What to do when the display is lost: must end the process (by std::_Exit;
// the program is in the middle of a call to the display). Without an action,
// or when it returns, the process ends with display_lost_status and a line
// saying the display was lost.
void on_display_lost(std::function<void()> action);

}  // namespace kestravon::host::sdl

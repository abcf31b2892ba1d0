#pragma once
// What lies around the window and differs between a desktop and a browser
// page (a build with Emscripten): each has its side in surroundings_desktop.cpp
// or surroundings_web.cpp, and the build takes one of them.
#include <memory>
#include <string>

#include "host/sdl/display/window.h"
#include "host/sdl/input/pad_bindings.h"
#include "host/sdl/settings.h"
#include "present/machine_time.h"
#include "present/screen.h"

namespace kestravon::host::sdl {

// Lets the wall clock run on for duration: the desktop sleeps, the page hands
// the thread back to the browser meanwhile.
void sleep_for(present::Nanoseconds duration);

// Sleeps for duration at most, where nothing else tells of input: the desktop
// a few milliseconds at a time, to look for input again; the page until input
// arrives. True when input ended the sleep.
bool sleep_until_input(present::Nanoseconds duration);

// A screenshot was written to path: the desktop names it, the page offers it
// as a download.
void screenshot_saved(const std::string& path);

// The program ended with status (closed: by closing the window): the desktop
// keeps a final text screen for the player, the page shows the final screen
// in its place, with a way to play again.
void program_ended(int status, bool closed, Window& window, const present::Screen& screen, present::Nanoseconds now);

// Where the window's settings are kept: the desktop in the file at path, the
// page in the browser's storage for it.
std::unique_ptr<SettingsStore> settings_store(const std::string& path);

// The pads' buttons type other keys from now on (the game reached another
// moment): the page labels its touch buttons by them; the desktop has none.
void pad_moment_changed(const PadBindings& bindings, PadMoment moment);

// The page has first-run hints of its own beside the canvas, for its touch
// controls too: the window's hint is the desktop's.
bool window_first_run_hint();

}  // namespace kestravon::host::sdl

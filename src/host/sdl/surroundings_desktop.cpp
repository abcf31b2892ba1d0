/*
 * Gives the window its desktop side with a plain thread sleep, standard output and a settings
 * file. Sleeping here does not notice input, so the caller has to look for it between short naps,
 * and the hook that only a page needs does nothing.
 */
#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "host/sdl/display/final_screen.h"
#include "host/sdl/surroundings.h"

namespace kestravon::host::sdl {

void sleep_for(present::Nanoseconds duration) {
    if (duration > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(duration));
}

bool sleep_until_input(present::Nanoseconds duration) {
    // Input is looked for at least this often.
    constexpr present::Nanoseconds step = 8 * present::ns_per_ms;
    // A 50 ms request sleeps about 8 ms, a 3 ms one about 3 ms.
    sleep_for(std::min(duration, step));
    return false;
}

void screenshot_saved(const std::string& path) { std::cout << "kestravon: screenshot " << path << std::endl; }

void program_ended(int status, bool closed, Window& window, const present::Screen& screen, present::Nanoseconds now) {
    // Ended by the program itself, not by closing the window.
    if (status == 0 && !closed) keep_final_screen(window, screen, now);
}

std::unique_ptr<SettingsStore> settings_store(const std::string& path) { return settings_file(path); }

void pad_moment_changed(const PadBindings&, PadMoment) {}

bool window_first_run_hint() { return true; }

}  // namespace kestravon::host::sdl

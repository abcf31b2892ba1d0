#include "host/sdl/display/final_screen.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "host/display/code_page_437.h"
#include "host/display/scan_out.h"
#include "host/platform/stop_signals.h"
#include "host/sdl/display/outside_close.h"
#include "host/sdl/input_wait.h"
#include "host/sdl/wall_clock.h"

namespace kestravon::host::sdl {

namespace {

using present::Nanoseconds;

// Text written this shortly before the end cannot have been read: the window
// stays open with it.
constexpr Nanoseconds reading_time = 3 * present::ns_per_second;
// The blink phase of the held screen changes as often as while running.
constexpr Uint32 blink_half_period_ms = ScanOut::blink_half_period / present::ns_per_ms;
// Nothing is drawn while the blink stands still: a window destroyed from
// outside is looked for this often.
constexpr Uint32 outside_close_check_ms = 100;

constexpr const char* held_title = "KESTRAVON - the program has ended: press a key or close the window";

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Whether the event is the player's answer to the held screen.
bool ends_hold(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_JOYBUTTONDOWN:
        case SDL_CONTROLLERBUTTONDOWN: return true;
        case SDL_KEYDOWN: return event.key.repeat == 0;
        case SDL_WINDOWEVENT: return event.window.event == SDL_WINDOWEVENT_CLOSE;
        default: return false;
    }
}

// Whether one of the events that came ends the hold.
bool answered(Window& window) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (ends_hold(event)) return true;
        if (event.type == SDL_WINDOWEVENT) window.redraw();
    }
    return false;
}

// Until the player's answer, a stop request, or the window destroyed from outside.
void hold(Window& window, const present::Screen& screen) {
    window.set_title(held_title);
    // Keys and buttons pressed before the screen was held answer nothing.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MULTIGESTURE);
    const InputWait input(window.handle());
    int phase = -1;
    while (stop_signal() == 0 && !look_for_outside_close() && !answered(window)) {
        const Uint32 ticks = SDL_GetTicks();
        const bool blink = (ticks / blink_half_period_ms) % 2 == 0;
        if (phase != static_cast<int>(blink)) {
            phase = static_cast<int>(blink);
            window.show(make_picture(screen, blink, blink));
        }
        const Uint32 wait_ms = std::min(blink_half_period_ms - ticks % blink_half_period_ms, outside_close_check_ms);
        input.events_until(steady_now() + wait_ms * present::ns_per_ms);
    }
}

}  // namespace

std::string console_text(const present::Screen& screen) {
    std::string text;
    if (screen.mode() != present::DisplayMode::text) return text;
    std::size_t kept = 0;  // the length up to the last row with text
    for (int row = 1; row <= present::Screen::text_rows; ++row) {
        std::string line;
        for (int column = 1; column <= screen.text_width(); ++column) {
            append_utf8(line, code_page_437[screen.cell(row, column).character]);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line;
        if (!line.empty()) kept = text.size() + 1;
        text += '\n';
    }
    text.resize(kept);
    return text;
}

void keep_final_screen(Window& window, const present::Screen& screen, Nanoseconds now) {
    const std::string text = console_text(screen);
    std::cout << text << std::flush;
    if (!text.empty() && now - screen.last_character_time() < reading_time) hold(window, screen);
}

}  // namespace kestravon::host::sdl

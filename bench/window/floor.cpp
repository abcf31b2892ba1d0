// The floors of the window measurements: the least an SDL2 program does to
// show this game's kind of picture under the same rules as the game.
//
//   window_floor rules    reads input at a 30 per second deadline and shows
//                         the changed picture 5.6 ms later (the machine time
//                         a flight frame spends before the cross is erased:
//                         ten stars and three stick reads)
//   window_floor display  the same, seen through the emulated display: each
//                         row as the beam found it, 62.5 refreshes a second,
//                         each presented when the beam completes it (when it
//                         differs from the one on display)
//   window_floor waiting  a still page that blocks on input (SDL_WaitEvent)
//                         and shows each key's effect at once
//
// Each opens the game's window (its size, hints and picture path: the CPU
// scaler or the renderer) and the game's audio device as the game asks for
// it (AudioOutput::wanted: format and buffer size) with a silent
// callback. The moving picture: stars drift every frame and a cursor (the
// game's small cross in dark green) moves 5 pixels a frame while Left or
// Right is held. Esc or closing the window ends it. KESTRAVON_FRAME_LOG=FILE
// gets the game's frame log lines.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string_view>

#include "host/display/picture.h"
#include "host/display/scan_out.h"
#include "host/host.h"
#include "host/sdl/audio/audio_output.h"
#include "host/sdl/display/window.h"
#include "host/sdl/frame_log.h"
#include "monotonic.h"

namespace {

using kestravon::host::Picture;
using kestravon::host::ScanOut;
using kestravon::host::sdl::AudioOutput;
using kestravon::host::sdl::FrameLog;
using kestravon::host::sdl::Window;

constexpr int width = 320;
constexpr int height = 200;
constexpr long long second_ns = 1'000'000'000LL;
constexpr long long frames_per_second = 30;
// From a frame's start (where it reads input) to the change on screen.
constexpr long long change_lag_ns = 5'600'000;

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t dark_green = 0x00AA00;  // the cross; nothing else uses it

// Frame k's start on the floor's machine time (nanoseconds since it began).
long long frame_start(long long k) { return k * second_ns / frames_per_second; }

struct Scene {
    int frame = 0;
    int cursor_x = width / 2;
    int page_colour = 1;  // the still page's box, one of the 16 colours
};

Picture blank_picture() { return Picture{width, height, std::vector<std::uint32_t>(width * height, 0)}; }

void put(Picture& picture, int x, int y, std::uint32_t colour) {
    if (x >= 0 && x < width && y >= 0 && y < height) picture.pixels[static_cast<std::size_t>(y * width + x)] = colour;
}

Picture moving_picture(const Scene& scene) {
    Picture picture = blank_picture();
    for (int i = 0; i < 40; ++i) put(picture, (i * 37 + scene.frame) % width, (i * 53) % height, white);
    for (int d = -3; d <= 3; ++d) {
        put(picture, scene.cursor_x + d, height / 2 + d, dark_green);
        put(picture, scene.cursor_x + d, height / 2 - d, dark_green);
    }
    return picture;
}

// A box in one of the 16 colours (without the intensity bit's grey mix).
Picture still_page(const Scene& scene) {
    Picture picture = blank_picture();
    const int c = scene.page_colour;
    const std::uint32_t bright = (c & 8) != 0 ? 0x55 : 0;
    const std::uint32_t colour = ((((c & 4) != 0 ? 0xAAu : 0u) + bright) << 16) |
                                 ((((c & 2) != 0 ? 0xAAu : 0u) + bright) << 8) | (((c & 1) != 0 ? 0xAAu : 0u) + bright);
    for (int y = 60; y < 140; ++y) {
        for (int x = 100; x < 220; ++x) put(picture, x, y, colour);
    }
    return picture;
}

// Takes the events that came and the keys held. False: the floor is to end.
bool read_input(Scene& scene, FrameLog& log) {
    SDL_Event event;
    bool going_on = true;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) going_on = false;
        if (event.type != SDL_KEYDOWN || event.key.repeat != 0) continue;
        log.note(monotonic_ns(), "key", event.key.keysym.sym);
        if (event.key.keysym.sym == SDLK_ESCAPE) going_on = false;
    }
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    if (keys[SDL_SCANCODE_LEFT] != 0) scene.cursor_x = std::max(20, scene.cursor_x - 5);
    if (keys[SDL_SCANCODE_RIGHT] != 0) scene.cursor_x = std::min(width - 20, scene.cursor_x + 5);
    return going_on;
}

void show(Window& window, const Picture& picture, FrameLog& log) {
    window.show(picture);
    log.note(monotonic_ns(), "present");
}

// Frames missed in a stall are skipped rather than run in a burst.
long long next_frame_due(long long k, long long now) {
    while (frame_start(k + 1) <= now) ++k;
    return k;
}

// Input at each frame's start; its picture on the window change_lag_ns later.
void run_rules(Window& window, FrameLog& log) {
    const long long origin = monotonic_ns();
    Scene scene;
    for (long long k = 0;; ++k) {
        k = next_frame_due(k, monotonic_ns() - origin);
        sleep_until(origin + frame_start(k));
        log.frame(monotonic_ns(), static_cast<int>(k), frame_start(k));
        if (!read_input(scene, log)) return;
        ++scene.frame;
        const Picture picture = moving_picture(scene);
        sleep_until(origin + frame_start(k) + change_lag_ns);
        show(window, picture, log);
    }
}

// What memory holds from a moment of machine time on.
struct Change {
    long long at = 0;
    Picture picture;
};

// Refresh r as the beam takes it: each row as memory held it when the beam
// started the row (nothing here is lit for less than a refresh, so the
// phosphor's hold changes nothing).
Picture refresh_of(long long r, const std::deque<Change>& changes) {
    Picture refresh = blank_picture();
    auto source = changes.begin();
    for (int y = 0; y < height; ++y) {
        const long long t = ScanOut::line_time(r, y);
        while (std::next(source) != changes.end() && std::next(source)->at <= t) ++source;
        const auto row = source->picture.pixels.begin() + y * width;
        std::copy(row, row + width, refresh.pixels.begin() + y * width);
    }
    return refresh;
}

// Input at each frame's start, its change in memory change_lag_ns later, and
// on the window each refresh that differs from the one on display, when the
// beam completes it.
void run_display(Window& window, FrameLog& log) {
    const long long origin = monotonic_ns();
    Scene scene;
    std::deque<Change> changes{{-1, blank_picture()}};
    Picture shown;
    long long k = 0;  // the next frame to start
    long long r = 0;  // the next refresh to complete
    for (;;) {
        const long long now = monotonic_ns() - origin;
        if (now >= frame_start(k)) {
            k = next_frame_due(k, now);
            log.frame(monotonic_ns(), static_cast<int>(k), frame_start(k));
            if (!read_input(scene, log)) return;
            ++scene.frame;
            changes.push_back({frame_start(k) + change_lag_ns, moving_picture(scene)});
            ++k;
        }
        // After a stall only the latest complete refresh is shown.
        while (ScanOut::completion_time(r + 1) <= now) ++r;
        if (ScanOut::completion_time(r) <= now) {
            Picture refresh = refresh_of(r++, changes);
            if (refresh.pixels != shown.pixels) {
                shown = std::move(refresh);
                show(window, shown, log);
            }
        }
        while (changes.size() > 1 && changes[1].at <= ScanOut::line_time(r, 0)) changes.pop_front();
        // A refresh complete before the next frame starts is known now: one
        // that looks as the one on display needs no wake-up.
        long long wake = frame_start(k);
        while (ScanOut::completion_time(r) < wake && refresh_of(r, changes).pixels == shown.pixels) ++r;
        wake = std::min<long long>(wake, ScanOut::completion_time(r));
        sleep_until(origin + wake);
    }
}

// A still page: the thread sleeps until an event comes.
void run_waiting(Window& window, FrameLog& log) {
    Scene scene;
    show(window, still_page(scene), log);
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT) return;
        if (event.type == SDL_WINDOWEVENT) window.redraw();
        if (event.type != SDL_KEYDOWN || event.key.repeat != 0) continue;
        log.note(monotonic_ns(), "key", event.key.keysym.sym);
        if (event.key.keysym.sym == SDLK_ESCAPE) return;
        scene.page_colour = scene.page_colour % 15 + 1;
        show(window, still_page(scene), log);
    }
}

void silence(void*, Uint8* stream, int length) { SDL_memset(stream, 0, static_cast<std::size_t>(length)); }

// The game's audio format and buffer size, from the game's own device.
SDL_AudioDeviceID open_audio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    const SDL_AudioSpec want = AudioOutput::wanted(silence, nullptr);
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio != 0) SDL_PauseAudioDevice(audio, 0);
    return audio;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 2 ? argv[1] : "";
    if (mode != "rules" && mode != "display" && mode != "waiting") {
        std::fprintf(stderr, "usage: window_floor rules|display|waiting\n");
        return 2;
    }
    try {
        FrameLog log;
        Window window(0, false);
        const SDL_AudioDeviceID audio = open_audio();
        if (audio == 0) std::fprintf(stderr, "window_floor: no sound (%s)\n", SDL_GetError());
        if (mode == "rules") run_rules(window, log);
        if (mode == "display") run_display(window, log);
        if (mode == "waiting") run_waiting(window, log);
        if (audio != 0) SDL_CloseAudioDevice(audio);
    } catch (const kestravon::host::HostError& error) {
        std::fprintf(stderr, "window_floor: %s\n", error.what());
        return 1;
    }
    SDL_Quit();
    return 0;
}

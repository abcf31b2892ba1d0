// The floor for the window measurements: the least an SDL2 program does to
// show this game's kind of picture. The same window size, flags and hints
// and the same audio format as the game (with a silent callback); a 320x200
// indexed surface converted and scaled into the window on an absolute
// deadline 30 times a second.
//
// It starts as a still page waiting for a key (as the game's level question
// does) and shows each key's effect at the next deadline. "1" starts the
// moving picture (as a level does): stars drift every frame and a cursor
// moves 5 pixels a frame while Left or Right is held. Esc or closing the
// window ends it. KESTRAVON_FRAME_LOG=FILE gets the same lines as the
// game's frame log ("MICROSECONDS frame N", "... present 0", "... key K").
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "monotonic.h"

namespace {

constexpr int width = 320;
constexpr int height = 200;
constexpr long long frame_ns = 1'000'000'000LL / 30;

// The game's window size: the largest whole multiple of 320x240 within 90%
// of the desktop.
int window_scale() {
    SDL_Rect desktop{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &desktop);
    if (desktop.w <= 0 || desktop.h <= 0) return 1;
    return std::max(1, std::min(desktop.w * 9 / 10 / 320, desktop.h * 9 / 10 / 240));
}

void silence(void*, Uint8* stream, int length) { SDL_memset(stream, 0, static_cast<std::size_t>(length)); }

class Log {
public:
    Log() {
        const char* path = std::getenv("KESTRAVON_FRAME_LOG");
        if (path != nullptr && *path != '\0') file_ = std::fopen(path, "w");
    }
    ~Log() {
        if (file_ != nullptr) std::fclose(file_);
    }
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    void note(const char* what, long long value = 0) {
        if (file_ != nullptr) std::fprintf(file_, "%lld %s %lld\n", monotonic_ns() / 1000, what, value);
    }

private:
    std::FILE* file_ = nullptr;
};

struct Scene {
    bool moving = false;
    int cursor_x = width / 2;
    int frame = 0;
    Uint8 page_colour = 1;
};

void draw(SDL_Surface* screen, const Scene& scene) {
    auto* pixels = static_cast<Uint8*>(screen->pixels);
    SDL_memset(pixels, 0, static_cast<std::size_t>(screen->pitch * height));
    const auto put = [&](int x, int y, Uint8 colour) {
        if (x >= 0 && x < width && y >= 0 && y < height) pixels[y * screen->pitch + x] = colour;
    };
    if (!scene.moving) {  // a still page: a box whose colour each key changes
        for (int y = 60; y < 140; ++y) {
            for (int x = 100; x < 220; ++x) put(x, y, scene.page_colour);
        }
        return;
    }
    for (int i = 0; i < 40; ++i) put((i * 37 + scene.frame) % width, (i * 53) % height, 15);
    // The cursor: the game's small cross in dark green.
    for (int d = -3; d <= 3; ++d) {
        put(scene.cursor_x + d, height / 2 + d, 2);
        put(scene.cursor_x + d, height / 2 - d, 2);
    }
}

void show(SDL_Window* window, SDL_Surface* screen, SDL_Surface*& converted) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return;
    if (converted == nullptr || converted->format->format != surface->format->format) {
        SDL_FreeSurface(converted);
        converted = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface->format->format);
    }
    SDL_Rect area{0, 0, surface->w, surface->w * 3 / 4};
    if (area.h > surface->h) area = {0, 0, surface->h * 4 / 3, surface->h};
    area.x = (surface->w - area.w) / 2;
    area.y = (surface->h - area.h) / 2;
    if (SDL_BlitSurface(screen, nullptr, converted, nullptr) != 0 ||
        SDL_BlitScaled(converted, nullptr, surface, &area) != 0) {
        std::fprintf(stderr, "window_floor: %s\n", SDL_GetError());
    }
    SDL_UpdateWindowSurface(window);
}

// The EGA's 16 colours.
void set_colours(SDL_Surface* screen) {
    std::array<SDL_Color, 16> colours{};
    for (int i = 0; i < 16; ++i) {
        const int bright = (i & 8) != 0 ? 85 : 0;
        colours[static_cast<std::size_t>(i)] = {static_cast<Uint8>(((i & 4) != 0 ? 170 : 0) + bright),
                                                static_cast<Uint8>(((i & 2) != 0 ? 170 : 0) + bright),
                                                static_cast<Uint8>(((i & 1) != 0 ? 170 : 0) + bright), 255};
    }
    colours[6] = {170, 85, 0, 255};  // brown
    SDL_SetPaletteColors(screen->format->palette, colours.data(), 0, 16);
}

}  // namespace

int main(int, char**) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "window_floor: %s\n", SDL_GetError());
        return 1;
    }
    const int k = window_scale();
    SDL_Window* window = SDL_CreateWindow("KESTRAVON floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * k,
                                          240 * k, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        std::fprintf(stderr, "window_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = silence;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio != 0) SDL_PauseAudioDevice(audio, 0);

    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
    set_colours(screen);
    SDL_Surface* converted = nullptr;
    Log log;
    Scene scene;
    bool changed = true;
    long long deadline = monotonic_ns();
    for (bool running = true; running;) {
        log.note("frame", ++scene.frame);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) running = false;
            if (event.type != SDL_KEYDOWN || event.key.repeat != 0) continue;
            log.note("key", event.key.keysym.sym);
            if (event.key.keysym.sym == SDLK_ESCAPE) running = false;
            if (event.key.keysym.sym == SDLK_1) scene.moving = true;
            scene.page_colour = static_cast<Uint8>(scene.page_colour % 15 + 1);
            changed = true;
        }
        if (scene.moving) {
            const Uint8* keys = SDL_GetKeyboardState(nullptr);
            if (keys[SDL_SCANCODE_LEFT] != 0) scene.cursor_x = std::max(20, scene.cursor_x - 5);
            if (keys[SDL_SCANCODE_RIGHT] != 0) scene.cursor_x = std::min(width - 20, scene.cursor_x + 5);
            changed = true;
        }
        if (changed) {
            draw(screen, scene);
            show(window, screen, converted);
            log.note("present");
            changed = false;
        }
        deadline += frame_ns;
        const long long now = monotonic_ns();
        if (deadline < now) deadline = now;  // after a stall, no catch-up burst
        if (scene.moving) {
            sleep_until(deadline);
        } else {
            // A still page: sleep in the event wait until a key or the deadline.
            const auto ms = static_cast<int>((deadline - now + 999'999) / 1'000'000);
            if (SDL_WaitEventTimeout(nullptr, ms) != 0) sleep_until(deadline);
        }
    }
    if (audio != 0) SDL_CloseAudioDevice(audio);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(screen);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// Key to picture: presses Left or Right on the X server (XTest) and reads
// the window's pixels back until the flight cursor shows the key.
//
//   window_probe WINDOW_ID SAMPLES
//
// Goes on until SAMPLES presses were timed (or twice as many were tried).
// Prints one line per try: the milliseconds from the key press to the
// first picture with the cursor moved ("miss" when none came within 300 ms,
// "absent" when no cursor was to be seen before the press, so none was made).
// The cursor is found as the mean column of its dark green pixels in a band
// of game rows around the middle of the picture. The key's effect is the
// first picture with the cursor gone from there or moved half a step (5 game
// pixels a frame while the key is held) the key's way.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include "monotonic.h"

namespace {

constexpr int game_width = 320;
constexpr int game_height = 200;
constexpr int band_rows = 12;     // game rows either side of the middle
constexpr int band_columns = 45;  // game columns either side of the cursor
constexpr double moved = 2.5;     // game pixels: half a cursor step
constexpr long long give_up_ns = 300'000'000;
// Between readings: back-to-back requests would keep the X server from the
// program being measured.
constexpr long long poll_ns = 500'000;

// Where the 320x200 picture lies in the window (4:3, centred).
struct Area {
    int x, y, w, h;
};

Area picture_area(Display* display, Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    Area area{0, 0, attributes.width, attributes.width * 3 / 4};
    if (area.h > attributes.height) area = {0, 0, attributes.height * 4 / 3, attributes.height};
    area.x = (attributes.width - area.w) / 2;
    area.y = (attributes.height - area.h) / 2;
    return area;
}

// The cursor is drawn in the dark green of the 16 colours (0, 170, 0), which
// nothing else in flight uses; scaling blends it only with black.
bool cursor_colour(unsigned long pixel) {
    const unsigned long red = (pixel >> 16) & 0xFF;
    const unsigned long green = (pixel >> 8) & 0xFF;
    const unsigned long blue = pixel & 0xFF;
    return red < 0x30 && blue < 0x30 && green >= 0x40;
}

// The mean game column of the cursor's pixels near column `around`.
std::optional<double> cursor_column(Display* display, Window window, const Area& area, double around) {
    const int first = std::clamp(static_cast<int>(around) - band_columns, 0, game_width - 1);
    const int last = std::clamp(static_cast<int>(around) + band_columns, 0, game_width - 1);
    const auto screen_x = [&](int column) { return area.x + (2 * column + 1) * area.w / (2 * game_width); };
    const auto screen_y = [&](int row) { return area.y + (2 * row + 1) * area.h / (2 * game_height); };
    const int top = game_height / 2 - band_rows;
    const int x0 = screen_x(first);
    const int y0 = screen_y(top);
    XImage* image =
        XGetImage(display, window, x0, y0, static_cast<unsigned>(screen_x(last) - x0 + 1),
                  static_cast<unsigned>(screen_y(game_height / 2 + band_rows) - y0 + 1), AllPlanes, ZPixmap);
    if (image == nullptr) return std::nullopt;
    double sum = 0;
    int count = 0;
    for (int row = top; row <= game_height / 2 + band_rows; ++row) {
        for (int column = first; column <= last; ++column) {
            if (cursor_colour(XGetPixel(image, screen_x(column) - x0, screen_y(row) - y0))) {
                sum += column;
                ++count;
            }
        }
    }
    XDestroyImage(image);
    if (count == 0) return std::nullopt;
    return sum / count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_probe WINDOW_ID SAMPLES\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_probe: no X display\n");
        return 1;
    }
    const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const int samples = std::atoi(argv[2]);
    const Area area = picture_area(display, window);
    const KeyCode keys[2] = {XKeysymToKeycode(display, XK_Left), XKeysymToKeycode(display, XK_Right)};
    std::mt19937 random(std::random_device{}());
    // Presses at random moments, each after the program has seen the one before
    // let go (its cursor stands still again by then).
    std::uniform_int_distribution<long long> pause(100'000'000, 200'000'000);
    double around = game_width / 2.0;
    // Up to twice as many tries as presses wanted, for the moments with no
    // cursor to be seen.
    int timed = 0;
    for (int i = 0; timed < samples && i < 2 * samples; ++i) {
        const int direction = i % 2 == 0 ? -1 : 1;
        const std::optional<double> before = cursor_column(display, window, area, around);
        if (!before) {
            std::printf("absent\n");
            std::fflush(stdout);
            sleep_until(monotonic_ns() + pause(random));
            continue;
        }
        around = *before;
        const KeyCode key = keys[direction < 0 ? 0 : 1];
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XFlush(display);
        const long long pressed = monotonic_ns();
        long long seen = -1;
        while (monotonic_ns() - pressed < give_up_ns) {
            sleep_until(monotonic_ns() + poll_ns);
            const std::optional<double> now = cursor_column(display, window, area, around);
            // The game takes the cursor away in the frame that reads the
            // stick and draws it at its new place in the next one.
            if (!now || direction * (*now - *before) >= moved) {
                seen = monotonic_ns();
                break;
            }
        }
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        XFlush(display);
        if (seen < 0) {
            std::printf("miss\n");
        } else {
            std::printf("%.2f\n", static_cast<double>(seen - pressed) / 1e6);
            ++timed;
        }
        std::fflush(stdout);
        sleep_until(monotonic_ns() + pause(random));
    }
    XCloseDisplay(display);
    return 0;
}

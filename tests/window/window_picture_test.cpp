// The real window (under a virtual X server) shown a picture its caller
// keeps, changed in place between shows, in turn with pictures it copies and
// with the CRT look: what it draws and what it saves is always the picture
// last given, whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/display/picture.h"
#include "host/sdl/display/window.h"

namespace kestravon::host::sdl {
namespace {

constexpr int width = 320;
constexpr int height = 200;
constexpr int band_top = 90, band_end = 110;  // around the picture's middle row
constexpr std::uint32_t red = 0xAA0000, blue = 0x0000AA, green = 0x00AA00, yellow = 0xFFFF55;

// Paints rows band_top..band_end-1 and returns the flags of the rows changed.
std::vector<bool> paint_band(Picture& picture, std::uint32_t colour) {
    std::vector<bool> changed(height, false);
    for (int y = band_top; y < band_end; ++y) {
        std::fill_n(picture.pixels.begin() + y * width, width, colour);
        changed[static_cast<std::size_t>(y)] = true;
    }
    return changed;
}

// The colour the window's surface shows in the middle of its top row or of the whole.
std::uint32_t window_colour(const Window& window, bool top) {
    SDL_Surface* surface = SDL_GetWindowSurface(window.handle());
    if (surface == nullptr || SDL_LockSurface(surface) != 0) return 0xFFFFFFFF;
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + (top ? 0 : surface->h / 2) * surface->pitch;
    std::uint32_t pixel = 0;
    SDL_memcpy(&pixel, row + (surface->w / 2) * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    SDL_UnlockSurface(surface);
    return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}
std::uint32_t middle_of_window(const Window& window) { return window_colour(window, false); }
std::uint32_t top_of_window(const Window& window) { return window_colour(window, true); }

TEST(WindowPicture, AKeptPictureChangedInPlaceAndCopiedPicturesTakeTurns) {
    Window window(1, false);
    Picture kept{width, height, std::vector<std::uint32_t>(width * height, red)};

    window.show_kept(kept);
    EXPECT_EQ(window.picture().pixels, kept.pixels);
    EXPECT_EQ(middle_of_window(window), red);
    EXPECT_EQ(top_of_window(window), red);

    // Changed in place: only the rows flagged are drawn again.
    window.show_kept(kept, paint_band(kept, blue));
    EXPECT_EQ(window.picture().pixels, kept.pixels);
    EXPECT_EQ(middle_of_window(window), blue);

    // A picture of the caller's own, copied, with only its changed rows named.
    Picture copied = kept;
    const std::vector<bool> band = paint_band(copied, green);
    window.show(copied, band);
    EXPECT_EQ(window.picture().pixels, copied.pixels);
    EXPECT_EQ(middle_of_window(window), green);

    // The kept one again: it differs from the copy in more than the rows it names.
    std::fill_n(kept.pixels.begin(), width, yellow);
    window.show_kept(kept, paint_band(kept, red));
    EXPECT_EQ(window.picture().pixels, kept.pixels);
    EXPECT_EQ(middle_of_window(window), red);
    EXPECT_EQ(top_of_window(window), yellow);

    // The CRT look glows with the picture before: changing the kept picture
    // in place must not change the picture the window holds for it.
    window.set_look(DisplayLook::crt, CrtStrength{});
    window.show_kept(kept, paint_band(kept, blue));
    EXPECT_EQ(window.picture().pixels, kept.pixels);
    paint_band(kept, green);
    EXPECT_NE(window.picture().pixels, kept.pixels);
    window.show_kept(kept, band);
    EXPECT_EQ(window.picture().pixels, kept.pixels);

    window.set_look(DisplayLook::monitor, CrtStrength{});
    window.show_kept(kept, paint_band(kept, yellow));
    EXPECT_EQ(window.picture().pixels, kept.pixels);
    EXPECT_EQ(middle_of_window(window), yellow);
}

}  // namespace
}  // namespace kestravon::host::sdl

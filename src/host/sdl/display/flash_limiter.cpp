#include "host/sdl/display/flash_limiter.h"

namespace kestravon::host::sdl {

namespace {

// A quarter of the way from the shown colour to the new one, per channel; the
// last few steps of a channel go all the way.
std::uint32_t step_towards(std::uint32_t from, std::uint32_t to) {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((from >> shift) & 0xFF);
        const int b = static_cast<int>((to >> shift) & 0xFF);
        const int step = (b - a) / 4 != 0 ? (b - a) / 4 : b - a;
        result |= static_cast<std::uint32_t>(a + step) << shift;
    }
    return result;
}

}  // namespace

void FlashLimiter::apply(Picture& picture, std::uint64_t palette_changes, present::Nanoseconds now) {
    if (palette_changes != palette_changes_) {
        palette_changes_ = palette_changes;
        last_change_ = now;
    }
    const bool flashing = now - last_change_ < calm_after;
    if (flashing && shown_.width == picture.width && shown_.height == picture.height) {
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            picture.pixels[i] = step_towards(shown_.pixels[i], picture.pixels[i]);
        }
    }
    shown_ = picture;
}

}  // namespace kestravon::host::sdl

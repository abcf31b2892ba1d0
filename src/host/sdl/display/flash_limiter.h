#pragma once
// --reduce-flashing: while the palette keeps changing (the flashes of hits
// and explosions), each picture shown moves only a quarter of the way from
// the one before, so a one-frame flash shows at a quarter of its strength and
// fades out instead of blinking. Other pictures are shown as they are.
#include <cstdint>

#include "host/display/picture.h"
#include "present/machine_time.h"

namespace kestravon::host::sdl {

class FlashLimiter {
public:
    static constexpr present::Nanoseconds calm_after = 500 * present::ns_per_ms;

    // palette_changes: the screen's count of palette changes; now: machine time.
    void apply(Picture& picture, std::uint64_t palette_changes, present::Nanoseconds now);

private:
    Picture shown_;
    std::uint64_t palette_changes_ = 0;
    present::Nanoseconds last_change_ = -calm_after;
};

}  // namespace kestravon::host::sdl

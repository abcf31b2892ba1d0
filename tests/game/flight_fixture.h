#pragma once
// A game in the middle of a level, for the combat tests: graphics screen,
// enemy shapes built, background music, play viewport in force and every
// object slot empty.
#include <algorithm>
#include <vector>

#include "present/sound.h"
#include "random_draws.h"
#include "support/game_fixture.h"

namespace kestravon::testing {

// The divisors the speaker was set to, in order.
class SpeakerLog final : public present::SpeakerSink {
public:
    void speaker(const present::SpeakerSegment& segment) override { divisors.push_back(segment.divisor); }
    bool sounded(int frequency) const {
        const auto divisor = static_cast<std::uint16_t>(present::Sound::tone_clock_hz / frequency);
        return std::find(divisors.begin(), divisors.end(), divisor) != divisors.end();
    }
    std::vector<std::uint16_t> divisors;
};

class FlightFixture : public GameFixture {
protected:
    FlightFixture() {
        machine.set_speaker_sink(&speaker);
        machine.screen.enter_graphics_mode();
        game.build_enemy_shapes();
        game.build_digit_shapes(0, 9);
        start_level(1, 1);
    }

    void start_level(int level, int mode) {
        game.level = static_cast<game::Int>(level);
        game.flight_mode = static_cast<game::Int>(mode);
        game.first_object_slot = level > 2 ? 3 : 4;
        game.fuel = game::full_tank;
        game.fuel_shown = -1;
        game.score_shown = -1;
        game.detonator_timer = game::no_detonator;
        game.object_size.fill(0);
        machine.sound.play_music("MB");
        game.set_play_viewport();
    }

    void place(int slot, int kind, int x, int y, int size, int grow_count = 0, int angle = 0) {
        game.object_kind[slot] = static_cast<game::Int>(kind);
        game.object_x[slot] = static_cast<game::Int>(x);
        game.object_y[slot] = static_cast<game::Int>(y);
        game.object_size[slot] = static_cast<game::Int>(size);
        game.object_grow_count[slot] = static_cast<game::Int>(grow_count);
        game.object_angle[slot] = static_cast<game::Int>(angle);
    }

    // Lets the speaker play what was queued so far.
    void play_out_sound() {
        machine.time.advance_to(machine.time.now() + present::ns_per_second);
        machine.sound.catch_up();
    }

    // Pixels of the colour inside the play viewport (25,25)-(285,175).
    int play_area_pixels_of(int colour) const {
        int count = 0;
        for (int y = 25; y <= 175; ++y)
            for (int x = 25; x <= 285; ++x) count += machine.screen.pixel(x, y) == colour ? 1 : 0;
        return count;
    }

    int pixels_of(int colour) const {
        const auto& pixels = machine.screen.pixels();
        return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
    }

    SpeakerLog speaker;
};

}  // namespace kestravon::testing

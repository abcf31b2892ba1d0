#pragma once
// A game at the start of a level, set up by the game's own level set-up, with
// the stick connected and the speaker's tones recorded.
#include <algorithm>
#include <cstdlib>

#include "flight_fixture.h"

namespace kestravon::testing {

class LevelFixture : public FlightFixture {
protected:
    LevelFixture() {
        machine.input.set_axis_connected(0, true);
        machine.input.set_axis_connected(1, true);
        set_up_level(1);
    }

    // Odd levels are flown in space, even ones on a planet.
    void set_up_level(int level) {
        game.level = static_cast<game::Int>(level);
        game.flight_mode = level % 2 == 1 ? 1 : -1;
        game.level_set_up();
    }

    void press(char character) { machine.input.push_key({static_cast<std::uint8_t>(character), 0}); }

    // Whether the speaker has sounded the frequency (within 1 %) by now; the
    // queued tones are played out first.
    bool heard(int hz) {
        machine.time.advance_to(machine.time.now() + 5 * present::ns_per_second);
        machine.sound.catch_up();
        return std::any_of(speaker.divisors.begin(), speaker.divisors.end(), [hz](std::uint16_t divisor) {
            return divisor > 0 && std::abs(present::Sound::tone_clock_hz / divisor - hz) * 100 <= hz;
        });
    }
};

}  // namespace kestravon::testing

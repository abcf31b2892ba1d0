// The closing sequence of a level: destruction result, bonus, the pause on
// the clock and the transition to the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flight_fixture.h"
#include "host/sound/speaker_renderer.h"
#include "support/pixel_art.h"
#include "support/speaker_samples.h"
#include "support/text_cells.h"

namespace kestravon::testing {
namespace {

class CompletionTest : public FlightFixture {
protected:
    // The typed text stands from the column on, in its colour, with blank
    // cells on either side (the running "-" is gone).
    void expect_typed_at(int row, int column, const std::string& text, int colour) const {
        const int length = static_cast<int>(text.size());
        EXPECT_EQ(text_at(machine.screen, row, column - 1, length + 2), " " + text + " ");
        EXPECT_TRUE(cells_in_colour(machine.screen, row, column, length, colour));
    }
};

struct BonusCase {
    int level, hit_bonus, score;
    std::string line;
    int column;
    int score_after;
};

TEST_F(CompletionTest, TheLevelBonusIsTheHitsTimesTheLevel) {
    const BonusCase cases[] = {
        // One ship (10) and two missiles (5 each) at level 5: 100 tens.
        {5, 20, 50, "Bonus 1000 Points", 12, 150},
        {1, 0, 50, "No Bonus Points", 12, 50},
        {12, 7, 0, "Bonus 840 Points", 12, 84},
        {30, 1000, 0, "Bonus 300000 Points", 10, 30000},  // wraps at the next frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        machine.screen.fill_box(0, 0, 319, 199, 0);
        game.level = static_cast<game::Int>(c.level);
        game.hit_bonus = static_cast<game::Int>(c.hit_bonus);
        game.score = static_cast<game::Int>(c.score);

        EXPECT_EQ(game.level_completed(), game::Entry::next_level_transition);

        EXPECT_EQ(game.message_text, c.line);
        EXPECT_EQ(game.score, c.score_after);
        EXPECT_EQ(game.hit_bonus, 0);
        expect_typed_at(12, c.column, c.line, 11);
        expect_typed_at(11, c.level < 10 ? 12 : 11, "Level" + game::number_text(c.level) + " Completed", 11);
        EXPECT_FALSE(machine.sound.foreground());  // the fanfare plays in the background
    }
}

TEST_F(CompletionTest, ABonusBeyond16BitsDoesNotTurnNegative) {
    game.level = 300;
    game.hit_bonus = 200;  // 60000 tens do not fit
    game.score = 100;
    game.level_completed();
    EXPECT_EQ(game.message_text, "Bonus 327670 Points");  // held at the largest value
    EXPECT_GE(game.score, 0);
    EXPECT_EQ(game.hit_bonus, 0);
}

TEST_F(CompletionTest, APlanetDestroyedInTimeAdds1000Points) {
    game.score = 250;
    EXPECT_EQ(game.destruction_result(), game::Entry::level_completed);
    EXPECT_EQ(game.score, 350);
    expect_typed_at(6, 10, "Destruction of Planet", 14);
    expect_typed_at(7, 12, "Bonus 1000 points", 14);
}

struct WaitCase {
    int start_hundredths;  // past 12:00:00
    int seconds;
    int elapsed_hundredths;
};

TEST_F(CompletionTest, WaitSecondsEndsAtTheNthChangeOfTheClockText) {
    // The text changes half a second after each whole second.
    const WaitCase cases[] = {{0, 3, 250}, {49, 3, 201}, {50, 3, 300}, {0, 1, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from ." << c.start_hundredths << " for " << c.seconds);
        constexpr auto hundredth = 10 * present::ns_per_ms;
        machine.time.advance_to((machine.time.now() / hundredth + 1) * hundredth);
        const auto start = machine.time.now();
        machine.clock.set_start_time(12 * 3600 * 100 + c.start_hundredths - start / hundredth);
        game.seconds_to_wait = static_cast<game::Int>(c.seconds);

        game.wait_seconds();

        const auto elapsed = (machine.time.now() - start) / hundredth;
        EXPECT_GE(elapsed, c.elapsed_hundredths);
        EXPECT_LE(elapsed, c.elapsed_hundredths + 1);
    }
}

struct TransitionCase {
    int level, mode;
};

TEST_F(CompletionTest, TheTransitionWipesThePlayAreaAndGoesToTheOtherKindOfLevel) {
    for (const auto& c : {TransitionCase{1, 1}, TransitionCase{10, -1}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level);
        machine.screen.set_viewport(0, 0, 319, 199);
        machine.screen.fill_box(0, 0, 319, 199, 5);
        game.level = static_cast<game::Int>(c.level);
        game.flight_mode = static_cast<game::Int>(c.mode);

        EXPECT_EQ(game.next_level_transition(), game::Entry::level_entry);

        EXPECT_EQ(game.level, c.level + 1);
        EXPECT_EQ(game.flight_mode, -c.mode);
        EXPECT_EQ(play_area_pixels_of(0), 261 * 151);
        EXPECT_EQ(machine.screen.pixel(24, 100), 5);  // outside the play viewport
        EXPECT_EQ(machine.screen.pixel(160, 180), 5);
        EXPECT_TRUE(machine.sound.foreground());
    }
}

// Each tone of the sweeps is cut off by the stop that follows it, but sounds
// from one call to the next: every line pair is heard as a click.
TEST_F(CompletionTest, EveryLinePairOfBothSweepsSounds) {
    host::SpeakerRenderer renderer;
    machine.set_speaker_sink(&renderer);
    game.level = 1;
    game.flight_mode = 1;
    game.next_level_transition();
    machine.sound.catch_up();
    Samples samples;
    renderer.render_until(machine.time.now(), samples);
    machine.set_speaker_sink(nullptr);

    // Each click is one peak above half the loudest sample. Where the lines
    // are clipped away the pairs follow each other within a few samples; the
    // sweeps lie apart by the pause between them, far longer than the time
    // from one pair to the next.
    const std::int16_t loudest = *std::max_element(samples.begin(), samples.end());
    ASSERT_GT(loudest, 1000);
    const std::size_t pause = static_cast<std::size_t>(renderer.sample_rate() / 20);
    std::vector<int> sounds_per_sweep;
    std::size_t last_peak = 0;
    for (std::size_t i = 1; i + 1 < samples.size(); ++i) {
        if (samples[i] <= loudest / 2 || samples[i] <= samples[i - 1] || samples[i] < samples[i + 1]) continue;
        if (sounds_per_sweep.empty() || i - last_peak > pause) sounds_per_sweep.push_back(0);
        ++sounds_per_sweep.back();
        last_peak = i;
    }
    EXPECT_EQ(sounds_per_sweep, (std::vector<int>{81, 81}));
}

}  // namespace
}  // namespace kestravon::testing

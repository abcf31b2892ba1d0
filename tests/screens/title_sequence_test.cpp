// The title pass: the frame animation with its tone sweeps, the version and
// credit lines, the credits and the title tune.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "support/pixel_art.h"
#include "support/scripted_input.h"
#include "support/speaker_time.h"
#include "support/text_cells.h"

namespace kestravon::testing {
namespace {

class TitleSequenceTest : public GameFixture {
protected:
    TitleSequenceTest() {
        machine.screen.enter_graphics_mode();
        machine.set_speaker_sink(&speaker);
    }

    // Lets the queued sound play out.
    void play_out() {
        machine.time.advance_to(machine.time.now() + 10 * present::ns_per_second);
        machine.sound.catch_up();
    }

    std::string row_text(int row) const { return text_at(machine.screen, row, 1, 40); }

    SpeakerTime speaker;
    ScriptedInput script{machine};
};

TEST_F(TitleSequenceTest, FrameLeavesStripesOnTheRedBandAndThePlayFrameInside) {
    machine.sound.play_music("MB");
    game.draw_title_frame();
    // The top-left corner: the outer outline in light blue, the red band with
    // black stripes every 5 rows, the inner outline in light green, black inside.
    EXPECT_TRUE(pixels_match(machine.screen, 0, 14, {"00000000000000000000",
                                                     "99999999999999999999",
                                                     "9CCCCCCCCCCCCCCCCCCC",
                                                     "9CCCCCCCCCCCCCCCCAAA",
                                                     "9CCCCCCCCCCCCCCCCA00",
                                                     "9CCCCCCCCCCCCCCCCA00",
                                                     "90000000000000000A00",
                                                     "9CCCCCCCCCCCCCCCCA00"}));
    // The right-hand band, the bottom corner and the middle of the box.
    EXPECT_TRUE(pixels_match(machine.screen, 290, 180, {"000A0000000000000000900000000",
                                                        "000ACCCCCCCCCCCCCCCC900000000",
                                                        "000ACCCCCCCCCCCCCCCC900000000",
                                                        "AAAACCCCCCCCCCCCCCCC900000000",
                                                        "CCCCCCCCCCCCCCCCCCCC900000000",
                                                        "99999999999999999999900000000"}));
    EXPECT_EQ(machine.screen.pixel(160, 100), 0);
}

TEST_F(TitleSequenceTest, FrameSweepsRiseThenFallInPairs) {
    machine.sound.play_music("MB");
    game.draw_title_frame();
    play_out();

    std::vector<std::uint16_t> expected;
    for (int y = 15; y <= 185; y += 5) expected.push_back(SpeakerTime::divisor_of(100 * y));
    for (int x = 160; x >= 37; x -= 3) {
        expected.push_back(SpeakerTime::divisor_of(100 * x));
        expected.push_back(SpeakerTime::divisor_of(200 * x));
    }
    for (int y = 100; y >= 18; --y) {
        expected.push_back(SpeakerTime::divisor_of(100 * y));
        expected.push_back(SpeakerTime::divisor_of(200 * y));
    }
    // The drawing between two tones may outlast a tone, so the speaker may go
    // off in between; the pitches come in this order, and it is off at the end.
    std::vector<std::uint16_t> sounded;
    for (const std::uint16_t divisor : speaker.divisors()) {
        if (divisor != 0) sounded.push_back(divisor);
    }
    EXPECT_EQ(sounded, expected);
    ASSERT_FALSE(speaker.divisors().empty());
    EXPECT_EQ(speaker.divisors().back(), 0);
    // Each lasts a tenth of a tick: 3 periods of the music clock.
    EXPECT_EQ(speaker.periods_of(1500), 3);
}

TEST_F(TitleSequenceTest, VersionCreditAndCreditsAreCentredOnTheirRowsInTheirColours) {
    struct Line {
        int row, colour;
        std::string starts;
    };
    const std::vector<Line> lines = {
        {4, 14, "game concept by "},         {6, 13, "programming by "}, {8, 11, "graphics by "},
        {10, 10, "sound by "},               {13, 9, "Quality Assurance Team"},
        {15, 9, ""},                         {17, 9, ""},                {19, 9, ""},
        {22, 7, "- Version 2.20  (Joystick) -"},
    };
    game.show_version_and_credit();
    game.show_credits();

    for (const Line& line : lines) {
        SCOPED_TRACE(line.row);
        const std::string row = row_text(line.row);
        const std::size_t left = row.find_first_not_of(' ');
        ASSERT_NE(left, std::string::npos);
        const std::size_t length = row.find_last_not_of(' ') + 1 - left;
        EXPECT_EQ(static_cast<int>(left) + 1, game::round_even(20 - length / 2.0)) << row;  // centred
        EXPECT_EQ(row.substr(left, line.starts.size()), line.starts);
        EXPECT_TRUE(cells_in_colour(machine.screen, line.row, 1, 40, line.colour));
    }
    EXPECT_EQ(row_text(22).find_first_not_of(' '), 5U);  // column 6
    // The credit line stays within the 39 blanks that clear it later.
    EXPECT_NE(row_text(25).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(row_text(25).back(), ' ');
}

TEST_F(TitleSequenceTest, TitleTuneCutsWhatWasSoundingAndPlaysInTheForeground) {
    machine.sound.play_music("MB");
    machine.sound.play_tone(100, 15);
    game.play_title_tune();
    EXPECT_TRUE(machine.sound.foreground());
    play_out();
    EXPECT_LE(speaker.periods_of(100), 1);
    std::vector<std::uint16_t> notes = speaker.divisors();
    std::erase_if(notes, [](std::uint16_t divisor) { return divisor == 0 || divisor == present::Sound::silent_divisor; });
    // The tone sounds from its call until the tune cuts it, then the tune
    // plays from C to C.
    ASSERT_GE(notes.size(), 2U);
    EXPECT_EQ(notes.front(), SpeakerTime::divisor_of(100));
    EXPECT_EQ(notes[1], SpeakerTime::divisor_of(262));
    EXPECT_EQ(notes.back(), SpeakerTime::divisor_of(262));
}

}  // namespace
}  // namespace kestravon::testing

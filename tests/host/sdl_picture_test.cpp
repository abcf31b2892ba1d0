// The real window's picture pieces: the overlay, the menu's panel and the
// flash limiter of --reduce-flashing.
#include <gtest/gtest.h>

#include "host/sdl/flash_limiter.h"
#include "host/sdl/menu_panel.h"
#include "host/sdl/overlay.h"
#include "present/machine_time.h"

namespace kestravon::host::sdl {
namespace {

using present::ns_per_ms;

Picture flat(int width, int height, std::uint32_t colour) {
    return Picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), colour)};
}

// Pixels of the picture that the overlay changed, by row band.
struct Changed {
    int top_band = 0, middle_band = 0, rest = 0;
};
// Both pictures must have the same size, since one index worked out from the width of before reads
// both. The bands come from whole-number division: at height 200 the top band is rows 0 to 24 and
// the middle band rows 76 to 124.
Changed changed(const Picture& before, const Picture& after) {
    Changed c;
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            const auto i = static_cast<std::size_t>(y * before.width + x);
            if (before.pixels[i] == after.pixels[i]) continue;
            if (y < before.height / 8) ++c.top_band;
            else if (y > before.height * 3 / 8 && y < before.height * 5 / 8) ++c.middle_band;
            else ++c.rest;
        }
    }
    return c;
}

TEST(SdlOverlay, NotesInTheCornerAndThePausedLineAcrossTheDimmedPicture) {
    for (const auto& [width, height] : {std::pair{320, 200}, std::pair{640, 400}}) {
        const Picture picture = flat(width, height, 0x808080);
        Overlay notes;
        // The long path must not push the notes out of the top band at either picture size.
        notes.notes = {"Screenshot saved:", "/a/very/long/folder/name/that/goes/on/KESTRAVON/kestravon-1.png"};
        const Changed by_notes = changed(picture, with_overlay(picture, notes));
        EXPECT_GT(by_notes.top_band, 0) << width;
        EXPECT_EQ(by_notes.middle_band + by_notes.rest, 0) << width;

        Overlay paused;
        paused.paused = true;
        paused.paused_lines = {"Paused: press Pause or F9 to continue"};
        const Picture shown = with_overlay(picture, paused);
        // Each channel falls from 0x80 to 0x20, a quarter of its value.
        EXPECT_EQ(shown.pixels.front(), 0x202020U) << width;  // dimmed
        int text = 0;
        // The picture is plain grey, so a pure white pixel can only come from the overlay.
        for (std::uint32_t pixel : shown.pixels) text += pixel == 0xFFFFFF;
        EXPECT_GT(text, 0) << width;
        EXPECT_EQ(with_overlay(picture, Overlay{}).pixels, picture.pixels);
    }
}

// The menu's panel on either canvas, over either screen: the picture dimmed
// under it, the chosen row's bar one line of glyphs high and moving with the
// choice, and a message too long for one line wrapped inside the panel.
TEST(SdlOverlay, MenuPanelOnItsCanvasWithTheChosenRowAndAWrappedMessage) {
    constexpr std::uint32_t bar = 0x00AAAA;
    constexpr std::uint32_t message = 0x55FFFF;
    constexpr std::uint32_t frame = 0xAAAAAA;
    // The rows (top, one past the bottom) holding any pixel of the colour.
    const auto rows_of = [](const Picture& p, std::uint32_t colour) {
        std::pair<int, int> rows{p.height, 0};
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                if (p.pixels[static_cast<std::size_t>(y * p.width + x)] != colour) continue;
                rows = {std::min(rows.first, y), y + 1};
            }
        }
        return rows;
    };
    for (const auto& [width, height] : {std::pair{320, 200}, std::pair{640, 400}}) {
        for (const bool wide : {true, false}) {
            MenuPanel panel;
            panel.title = "KESTRAVON settings";
            panel.rows = {{"Window size", "960x720"}, {"Scaling", "whole"}, {"Volume", "50%"}, {"Close", ""}};
            panel.message = "'Q' is a key the game reads. Press another key (Esc: keep Right Shift, Insert, Keypad 0)";
            panel.wide = wide;
            const std::string what = std::to_string(width) + (wide ? " wide" : " narrow");
            const Picture shown = with_menu_panel(flat(width, height, 0x808080), panel);
            const int canvas_w = wide ? 640 : 320;
            const int glyph_h = wide ? 16 : 8;
            ASSERT_EQ(shown.width, canvas_w) << what;
            ASSERT_EQ(shown.height, canvas_w * 5 / 8) << what;
            EXPECT_EQ(shown.pixels.front(), 0x202020U) << what << ": dimmed";

            const auto first = rows_of(shown, bar);
            EXPECT_EQ(first.second - first.first, glyph_h) << what;
            panel.selected = 2;
            const auto third = rows_of(with_menu_panel(flat(width, height, 0x808080), panel), bar);
            EXPECT_EQ(third.first - first.first, 2 * glyph_h) << what;

            const auto text = rows_of(shown, message);
            const auto panel_rows = rows_of(shown, frame);
            EXPECT_GT(text.second - text.first, glyph_h) << what << ": on more than one line";
            EXPECT_GT(text.first, third.second) << what << ": under the rows";
            EXPECT_LT(text.second, panel_rows.second) << what << ": inside the panel";
        }
    }
}

TEST(SdlFlashLimiter, SoftensAFlashAndShowsCalmPicturesAsTheyAre) {
    FlashLimiter limiter;
    Picture dark = flat(4, 2, 0x000000);
    // The first picture has no earlier one to be held back by, so it is shown as it is and becomes
    // the starting point.
    limiter.apply(dark, 0, 0);
    EXPECT_EQ(dark.pixels[0], 0x000000U);

    Picture flash = flat(4, 2, 0xFFFFFF);
    limiter.apply(flash, 1, 33 * ns_per_ms);  // a palette change: a quarter of the way
    EXPECT_EQ(flash.pixels[0], 0x3F3F3FU);

    Picture back = flat(4, 2, 0x000000);
    limiter.apply(back, 2, 66 * ns_per_ms);
    // The expected values fit a quarter of the difference cut to a whole number: 255 / 4 gives 63
    // (0x3F) on the way up, then 63 / 4 gives 15 on the way back, and 63 - 15 is 48 (0x30).
    EXPECT_EQ(back.pixels[0], 0x303030U);

    // Still within the calm-down time, the picture keeps moving towards the
    // true one and reaches it.
    std::uint32_t shown = back.pixels[0];
    // A quarter cut to a whole number is 0 once the difference is below 4, so this checks that the
    // last levels are covered too. The limit of 40 ends the loop if the picture never arrives.
    for (int i = 0; i < 40 && shown != 0; ++i) {
        Picture next = flat(4, 2, 0x000000);
        limiter.apply(next, 2, 100 * ns_per_ms);
        shown = next.pixels[0];
    }
    EXPECT_EQ(shown, 0x000000U);

    Picture calm = flat(4, 2, 0xFFFFFF);
    // The second argument is still 2, so the last change remains the one at 66 ms. Exactly
    // calm_after later, the full jump from black to white passes at once.
    limiter.apply(calm, 2, 66 * ns_per_ms + FlashLimiter::calm_after);
    EXPECT_EQ(calm.pixels[0], 0xFFFFFFU);
}

}  // namespace
}  // namespace kestravon::host::sdl

// The real window's picture pieces: the overlay, the menu's panel and the
// flash limiter of --reduce-flashing.
#include <gtest/gtest.h>

#include "host/sdl/display/flash_limiter.h"
#include "host/sdl/menu_panel.h"
#include "host/sdl/display/overlay.h"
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

// The picture under the overlay's layer, drawn for the picture's size.
Picture under(const Picture& picture, const Overlay& overlay) {
    OverlayLayer layer;
    layer.draw(overlay, picture.width, picture.height);
    Picture shown = picture;
    layer.blend_over(shown.pixels.data(), static_cast<std::size_t>(shown.width), 0, shown.height);
    return shown;
}

int white_pixels(const Picture& picture) {
    int n = 0;
    for (const std::uint32_t pixel : picture.pixels) n += pixel == 0xFFFFFF ? 1 : 0;
    return n;
}

TEST(SdlOverlay, NotesOnAPanelInTheCornerAndThePausedLineOverTheDimmedPicture) {
    struct Size {
        int width, height;
        int in_panel;  // x and y of a pixel on the notes' panel, beside their text
    };
    for (const auto& [width, height, in_panel] : {Size{320, 240, 5}, Size{960, 720, 10}}) {
        SCOPED_TRACE(width);
        const Picture picture = flat(width, height, 0x808080);
        Overlay notes;
        notes.notes = {"Screenshot saved:", "~/Pictures/KESTRAVON/kestravon-20270102-062625.png"};
        const Picture noted = under(picture, notes);
        const Changed by_notes = changed(picture, noted);
        EXPECT_GT(by_notes.top_band, 0);
        EXPECT_EQ(by_notes.middle_band + by_notes.rest, 0);
        EXPECT_GT(white_pixels(noted), 0);
        // The panel darkens the picture behind the text without hiding it.
        const std::uint32_t behind = noted.pixels[static_cast<std::size_t>(in_panel * width + in_panel)];
        EXPECT_LT(behind, 0x808080U);
        EXPECT_GT(behind, 0U);

        Overlay paused;
        paused.paused = true;
        paused.paused_lines = {"Paused: press Pause or F9 to continue"};
        const Picture dimmed = under(picture, paused);
        EXPECT_EQ(dimmed.pixels.front(), 0x2B2B2BU);  // a third of its light
        EXPECT_GT(white_pixels(dimmed), 0);

        OverlayLayer none;
        none.draw(Overlay{}, width, height);
        EXPECT_TRUE(none.empty());
        EXPECT_EQ(under(picture, Overlay{}).pixels, picture.pixels);
    }
}

// The menu's panel on either canvas: the picture dimmed around it, the
// chosen row's bar one line of glyphs high and moving with the choice, and a
// message too long for one line wrapped inside the panel.
TEST(SdlOverlay, MenuPanelOnItsCanvasWithTheChosenRowAndAWrappedMessage) {
    constexpr std::uint32_t bar = 0xFF00AAAA;
    constexpr std::uint32_t message = 0xFF55FFFF;
    constexpr std::uint32_t frame = 0xFFAAAAAA;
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
    for (const bool wide : {true, false}) {
        MenuPanel panel;
        panel.title = "KESTRAVON settings";
        panel.rows = {{"Window size", "960x720"}, {"Scaling", "whole"}, {"Volume", "50%"}, {"Close", ""}};
        panel.message = "'Q' is a key the game reads. Press another key (Esc: keep Right Shift, Insert, Keypad 0)";
        panel.wide = wide;
        const std::string what = wide ? "wide" : "narrow";
        const Picture shown = menu_canvas(panel);
        const int canvas_w = wide ? 640 : 320;
        const int glyph_h = wide ? 16 : 8;
        ASSERT_EQ(shown.width, canvas_w) << what;
        ASSERT_EQ(shown.height, canvas_w * 5 / 8) << what;
        EXPECT_EQ(shown.pixels.front() >> 24, 0xBFU) << what << ": the picture dimmed to a quarter";

        const auto first = rows_of(shown, bar);
        EXPECT_EQ(first.second - first.first, glyph_h) << what;
        panel.selected = 2;
        const auto third = rows_of(menu_canvas(panel), bar);
        EXPECT_EQ(third.first - first.first, 2 * glyph_h) << what;

        const auto text = rows_of(shown, message);
        const auto panel_rows = rows_of(shown, frame);
        EXPECT_GT(text.second - text.first, glyph_h) << what << ": on more than one line";
        EXPECT_GT(text.first, third.second) << what << ": under the rows";
        EXPECT_LT(text.second, panel_rows.second) << what << ": inside the panel";
    }
}

TEST(SdlOverlay, LongLinesAreShortenedAtAFolderBoundaryKeepingTheFileName) {
    struct Case {
        std::string line;
        std::size_t columns;
        std::string shown;
    };
    const std::string path = "~/Pictures/KESTRAVON/kestravon-20270102-062625.png";
    const Case cases[] = {
        {path, 60, path},
        {path, 46, ".../KESTRAVON/kestravon-20270102-062625.png"},
        {path, 40, ".../kestravon-20270102-062625.png"},
        {path, 20, ".../kestravon-20270102-062625.png"},  // the name kept whole, even when it does not fit
        {"C:\\Users\\ann\\Pictures\\KESTRAVON\\k-1.png", 24, "...\\KESTRAVON\\k-1.png"},
        {"Screenshot not saved: no room left on the device", 20, "...eft on the device"},
    };
    for (const Case& c : cases) EXPECT_EQ(shortened(c.line, c.columns), c.shown) << c.line << " " << c.columns;
}

TEST(SdlFlashLimiter, SoftensAFlashAndShowsCalmPicturesAsTheyAre) {
    FlashLimiter limiter;
    Picture dark = flat(4, 2, 0x000000);
    limiter.apply(dark, 0, 0);
    EXPECT_EQ(dark.pixels[0], 0x000000U);

    Picture flash = flat(4, 2, 0xFFFFFF);
    limiter.apply(flash, 1, 33 * ns_per_ms);  // a palette change: a quarter of the way
    EXPECT_EQ(flash.pixels[0], 0x3F3F3FU);

    Picture back = flat(4, 2, 0x000000);
    limiter.apply(back, 2, 66 * ns_per_ms);
    EXPECT_EQ(back.pixels[0], 0x303030U);

    // Still within the calm-down time, the picture keeps moving towards the
    // true one and reaches it.
    std::uint32_t shown = back.pixels[0];
    for (int i = 0; i < 40 && shown != 0; ++i) {
        Picture next = flat(4, 2, 0x000000);
        limiter.apply(next, 2, 100 * ns_per_ms);
        shown = next.pixels[0];
    }
    EXPECT_EQ(shown, 0x000000U);

    Picture calm = flat(4, 2, 0xFFFFFF);
    limiter.apply(calm, 2, 66 * ns_per_ms + FlashLimiter::calm_after);
    EXPECT_EQ(calm.pixels[0], 0xFFFFFFU);
}

}  // namespace
}  // namespace kestravon::host::sdl

// The display looks on a fixed sequence of refreshes: the beam's view shows a
// briefly drawn cross only in the refreshes whose beam passed it; the CRT
// look darkens the gap row of each beam line by the set amount and lets the
// refresh before glow through, on the CPU and through an SDL renderer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>

#include "host/display/picture.h"
#include "host/display/scan_out.h"
#include "host/sdl/display/display_look.h"
#include "support/monitor.h"
#include "present/machine_time.h"
#include "present/screen.h"

namespace kestravon::host::sdl {
namespace {

using host::Monitor;

using present::ns_per_ms;
using present::Nanoseconds;

std::uint32_t at(const Picture& picture, int x, int y) {
    return picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
}

TEST(DisplayLook, TheBeamShowsABrieflyDrawnCrossOnlyInTheRefreshesWhoseBeamPassedIt) {
    // Row 100, the cross's middle, is passed about 6.1 ms into each refresh.
    struct Drawn {
        std::optional<std::pair<int, int>> ms;  // drawn from..to ms into the refresh
        int beam_from, beam_to;                 // the cross's rows (98..102) the beam showed
        bool monitor;                           // the monitor showed its middle
    };
    const Drawn refreshes[] = {
        {std::pair{5, 8}, 98, 102, true},
        {std::pair{8, 11}, 0, -1, true},  // after the pass; the monitor still holds the one before
        {std::nullopt, 0, -1, true},      // the monitor holds the drawing after the last pass
        {std::pair{1, 4}, 0, -1, true},   // before the pass, erased before it
        // One millisecond as the beam went by: at 6 ms it had passed row 98.
        {std::pair{6, 7}, 99, 102, true},
        {std::nullopt, 0, -1, true},
        {std::nullopt, 0, -1, false},
    };
    Monitor m;
    m.scan.keep_beam_view(true);
    m.screen.enter_graphics_mode();
    RefreshPainter beam, monitor;
    constexpr long long k0 = 10;
    const auto cross = [&m](bool lit) {
        for (int d = -2; d <= 2; ++d) {
            if (lit) {
                m.screen.set_point(160 + d, 100, 15);
                m.screen.set_point(160, 100 + d, 15);
            } else {
                m.screen.clear_point(160 + d, 100);
                m.screen.clear_point(160, 100 + d);
            }
        }
    };
    for (std::size_t i = 0; i < std::size(refreshes); ++i) {
        SCOPED_TRACE(i);
        const long long k = k0 + static_cast<long long>(i);
        const Nanoseconds start = k * ScanOut::refresh_period;
        if (const auto& ms = refreshes[i].ms) {
            m.time.advance_to(start + ms->first * ns_per_ms);
            cross(true);
            m.time.advance_to(start + ms->second * ns_per_ms);
            cross(false);
        }
        const Refresh& refresh = m.completed(k);
        beam.paint(refresh, true);
        monitor.paint(refresh, false);
        const Drawn& r = refreshes[i];
        for (int d = -2; d <= 2; ++d) {
            EXPECT_EQ(at(beam.picture(), 160 + d, 100) != 0, r.beam_from <= 100 && 100 <= r.beam_to) << d;
            EXPECT_EQ(at(beam.picture(), 160, 100 + d) != 0, r.beam_from <= 100 + d && 100 + d <= r.beam_to) << d;
        }
        EXPECT_EQ(at(monitor.picture(), 160, 100) != 0, r.monitor);
    }
}

Picture flat(int width, int height, std::uint32_t colour) {
    return Picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), colour)};
}

// The channels of a pixel darker than `lit` by the percentage (within one
// step of rounding).
void expect_darker(std::uint32_t pixel, std::uint32_t lit, int percent) {
    for (const int shift : {16, 8, 0}) {
        const int expected = static_cast<int>((lit >> shift) & 0xFF) * (100 - percent) / 100;
        EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF), expected, 1) << shift;
    }
}

TEST(DisplayLook, CrtScanlineRowsAreDarkerByTheSetAmountAndTheRefreshBeforeGlows) {
    const std::uint32_t grey = 0xC8A064;
    for (const int scanlines : {0, 30, 60}) {
        SCOPED_TRACE(scanlines);
        const CrtStrength strength{scanlines, 40};
        CrtPicture crt;
        crt.next(flat(320, 200, grey), {});
        // 600 rows: 3 to a beam line, the third the gap.
        const Picture& made = crt.make(flat(320, 200, grey), 600, strength, true);
        ASSERT_EQ(made.height, 600);
        for (int y = 0; y < 9; ++y) {
            SCOPED_TRACE(y);
            if (y % 3 == 2) {
                expect_darker(at(made, 7, y), grey, scanlines);
            } else {
                EXPECT_EQ(at(made, 7, y), grey);
            }
        }
    }
    // No gaps where a line has fewer than two rows; the text screen's two
    // rows a line take the first two rows of each band.
    EXPECT_EQ(rows_per_line(399), 1);
    EXPECT_EQ(rows_per_line(400), 2);
    EXPECT_EQ(rows_per_line(720), 3);
    CrtPicture text;
    Picture text_picture = flat(640, 400, 0);
    text_picture.pixels[static_cast<std::size_t>(1 * 640 + 5)] = 0xFFFFFF;  // line 0, its second row
    text.next(text_picture, {});
    const Picture& text_made = text.make(text_picture, 600, {0, 0}, true);
    EXPECT_EQ(at(text_made, 5, 0), 0u);
    EXPECT_EQ(at(text_made, 5, 2), 0xFFFFFFu);

    // The glow: a pixel lit in the refresh before and dark now shows at
    // 40 %, a pixel lit now as it is; once the picture stands still
    // for a refresh the glow is gone, and only the rows it touched are drawn.
    CrtPicture crt;
    const CrtStrength strength{0, 40};
    Picture before = flat(320, 200, 0);
    before.pixels[50 * 320 + 10] = 0xFFFFFF;
    Picture now = flat(320, 200, 0);
    now.pixels[60 * 320 + 10] = 0xFFFFFF;
    crt.next(before, {});
    crt.make(before, 200, strength, true);
    for (int still = 0; still < 2; ++still) {
        crt.next(before, std::vector<bool>(200, false));
        crt.make(before, 200, strength, false);
    }
    std::vector<bool> changed(200, false);
    changed[50] = changed[60] = true;
    crt.next(before, changed);
    const Picture& glowing = crt.make(now, 200, strength, false);
    EXPECT_EQ(at(glowing, 10, 50), 0x666666u);  // 255 * 0.4
    EXPECT_EQ(at(glowing, 10, 60), 0xFFFFFFu);
    EXPECT_TRUE(crt.changed_rows()[50] && crt.changed_rows()[60] && !crt.changed_rows()[55]);
    crt.next(now, std::vector<bool>(200, false));
    const Picture& still = crt.make(now, 200, strength, false);
    EXPECT_EQ(at(still, 10, 50), 0u);
    EXPECT_EQ(at(still, 10, 60), 0xFFFFFFu);
    EXPECT_TRUE(still.height == 200 && crt.changed_rows()[50] && crt.changed_rows()[60] && !crt.changed_rows()[55]);
    crt.next(now, std::vector<bool>(200, false));
    crt.make(now, 200, strength, false);
    EXPECT_EQ(std::count(crt.changed_rows().begin(), crt.changed_rows().end(), true), 0);
}

// The window's renderer steps on SDL's software renderer: the picture
// composed with its glow, stretched to three rows a line with the scanlines.
TEST(DisplayLook, CrtThroughTheSoftwareRendererDarkensTheGapRowsAndLetsTheRefreshBeforeGlow) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 600, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    const std::uint32_t grey = 0xC8A064;
    Picture before = flat(320, 200, grey);
    Picture now = flat(320, 200, grey);
    before.pixels[50 * 320 + 10] = 0xFFFFFF;  // white before, dark now: it glows
    now.pixels[50 * 320 + 10] = 0;
    before.pixels[60 * 320 + 10] = 0xFFFFFF;  // lit now: shown as it is
    now.pixels[60 * 320 + 10] = 0x0000AA;
    {
        CrtTextures crt;
        SDL_Texture* composed = crt.composed(renderer, now, 1, before, 1, {30, 40}, 600);
        ASSERT_NE(composed, nullptr);
        SDL_RenderCopy(renderer, composed, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    const auto pixel = [surface](int x, int y) {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
    };
    for (int y = 0; y < 9; ++y) {
        SCOPED_TRACE(y);
        if (y % 3 == 2) {
            expect_darker(pixel(7, y), grey, 30);
        } else {
            EXPECT_EQ(pixel(7, y), grey);
        }
    }
    for (const int y : {150, 151}) {
        EXPECT_NEAR(static_cast<int>(pixel(10, y) & 0xFF), 255 * 40 / 100, 1);
        EXPECT_NEAR(static_cast<int>(pixel(10, y) >> 16), 255 * 40 / 100, 1);
        EXPECT_EQ(pixel(10, y + 30), 0x0000AAu);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace kestravon::host::sdl

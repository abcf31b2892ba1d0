// The real window's timing pieces: the pacer and when the thread rests, the
// sample ring, the stick readings and where the picture goes in the window.
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "host/sdl/pacer.h"
#include "host/sdl/rest.h"
#include "host/sdl/audio/spsc_ring.h"
#include "host/sdl/display/scaling.h"
#include "host/sdl/input/stick.h"

namespace kestravon::host::sdl {
namespace {

using present::Nanoseconds;
// Turns the tables' millisecond figures into nanoseconds, the unit that the pacer and the rest
// planner work in.
constexpr Nanoseconds ms = present::ns_per_ms;

// The lead is how far machine time has run past the wall clock, measured from a reference pair of
// the two. At machine time 60 ms the wall clock should read 1060 ms; it reads 1150, so the lead is
// -90 ms. That lag is kept, to be made up. At 170 ms it should read 1170 but reads 1500, and a lag
// of 330 ms is given up by moving the reference.
TEST(SdlPacer, MeasuresTheLeadAndForgetsOnlyAStall) {
    struct Step {
        Nanoseconds machine, wall, ahead;
    };
    // The wall clock reads 1000 ms at machine time 0.
    const std::vector<Step> steps = {
        {0, 1000 * ms, 0},
        {5 * ms, 1001 * ms, 4 * ms},       // ahead
        {50 * ms, 1050 * ms, 0},           // in step
        {60 * ms, 1150 * ms, -90 * ms},    // 90 ms behind: keeps its reference
        {160 * ms, 1150 * ms, 10 * ms},    // so it is ahead once it has made them up
        {170 * ms, 1500 * ms, 0},          // 330 ms behind: a stall, the reference moves
        {175 * ms, 1500 * ms, 5 * ms},     // ahead from the new reference
    };
    Pacer pacer(1000 * ms);
    for (const auto& step : steps) {
        // Asking has no effect: only follow() moves the reference.
        const Nanoseconds before = pacer.ahead(step.machine, step.wall);
        // The second call must give the same answer as the first, or merely asking for the lead
        // would change the pacing.
        EXPECT_EQ(pacer.ahead(step.machine, step.wall), before);
        pacer.follow(step.machine, step.wall);
        // Read after follow(), so a stall shows a lead of 0 from the new reference and not the 330
        // ms lag that caused the move.
        EXPECT_EQ(pacer.ahead(step.machine, step.wall), step.ahead)
            << "machine " << step.machine / ms << " ms, wall " << step.wall / ms << " ms";
        // The two conversions must undo each other, including right after the reference has moved.
        EXPECT_EQ(pacer.machine_at(pacer.wall_at(step.machine)), step.machine);
    }
    // Sets a new pair outright: machine time 100 ms now belongs to wall time 9000 ms, so machine
    // time 125 ms falls due at 9025 ms.
    pacer.resync(100 * ms, 9000 * ms);
    EXPECT_EQ(pacer.ahead(103 * ms, 9000 * ms), 3 * ms);
    EXPECT_EQ(pacer.wall_at(125 * ms), 9025 * ms);
}

// A rest ends at the earliest thing due: the end of the wait, the display's beat, the speaker's
// feed or the host's own task. An empty result means run on without sleeping. In a key wait the
// rest also ends on events and heading_wall does not bound it: with 1001 ms there, it still sleeps
// to the beat at 1016 ms.
TEST(SdlRest, SleepsToWhatIsDueFirst) {
    struct Case {
        const char* what;
        RestState state;
        std::optional<Rest> rest;
    };
    // The wall clock reads 1000 ms; the display's next beat is at 1016 ms.
    const auto at = [](Nanoseconds ahead, Nanoseconds heading_wall, bool sounding = false, bool key_wait = false) {
        // Fields left out here keep their defaults; the cases that need a frame start, a host task
        // or a gamepad spell out the whole state.
        return RestState{1000 * ms, ahead, heading_wall, 1016 * ms, sounding, key_wait};
    };
    // A tone sounds and the speaker cannot change before `still` on the wall clock.
    const auto sounding_until = [](Nanoseconds still, Nanoseconds heading_wall, Nanoseconds next_picture = 1016 * ms,
                                   bool key_wait = false) {
        RestState state{1000 * ms, 2 * ms, heading_wall, next_picture, true, key_wait};
        // Set by name because at() has no parameter for it. Left alone, the feed is timed from
        // machine time instead.
        state.speaker_still_until = still;
        return state;
    };
    // Worked figures, from a wall clock of 1000 ms. With a lead of 2 ms the speaker's feed is due
    // at 1000 + 2 + 4 = 1006 ms; with the speaker still until 1005 ms it is due at 1005 + 4 = 1009
    // ms, and at most 32 ms ahead, 1032 ms. A key wait with nothing due ends after 1000 ms, or
    // after 50 ms when a gamepad must be polled. Without a frame start, a target 5 or 7 ms away
    // runs on, while one 9 ms away is slept off.
    const Case cases[] = {
        {"a frame wait sleeps to its deadline", at(2 * ms, 1010 * ms), Rest{1010 * ms, false}},
        {"a wait only a little ahead still sleeps", at(ms / 10, 1010 * ms), Rest{1010 * ms, false}},
        {"a long wait wakes for the display's beat", at(2 * ms, 1030 * ms), Rest{1016 * ms, false}},
        {"and while the speaker sounds, for its feed once the wall clock reaches machine time",
         at(2 * ms, 1030 * ms, true), Rest{1006 * ms, false}},
        {"which a burst ahead has told already", at(9 * ms, 1009 * ms, true), Rest{1009 * ms, false}},
        {"in a wait, once the wall clock reaches the speaker's next possible change",
         sounding_until(1005 * ms, 1030 * ms), Rest{1009 * ms, false}},
        {"a change beyond the beat: the beat first", sounding_until(1025 * ms, 1030 * ms), Rest{1016 * ms, false}},
        {"and never longer than the feed's longest rest", sounding_until(1090 * ms, 1100 * ms, 5000 * ms),
         Rest{1032 * ms, false}},
        {"a key wait feeds as the wall clock reaches machine time: a key may come at any moment",
         sounding_until(1500 * ms, 1001 * ms, 5000 * ms, true), Rest{1006 * ms, true}},
        {"a wait that machine time has not caught up with", at(-3 * ms, 1010 * ms), std::nullopt},
        {"drawing a little ahead runs on", at(5 * ms, 1005 * ms), std::nullopt},
        {"so does a wait that ends within a burst ahead", at(2 * ms, 1007 * ms), std::nullopt},
        {"one that ends further ahead is slept off to its end", at(7 * ms, 1012 * ms), Rest{1012 * ms, false}},
        {"drawing a burst ahead sleeps it off", at(9 * ms, 1009 * ms), Rest{1009 * ms, false}},
        {"a frame that starts a little ahead sleeps it off",
         RestState{1000 * ms, 5 * ms, 1005 * ms, 1016 * ms, false, false, true}, Rest{1005 * ms, false}},
        {"a key wait sleeps on events", at(0, 1001 * ms, false, true), Rest{1016 * ms, true}},
        {"until the beat, or as long as it may when nothing is due",
         RestState{1000 * ms, 0, 1001 * ms, 5000 * ms, false, true}, Rest{2000 * ms, true}},
        {"or the poll of a gamepad, whose input does not end it",
         RestState{1000 * ms, 0, 1001 * ms, 5000 * ms, false, true, false, RestState::no_host_task, true},
         Rest{1050 * ms, true}},
        {"or the host's own task, a note to take away",
         RestState{1000 * ms, 0, 1001 * ms, 5000 * ms, false, true, false, 1300 * ms}, Rest{1300 * ms, true}},
        {"which also ends a frame wait", RestState{1000 * ms, 2 * ms, 1010 * ms, 1016 * ms, false, false, false, 1003 * ms},
         Rest{1003 * ms, false}},
        {"a key wait behind catches up first", at(-2 * ms, 1001 * ms, false, true), std::nullopt},
        {"a beat already due: no rest", RestState{1000 * ms, 2 * ms, 1010 * ms, 990 * ms, false, false},
         std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Rest> rest = plan_rest(c.state);
        // An ASSERT, because the lines below read both values and may do so only when the two
        // sides agree that there is a rest.
        ASSERT_EQ(rest.has_value(), c.rest.has_value()) << c.what;
        if (!rest) continue;
        EXPECT_EQ(rest->until, c.rest->until) << c.what;
        EXPECT_EQ(rest->on_events, c.rest->on_events) << c.what;
    }
}

// Eight places: after 6 in and 4 out, 5 and 6 remain, so the next 6 fill the ring exactly and run
// past the end of its storage. push() and pop() return how many items they moved, which is 0 on a
// full or an empty ring.
TEST(SdlSpscRing, KeepsOrderAcrossTheWrapAndRefusesWhatDoesNotFit) {
    SpscRing<std::int16_t, 8> ring;
    const std::vector<std::int16_t> in = {1, 2, 3, 4, 5, 6};
    std::vector<std::int16_t> out(8);
    EXPECT_EQ(ring.push(in.data(), 6), 6U);
    EXPECT_EQ(ring.pop(out.data(), 4), 4U);
    EXPECT_EQ(ring.push(in.data(), 6), 6U);  // wraps around the end
    EXPECT_EQ(ring.push(in.data(), 6), 0U);  // full
    EXPECT_EQ(ring.size(), 8U);
    EXPECT_EQ(ring.pop(out.data(), 8), 8U);
    // The two items left from the first push come out ahead of the second batch, so the wrap has
    // not changed the order.
    EXPECT_EQ(out, (std::vector<std::int16_t>{5, 6, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ring.pop(out.data(), 8), 0U);  // empty
}

// Runs both ends at once on their own threads, the use the ring is built for: one thread pushes
// and one pops. The total is far above the 256 places, so the ring wraps hundreds of times.
TEST(SdlSpscRing, OneProducerAndOneConsumerLoseAndDuplicateNothing) {
    SpscRing<std::int16_t, 256> ring;
    constexpr int total = 200000;
    std::thread producer([&ring] {
        for (int next = 0; next < total;) {
            std::int16_t batch[37];
            int n = 0;
            // The mask keeps the values within a positive int16_t, so the sequence starts again at
            // 0 after 32767. The second condition cuts the last batch short at the total.
            for (; n < 37 && next + n < total; ++n) batch[n] = static_cast<std::int16_t>((next + n) & 0x7FFF);
            // Advances by what the ring took, not by the batch size. Whatever did not fit is built
            // again from next and offered in the following round, so a full ring loses nothing.
            next += static_cast<int>(ring.push(batch, static_cast<std::size_t>(n)));
            std::this_thread::yield();
        }
    });
    int expected = 0;
    bool in_order = true;
    while (expected < total) {
        std::int16_t batch[64];
        const std::size_t n = ring.pop(batch, 64);
        // A mismatch is remembered without leaving the loop. The consumer has to go on draining,
        // or the producer would wait on a full ring for ever and join() would not return.
        for (std::size_t i = 0; i < n; ++i, ++expected) in_order = in_order && batch[i] == (expected & 0x7FFF);
        if (n == 0) std::this_thread::yield();
    }
    producer.join();
    EXPECT_TRUE(in_order);
    // Checked after join(), when neither thread touches the ring any more, so the size is final.
    EXPECT_EQ(ring.size(), 0U);
}

// As a switch, an axis jumps to an end from 10000 on either side and is 128 in between: 9999 is
// still centred. As a raw reading it follows (raw + 32768) * 255 / 65535 rounded down, so 16384
// gives 191 (from 191.25) and a centred axis gives 127, not 128. Input beyond the axis range is
// held at the end, as -99999 gives 0.
TEST(SdlStick, ControllerAxesAsSwitchesOrRawReadings) {
    struct Case {
        int raw;
        bool analog;
        int reading;
    };
    const std::vector<Case> cases = {
        {0, false, 128},      {9999, false, 128},    {-9999, false, 128},  {10000, false, 255},
        {32767, false, 255},  {-10000, false, 0},    {-32768, false, 0},   {-32768, true, 0},
        {32767, true, 255},   {0, true, 127},        {16384, true, 191},   {-99999, true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(axis_reading(c.raw, c.analog), c.reading) << c.raw << (c.analog ? " analog" : "");
    }
}

// Each axis keeps the reading farther from the centre at 128. The pad's 200 is 72 away and the
// keys' 0 is 128 away, so 0 wins on x. Buttons add up: one held by any source stays held.
TEST(SdlStick, MergedSourcesTakeTheFarthestReadingAndAnyButton) {
    StickReading combined;
    StickReading pad;
    pad.x = 200;
    pad.button2 = true;
    StickReading keys;
    keys.x = 0;
    keys.y = 255;
    merge(combined, pad);
    EXPECT_EQ(combined.x, 200);
    merge(combined, keys);
    EXPECT_EQ(combined.x, 0);
    EXPECT_EQ(combined.y, 255);
    // A source at rest must change nothing, or an idle gamepad would pull the stick back to the
    // centre while keys are held.
    merge(combined, StickReading{});
    EXPECT_EQ(combined.x, 0);
    EXPECT_FALSE(combined.button1);
    EXPECT_TRUE(combined.button2);
}

// In 1920x1080 the height is the limit: 1080 * 4 / 3 = 1440 across, with (1920 - 1440) / 2 = 240
// left on each side. In 321x240 the one spare column halves to 0, so the picture starts at the
// left edge. A window without width gives an empty area.
TEST(SdlScaling, LetterboxIsTheLargestCentredFourByThreeArea) {
    struct Case {
        int w, h;
        Area area;
    };
    const std::vector<Case> cases = {
        {960, 720, {0, 0, 960, 720}},
        {1920, 1080, {240, 0, 1440, 1080}},
        {1000, 1000, {0, 125, 1000, 750}},
        {321, 240, {0, 0, 320, 240}},
        {0, 100, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Area a = letterbox(c.w, c.h);
        EXPECT_EQ(a.x, c.area.x) << c.w << "x" << c.h;
        EXPECT_EQ(a.y, c.area.y) << c.w << "x" << c.h;
        EXPECT_EQ(a.w, c.area.w) << c.w << "x" << c.h;
        EXPECT_EQ(a.h, c.area.h) << c.w << "x" << c.h;
    }
}

// The whole mode picks a factor for each axis, as near to 4:3 as fits. For 320x200 in 1920x1080,
// 4x5 gives 1280x1000 and 5x5 gives 1600x1000; the first is nearer. The whole_4_3 mode keeps a
// whole factor across and takes three quarters of the width as height: 4 * 320 = 1280 gives 960,
// with 32 rows above in a window 1024 high.
TEST(SdlScaling, WholeNumberScalingPlacesEachScreenAtItsOwnWholeMultiples) {
    struct Case {
        Scaling scaling;
        int source_w, source_h, w, h;
        Area area;
    };
    const std::vector<Case> cases = {
        {Scaling::fill, 640, 400, 960, 720, {0, 0, 960, 720}},  // 1.5x across: uneven strokes
        // Whole factors on each axis, the pair nearest 4:3
        {Scaling::whole, 320, 200, 1280, 1024, {0, 12, 1280, 1000}},   // 4x5 of 4x4.8
        {Scaling::whole, 640, 400, 1280, 1024, {0, 112, 1280, 800}},   // 3x down does not fit
        {Scaling::whole, 320, 200, 1920, 1080, {320, 40, 1280, 1000}}, // 4x5, nearer 4:3 than 5x5
        {Scaling::whole, 640, 400, 1920, 1080, {320, 140, 1280, 800}},
        {Scaling::whole, 320, 200, 960, 720, {0, 60, 960, 600}},
        {Scaling::whole, 640, 400, 960, 720, {160, 160, 640, 400}},
        {Scaling::whole, 320, 200, 1600, 1200, {0, 0, 1600, 1200}},    // 5x6: exactly 4:3
        {Scaling::whole, 640, 400, 320, 240, {0, 0, 320, 240}},        // not even once: as fill
        // Whole across, exactly 4:3
        {Scaling::whole_4_3, 320, 200, 1280, 1024, {0, 32, 1280, 960}},
        {Scaling::whole_4_3, 640, 400, 960, 720, {160, 120, 640, 480}},
        {Scaling::whole_4_3, 640, 400, 1920, 1080, {320, 60, 1280, 960}},
        {Scaling::whole_4_3, 640, 400, 400, 300, {0, 0, 400, 300}},     // not even once: as fill
    };
    for (const auto& c : cases) {
        const Area a = picture_area(c.scaling, c.source_w, c.source_h, c.w, c.h);
        // The name is looked up by the enum's value, so scaling_names has to keep the order of
        // Scaling.
        const std::string what = std::string(scaling_names[static_cast<int>(c.scaling)]) + " " +
                                 std::to_string(c.source_w) + " in " + std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_EQ(a.x, c.area.x) << what;
        EXPECT_EQ(a.y, c.area.y) << what;
        EXPECT_EQ(a.w, c.area.w) << what;
        EXPECT_EQ(a.h, c.area.h) << what;
    }
}

// The source is first enlarged by whole factors, rounded up so that the remaining smooth step only
// shrinks. For 3000x2250 from 320x200 that would be 10 and 12, but a texture of 2048 holds 2048 /
// 320 = 6 across and 2048 / 200 = 10 down. The factor does not go below 1.
TEST(SdlScaling, NearestStepReachesTheAreaInWholeMultiples) {
    struct Case {
        int source_w, source_h, area_w, area_h, max;
        int kx, ky;
    };
    const std::vector<Case> cases = {
        {320, 200, 960, 720, 4096, 3, 4},    // 3x across, 3.6x down: up to 4x, then shrunk a little
        {320, 200, 1600, 1200, 4096, 5, 6},  // exact multiples: the linear step changes nothing
        {640, 400, 960, 720, 4096, 2, 2},
        {320, 200, 200, 150, 4096, 1, 1},    // smaller than the source
        {320, 200, 3000, 2250, 2048, 6, 10}, // the texture limit caps the factor
    };
    for (const auto& c : cases) {
        const Factors k = prescale(c.source_w, c.source_h, Area{0, 0, c.area_w, c.area_h}, c.max, c.max);
        EXPECT_EQ(k.x, c.kx) << c.area_w << "x" << c.area_h;
        EXPECT_EQ(k.y, c.ky) << c.area_w << "x" << c.area_h;
    }
}

// An output pixel takes on the colours of the source pixels it covers, by share. At 2.5 times,
// output pixels 0 and 1 lie within a, 3 and 4 within b, and pixel 2 covers half of each: 255 / 2
// rounded down is 127, or 0x7F in each channel.
TEST(SdlScaling, CpuScalerKeepsPixelsWholeAndBlendsOnlyAtTheirBorders) {
    constexpr std::uint32_t a = 0x000000;
    constexpr std::uint32_t b = 0xFFFFFF;
    constexpr std::uint32_t mid = 0x7F7F7F;
    struct Case {
        const char* name;
        int w, h;
        std::vector<std::uint32_t> expected;
    };
    // The source is two pixels across, a and b, and one high.
    const std::vector<Case> cases = {
        {"a whole multiple is plain nearest neighbour", 6, 1, {a, a, a, b, b, b}},
        {"twice", 4, 1, {a, a, b, b}},
        {"four times", 8, 1, {a, a, a, a, b, b, b, b}},
        {"five times", 10, 1, {a, a, a, a, a, b, b, b, b, b}},
        {"2.5 times: one blended pixel on the border", 5, 1, {a, a, mid, b, b}},
        {"the same size", 2, 1, {a, b}},
        {"rows repeat", 2, 2, {a, b, a, b}},
        {"smaller than the source blends", 1, 1, {mid}},
    };
    // One scaler serves the whole test, so anything it keeps between calls must follow a change of
    // size.
    SharpScaler scaler;
    auto scaled = [&scaler](const std::vector<std::uint32_t>& source, int source_w, int source_h, int w, int h) {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(w * h));
        // The last argument is the pitch, counted in pixels and not bytes; equal to the width, it
        // leaves no gap between rows.
        scaler.scale(source, source_w, source_h, w, h, out.data(), static_cast<std::size_t>(w));
        return out;
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scaled({a, b}, 2, 1, c.w, c.h), c.expected) << c.name;
    }
    // Down the rows the same way: a column of a over b, 2.5 times as high.
    EXPECT_EQ(scaled({a, b}, 1, 2, 1, 5), (std::vector<std::uint32_t>{a, a, mid, b, b}));
    // Channels blend separately, across and down.
    EXPECT_EQ(scaled({0xFF0000, 0x0000FF}, 2, 1, 5, 1)[2], 0x7F007FU);
    // Red fades out while blue fades in, each ending at 0x7F. Green stays 0, which would not hold
    // if one channel's remainder spilled into the next.
    EXPECT_EQ(scaled({0xFF0000, 0x0000FF}, 1, 2, 1, 5)[2], 0x7F007FU);
    // Rows go where the pitch puts them; the pixels between are left alone.
    std::vector<std::uint32_t> wide(12, 0x123456);
    // A pitch of 6 for a width of 4 puts the second row at index 6 and leaves indices 4, 5, 10 and
    // 11 holding their old value.
    scaler.scale({a, b}, 2, 1, 4, 2, wide.data(), 6);
    EXPECT_EQ(wide, (std::vector<std::uint32_t>{a, a, b, b, 0x123456, 0x123456, a, a, b, b, 0x123456, 0x123456}));

    // Only the output rows made from changed source rows are written, the
    // blended border row when either of its two rows changed.
    struct RowsCase {
        std::vector<bool> changed;
        int first, end;
    };
    // The result is a half-open range of output rows. Source row 0 reaches rows 0 to 2 and source
    // row 1 reaches rows 2 to 4, so the blended row 2 belongs to both. With nothing changed the
    // range is empty.
    for (const auto& c : std::vector<RowsCase>{{{true, false}, 0, 3}, {{false, true}, 2, 5}, {{false, false}, 0, 0}}) {
        std::vector<std::uint32_t> column(5, 0x123456);
        const SharpScaler::Rows rows = scaler.scale({a, b}, 1, 2, 1, 5, column.data(), 1, c.changed);
        EXPECT_EQ(rows.first, c.first);
        EXPECT_EQ(rows.end, c.end);
        for (int y = 0; y < 5; ++y) {
            const bool written = y >= c.first && y < c.end;
            // The filler 0x123456 is a value that scaling a and b cannot give, so a row still
            // holding it was not written.
            EXPECT_EQ(column[static_cast<std::size_t>(y)] == 0x123456, !written) << "row " << y;
        }
    }
}

// A scale of 1 stands for 320x240. A request of 0 picks one and leaves some room: on 1920x1050 a
// scale of 4 would need 960 rows and fit, yet 3 is taken. A request is lowered until it fits, as 5
// needs 1200 rows of 1080 and becomes 4. The result is at least 1, and a desktop of 0x0 leaves the
// request as it is.
TEST(SdlScaling, WindowScaleFitsTheDesktop) {
    struct Case {
        int requested, desktop_w, desktop_h, scale;
    };
    const std::vector<Case> cases = {
        {0, 1920, 1050, 3}, {0, 1280, 1024, 3}, {0, 800, 600, 2},  {0, 300, 200, 1},
        {0, 3840, 2100, 7}, {5, 1920, 1080, 4}, {2, 1920, 1080, 2}, {4, 0, 0, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(window_scale(c.requested, c.desktop_w, c.desktop_h), c.scale)
            << c.requested << " on " << c.desktop_w << "x" << c.desktop_h;
    }
}

// The window with the desktop's frame (a 30-pixel title bar here) fits the
// usable area; a size the player gave it is kept while it fits.
TEST(SdlScaling, WindowSizeFitsTheDesktopWithItsFrame) {
    struct Case {
        int scale, width, height, desktop_w, desktop_h, frame_top, w, h;
    };
    const std::vector<Case> cases = {
        {4, 0, 0, 1280, 1024, 30, 1280, 960},  // 960 + 30 fits 1024
        {4, 0, 0, 1280, 960, 30, 960, 720},    // the score row would be off screen at 4
        {0, 0, 0, 1920, 1050, 30, 960, 720},
        {0, 1000, 750, 1280, 1024, 30, 1000, 750},
        {0, 1280, 1000, 1280, 1024, 30, 960, 720},  // no longer fits: as large as fits comfortably
        {0, 1000, 750, 0, 0, 0, 1000, 750},         // desktop unknown
    };
    // A width and height of 0 mean that the player gave no size. The frame counts against the
    // desktop's height: 1000 + 30 is more than 1024, so that size is dropped and the automatic
    // 960x720 takes its place, while 750 + 30 fits and is kept.
    for (const Case& c : cases) {
        Frame frame;
        frame.top = c.frame_top;
        const WindowSize size = window_size(c.scale, c.width, c.height, c.desktop_w, c.desktop_h, frame);
        EXPECT_EQ(size.w, c.w) << c.scale << " " << c.width << "x" << c.height << " on " << c.desktop_h;
        EXPECT_EQ(size.h, c.h) << c.scale << " " << c.width << "x" << c.height << " on " << c.desktop_h;
    }
}

}  // namespace
}  // namespace kestravon::host::sdl

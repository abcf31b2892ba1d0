// The random generator bit for bit, its seeding, and the two clock readings
// at moments reached by running machine time.
#include "present/random_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "present/costs.h"
#include "present/machine.h"

namespace kestravon::present {
namespace {

// These tests run a Machine's clock against worked values: the random state and the floats drawn
// from it, the state that seeding leaves, and the time of day as text and as seconds. Times are
// counted in hundredths of a second since midnight, so 13:05:00 is 4710000. A test sets the start
// time, moves machine time to an absolute moment and then reads; readings and draws charge machine
// time themselves, so their order matters. The last test runs two machines side by side, one
// polling the clock and one taking the shortcut, and compares texts, times and host calls.
constexpr std::int64_t hundredths(int h, int m, int s, int c = 0) {
    return ((h * 60LL + m) * 60 + s) * 100 + c;
}

TEST(RandomUnit, FirstValuesFromTheInitialState) {
    Machine machine;
    struct Draw {
        std::uint32_t state;
        double value;
    };
    for (const Draw& d : {Draw{11837123, 0.7055475}, Draw{8949370, 0.5334240}, Draw{9722709, 0.5795186}}) {
        const float v = machine.clock.random_unit();
        // state() is read after the draw and holds the value the float came from, so draw and
        // state can be checked against each other.
        EXPECT_EQ(machine.clock.state(), d.state);
        // Exact equality is sound here: a state below 2^24 fits a float's 24-bit significand, and
        // dividing by 2^24 changes only the exponent. 11837123 / 16777216 gives 0.7055475.
        EXPECT_EQ(v, static_cast<float>(d.state) / 16777216.0F);
        EXPECT_NEAR(v, d.value, 1e-7);
    }
}

TEST(SeedRandom, ZeroClearsTheStateFromTheInitialValue) {
    Machine machine;
    machine.clock.seed_random(0.0);
    EXPECT_EQ(machine.clock.state(), 0U);
}

TEST(SeedRandom, UpperWordsOfThePatternReplaceBits8To23) {
    struct Seed {
        double value;
        std::uint32_t s;
    };
    // s is the top 16 bits of the double XORed with the next 16; the lower 32 bits play no part.
    // 1.1 is 3FF19999 9999999A, so s = 3FF1 ^ 9999 = A668 and the state becomes A668C3. The sign
    // bit counts too, as C004 for -2.5 shows.
    for (const Seed& seed : {Seed{0.0, 0}, Seed{1.0, 0x3FF0}, Seed{-2.5, 0xC004},
                             Seed{47107.48828125, 0x40E7 ^ 0x006F}, Seed{1.1, 0x3FF1 ^ 0x9999}}) {
        Machine machine;
        // The draw is needed because the initial state has a zero low byte, which could not show
        // whether seeding keeps it. 11837123 ends in C3.
        machine.clock.random_unit();  // state B49FC3: a low byte to keep
        machine.clock.seed_random(seed.value);
        EXPECT_EQ(machine.clock.state(), (seed.s << 8) | 0xC3U) << seed.value;
    }
}

struct Moment {
    std::int64_t start;    // time of day at machine time 0
    std::int64_t elapsed;  // hundredths of machine time run
    const char* text;
    float seconds;
};

class ClockReadingTest : public ::testing::TestWithParam<Moment> {};

TEST_P(ClockReadingTest, TextAndSecondsAtTheMoment) {
    const Moment& m = GetParam();
    Machine machine;
    machine.clock.set_start_time(m.start);
    // One hundredth is 10 ms of machine time, so the clock stands exactly at the start of a
    // hundredth when it is read.
    machine.time.advance_to(m.elapsed * (ns_per_second / 100));
    EXPECT_EQ(machine.clock.time_of_day_text(), m.text);
    // The text reading above has already charged its cost, so this holds only while that cost
    // stays within the same hundredth. The seconds keep their fraction where the text rounds half
    // up: at 7.50 s past 13:05:00 the text says :08 and the number is 47107.5.
    EXPECT_EQ(machine.clock.seconds_since_midnight(), m.seconds);
}

INSTANTIATE_TEST_SUITE_P(Moments, ClockReadingTest,
                         ::testing::Values(Moment{hundredths(13, 5, 0), 749, "13:05:07", 47107.49F},
                                           Moment{hundredths(13, 5, 0), 750, "13:05:08", 47107.5F},
                                           Moment{hundredths(13, 59, 59), 50, "14:00:00", 50399.5F},
                                           Moment{hundredths(23, 59, 59), 49, "23:59:59", 86399.49F},
                                           Moment{hundredths(23, 59, 59), 50, "24:00:00", 86399.5F},
                                           // the host clock starts again from 0 at midnight
                                           Moment{hundredths(23, 59, 59), 100, "00:00:00", 0.0F},
                                           Moment{hundredths(23, 59, 59), 150, "00:00:01", 0.5F},
                                           Moment{hundredths(0, 0, 0), 0, "00:00:00", 0.0F},
                                           Moment{hundredths(9, 8, 7, 6), 0, "09:08:07", 32887.06F}));

TEST(Clock, StartsAtNoonAndCountsWholeHundredthsOfMachineTime) {
    Machine machine;
    EXPECT_EQ(machine.clock.time_of_day_text(), "12:00:00");
    // The start time belongs to machine time 0, not to the moment of this call. The reading above
    // has already used some time, and counting from here would make the tick expected at 10 ms
    // come late.
    machine.clock.set_start_time(hundredths(10, 0, 0));
    // One nanosecond short of 10 ms still counts as no hundredth, since the elapsed time is
    // truncated and not rounded.
    machine.time.advance_to(10 * ns_per_ms - 1);
    EXPECT_EQ(machine.clock.hundredths_now(), hundredths(10, 0, 0));
    machine.time.advance_to(10 * ns_per_ms);
    EXPECT_EQ(machine.clock.hundredths_now(), hundredths(10, 0, 0, 1));
}

TEST(Clock, ReadingsAndDrawsChargeTheirCost) {
    Machine machine;
    machine.clock.random_unit();
    EXPECT_EQ(machine.time.now(), cost::random_draw);
    machine.clock.time_of_day_text();
    machine.clock.seconds_since_midnight();
    EXPECT_EQ(machine.time.now(), cost::random_draw + 2 * cost::clock_read);
}

// Records the moments the host is called.
class SyncLog final : public SyncHook {
public:
    void sync(Nanoseconds now) override { moments.push_back(now); }
    std::vector<Nanoseconds> moments;
};

// The busy loop next_time_of_day_text() stands for.
std::string read_until_changed(RandomClock& clock, const std::string& text) {
    // The loop ends because each reading charges machine time and so brings the next second
    // nearer.
    for (;;) {
        std::string now = clock.time_of_day_text();
        if (now != text) return now;
    }
}

struct Wait {
    std::int64_t start;
    double speed;
    std::vector<const char*> texts;  // the first reading, then each change
};

// The shortcut must end on the same reading, with the same texts and the host
// called at the same moments, as reading the clock again and again.
TEST(NextTimeOfDayText, EndsWhereTheBusyLoopEnds) {
    // The text changes at the half second. From .49 the first change is one hundredth away, while
    // from .50 the first reading is already the next second. Near midnight "24:00:00" lasts only
    // from 23:59:59.50 until the day restarts, half a second later.
    const Wait waits[] = {
        {hundredths(13, 5, 0), 1.0, {"13:05:00", "13:05:01", "13:05:02"}},
        {hundredths(13, 5, 0, 49), 1.0, {"13:05:00", "13:05:01"}},
        {hundredths(13, 5, 0, 50), 1.0, {"13:05:01", "13:05:02"}},
        {hundredths(23, 59, 59, 40), 1.0, {"23:59:59", "24:00:00", "00:00:00", "00:00:01"}},
        {hundredths(9, 41, 27, 53), 0.37, {"09:41:28", "09:41:29", "09:41:30"}},
        {hundredths(9, 41, 27, 53), 3.3, {"09:41:28", "09:41:29"}},
        {hundredths(0, 0, 0), 100.0, {"00:00:00", "00:00:01"}},
    };
    for (const Wait& wait : waits) {
        Machine loop;
        Machine shortcut;
        SyncLog loop_log;
        SyncLog shortcut_log;
        // The pairs hold pointers, so the loop sets up the two machines themselves and not copies.
        // Both need the same start, speed and hook before their first reading.
        for (auto [machine, log] : {std::pair{&loop, &loop_log}, std::pair{&shortcut, &shortcut_log}}) {
            machine->clock.set_start_time(wait.start);
            machine->time.set_speed(wait.speed);
            machine->set_sync_hook(log);
        }
        std::string loop_text = loop.clock.time_of_day_text();
        std::string shortcut_text = shortcut.clock.time_of_day_text();
        EXPECT_EQ(shortcut_text, wait.texts[0]);
        // texts[0] was the first reading, so the changes start at index 1.
        for (std::size_t i = 1; i < wait.texts.size(); ++i) {
            loop_text = read_until_changed(loop.clock, loop_text);
            shortcut_text = shortcut.clock.next_time_of_day_text(shortcut_text);
            EXPECT_EQ(shortcut_text, wait.texts[i]) << wait.start << " at speed " << wait.speed;
            EXPECT_EQ(loop_text, shortcut_text);
            // Equal times mean that the shortcut has charged for the readings it skipped.
            EXPECT_EQ(shortcut.time.now(), loop.time.now()) << wait.start << " change " << i;
        }
        EXPECT_EQ(shortcut_log.moments, loop_log.moments) << wait.start << " at speed " << wait.speed;
    }
}

}  // namespace
}  // namespace kestravon::present

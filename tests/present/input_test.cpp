/*
 * Checks how keys, stick and buttons reach a program and what machine time it costs to ask for
 * them. The host side puts keys into a buffer of fixed size and sets axis and button states; the
 * program side queries them, which moves the machine clock on. A feeder hooked to that clock plays
 * the host, so a waiting program gets its key as machine time passes. Pairs of runs on separate
 * clocks are compared to show that a shortcut through a busy loop ends at the same nanosecond.
 */
#include "present/input.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "present/costs.h"
#include "present/error.h"

namespace kestravon::present {
namespace {

using namespace std::string_literals;

class InputTest : public ::testing::Test {
protected:
    MachineTime time;
    Input input{time};
};

Keystroke character(char c) { return Keystroke{static_cast<std::uint8_t>(c), 0}; }
// Character code 0 marks a key without a character; 72, hex 48, is the scan code of cursor up.
constexpr Keystroke cursor_up{0, 72};

TEST_F(InputTest, KeysComeOutOldestFirstThenEmpty) {
    ASSERT_TRUE(input.push_key(character('x')));
    ASSERT_TRUE(input.push_key(Keystroke{17, 0}));  // Ctrl+Q
    ASSERT_TRUE(input.push_key(character('E')));
    EXPECT_EQ(input.poll_key(), "x");
    EXPECT_EQ(input.poll_key(), "\x11");
    EXPECT_EQ(input.poll_key(), "E");
    EXPECT_EQ(input.poll_key(), "");
}

TEST_F(InputTest, FullBufferLosesFurtherKeysAndKeepsTheFirstFifteen) {
    // Start part-way round the ring so that the stored keys wrap.
    for (int i = 0; i < 7; ++i) {
        input.push_key(character('-'));
        input.poll_key();
    }
    for (int i = 0; i < Input::buffer_capacity; ++i) EXPECT_TRUE(input.push_key(character(static_cast<char>('a' + i))));
    EXPECT_FALSE(input.push_key(character('z')));
    EXPECT_EQ(input.keys_waiting(), Input::buffer_capacity);
    for (int i = 0; i < Input::buffer_capacity; ++i) EXPECT_EQ(input.poll_key(), std::string(1, static_cast<char>('a' + i)));
    EXPECT_EQ(input.poll_key(), "");
    EXPECT_TRUE(input.push_key(character('q')));  // room again
}

TEST_F(InputTest, KeyWithoutCharacterGivesCodeZeroAndScanCode) {
    input.push_key(cursor_up);
    // The s suffix keeps the leading zero byte. As a plain C string the text would end there and
    // compare as empty, which is the answer for no key.
    EXPECT_EQ(input.poll_key(), "\0\x48"s);
    EXPECT_EQ(input.poll_key(), "");
}

TEST_F(InputTest, WaitKeyHandsTheScanCodeToTheNextWaitKeyOnly) {
    input.push_key(cursor_up);
    input.push_key(character('y'));
    // wait_key returns one character per call, so the scan code is held back. poll_key reads the
    // buffer past it and gets 'y', and the next wait_key returns the held half before it looks for
    // a new key.
    EXPECT_EQ(input.wait_key(), "\0"s);
    EXPECT_EQ(input.poll_key(), "y");  // poll_key does not see the second half
    EXPECT_EQ(input.wait_key(), "\x48");
    input.push_key(character('n'));
    EXPECT_EQ(input.wait_key(), "n");
}

// Pushes keys when machine time reaches their moments.
class KeyFeeder final : public SyncHook {
public:
    KeyFeeder(Input& input, std::vector<std::pair<Nanoseconds, char>> keys) : input_(input), keys_(std::move(keys)) {}
    // Keys must be listed in order of time, since the loop stops at the first one not yet due. One
    // call can deliver several, and next_ moves on even if the buffer refuses a key.
    void sync(Nanoseconds now) override {
        calls.push_back(now);
        while (next_ < keys_.size() && keys_[next_].first <= now) input_.push_key(character(keys_[next_++].second));
    }
    std::vector<Nanoseconds> calls;  // the moments the host was called

private:
    Input& input_;
    std::vector<std::pair<Nanoseconds, char>> keys_;
    std::size_t next_ = 0;
};

TEST_F(InputTest, WaitKeyWaitsOnMachineTimeUntilTheHostDeliversAKey) {
    KeyFeeder feeder(input, {{250 * ns_per_ms, 'y'}});
    time.set_sync_hook(&feeder);
    EXPECT_EQ(input.wait_key(), "y");
    EXPECT_GE(time.now(), 250 * ns_per_ms);
    // The host is called at sync points, so a key due at 250 ms can be noticed up to one
    // sync_interval later.
    EXPECT_LE(time.now(), 250 * ns_per_ms + MachineTime::sync_interval);
}

// Two machines are fed the same keys at the same moments, at various speeds:
// one runs a busy loop pass by pass, the other takes a shortcut through it.
// The shortcut must take each key at the same moment, after the same host
// calls.
void expect_shortcut_ends_where_the_loop_ends(const std::function<std::string(Input&)>& pass,
                                              const std::function<std::string(Input&, MachineTime&)>& shortcut_run) {
    struct Case {
        double speed;
        Nanoseconds key_at;
    };
    for (const Case& c : {Case{1.0, 0}, Case{1.0, 7 * ns_per_ms + 3}, Case{0.37, 250 * ns_per_ms},
                          Case{3.3, 40 * ns_per_ms}, Case{100.0, 12 * ns_per_ms}}) {
        MachineTime loop_time;
        MachineTime shortcut_time;
        Input loop{loop_time};
        Input shortcut{shortcut_time};
        KeyFeeder loop_feeder(loop, {{c.key_at, 'a'}, {c.key_at + 5 * ns_per_ms, 'b'}});
        KeyFeeder shortcut_feeder(shortcut, {{c.key_at, 'a'}, {c.key_at + 5 * ns_per_ms, 'b'}});
        loop_time.set_speed(c.speed);
        shortcut_time.set_speed(c.speed);
        loop_time.set_sync_hook(&loop_feeder);
        shortcut_time.set_sync_hook(&shortcut_feeder);
        for (const char* expected : {"a", "b"}) {
            std::string key;
            do {
                key = pass(loop);
            } while (key.empty());
            EXPECT_EQ(key, expected);
            EXPECT_EQ(shortcut_run(shortcut, shortcut_time), expected);
            EXPECT_EQ(shortcut_time.now(), loop_time.now()) << "speed " << c.speed << ", key " << expected;
            // The lists hold the moments of the host calls since the start, so a shortcut that
            // skips or shifts a call fails even when the end times match.
            EXPECT_EQ(shortcut_feeder.calls, loop_feeder.calls) << "speed " << c.speed;
        }
    }
}

TEST(PollUntilKey, EndsWhereTheBusyLoopEnds) {
    expect_shortcut_ends_where_the_loop_ends([](Input& input) { return input.poll_key(); },
                                             [](Input& input, MachineTime&) { return input.poll_until_key(); });
}

// Passes of two charges (a key poll, a button read), the alike ones passed
// in one step.
TEST(PassAlike, EndsWhereTheBusyLoopEnds) {
    // The button is read after the poll, so a key is returned one button charge after it was
    // taken.
    const auto pass = [](Input& input) {
        std::string key = input.poll_key();
        input.read_button(1);
        return key;
    };
    expect_shortcut_ends_where_the_loop_ends(pass, [&pass](Input& input, MachineTime& time) {
        for (;;) {
            // The moment before the pass lets pass_alike tell what one empty pass costs. It is
            // called after such a pass only; once a key is found the function returns with that
            // pass fully charged.
            const Nanoseconds started = time.now();
            std::string key = pass(input);
            if (!key.empty()) return key;
            time.pass_alike(started);
        }
    });
}

TEST_F(InputTest, PollingAdvancesMachineTime) {
    const Nanoseconds start = time.now();
    input.poll_key();
    EXPECT_EQ(time.now() - start, cost::poll_key);
    input.read_button(1);
    EXPECT_EQ(time.now() - start, cost::poll_key + cost::button_read);
    input.read_stick_axis(0);
    EXPECT_EQ(time.now() - start, cost::poll_key + cost::button_read + cost::stick_read);
}

TEST_F(InputTest, NoStickReadsZeroOnEveryAxisAndNoButton) {
    for (int axis = 0; axis < Input::axis_count; ++axis) EXPECT_EQ(input.read_stick_axis(axis), 0) << axis;
    for (int button = 0; button <= 7; ++button) EXPECT_EQ(input.read_button(button), 0) << button;
}

TEST_F(InputTest, EachReadSamplesAllAxesAndAnAbsentAxisKeepsItsValue) {
    input.set_axis_connected(0, true);
    input.set_axis_connected(1, true);
    input.set_axis(0, 30);
    input.set_axis(1, 200);
    EXPECT_EQ(input.read_stick_axis(0), 30);  // samples the y axis too
    input.set_axis(1, 90);
    input.set_axis_connected(1, false);
    // Axis 1 was last sampled by the read of axis 0 above, when it stood at 200. The 90 was set
    // and the axis disconnected before another read, so it is not seen.
    EXPECT_EQ(input.read_stick_axis(1), 200);
    input.set_axis(0, 31);
    EXPECT_EQ(input.read_stick_axis(0), 31);  // measured anew on each call
    EXPECT_EQ(input.read_stick_axis(2), 0);   // stick B was never there
}

TEST_F(InputTest, ButtonNumbersFollowTheGamePort) {
    struct Case {
        bool a1, a2;
        std::array<int, 8> results;  // read_button(0..7), read in that order
    };
    // Even numbers report a press since the last query of that number, odd
    // numbers the held state; stick B (2, 3, 6, 7) is never connected.
    const Case cases[] = {
        {false, false, {0, 0, 0, 0, 0, 0, 0, 0}},
        {true, false, {1, 1, 0, 0, 0, 0, 0, 0}},
        {false, true, {0, 0, 0, 0, 1, 1, 0, 0}},
        {true, true, {1, 1, 0, 0, 1, 1, 0, 0}},
    };
    // Even-numbered queries clear the press they report, so each case needs an Input of its own.
    // Button 1 answers to queries 0 and 1, button 2 to queries 4 and 5.
    for (const Case& c : cases) {
        MachineTime t;
        Input fresh(t);
        fresh.set_button(1, c.a1);
        fresh.set_button(2, c.a2);
        for (int button = 0; button <= 7; ++button) {
            EXPECT_EQ(fresh.read_button(button), c.results[static_cast<std::size_t>(button)])
                << "A1 " << c.a1 << " A2 " << c.a2 << " button " << button;
        }
    }
}

TEST_F(InputTest, PressSinceLastQueryIsReportedOnceEvenAfterRelease) {
    input.set_button(1, true);
    input.set_button(1, false);
    // Query 1 gives the held state and leaves the remembered press alone; query 0 then reports it
    // once and clears it.
    EXPECT_EQ(input.read_button(1), 0);
    EXPECT_EQ(input.read_button(0), 1);
    EXPECT_EQ(input.read_button(0), 0);
}

TEST_F(InputTest, ArgumentsOutsideTheLimitsAreProgramErrors) {
    EXPECT_THROW(input.read_stick_axis(-1), ProgramError);
    EXPECT_THROW(input.read_stick_axis(4), ProgramError);
    EXPECT_THROW(input.read_button(-1), ProgramError);
    EXPECT_THROW(input.read_button(8), ProgramError);
    EXPECT_THROW(input.set_axis(0, 256), ProgramError);
    // Buttons 1 and 2 can be set, but 3 is refused, although queries go up to 7.
    EXPECT_THROW(input.set_button(3, true), ProgramError);
}

}  // namespace
}  // namespace kestravon::present

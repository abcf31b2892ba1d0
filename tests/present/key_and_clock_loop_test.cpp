#include "present/key_and_clock_loop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kestravon::present {
namespace {

// One clock with its keyboard and time of day; the host pushes each key when
// machine time reaches its moment and notes when it was called.
struct Bench final : SyncHook {
    Bench(double speed, std::vector<std::pair<Nanoseconds, char>> keys) : keys_to_come(std::move(keys)) {
        time.set_speed(speed);
        time.set_sync_hook(this);
        clock.set_start_time((12 * 3600) * 100 + 45);  // 12:00:00.45: the text turns at 50 ms
    }
    void sync(Nanoseconds now) override {
        host_calls.push_back(now);
        while (next < keys_to_come.size() && keys_to_come[next].first <= now) {
            input.push_key(Keystroke{static_cast<std::uint8_t>(keys_to_come[next++].second), 0});
        }
    }

    MachineTime time;
    Input input{time};
    RandomClock clock{time};
    std::vector<std::pair<Nanoseconds, char>> keys_to_come;
    std::size_t next = 0;
    std::vector<Nanoseconds> host_calls;
    // What the loop saw, with the machine time it saw it at.
    std::vector<std::pair<Nanoseconds, std::string>> seen;
    int passes = 0;
};

// The closing page's loop: a key, the time of day, a little work, and more
// work in a pass that saw something new (as a page shows an announcement);
// it notes every key and every new text, and ends at ENTER.
void run_until_enter(Bench& bench, const std::function<std::string()>& poll_key,
                     const std::function<std::string()>& time_of_day_text) {
    std::string last_text;
    for (;;) {
        ++bench.passes;
        const std::string key = poll_key();
        if (!key.empty()) bench.seen.emplace_back(bench.time.now(), "key " + key);
        if (key == "\r") return;
        const std::string text = time_of_day_text();
        if (text != last_text) bench.seen.emplace_back(bench.time.now(), text);
        if (!key.empty() || text != last_text) bench.clock.random_unit();
        last_text = text;
        for (int i = 0; i < 4; ++i) bench.input.read_button(1);
    }
}

// Against the same loop run pass by pass, at various speeds and key moments:
// the loop must see each key and each new second at the same moment, after
// the same host calls.
TEST(KeyAndClockLoop, SeesKeysAndSecondsWhereThePlainLoopDoes) {
    struct Case {
        double speed;
        Nanoseconds key_at;
        Nanoseconds enter_at;
    };
    for (const Case& c : {Case{1.0, 0, 1070 * ns_per_ms}, Case{1.0, 7 * ns_per_ms + 3, 60 * ns_per_ms},
                          Case{0.37, 250 * ns_per_ms, 1100 * ns_per_ms}, Case{3.3, 40 * ns_per_ms, 1060 * ns_per_ms},
                          Case{100.0, 12 * ns_per_ms, 70 * ns_per_ms}}) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << ", key at " << c.key_at);
        const std::vector<std::pair<Nanoseconds, char>> keys{
            {c.key_at, 'a'}, {c.key_at + 5 * ns_per_ms, 'b'}, {c.enter_at, '\r'}};
        Bench plain(c.speed, keys);
        run_until_enter(
            plain, [&plain] { return plain.input.poll_key(); }, [&plain] { return plain.clock.time_of_day_text(); });

        Bench shortcut(c.speed, keys);
        bool waiting_for_host = true;
        {
            KeyAndClockLoop loop(shortcut.time, shortcut.input, shortcut.clock);
            run_until_enter(
                shortcut,
                [&] {
                    waiting_for_host = waiting_for_host && shortcut.time.waiting_for_host();
                    return loop.poll_key();
                },
                [&loop] { return loop.time_of_day_text(); });
        }
        EXPECT_TRUE(waiting_for_host) << "a real-time host may sleep while the loop waits";
        EXPECT_FALSE(shortcut.time.waiting_for_host());

        ASSERT_GE(plain.seen.size(), 5U);  // three keys and at least two texts
        EXPECT_EQ(shortcut.seen, plain.seen);
        EXPECT_EQ(shortcut.time.now(), plain.time.now());
        EXPECT_EQ(shortcut.host_calls, plain.host_calls);
        // The alike passes between two host calls go in one step.
        EXPECT_LT(shortcut.passes * 4, plain.passes) << shortcut.passes << " of " << plain.passes << " passes";
    }
}

}  // namespace
}  // namespace kestravon::present

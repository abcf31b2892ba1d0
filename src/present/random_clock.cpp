// The 24-bit linear congruential generator and the time of day.
#include "present/random_clock.h"

#include <algorithm>
#include <cstring>

#include "present/costs.h"

namespace kestravon::present {

namespace {

constexpr std::uint32_t state_mask = 0xFFFFFF;  // 24 bits
constexpr std::uint64_t multiplier = 0xFD43FD;
constexpr std::uint64_t increment = 0xC39EC3;
constexpr float state_range = 16777216.0F;  // 2^24

constexpr std::int64_t hundredths_per_day = 24 * 3600 * 100;
constexpr Nanoseconds ns_per_hundredth = ns_per_second / 100;

}  // namespace

RandomClock::RandomClock(MachineTime& time) : time_(time) {}

float RandomClock::random_unit() {
    time_.charge(cost::random_draw);
    state_ = static_cast<std::uint32_t>((state_ * multiplier + increment) & state_mask);
    return static_cast<float>(state_) / state_range;
}

// Bits 8..23 of the state become the XOR of the two upper 16-bit words of the
// value's IEEE 754 pattern; bits 0..7 keep their value.
void RandomClock::seed_random(double value) {
    time_.charge(cost::random_draw);
    std::uint64_t pattern = 0;
    std::memcpy(&pattern, &value, sizeof pattern);
    const auto w2 = static_cast<std::uint32_t>((pattern >> 32) & 0xFFFF);
    const auto w3 = static_cast<std::uint32_t>((pattern >> 48) & 0xFFFF);
    state_ = ((w2 ^ w3) << 8) | (state_ & 0xFF);
}

std::int64_t RandomClock::hundredths_now() const { return start_hundredths_ + time_.now() / ns_per_hundredth; }

// The host clock reads hours 0..23: past midnight it starts from 0 again.
std::int64_t RandomClock::clock_hundredths() {
    time_.charge(cost::clock_read);
    return (hundredths_now() % hundredths_per_day + hundredths_per_day) % hundredths_per_day;
}

float RandomClock::seconds_since_midnight() {
    return static_cast<float>(static_cast<double>(clock_hundredths()) / 100.0);
}

// hh:mm:ss with the seconds rounded to the nearest one (50 hundredths go up),
// carried into the minutes and hours; the hour is not wrapped, so the last
// half second of the day reads 24:00:00.
std::string RandomClock::time_of_day_text() {
    const std::int64_t seconds = (clock_hundredths() + 50) / 100;
    if (seconds == text_second_) return text_;
    const auto hours = static_cast<int>(seconds / 3600);
    const auto minutes = static_cast<int>(seconds / 60 % 60);
    const auto secs = static_cast<int>(seconds % 60);
    // Read in busy waits, so built by hand rather than through printf.
    std::string text = "00:00:00";
    const auto two_digits = [&text](std::size_t at, int value) {
        text[at] = static_cast<char>('0' + value / 10 % 10);
        text[at + 1] = static_cast<char>('0' + value % 10);
    };
    two_digits(0, hours);
    two_digits(3, minutes);
    two_digits(6, secs);
    text_second_ = seconds;
    text_ = text;
    return text;
}

std::string RandomClock::next_time_of_day_text(const std::string& text) {
    for (;;) {
        std::string now = time_of_day_text();
        if (now != text) return now;
        time_.charge_repeatedly(cost::clock_read, readings_left_in_second());
    }
}

// The text's second changes where the hundredths pass 50 (rounding) and at
// midnight (24:00:00 becomes 00:00:00).
std::int64_t RandomClock::readings_left_in_second() const {
    const std::int64_t now = hundredths_now();
    const auto below = [now](std::int64_t unit) { return now - ((now % unit) + unit) % unit; };
    const std::int64_t half_past = below(100) + (below(100) + 50 > now ? 50 : 150);
    const std::int64_t change = std::min(half_past, below(hundredths_per_day) + hundredths_per_day);
    const Nanoseconds change_at = (change - start_hundredths_) * ns_per_hundredth;
    const Nanoseconds step = time_.scaled(cost::clock_read);
    if (step <= 0) return 0;
    // The first reading at or after change_at is the one that sees it.
    const std::int64_t first_new = (change_at - time_.now() + step - 1) / step;
    return std::max<std::int64_t>(0, first_new - 1);
}

}  // namespace kestravon::present

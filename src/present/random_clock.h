#pragma once
// The game's pseudo-random generator and the time of day.
#include <cstdint>
#include <string>

#include "present/machine_time.h"

namespace kestravon::present {

class RandomClock {
public:
    static constexpr std::uint32_t initial_state = 327680;

    explicit RandomClock(MachineTime& time);

    // --- operations of the game ---
    float random_unit();
    void seed_random(double value);
    float seconds_since_midnight();
    std::string time_of_day_text();
    // A busy loop of time_of_day_text() until the text differs from `text`:
    // the same readings charged and the host called at the same moments, but
    // the readings that can only give the same text are passed in one step.
    std::string next_time_of_day_text(const std::string& text);

    // Time of day at machine time 0, in hundredths of a second since midnight.
    void set_start_time(std::int64_t hundredths) { start_hundredths_ = hundredths; }
    // Hundredths of a second since midnight now (may pass 24 hours).
    std::int64_t hundredths_now() const;
    std::uint32_t state() const { return state_; }

private:
    // Reads the host clock (hours 0..23) in hundredths since midnight.
    std::int64_t clock_hundredths();
    // How many further readings from now still fall in the present second.
    std::int64_t readings_left_in_second() const;

    MachineTime& time_;
    std::uint32_t state_ = initial_state;
    std::int64_t start_hundredths_ = 12 * 3600 * 100;
    // The last text built and its second: the text changes once a second,
    // but busy loops read it many times in between.
    std::int64_t text_second_ = -1;
    std::string text_;
};

}  // namespace kestravon::present

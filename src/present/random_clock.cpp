// STUB: replaced by the real implementation.
#include "present/random_clock.h"

namespace kestravon::present {
RandomClock::RandomClock(MachineTime& time) : time_(time) {}
float RandomClock::random_unit() { return 0.5F; }
void RandomClock::seed_random(double) {}
float RandomClock::seconds_since_midnight() { return 0; }
std::string RandomClock::time_of_day_text() { return "12:00:00"; }
std::int64_t RandomClock::hundredths_now() const { return start_hundredths_; }
}

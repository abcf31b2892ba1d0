// The tone queue and its playback on machine time. Entries go into a fixed
// ring; the music clock takes them out one period at a time. The clock is
// not a thread: every operation first plays the periods that machine time
// has passed, and every wait advances machine time to the exact start of the
// period at which the caller may go on.
#include "present/sound.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "present/costs.h"
#include "present/error.h"
#include "present/music_lang.h"

namespace kestravon::present {

namespace {

// One music-clock period is 2048 / 1193180 s = period_ns_num / period_ns_den ns.
constexpr std::int64_t period_ns_num = 102'400'000'000;  // 2048e9 / 20
constexpr std::int64_t period_ns_den = 59'659;           // 1193180 / 20
static_assert(period_ns_num * 20 == std::int64_t{Sound::clock_divisor} * ns_per_second);
static_assert(period_ns_den * 20 == Sound::tone_clock_hz);

// play_tone counts 22 queue units per clock tick of 1/18.2 s.
constexpr float units_per_tick = 22.0F;
constexpr int longest_entry = 65535;
constexpr int lowest_tone = 37;
constexpr int highest_tone = 32767;
constexpr float longest_tone = 65536.0F;  // ticks, exclusive

void check_tone(int frequency, float duration) {
    if (frequency != 0 && (frequency < lowest_tone || frequency > highest_tone)) {
        throw ProgramError("play_tone", "frequency " + std::to_string(frequency) + " is not 0 or 37..32767");
    }
    if (!(duration >= 0.0F && duration < longest_tone)) {
        throw ProgramError("play_tone", "duration " + std::to_string(duration) + " is not 0 or up to 65535 ticks");
    }
}

// Queue units of a tone: 22 per tick, an exact half to the even neighbour.
int tone_units(float duration) {
    const float units = std::nearbyint(units_per_tick * duration);
    return units >= static_cast<float>(longest_entry) ? longest_entry : static_cast<int>(units);
}

}  // namespace

std::uint16_t Sound::tone_divisor(int frequency) {
    if (frequency <= 0) return silent_divisor;
    return static_cast<std::uint16_t>(std::min(tone_clock_hz / frequency, longest_entry));
}

std::uint16_t Sound::queued_length(int x) {
    return static_cast<std::uint16_t>(std::min<std::int64_t>(std::int64_t{x} * 3 / 2, longest_entry));
}

Nanoseconds Sound::period_start(std::int64_t n) {
    // Split n so the product cannot overflow in any run of the program.
    const std::int64_t whole = n / period_ns_den;
    const std::int64_t rest = n % period_ns_den;
    return whole * period_ns_num + rest * period_ns_num / period_ns_den;
}

std::int64_t Sound::first_period_from(Nanoseconds t) {
    if (t <= 0) return 0;
    // The smallest n with n * num >= t * den.
    const std::int64_t whole = t / period_ns_num;
    const std::int64_t rest = t % period_ns_num;
    return whole * period_ns_den + (rest * period_ns_den + period_ns_num - 1) / period_ns_num;
}

Sound::Sound(MachineTime& time) : time_(time) {}

// --- operations of the game ---

void Sound::play_tone(int frequency, float duration) {
    check_tone(frequency, duration);
    time_.charge(cost::queue_tone);
    if (duration == 0.0F) {
        stop();
        return;
    }
    const int units = tone_units(duration);
    if (units == 0) return;
    if (settings_.foreground) wait_until(&Sound::at_most_one_ahead);
    add({1, queued_length(units), tone_divisor(frequency)});
    start();
}

void Sound::play_music(std::string_view text) {
    // A faulty string is refused before any of it plays or changes a setting.
    MusicStep step;
    MusicSettings trial = settings_;
    for (MusicReader check(text, trial); check.next(step);) {
    }

    bool queued_any = false;
    MusicReader reader(text, settings_);
    while (reader.next(step)) {
        time_.charge(cost::music_command);
        for (int i = 0; i < step.count; ++i) add(step.entries[static_cast<std::size_t>(i)]);
        queued_any = queued_any || step.count > 0;
    }
    if (queued_any) start();
    if (settings_.foreground) wait_until(&Sound::at_most_one_ahead);
}

int Sound::music_queue_length(int /*ignored*/) {
    time_.charge(cost::queue_length);
    catch_up();
    return waiting_count_;
}

void Sound::stop() {
    catch_up();
    halt(time_.now());
}

// --- state ---

void Sound::catch_up() {
    const Nanoseconds now = time_.now();
    while (playing_ && next_tick_at_ <= now) {
        if (periods_left_ > 1) {
            // Periods that only count down are passed in one step.
            const std::int64_t due = first_period_from(now + 1) - next_period_;
            const std::int64_t skipped = std::min<std::int64_t>(periods_left_ - 1, due);
            periods_left_ -= static_cast<int>(skipped);
            move_to_period(next_period_ + skipped);
            continue;
        }
        tick(next_tick_at_);
        move_to_period(next_period_ + 1);
    }
}

int Sound::queued_entries() {
    catch_up();
    return count_;
}

QueueEntry Sound::queued(int i) {
    catch_up();
    if (i < 0 || i >= count_) {
        throw ProgramError("queued", "entry " + std::to_string(i) + " of " + std::to_string(count_));
    }
    return entry_at((head_ + i) % queue_capacity);
}

int Sound::periods_left() {
    catch_up();
    return periods_left_;
}

bool Sound::playing() {
    catch_up();
    return playing_;
}

// --- the ring ---

void Sound::add(const QueueEntry& entry) {
    catch_up();
    if (!has_room()) wait_until(&Sound::has_room);
    const auto at = static_cast<std::size_t>((head_ + count_) % queue_capacity * entry_bytes);
    ring_[at] = entry.kind;
    ring_[at + 1] = static_cast<std::uint8_t>(entry.length & 0xFF);
    ring_[at + 2] = static_cast<std::uint8_t>(entry.length >> 8);
    ring_[at + 3] = static_cast<std::uint8_t>(entry.pitch & 0xFF);
    ring_[at + 4] = static_cast<std::uint8_t>(entry.pitch >> 8);
    ++count_;
    if (entry.kind == 1) ++waiting_count_;
}

QueueEntry Sound::entry_at(int slot) const {
    const auto at = static_cast<std::size_t>(slot * entry_bytes);
    return {ring_[at], static_cast<std::uint16_t>(ring_[at + 1] | ring_[at + 2] << 8),
            static_cast<std::uint16_t>(ring_[at + 3] | ring_[at + 4] << 8)};
}

QueueEntry Sound::take() {
    const QueueEntry entry = entry_at(head_);
    head_ = (head_ + 1) % queue_capacity;
    --count_;
    if (entry.kind == 1) --waiting_count_;
    return entry;
}

// --- playback ---

// The clock starts with the first period at or after this moment, where the
// first entry is taken out and counted as started. The speaker takes that
// entry's pitch at once, though: a tone cut off by a stop before the first
// period still sounds for the time in between, as a click.
void Sound::start() {
    if (playing_) return;
    playing_ = true;
    move_to_period(first_period_from(time_.now()));
    set_speaker(entry_at(head_).pitch, time_.now());
}

void Sound::move_to_period(std::int64_t n) {
    next_period_ = n;
    next_tick_at_ = period_start(n);
}

// One period of the music clock.
void Sound::tick(Nanoseconds at) {
    if (periods_left_ > 1) {
        --periods_left_;
        return;
    }
    if (count_ == 0) {
        halt(at);
        return;
    }
    const QueueEntry entry = take();
    periods_left_ = entry.length;
    set_speaker(entry.pitch, at);
}

void Sound::halt(Nanoseconds at) {
    head_ = 0;
    count_ = 0;
    waiting_count_ = 0;
    periods_left_ = 0;
    playing_ = false;
    set_speaker(0, at);
}

void Sound::set_speaker(std::uint16_t divisor, Nanoseconds at) {
    if (divisor == speaker_) return;
    speaker_ = divisor;
    if (sink_ != nullptr) sink_->speaker({at, divisor});
}

// Advances machine time period by period until ready holds; the queue and
// the counters only change at the start of a period.
void Sound::wait_until(bool (Sound::*ready)() const) {
    catch_up();
    std::optional<MachineTime::WaitingUntil> heading;  // for a real-time host's sleep
    while (!(this->*ready)()) {
        if (!playing_) {
            if (count_ == 0) return;  // nothing queued can change the state
            start();
        }
        if (!heading) heading.emplace(time_, wait_end(ready));
        time_.advance_to(next_tick_at_);
        catch_up();
    }
}

// Nothing but the passing periods changes the queue during a wait, so a copy
// played forward finds the period at which ready first holds (or the queue
// runs dry). Counting down an entry changes nothing a wait looks at before
// its last two periods, which are played one by one.
Nanoseconds Sound::wait_end(bool (Sound::*ready)() const) const {
    Sound ahead(*this);
    ahead.sink_ = nullptr;
    Nanoseconds end = time_.now();
    while (ahead.playing_ && !(ahead.*ready)()) {
        end = ahead.next_tick_at_;
        if (ahead.periods_left_ > 2) {
            const int skipped = ahead.periods_left_ - 2;
            ahead.periods_left_ = 2;
            ahead.move_to_period(ahead.next_period_ + skipped);
            continue;
        }
        ahead.tick(end);
        ahead.move_to_period(ahead.next_period_ + 1);
    }
    return end;
}

}  // namespace kestravon::present

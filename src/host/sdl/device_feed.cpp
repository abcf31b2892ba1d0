/*
 * Carries samples from play, on the producer's side, to take, on the audio callback's side,
 * through the ring and two atomic flags. A take that comes up short raises ran_dry_; the next play
 * with samples clears it, refills with silence and restarts the rate control. rate_ratio feeds
 * that control the ring's fill and the samples offered since its last call.
 */
#include "host/sdl/device_feed.h"

#include <algorithm>
#include <array>

namespace kestravon::host::sdl {

DeviceFeed::DeviceFeed(double sample_rate) : control_(static_cast<double>(target_fill), sample_rate) {}

double DeviceFeed::rate_ratio() {
    const double ratio = control_.update(static_cast<double>(ring_.size()), produced_since_update_);
    produced_since_update_ = 0;
    return ratio;
}

void DeviceFeed::play(const std::vector<std::int16_t>& samples) {
    if (samples.empty()) return;
    const bool ran_dry = ran_dry_.exchange(false, std::memory_order_acquire);
    if (ran_dry || !started_.load(std::memory_order_relaxed)) refill_after_underrun();
    // Counts what was offered, before the cut below, so dropped samples count as produced.
    produced_since_update_ += samples.size();
    // The inner min keeps the unsigned subtraction from wrapping above high_water. With 4000
    // samples in the ring 96 fit, and the rest of the batch is cut from its end.
    const std::size_t room = high_water - std::min(high_water, ring_.size());
    const std::size_t count = std::min(room, samples.size());
    dropped_ += samples.size() - count;
    std::size_t i = 0;
    for (; i < count && fade_in_left_ > 0; ++i, --fade_in_left_) {
        // Runs from 0 through 1/48 to 47/48; a batch shorter than the fade leaves the rest to the
        // next play.
        const double gain = 1.0 - static_cast<double>(fade_in_left_) / fade_samples;
        const auto faded = static_cast<std::int16_t>(samples[i] * gain);
        ring_.push(&faded, 1);
    }
    ring_.push(samples.data() + i, count - i);
}

// Back to the target fill with silence, the sound faded in after it.
void DeviceFeed::refill_after_underrun() {
    static constexpr std::array<std::int16_t, target_fill> silence{};
    const std::size_t fill = ring_.size();
    if (fill < target_fill) ring_.push(silence.data(), target_fill - fill);
    control_.restart();
    // Must read started_ before the store below: the very first samples go in without a fade.
    fade_in_left_ = started_.load(std::memory_order_relaxed) ? fade_samples : 0;
    started_.store(true, std::memory_order_release);
}

void DeviceFeed::take(std::int16_t* out, std::size_t count) {
    const std::size_t taken = ring_.pop(out, count);
    if (taken == count) return;
    // Ran dry: fade out the last samples there are rather than stop on a step.
    const std::size_t fade = std::min(taken, fade_samples);
    for (std::size_t i = 0; i < fade; ++i) {
        // With 48 or more samples taken the factors run from 48/49 down to 1/49.
        out[taken - fade + i] =
            static_cast<std::int16_t>(out[taken - fade + i] * (static_cast<double>(fade - i) / (fade + 1)));
    }
    std::fill(out + taken, out + count, std::int16_t{0});
    // Before the first samples arrive the device only waits for them.
    if (started_.load(std::memory_order_acquire)) underruns_.fetch_add(1, std::memory_order_relaxed);
    ran_dry_.store(true, std::memory_order_release);
}

}  // namespace kestravon::host::sdl

/*
 * Turns the speaker changes queued by the program thread into samples for the device. speaker()
 * fills the queue and reached() publishes how far machine time has come; take(), on the callback's
 * side, places each request in machine time, chooses between rendering, fading and silence, and
 * has render() draw the changes it needs from the queue. The two sides meet in the queue and the
 * atomics, while the renderer, the clock and the stall state belong to the callback.
 */
#include "host/sdl/audio/device_feed.h"

#include <algorithm>

namespace kestravon::host::sdl {

using present::Nanoseconds;

DeviceFeed::DeviceFeed(const RendererSettings& settings)
    : volume_(settings.volume),
      filter_(settings.speaker_filter),
      renderer_(settings),
      clock_(settings.sample_rate),
      ns_per_sample_(static_cast<double>(present::ns_per_second) / settings.sample_rate),
      volume_applied_(settings.volume),
      filter_applied_(settings.speaker_filter) {
    rendered_.reserve(piece);
}

void DeviceFeed::speaker(const present::SpeakerSegment& segment) {
    if (changes_.push(&segment, 1) == 0) ++dropped_;
}

void DeviceFeed::reached(Nanoseconds machine, Nanoseconds wall_at_zero) {
    wall_at_zero_.store(wall_at_zero, std::memory_order_relaxed);
    // Stored after wall_at_zero_ with release, so a callback that sees this time also sees an
    // offset at least as new.
    reached_.store(machine, std::memory_order_release);
    started_.store(true, std::memory_order_release);
}

void DeviceFeed::take(std::int16_t* out, std::size_t count, Nanoseconds wall) {
    // The clock also runs for requests that end in silence, so it keeps following the device.
    const Nanoseconds steady = clock_.request(wall, count);
    if (const double volume = volume_.load(std::memory_order_relaxed); volume != volume_applied_) {
        renderer_.set_volume(volume);
        volume_applied_ = volume;
    }
    if (const bool filter = filter_.load(std::memory_order_relaxed); filter != filter_applied_) {
        renderer_.set_speaker_filter(filter);
        filter_applied_ = filter;
    }
    if (!started_.load(std::memory_order_acquire)) {
        std::fill(out, out + count, std::int16_t{0});
        return;
    }
    const Nanoseconds reached = reached_.load(std::memory_order_acquire);
    const Nanoseconds now = steady - wall_at_zero_.load(std::memory_order_relaxed);
    // With now at 100 ms the request ends at 92 ms. If reached is 95 ms, late is 5 ms; late within
    // margin means the changes before end are all told.
    const Nanoseconds end = now - margin;  // the request's end in machine time
    const Nanoseconds late = now - reached;
    if (stalled_) {
        // Back once the program has caught up with this request.
        if (late > margin) {
            std::fill(out, out + count, std::int16_t{0});
            return;
        }
        stalled_ = false;
        renderer_.place_next_sample_at(end - static_cast<Nanoseconds>(static_cast<double>(count) * ns_per_sample_));
        render(out, count);
        const std::size_t fade = std::min(count, fade_samples);
        for (std::size_t i = 0; i < fade; ++i) {
            out[i] = static_cast<std::int16_t>(out[i] * (static_cast<double>(i + 1) / (fade + 1)));
        }
        return;
    }
    renderer_.map_next_samples(count, end);
    if (late > stall_limit && renderer_.sounding()) {
        // Stalled: fade out what sounds rather than stop on a step.
        stalled_ = true;
        // Counted once per stall, since later requests take the stalled_ branch above.
        underruns_.fetch_add(1, std::memory_order_relaxed);
        const std::size_t fade = std::min(count, fade_samples);
        render(out, fade);
        for (std::size_t i = 0; i < fade; ++i) {
            out[i] = static_cast<std::int16_t>(out[i] * (static_cast<double>(fade - i) / (fade + 1)));
        }
        std::fill(out + fade, out + count, std::int16_t{0});
        return;
    }
    render(out, count);
}

// Hands the renderer the changes that fall before machine time `end`, as
// many as it holds without allocating.
void DeviceFeed::take_changes_before(Nanoseconds end) {
    // Changes at or after `end`, or beyond the renderer's room, stay queued for a later piece.
    for (std::size_t room = renderer_.room_for_changes(); room > 0; --room) {
        const present::SpeakerSegment* next = changes_.front();
        if (next == nullptr || next->start >= end) return;
        // Read in place and popped only afterwards, since the producer may overwrite a popped
        // slot.
        renderer_.speaker(*next);
        present::SpeakerSegment taken{};
        changes_.pop(&taken, 1);
    }
}

void DeviceFeed::render(std::int16_t* out, std::size_t count) {
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(piece, count - done);
        take_changes_before(renderer_.machine_time_after(n));
        rendered_.clear();
        renderer_.render(n, rendered_);
        std::copy(rendered_.begin(), rendered_.end(), out + done);
        done += n;
    }
}

}  // namespace kestravon::host::sdl

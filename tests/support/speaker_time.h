#pragma once
// Records the speaker's changes and tells how long each pitch sounded.
#include <cstdint>
#include <vector>

#include "present/sound.h"

namespace kestravon::testing {

class SpeakerTime final : public present::SpeakerSink {
public:
    void speaker(const present::SpeakerSegment& segment) override { segments_.push_back(segment); }

    // Periods of the music clock the frequency sounded, rounded; a pitch that
    // is still sounding counts only once the speaker has changed again.
    long long periods_of(int frequency) const {
        const std::uint16_t divisor = divisor_of(frequency);
        present::Nanoseconds total = 0;
        for (std::size_t i = 0; i + 1 < segments_.size(); ++i) {
            if (segments_[i].divisor == divisor) total += segments_[i + 1].start - segments_[i].start;
        }
        const present::Nanoseconds period = present::Sound::period_start(1);
        return (total + period / 2) / period;
    }

    bool sounded(int frequency) const {
        for (const present::SpeakerSegment& segment : segments_) {
            if (segment.divisor == divisor_of(frequency)) return true;
        }
        return false;
    }

    // Every change, in order.
    const std::vector<present::SpeakerSegment>& segments() const { return segments_; }

    // The divisors the speaker was set to, in order (0: switched off).
    std::vector<std::uint16_t> divisors() const {
        std::vector<std::uint16_t> all;
        for (const present::SpeakerSegment& segment : segments_) all.push_back(segment.divisor);
        return all;
    }

    static std::uint16_t divisor_of(int frequency) {
        return static_cast<std::uint16_t>(present::Sound::tone_clock_hz / frequency);
    }

private:
    std::vector<present::SpeakerSegment> segments_;
};

}  // namespace kestravon::testing

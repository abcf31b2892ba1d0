// The speaker as samples. The signal is a sequence of level steps: the edges
// of the square wave and the moments the speaker starts or stops. Each step is
// band-limited with a two-sample polynomial correction (PolyBLEP) around the
// exact moment it happens, so no edge aliases into audible whistles.
#include "host/speaker_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace kestravon::host {

namespace {

constexpr double full_scale = 32767.0;
constexpr double highest_audible_hz = 20000.0;
// Tones may go up to this share of the sample rate before they are dropped.
constexpr double highest_share_of_rate = 0.45;
constexpr double speaker_high_pass_hz = 120.0;
constexpr double speaker_low_pass_hz = 4500.0;
constexpr double never = std::numeric_limits<double>::infinity();

// One-pole high-pass and low-pass in a row: the small speaker's missing bass
// and its muffled top.
class SpeakerFilter {
public:
    explicit SpeakerFilter(int sample_rate) {
        const double dt = 1.0 / sample_rate;
        const double high_rc = 1.0 / (2.0 * std::numbers::pi * speaker_high_pass_hz);
        const double low_rc = 1.0 / (2.0 * std::numbers::pi * speaker_low_pass_hz);
        high_keep_ = high_rc / (high_rc + dt);
        low_take_ = dt / (low_rc + dt);
    }

    double operator()(double x) {
        high_ = high_keep_ * (high_ + x - last_input_);
        last_input_ = x;
        low_ += low_take_ * (high_ - low_);
        return low_;
    }

private:
    double high_keep_ = 0.0, low_take_ = 0.0;
    double last_input_ = 0.0, high_ = 0.0, low_ = 0.0;
};

std::int16_t to_sample(double value) {
    const double clamped = std::clamp(value, -full_scale - 1.0, full_scale);
    return static_cast<std::int16_t>(clamped >= 0.0 ? clamped + 0.5 : clamped - 0.5);
}

}  // namespace

struct SpeakerRenderer::State {
    explicit State(const RendererSettings& settings)
        : rate(settings.sample_rate),
          amplitude(std::clamp(settings.volume, 0.0, 1.0) * 0.5 * full_scale),
          highest_hz(std::min(highest_audible_hz, highest_share_of_rate * settings.sample_rate)),
          filter(settings.sample_rate),
          filtered(settings.speaker_filter) {}

    // Times are counted in samples (sample k at time k).
    double sample_time(present::Nanoseconds t) const {
        return static_cast<double>(t) * rate / static_cast<double>(present::ns_per_second);
    }
    // Samples that are complete once machine time has reached t.
    std::int64_t samples_before(present::Nanoseconds t) const {
        if (t <= 0) return 0;
        const std::int64_t seconds = t / present::ns_per_second;
        const std::int64_t rest = t % present::ns_per_second;
        return seconds * rate + rest * rate / present::ns_per_second;
    }

    void render(std::int64_t end, std::vector<std::int16_t>& out);
    void next_sample(std::vector<std::int16_t>& out);
    void drop_played_segments();
    void apply_segment(std::uint16_t divisor, double at);
    void apply_edge();
    void step(double height, double at);

    int rate;
    double amplitude;
    double highest_hz;
    SpeakerFilter filter;
    bool filtered;

    std::vector<present::SpeakerSegment> pending;
    std::size_t next_pending = 0;
    std::int64_t position = 0;  // next sample to append
    double last_event = 0.0;    // time of the last step or change handled

    double level = 0.0;          // the plain signal after the steps handled so far
    double correction_now = 0.0;   // smoothing owed to sample `position`
    double correction_next = 0.0;  // and to the one after it
    // The square wave, while an audible pitch sounds.
    bool audible = false;
    bool high = false;
    double half_period = 0.0;  // samples
    double next_edge = never;
};

void SpeakerRenderer::State::render(std::int64_t end, std::vector<std::int16_t>& out) {
    for (; position < end; ++position) next_sample(out);
    drop_played_segments();
}

void SpeakerRenderer::State::drop_played_segments() {
    constexpr std::size_t keep_at_most = 1024;
    if (next_pending == pending.size() || next_pending >= keep_at_most) {
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(next_pending));
        next_pending = 0;
    }
}

// Sample k = position: the plain level at time k, plus the smoothing of the
// steps in (k - 1, k + 1], which are handled here before the sample goes out.
void SpeakerRenderer::State::next_sample(std::vector<std::int16_t>& out) {
    const double plain = level;
    const double now = static_cast<double>(position);
    const double window_end = now + 1.0;
    while (true) {
        const bool has_segment = next_pending < pending.size();
        const double segment_at =
            has_segment ? std::max({sample_time(pending[next_pending].start), last_event, now}) : never;
        if (segment_at <= window_end && segment_at <= next_edge) {
            apply_segment(pending[next_pending++].divisor, segment_at);
        } else if (next_edge <= window_end) {
            apply_edge();
        } else {
            break;
        }
    }
    const double value = plain + correction_now;
    correction_now = correction_next;
    correction_next = 0.0;
    out.push_back(to_sample(filtered ? filter(value) : value));
}

void SpeakerRenderer::State::apply_segment(std::uint16_t divisor, double at) {
    last_event = at;
    const double hz = divisor == 0 ? never : present::Sound::tone_clock_hz / static_cast<double>(divisor);
    if (hz > highest_hz) {
        // Off, or a pitch above hearing: silence.
        audible = false;
        next_edge = never;
        if (level != 0.0) step(-level, at);
        return;
    }
    const double new_half_period = rate / (2.0 * hz);
    if (audible) {
        // Keep the phase: the rest of the current half wave at the new pitch.
        next_edge = at + (next_edge - at) / half_period * new_half_period;
    } else {
        audible = true;
        high = true;
        step(amplitude - level, at);
        next_edge = at + new_half_period;
    }
    half_period = new_half_period;
}

void SpeakerRenderer::State::apply_edge() {
    const double at = next_edge;
    last_event = at;
    high = !high;
    step((high ? amplitude : -amplitude) - level, at);
    next_edge = at + half_period;
}

// A step of the given height at sample time `at`, within (position,
// position + 1]: the two neighbouring samples take the PolyBLEP residual.
void SpeakerRenderer::State::step(double height, double at) {
    const double after = static_cast<double>(position + 1) - at;  // 0..1
    const double before = 1.0 - after;
    correction_now += 0.5 * height * after * after;
    correction_next -= 0.5 * height * before * before;
    level += height;
}

SpeakerRenderer::SpeakerRenderer(RendererSettings settings) : settings_(settings) {
    if (settings_.sample_rate <= 0) throw std::invalid_argument("the sample rate must be positive");
    state_ = std::make_unique<State>(settings_);
}

SpeakerRenderer::~SpeakerRenderer() = default;

void SpeakerRenderer::speaker(const present::SpeakerSegment& segment) {
    present::SpeakerSegment in_order = segment;
    if (!state_->pending.empty()) in_order.start = std::max(in_order.start, state_->pending.back().start);
    state_->pending.push_back(in_order);
}

void SpeakerRenderer::render_until(present::Nanoseconds t, std::vector<std::int16_t>& out) {
    const std::int64_t end = state_->samples_before(t);
    if (end > state_->position) state_->render(end, out);
}

}  // namespace kestravon::host

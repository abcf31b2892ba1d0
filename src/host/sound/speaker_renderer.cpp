// The speaker as samples. The signal is a sequence of level steps: the edges
// of the square wave and the moments the speaker starts or stops. Each step is
// band-limited by adding a tabled correction (BandLimitedStep) over the
// samples from the exact moment it happens on, so no edge aliases into
// audible whistles.
#include "host/sound/speaker_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "host/sound/band_limited_step.h"

namespace kestravon::host {

namespace {

constexpr double full_scale = 32767.0;
constexpr double highest_audible_hz = 20000.0;
// Tones may go up to this share of the sample rate before they are dropped.
constexpr double highest_share_of_rate = 0.45;
constexpr double speaker_high_pass_hz = 120.0;
constexpr double speaker_low_pass_hz = 4500.0;
constexpr double never = std::numeric_limits<double>::infinity();
// Changes held at a time without allocating (the real-time host takes no more).
constexpr std::size_t changes_held = 1024;
// The most the real-time host's map stretches or squeezes machine time over
// a request: it follows a device's clock off by a percent or two, and catches
// up with a program that was late. Further off than `largest_jump`, it jumps.
constexpr double largest_stretch = 0.05;
constexpr double largest_jump = 100.0 * present::ns_per_ms;
constexpr double ns = static_cast<double>(present::ns_per_second);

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

    // No charge left in it: silence in gives silence out and leaves it so.
    bool at_rest() const { return last_input_ == 0.0 && high_ == 0.0 && low_ == 0.0; }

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

// The square wave's peak: volume / 2 of full scale up to the default volume
// of 0.5; from there up to 1, a straight rise to the most that leaves room for
// the edges' ringing, so that no sound at any volume is clipped.
double amplitude_at(double volume) {
    constexpr double plain_up_to = 0.5;
    const double v = std::clamp(volume, 0.0, 1.0);
    if (v <= plain_up_to) return v * 0.5 * full_scale;
    const double at_default = plain_up_to * 0.5 * full_scale;
    const double loudest = full_scale / BandLimitedStep::largest_gain;
    return at_default + (loudest - at_default) * (v - plain_up_to) / (1.0 - plain_up_to);
}

std::int16_t to_sample(double value) {
    const double clamped = std::clamp(value, -full_scale - 1.0, full_scale);
    return static_cast<std::int16_t>(clamped >= 0.0 ? clamped + 0.5 : clamped - 0.5);
}

}  // namespace

struct SpeakerRenderer::State {
    explicit State(const RendererSettings& settings)
        : rate(settings.sample_rate),
          amplitude(amplitude_at(settings.volume)),
          highest_hz(std::min(highest_audible_hz, highest_share_of_rate * settings.sample_rate)),
          filter(settings.sample_rate),
          filtered(settings.speaker_filter),
          ns_per_sample(ns / settings.sample_rate) {
        pending.reserve(changes_held);
    }

    // Sample k goes out at k / rate seconds of the renderer's clock. Machine
    // time m is at map_sample_time + (m - map_machine) * map_scale of it (a
    // real-time host moves the map to follow its device; otherwise the two
    // clocks are one).
    std::int64_t samples_before(present::Nanoseconds t) const {
        if (t <= 0) return 0;
        return t / present::ns_per_second * rate + t % present::ns_per_second * rate / present::ns_per_second;
    }
    double time_of_sample(std::int64_t k) const { return static_cast<double>(k) * ns_per_sample; }
    double renderer_time(double machine) const { return map_sample_time + (machine - map_machine) * map_scale; }
    double machine_time(double renderer) const { return map_machine + (renderer - map_sample_time) / map_scale; }

    void render(std::int64_t end, std::vector<std::int16_t>& out);
    bool silent_until_next_change() const;
    void append_silence(std::int64_t end, std::vector<std::int16_t>& out);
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
    double gain = 1.0;  // the volume set since, as a share of the one it was made with
    const BandLimitedStep& band_limited = BandLimitedStep::table();

    double ns_per_sample;
    double map_sample_time = 0.0, map_machine = 0.0, map_scale = 1.0;
    bool following = false;  // a real-time host moves the map

    std::vector<present::SpeakerSegment> pending;
    std::size_t next_pending = 0;
    std::int64_t position = 0;  // next sample to append
    double sample_at = 0.0;     // its machine time (ns)
    double last_event = 0.0;    // machine time of the last step or change handled

    double level = 0.0;  // the plain signal after the steps handled so far
    // Corrections owed to the samples from `position` on, by sample modulo taps.
    std::array<double, BandLimitedStep::taps> corrections{};
    std::int64_t rung_out_from = 0;  // the first sample owed no correction by any step so far
    // The square wave, while an audible pitch sounds (times in ns).
    bool audible = false;
    bool high = false;
    double half_period = 0.0;
    double next_edge = never;
};

void SpeakerRenderer::State::render(std::int64_t end, std::vector<std::int16_t>& out) {
    while (position < end) {
        if (silent_until_next_change()) {
            append_silence(end, out);
            break;
        }
        next_sample(out);
        ++position;
    }
    drop_played_segments();
}

// Quiet, the last step rung out, nothing pending: every sample is zero until
// the next change arrives (most of the time a program waits for a key).
bool SpeakerRenderer::State::silent_until_next_change() const {
    return !audible && level == 0.0 && position >= rung_out_from && next_pending == pending.size() &&
           (!filtered || filter.at_rest());
}

// The samples up to end, as next_sample would make them in silence.
void SpeakerRenderer::State::append_silence(std::int64_t end, std::vector<std::int16_t>& out) {
    out.insert(out.end(), static_cast<std::size_t>(end - position), std::int16_t{0});
    position = end;
    sample_at = time_of_sample(end - 1);
}

void SpeakerRenderer::State::drop_played_segments() {
    constexpr std::size_t keep_at_most = 1024;
    if (next_pending == pending.size() || next_pending >= keep_at_most) {
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(next_pending));
        next_pending = 0;
    }
}

// Sample k = position: every step up to its moment handled, the plain level
// plus the corrections owed to it.
void SpeakerRenderer::State::next_sample(std::vector<std::int16_t>& out) {
    const double previous_at = sample_at;
    sample_at = time_of_sample(position);
    while (true) {
        double segment_at = never;
        if (next_pending < pending.size()) {
            // A change that comes too late for the samples already out is
            // played from this one.
            double start = renderer_time(static_cast<double>(pending[next_pending].start));
            if (!(start > previous_at || position == 0)) {
                // Following a device, the map moves by as much, so that the
                // changes after it keep their distances (a click stays one).
                if (following) map_sample_time += sample_at - start;
                start = sample_at;
            }
            segment_at = std::max(start, last_event);
        }
        if (segment_at <= sample_at && segment_at <= next_edge) {
            apply_segment(pending[next_pending++].divisor, segment_at);
        } else if (next_edge <= sample_at) {
            apply_edge();
        } else {
            break;
        }
    }
    const std::size_t slot = static_cast<std::size_t>(position) % BandLimitedStep::taps;
    const double value = level + corrections[slot];
    corrections[slot] = 0.0;
    const double heard = filtered ? filter(value) : value;
    out.push_back(to_sample(gain == 1.0 ? heard : heard * gain));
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
    const double new_half_period = ns / (2.0 * hz);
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

// A step of the given height at machine time `at`, within the sample period
// that ends at the current sample: the plain level takes it whole, the
// current and following samples take its band-limiting correction.
void SpeakerRenderer::State::step(double height, double at) {
    const double offset = std::clamp((sample_at - at) / ns_per_sample, 0.0, 1.0);
    const auto first = static_cast<std::size_t>(position);
    rung_out_from = position + BandLimitedStep::taps;
    band_limited.add(height, offset, [&](int i, double v) {
        corrections[(first + static_cast<std::size_t>(i)) % BandLimitedStep::taps] += v;
    });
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

void SpeakerRenderer::render(std::size_t count, std::vector<std::int16_t>& out) {
    state_->render(state_->position + static_cast<std::int64_t>(count), out);
}

void SpeakerRenderer::place_next_sample_at(present::Nanoseconds t) {
    state_->map_sample_time = state_->time_of_sample(state_->position);
    state_->map_machine = static_cast<double>(t);
    state_->map_scale = 1.0;
    state_->following = true;
}

void SpeakerRenderer::map_next_samples(std::size_t count, present::Nanoseconds end) {
    State& s = *state_;
    const double first = s.time_of_sample(s.position);
    const double from = s.machine_time(first);
    const double samples = static_cast<double>(count) * s.ns_per_sample;
    const double machine = static_cast<double>(end) - from;
    if (!s.following || std::abs(machine - samples) > largest_jump) {
        place_next_sample_at(end - std::llround(samples));
        return;
    }
    s.map_sample_time = first;
    s.map_machine = from;
    s.map_scale = std::clamp(samples / machine, 1.0 - largest_stretch, 1.0 + largest_stretch);
}

present::Nanoseconds SpeakerRenderer::machine_time_after(std::size_t count) const {
    return std::llround(
        state_->machine_time(state_->time_of_sample(state_->position + static_cast<std::int64_t>(count))));
}

bool SpeakerRenderer::sounding() const { return state_->audible || state_->level != 0.0; }

std::size_t SpeakerRenderer::room_for_changes() const {
    const std::size_t held = state_->pending.size();
    return held < changes_held ? changes_held - held : 0;
}

void SpeakerRenderer::set_volume(double volume) {
    // As the peak goes with the volume (amplitude_at), after the filter.
    const double made = amplitude_at(settings_.volume);
    state_->gain = made > 0.0 ? amplitude_at(volume) / made : 0.0;
}

// The filter starts from rest when switched on, as a speaker just connected.
void SpeakerRenderer::set_speaker_filter(bool on) {
    if (on && !state_->filtered) state_->filter = SpeakerFilter(settings_.sample_rate);
    state_->filtered = on;
}

}  // namespace kestravon::host

#pragma once
// The correction that turns a sudden step of the speaker into a band-limited
// one: a minimum-phase, windowed-sinc low-pass step response minus the plain
// step. Minimum phase keeps it causal (nothing before the step), so a sample
// can go out as soon as machine time has passed it, and the ring-out follows
// the edge instead of announcing it.
#include <algorithm>
#include <cstddef>

namespace kestravon::host {

class BandLimitedStep {
public:
    static constexpr int taps = 64;     // samples the correction lasts
    static constexpr int phases = 128;  // table rows per sample, interpolated linearly
    // The most the band-limiting's ringing can raise a signal's peak: a signal
    // within +-a comes out within +-a * largest_gain (about 3.1).
    static const double largest_gain;

    // A table of constants, computed at build time (tools/make_step_table).
    static const BandLimitedStep& table() {
        static constexpr BandLimitedStep built;
        return built;
    }

    // Adds height times the correction for samples 0..taps-1 after a step
    // that lies `offset` (0..1) of a sample before sample 0; out[i] receives
    // sample i's share.
    template <typename Out>
    void add(double height, double offset, Out&& out) const {
        const double row = offset * phases;
        const auto phase = std::min(static_cast<std::size_t>(row), std::size_t{phases - 1});
        const double weight = row - static_cast<double>(phase);
        const double* a = &values_[phase * taps];
        const double* b = a + taps;
        for (int i = 0; i < taps; ++i) out(i, height * (a[i] + weight * (b[i] - a[i])));
    }

private:
    constexpr BandLimitedStep() = default;
    // (phases + 1) rows of `taps` values: row p holds the correction at
    // i + p / phases samples after the step, for i = 0..taps-1.
    static const double values_[(phases + 1) * taps];
};

}  // namespace kestravon::host

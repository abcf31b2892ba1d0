#pragma once
// Ties the producer's sample clock to the audio device's. The device takes
// samples at its own clock, which differs a little from the wall clock that
// paces machine time; the producer renders each machine second into
// `ratio` device seconds of samples, with the ratio adjusted from the fill of
// the buffer in between so that it neither runs dry nor fills up.
//
// A proportional term steers the fill back to its target and is held within
// +-0.5 %: that is the most the pitch ever strays. An integral term learns the
// device's steady offset (up to +-8 %: real devices keep within a fraction of
// a percent, but SDL's dummy and disk drivers run 2 to 7 % fast), so in the
// steady state the proportional term is near 0 and the pitch is true. It
// learns only while the ring holds less than twice its target, so a device
// that stops for a while does not teach it a false offset.
#include <cstddef>

namespace kestravon::host::sdl {

class RateControl {
public:
    static constexpr double steering_limit = 0.005;
    static constexpr double offset_limit = 0.08;

    // target_fill in samples; rate in samples per second.
    RateControl(double target_fill, double rate);

    // The fill seen now, `produced` samples after the last call; returns the
    // ratio for the samples produced next.
    double update(double fill, std::size_t produced);

    // After the buffer ran dry and was filled again: the smoothed fill starts
    // at the target, the learned offset stays.
    void restart();

    double offset() const { return offset_; }

private:
    double target_;
    double rate_;
    double smoothed_;
    double offset_ = 0.0;
};

}  // namespace kestravon::host::sdl

// make_step_table: the band-limited step's table (host/sound/band_limited_step.h),
// computed once at build time into a source of constants, so that no run of
// the program pays for the four large transforms it takes.
//
//   make_step_table OUT.cpp
//
// The step is designed at `phases` times the sample rate: a Kaiser-windowed
// sinc low-pass, turned minimum-phase through its real cepstrum, summed into
// a step response. The values are written as hexadecimal floating-point
// literals, so the table holds exactly the doubles computed here.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <vector>

#include "host/sound/band_limited_step.h"
#include "host/sound/fft.h"

using kestravon::host::BandLimitedStep;
using kestravon::host::fft;

namespace {

// Cut-off and window, as shares of the sample rate: everything from 0.5 (the
// fold-over frequency, 24 kHz at 48 kHz) up is at least 90 dB down, 20 kHz
// passes within half a decibel.
constexpr double cutoff = 22.0 / 48.0;  // of the sample rate
constexpr double kaiser_beta = 9.0;
// Zero-padding of the cepstrum, against its wrap-around.
constexpr std::size_t cepstrum_padding = 8;
// Magnitudes below this share of the peak are lifted to it before the
// logarithm (the stop band of the window has true zeros).
constexpr double magnitude_floor = 1e-9;

double bessel_i0(double x) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 50; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < sum * 1e-17) break;
    }
    return sum;
}

// The linear-phase prototype: a windowed sinc of `length` points at the
// oversampled rate, normalised to a gain of 1 at DC.
std::vector<double> prototype(std::size_t length, int oversampling) {
    std::vector<double> h(length);
    const double centre = static_cast<double>(length - 1) / 2.0;
    const double band = 2.0 * cutoff / oversampling;  // cut-off in cycles per oversampled point, times 2
    double sum = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        const double x = static_cast<double>(i) - centre;
        const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * band * x) / (std::numbers::pi * band * x);
        const double r = x / centre;
        const double window = bessel_i0(kaiser_beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / bessel_i0(kaiser_beta);
        h[i] = sinc * window;
        sum += h[i];
    }
    for (double& v : h) v /= sum;
    return h;
}

// The minimum-phase filter with the same magnitude response: the real
// cepstrum of the magnitude, folded onto its causal half.
std::vector<double> minimum_phase(const std::vector<double>& h) {
    std::size_t n = 1;
    while (n < h.size() * cepstrum_padding) n <<= 1;
    std::vector<std::complex<double>> spectrum(n);
    std::copy(h.begin(), h.end(), spectrum.begin());
    fft(spectrum);
    double peak = 0.0;
    for (const auto& v : spectrum) peak = std::max(peak, std::abs(v));
    for (auto& v : spectrum) v = std::log(std::max(std::abs(v), peak * magnitude_floor));
    fft(spectrum, true);
    for (std::size_t i = 1; i < n / 2; ++i) spectrum[i] *= 2.0;
    for (std::size_t i = n / 2 + 1; i < n; ++i) spectrum[i] = 0.0;
    fft(spectrum);
    for (auto& v : spectrum) v = std::exp(v);
    fft(spectrum, true);
    std::vector<double> out(h.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = spectrum[i].real();
    return out;
}

// (phases + 1) rows of `taps` values: row p holds the correction at
// i + p / phases samples after the step, for i = 0..taps-1.
std::vector<double> design() {
    constexpr int taps = BandLimitedStep::taps;
    constexpr int phases = BandLimitedStep::phases;

    const std::size_t length = static_cast<std::size_t>(taps) * phases;
    const std::vector<double> h = minimum_phase(prototype(length, phases));
    // Step response minus the plain step, at every oversampled point from the
    // step on; it ends at exactly 0.
    double total = 0.0;
    for (double v : h) total += v;
    std::vector<double> correction(length + 1, 0.0);
    double sum = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        sum += h[i];
        correction[i] = sum / total - 1.0;
    }
    correction[length - 1] = 0.0;
    std::vector<double> values((phases + 1) * static_cast<std::size_t>(taps));
    for (int p = 0; p <= phases; ++p) {
        for (int i = 0; i < taps; ++i) {
            values[static_cast<std::size_t>(p) * taps + static_cast<std::size_t>(i)] =
                correction[static_cast<std::size_t>(i) * phases + static_cast<std::size_t>(p)];
        }
    }
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_step_table OUT.cpp\n");
        return 2;
    }
    const std::vector<double> values = design();
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "make_step_table: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made by make_step_table at build time.\n#include \"host/sound/band_limited_step.h\"\n\n");
    std::fprintf(out, "namespace kestravon::host {\n\nconst double BandLimitedStep::values_[] = {\n");
    for (std::size_t i = 0; i < values.size(); ++i) std::fprintf(out, "    %a,\n", values[i]);
    std::fprintf(out, "};\n\n");
    // The sum of the magnitudes of the filter's impulse response (the
    // differences of its step response on the fine grid): no signal within
    // +-1 comes out of the filter beyond it.
    constexpr int taps = BandLimitedStep::taps;
    constexpr int phases = BandLimitedStep::phases;
    double gain = 0.0, last = 0.0;
    for (int i = 0; i < taps; ++i) {
        for (int p = 0; p < phases; ++p) {
            const double step = 1.0 + values[static_cast<std::size_t>(p) * taps + static_cast<std::size_t>(i)];
            gain += std::abs(step - last);
            last = step;
        }
    }
    std::fprintf(out, "const double BandLimitedStep::largest_gain = %a;\n\n}  // namespace kestravon::host\n", gain);
    return std::fclose(out) == 0 ? 0 : 1;
}

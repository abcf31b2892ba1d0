#pragma once
// Measurements taken from rendered speaker samples.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kestravon::testing {

using Samples = std::vector<std::int16_t>;

// Stretches of sound, [begin, end) in samples, separated by at least `quiet`
// zero samples.
inline std::vector<std::pair<std::size_t, std::size_t>> sounding_runs(const Samples& samples, std::size_t quiet) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    std::size_t i = 0;
    while (i < samples.size()) {
        while (i < samples.size() && samples[i] == 0) ++i;
        if (i == samples.size()) break;
        const std::size_t begin = i;
        std::size_t zeros = 0;
        std::size_t end = i;
        for (; i < samples.size() && zeros < quiet; ++i) {
            zeros = samples[i] == 0 ? zeros + 1 : 0;
            if (samples[i] != 0) end = i + 1;
        }
        runs.emplace_back(begin, end);
    }
    return runs;
}

// Frequency from the zero crossings in [begin, end), each placed between its
// two samples by linear interpolation; 0 with fewer than three crossings.
inline double measured_hz(const Samples& samples, std::size_t begin, std::size_t end, double rate) {
    std::vector<double> crossings;
    for (std::size_t i = begin + 1; i < end; ++i) {
        const double a = samples[i - 1], b = samples[i];
        if ((a < 0) != (b < 0)) crossings.push_back(static_cast<double>(i - 1) + a / (a - b));
    }
    if (crossings.size() < 3) return 0.0;
    const double seconds = (crossings.back() - crossings.front()) / rate;
    return static_cast<double>(crossings.size() - 1) / 2.0 / seconds;
}

}  // namespace kestravon::testing

/*
 * Computes the transform in place by reordering the values and then combining ever larger blocks,
 * each pass using the results of the one before. A single value passes through unchanged.
 */
#include "host/sound/fft.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace kestravon::host {

void fft(std::vector<std::complex<double>>& values, bool inverse) {
    const std::size_t n = values.size();
    if (n == 0 || (n & (n - 1)) != 0) throw std::invalid_argument("fft: the count must be a power of two");
    // Bit-reversed order, then butterflies of growing width.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        // Adds one to j with its bits mirrored, carrying downwards from the top bit: for n = 8, j
        // runs 4, 2, 6, 1, 5, 3, 7.
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) j ^= bit;
        j |= bit;
        // Swapping only when i < j exchanges each pair once; a second swap would undo it.
        if (i < j) std::swap(values[i], values[j]);
    }
    const double sign = inverse ? 1.0 : -1.0;
    std::vector<std::complex<double>> twiddles;
    for (std::size_t width = 2; width <= n; width <<= 1) {
        const double angle = sign * 2.0 * std::numbers::pi / static_cast<double>(width);
        // The twiddles of this width, once for all its butterflies.
        twiddles.resize(width / 2);
        for (std::size_t k = 0; k < width / 2; ++k) twiddles[k] = std::polar(1.0, angle * static_cast<double>(k));
        for (std::size_t start = 0; start < n; start += width) {
            for (std::size_t k = 0; k < width / 2; ++k) {
                const std::complex<double> odd = twiddles[k] * values[start + k + width / 2];
                // The upper half is written first because it needs the lower value before odd is
                // added.
                values[start + k + width / 2] = values[start + k] - odd;
                values[start + k] += odd;
            }
        }
    }
    if (inverse) {
        for (auto& v : values) v /= static_cast<double>(n);
    }
}

}  // namespace kestravon::host

#pragma once
// A plain radix-2 fast Fourier transform, for building filter tables and for
// measuring spectra. Not for real-time use: it allocates its twiddles and
// makes no great effort to be fast.
#include <complex>
#include <vector>

namespace kestravon::host {

// Transforms the values in place; their count must be a power of two.
// The forward transform has no scaling; the inverse divides by the count.
void fft(std::vector<std::complex<double>>& values, bool inverse = false);

}  // namespace kestravon::host

#pragma once
// Mono 16-bit PCM WAV files, for the speaker of headless runs.
#include <cstdint>
#include <string>
#include <vector>

namespace kestravon::host {

// Writes the samples to path. The file is written under a temporary name and
// renamed when complete, so a failed write leaves no file that looks whole.
// On failure returns false with a one-line reason in error.
bool write_wav(const std::string& path, const std::vector<std::int16_t>& samples, int sample_rate,
               std::string& error);

}  // namespace kestravon::host

#pragma once
// Mono 16-bit PCM WAV files, for the speaker of headless runs. Samples go to
// the file as they come, so memory stays flat however long the recording.
#include <cstdint>
#include <span>
#include <string>

#include "host/platform/output_file.h"

namespace kestravon::host {

class WavWriter {
public:
    // The most samples one WAV file can hold (its sizes are 32-bit).
    static const std::uint64_t format_limit;

    // Opens the file (see OutputFile); most_samples is where the recording ends.
    WavWriter(std::string path, int sample_rate, std::uint64_t most_samples = format_limit);

    bool is_open() const { return file_.is_open(); }
    const std::string& error() const { return file_.error(); }
    // Appends the samples; false when some did not fit under the limit and
    // were left out (the recording has ended there).
    bool append(std::span<const std::int16_t> samples);
    // Gives the header its sizes and completes the file; false with a
    // one-line reason in error.
    bool finish(std::string& error);

private:
    OutputFile file_;
    int sample_rate_;
    std::uint64_t most_samples_;
    std::uint64_t written_ = 0;
    std::string bytes_;  // the samples of one append, little-endian
};

}  // namespace kestravon::host

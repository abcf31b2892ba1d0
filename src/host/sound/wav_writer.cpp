/*
 * Streams 16-bit mono samples into a WAV file whose length is known only at the end. The
 * constructor writes a header with provisional sizes, each append puts its samples behind what is
 * already there, and finish writes the header again from the running count before it commits the
 * file. The count in written_ ties these steps together, so finish belongs after the last append.
 */
#include "host/sound/wav_writer.h"

#include <algorithm>
#include <limits>

namespace kestravon::host {

namespace {

constexpr std::uint32_t header_bytes = 44;
constexpr std::uint16_t channels = 1;
constexpr std::uint16_t bits_per_sample = 16;
constexpr std::uint16_t bytes_per_frame = channels * bits_per_sample / 8;

void put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::string header(std::uint64_t sample_count, int sample_rate) {
    // The narrowing cast loses nothing, because both callers pass at most format_limit samples.
    const auto data_bytes = static_cast<std::uint32_t>(sample_count * bytes_per_frame);
    std::string out = "RIFF";
    put32(out, header_bytes - 8 + data_bytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, static_cast<std::uint32_t>(sample_rate));
    put32(out, static_cast<std::uint32_t>(sample_rate) * bytes_per_frame);
    put16(out, bytes_per_frame);
    put16(out, bits_per_sample);
    out += "data";
    put32(out, data_bytes);
    return out;
}

}  // namespace

// Taking off the whole header keeps the RIFF size within 32 bits too: 2147483625 samples make
// 4294967250 data bytes, and the 36 header bytes counted with them give 4294967286.
const std::uint64_t WavWriter::format_limit =
    (std::numeric_limits<std::uint32_t>::max() - header_bytes) / bytes_per_frame;

WavWriter::WavWriter(std::string path, int sample_rate, std::uint64_t most_samples)
    : file_(std::move(path)), sample_rate_(sample_rate), most_samples_(std::min(most_samples, format_limit)) {
    // The sizes are filled in at the end; a pipe, which cannot be rewritten,
    // gets the largest sizes, as for a stream of unknown length.
    file_.write(header(file_.rewritable() ? 0 : format_limit, sample_rate_));
}

bool WavWriter::append(std::span<const std::int16_t> samples) {
    // written_ grows by no more than this room, so the subtraction cannot wrap; at the limit only
    // an empty span still returns true.
    const std::uint64_t room = most_samples_ - written_;
    const std::size_t taken = static_cast<std::size_t>(std::min<std::uint64_t>(samples.size(), room));
    bytes_.clear();
    for (std::size_t i = 0; i < taken; ++i) put16(bytes_, static_cast<std::uint16_t>(samples[i]));
    file_.write(bytes_);
    written_ += taken;
    return taken == samples.size();
}

bool WavWriter::finish(std::string& error) {
    file_.rewrite_start(header(written_, sample_rate_));
    if (file_.commit()) return true;
    error = file_.error();
    return false;
}

}  // namespace kestravon::host

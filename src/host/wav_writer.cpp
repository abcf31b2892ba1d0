/*
 * Writes a recording held complete in memory as a 16-bit mono WAV file, under a temporary name
 * first. write_wav checks the rate and the length before it touches the disk, has write_contents
 * send the header and samples to the partial file, and renames that file only after it has closed
 * without error. Until the rename nothing touches the target path, and a failure on the way
 * removes the partial file and leaves its reason in error.
 */
#include "host/wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace kestravon::host {

namespace {

constexpr std::uint32_t header_bytes = 44;
constexpr std::uint16_t channels = 1;
constexpr std::uint16_t bits_per_sample = 16;
constexpr std::uint16_t bytes_per_frame = channels * bits_per_sample / 8;

void put16(std::vector<unsigned char>& out, std::uint16_t value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
}

void put_text(std::vector<unsigned char>& out, const char* text) {
    for (; *text != '\0'; ++text) out.push_back(static_cast<unsigned char>(*text));
}

std::vector<unsigned char> header(std::size_t sample_count, int sample_rate) {
    const auto data_bytes = static_cast<std::uint32_t>(sample_count * bytes_per_frame);
    std::vector<unsigned char> out;
    put_text(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 1000 samples make 2000 data bytes, and the
    // size is 2036.
    put32(out, header_bytes - 8 + data_bytes);
    put_text(out, "WAVE");
    put_text(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, static_cast<std::uint32_t>(sample_rate));
    put32(out, static_cast<std::uint32_t>(sample_rate) * bytes_per_frame);
    put16(out, bytes_per_frame);
    put16(out, bits_per_sample);
    put_text(out, "data");
    put32(out, data_bytes);
    return out;
}

bool put_all(std::FILE* file, const std::vector<unsigned char>& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// Header, then the samples little-endian, a block at a time.
bool write_contents(std::FILE* file, const std::vector<std::int16_t>& samples, int sample_rate) {
    // In samples, so the byte buffer stays at 64 KiB instead of growing into a second copy of the
    // recording.
    constexpr std::size_t block = 32768;
    if (!put_all(file, header(samples.size(), sample_rate))) return false;
    std::vector<unsigned char> bytes;
    bytes.reserve(block * bytes_per_frame);
    for (std::size_t from = 0; from < samples.size(); from += block) {
        bytes.clear();
        // The last block may be short: 70000 samples go out as 32768, 32768 and 4464.
        const std::size_t to = std::min(samples.size(), from + block);
        for (std::size_t i = from; i < to; ++i) put16(bytes, static_cast<std::uint16_t>(samples[i]));
        if (!put_all(file, bytes)) return false;
    }
    return true;
}

// Takes the reason from errno, so call it before another library call can change that; the
// constant false lets a caller return the result directly.
bool fail(std::string& error, const std::string& what, const std::string& path) {
    error = what + " " + path + ": " + std::strerror(errno);
    return false;
}

}  // namespace

bool write_wav(const std::string& path, const std::vector<std::int16_t>& samples, int sample_rate,
               std::string& error) {
    constexpr std::size_t most_samples = (std::numeric_limits<std::uint32_t>::max() - header_bytes) / bytes_per_frame;
    if (sample_rate <= 0) {
        error = "cannot write " + path + ": the sample rate must be positive";
        return false;
    }
    if (samples.size() > most_samples) {
        error = "cannot write " + path + ": too much sound for one WAV file";
        return false;
    }
    // Next to the target, so the later rename stays within one directory.
    const std::string partial = path + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) return fail(error, "cannot create", partial);
    const bool written = write_contents(file, samples, sample_rate);
    // fclose below may overwrite errno, and the reason for a failed write would be lost.
    const int saved_errno = errno;
    // Closing flushes what stdio still buffers, so an error such as a full disk may show up only
    // here. The file is closed even after a failed write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        if (!written) errno = saved_errno;
        fail(error, "cannot write", partial);
        std::remove(partial.c_str());
        return false;
    }
    // On POSIX this replaces an existing file in one step, so a reader sees either the old
    // recording or the finished new one.
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        // Before the removal, which may change errno.
        fail(error, "cannot rename the finished file to", path);
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace kestravon::host

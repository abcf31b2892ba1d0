// WAV files of the speaker: the exact bytes, streamed in pieces, and a clean
// end at the most samples a file may hold.
#include "host/sound/wav_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kestravon::host {
namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> raw{std::istreambuf_iterator<char>(in), {}};
    return {raw.begin(), raw.end()};
}

class WavWriterTest : public ::testing::Test {
protected:
    WavWriterTest() : folder(fs::path(::testing::TempDir()) / ("wav_writer_" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~WavWriterTest() override { fs::remove_all(folder); }

    fs::path folder;
};

// The header of a 48000 Hz mono file with the given number of data bytes.
std::vector<unsigned char> header(unsigned char data_bytes) {
    return {'R', 'I', 'F', 'F', static_cast<unsigned char>(36 + data_bytes), 0, 0, 0, 'W', 'A', 'V', 'E',
            'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,                 // PCM, mono
            0x80, 0xBB, 0, 0, 0x00, 0x77, 0x01, 0, 2, 0, 16, 0,          // 48000 Hz, 96000 B/s
            'd', 'a', 't', 'a', data_bytes, 0, 0, 0};
}

TEST_F(WavWriterTest, SamplesInPiecesMakeOneMono16BitPcmFile) {
    const fs::path file = folder / "out.wav";
    std::ofstream(file) << "an older, longer file that must go away completely";
    WavWriter wav(file.string(), 48000);
    ASSERT_TRUE(wav.is_open()) << wav.error();
    const std::vector<std::int16_t> first{0, 1}, second{-1, 32767, -32768};
    EXPECT_TRUE(wav.append(first));
    EXPECT_TRUE(wav.append({}));
    EXPECT_TRUE(wav.append(second));
    std::string error;
    ASSERT_TRUE(wav.finish(error)) << error;
    std::vector<unsigned char> expected = header(10);
    for (const unsigned char byte : {0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x80}) expected.push_back(byte);
    EXPECT_EQ(bytes_of(file), expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);  // no temporary left
}

TEST_F(WavWriterTest, RecordingEndsCleanlyAtTheLimit) {
    const fs::path file = folder / "full.wav";
    WavWriter wav(file.string(), 48000, 3);
    const std::vector<std::int16_t> samples{1, 2};
    EXPECT_TRUE(wav.append(samples));
    EXPECT_FALSE(wav.append(samples));  // one of the two fits
    EXPECT_FALSE(wav.append(samples));
    std::string error;
    ASSERT_TRUE(wav.finish(error)) << error;
    std::vector<unsigned char> expected = header(6);
    for (const unsigned char byte : {1, 0, 2, 0, 1, 0}) expected.push_back(byte);
    EXPECT_EQ(bytes_of(file), expected);
}

}  // namespace
}  // namespace kestravon::host

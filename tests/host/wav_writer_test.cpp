// WAV files of the speaker: the exact bytes, and nothing whole-looking left
// behind when the file cannot be written.
#include "host/wav_writer.h"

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

class WavWriter : public ::testing::Test {
protected:
    WavWriter() : folder(fs::path(::testing::TempDir()) / ("wav_writer_" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~WavWriter() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(WavWriter, WritesMono16BitPcm) {
    const fs::path file = folder / "out.wav";
    std::ofstream(file) << "an older, longer file that must go away completely";
    std::string error;
    ASSERT_TRUE(write_wav(file.string(), {0, 1, -1, 32767, -32768}, 48000, error)) << error;
    const std::vector<unsigned char> expected = {
        'R', 'I', 'F', 'F', 46, 0, 0, 0, 'W', 'A', 'V', 'E',                  // 36 + 10 data bytes
        'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,                          // PCM, mono
        0x80, 0xBB, 0, 0, 0x00, 0x77, 0x01, 0, 2, 0, 16, 0,                   // 48000 Hz, 96000 B/s
        'd', 'a', 't', 'a', 10, 0, 0, 0,                                      //
        0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x80};
    EXPECT_EQ(bytes_of(file), expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);  // no temporary left
}

TEST_F(WavWriter, FailureLeavesNoFile) {
    struct Case {
        fs::path path;
        int rate;
    };
    fs::create_directories(folder / "a_folder");
    const Case cases[] = {
        {folder / "missing" / "out.wav", 48000},  // cannot create
        {folder / "a_folder", 48000},             // cannot rename onto a folder
        {folder / "out.wav", 0},                  // no sample rate
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(write_wav(c.path.string(), {1, 2, 3}, c.rate, error)) << c.path;
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(folder / "out.wav"));
        EXPECT_FALSE(fs::exists(c.path.string() + ".part")) << c.path;
    }
    EXPECT_TRUE(fs::is_directory(folder / "a_folder"));
}

}  // namespace
}  // namespace kestravon::host

// Settings, scripts and replays are read by one reader: whatever an editor,
// a pipe or a hostile user hands it.
#include "host/platform/text_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace kestravon::host {
namespace {

namespace fs = std::filesystem;

// Drives read_text_file with real files and pipes and checks the text, the error wording and the
// missing flag it hands back. The fixture gives a test a fresh folder named after the process id,
// and file_with fills one file in it just before a read. A table covers byte-order marks, line
// ends, UTF-16 and the size limit; separate checks cover paths that cannot be read as a file, and
// a pipe fed by a second thread.
class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) / ("kestravon-text-" + std::to_string(::getpid()));
        // An earlier run that ended before TearDown may have had the same process id, so its
        // leftovers go first.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path file_with(const std::string& bytes) {
        // The name is fixed, so a second call replaces the first call's bytes: read one file
        // before making the next.
        const fs::path path = folder_ / "file.txt";
        // Binary mode keeps the CR LF cases byte for byte on Windows. The unnamed stream closes at
        // the end of this statement, so the bytes are written out before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path folder_;
};

TEST_F(TextFileTest, ReadsWhatEditorsWriteAndRefusesWhatItCannotUse) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t limit;
        // No value means refused, which differs from the empty string an empty file gives.
        std::optional<std::string> text;
        std::string error;
    };
    // Bytes holding a NUL are built with an explicit length, since a string made from a plain
    // literal stops at the first NUL. Literals are split after a mark because a hex escape would
    // take a following "a" as another digit. The limit is inclusive: 100 bytes pass and 101 do
    // not, and the message gives the limit in whole megabytes, hence 0 MB.
    const Case cases[] = {
        {"plain", "at 5 key y\n", 100, "at 5 key y\n", ""},
        {"a byte-order mark", "\xEF\xBB\xBF" "at 0 key y\n", 100, "at 0 key y\n", ""},
        {"CR LF lines", "a = 1\r\nb = 2\r\n", 100, "a = 1\nb = 2\n", ""},
        {"a mark and CR LF, no last newline", "\xEF\xBB\xBF" "a\r\nb", 100, "a\nb", ""},
        {"a lone CR stays", "a\rb\r", 100, "a\rb\r", ""},
        {"a mark later on is text", "a\xEF\xBB\xBF", 100, "a\xEF\xBB\xBF", ""},
        {"NUL bytes later on are text", std::string("ab\0c", 4), 100, std::string("ab\0c", 4), ""},
        {"empty", "", 100, "", ""},
        {"at the limit", std::string(100, 'x'), 100, std::string(100, 'x'), ""},
        {"over the limit", std::string(101, 'x'), 100, std::nullopt, "is larger than 0 MB: refused"},
        {"UTF-16, little-endian", std::string("\xFF\xFE" "a\0", 4), 100, std::nullopt,
         "is UTF-16 text: save it as UTF-8"},
        {"UTF-16, big-endian", std::string("\xFE\xFF\0a", 4), 100, std::nullopt, "is UTF-16 text: save it as UTF-8"},
        {"UTF-16 without its mark", std::string("a\0t\0", 4), 100, std::nullopt, "is UTF-16 text: save it as UTF-8"},
    };
    for (const Case& c : cases) {
        const TextFile read = read_text_file(file_with(c.bytes), c.limit);
        EXPECT_EQ(read.text, c.text) << c.name;
        EXPECT_EQ(read.error, c.error) << c.name;
        EXPECT_FALSE(read.missing) << c.name;
    }
    const TextFile missing = read_text_file(folder_ / "none.txt", 100);
    EXPECT_TRUE(missing.missing);
    EXPECT_EQ(missing.error, "cannot be read: No such file or directory");
#ifndef _WIN32  // where a path through a file is simply not found
    EXPECT_EQ(read_text_file(file_with("x") / "under", 100).error, "cannot be read: Not a directory");
#endif
    EXPECT_EQ(read_text_file(folder_, 100).error, "is a folder, not a file");
    // One byte more than 1 MB, 1048577 in all, is enough to be refused.
    EXPECT_EQ(read_text_file(file_with(std::string((1 << 20) + 1, 'x')), 1 << 20).error, "is larger than 1 MB: refused");
}

#ifndef _WIN32
// A pipe is read once, to its end, and refused past the limit too.
TEST_F(TextFileTest, APipeIsReadOnceAndLimited) {
    // 200000 bytes fit the limit of 1048576, while 1048586 pass it by ten.
    for (const std::size_t size : {std::size_t{200000}, std::size_t{(1 << 20) + 10}}) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        // The writer needs its own thread: a pipe holds a limited amount, so writing everything
        // before reading could block forever.
        std::thread writer([&] {
            const std::string bytes = "\xEF\xBB\xBF" + std::string(size, 'z');
            std::size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t wrote = ::write(ends[1], bytes.data() + done, bytes.size() - done);
                if (wrote <= 0) break;  // the reader stopped
                done += static_cast<std::size_t>(wrote);
            }
            ::close(ends[1]);
        });
        const TextFile read = read_text_file("/dev/fd/" + std::to_string(ends[0]), 1 << 20);
        ::close(ends[0]);
        // The read end is closed before this join, as a writer still blocked on a full pipe would
        // otherwise hold it up for good.
        writer.join();
        if (size < (1 << 20)) {
            EXPECT_EQ(read.text, std::string(size, 'z'));
        } else {
            EXPECT_EQ(read.error, "is larger than 1 MB: refused");
        }
    }
}

#endif

}  // namespace
}  // namespace kestravon::host

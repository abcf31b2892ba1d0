/*
 * Checks the upkeep of the message log: trim_log cuts a file down to its last bytes without
 * leaving part of a line at the front, and TimeStampedLines puts the time before lines on their
 * way to another stream buffer.
 */
#include "host/platform/message_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "host/platform/platform.h"
#include "support/file_text.h"

namespace kestravon::host {
namespace {

namespace fs = std::filesystem;

TEST(MessageLog, TrimmedToItsLastBytesFromALineStart) {
    // The text of three lines has 14 bytes. Keeping 9 starts at byte 5, inside "two", so the rest
    // of that line goes too. Keeping 10 starts exactly at "two". Keeping 11 starts at the line end
    // before it, which is dropped.
    const struct {
        const char* what;
        std::string before;
        std::uintmax_t kept;
        std::string after;
    } cases[] = {
        {"short enough", "one\ntwo\n", 8, "one\ntwo\n"},
        {"cut inside a line", "one\ntwo\nthree\n", 9, "three\n"},
        {"cut at a line start", "one\ntwo\nthree\n", 10, "two\nthree\n"},
        {"cut at a line end", "one\ntwo\nthree\n", 11, "two\nthree\n"},
        {"one long line", "a line much longer than kept", 5, ""},
    };
    // The name has a letter outside ASCII, so the path must survive as Unicode.
    const fs::path file = fs::path(::testing::TempDir()) / u8"kestravon-l\u00f6g-test.log";
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::binary) << c.before;
        EXPECT_EQ(trim_log(file, c.kept), "") << c.what;
        EXPECT_EQ(kestravon::testing::file_text(file), c.after) << c.what;
    }
    fs::remove(file);
    // A log that does not exist yet is no error, and trimming must not create it.
    EXPECT_EQ(trim_log(file, 4), "");
    EXPECT_FALSE(fs::exists(file));
}

TEST(MessageLog, EveryLineStartsWithTheTimeItWasWritten) {
    std::stringbuf target;
    std::time_t now = 1000000000;
    // The clock moves on a second with each call, so the stamps show that it is asked once a line,
    // however many pieces the line is written in.
    TimeStampedLines lines(target, [&now] { return now++; });
    std::ostream out(&lines);
    out << "kestravon: first\nkestravon: second " << 2 << "\n" << std::flush;
    out << "third";
    const std::string first = log_time_stamp(1000000000), second = log_time_stamp(1000000001);
    EXPECT_EQ(target.str(), first + "kestravon: first\n" + second + "kestravon: second 2\n" +
                                log_time_stamp(1000000002) + "third");
    // Only the length is compared, as the hour depends on the local time zone.
    EXPECT_EQ(first.size(), std::string("2001-09-09 01:46:40 ").size());
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace kestravon::host

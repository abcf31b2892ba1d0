// A finished output gets its name while another program holds the file it
// replaces for a moment, as an antivirus program or the search indexer does
// on Windows (where the rename is refused meanwhile).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "host/platform/output_file.h"
#include "host/platform/platform.h"
#include "support/file_text.h"

namespace kestravon::host {
namespace {

namespace fs = std::filesystem;

TEST(OutputRename, TheFinishedFileReplacesOneHeldOpenForAMoment) {
    const fs::path path = fs::path(::testing::TempDir()) / "kestravon-held-output.txt";
    std::ofstream(path, std::ios::binary) << "old";
    auto reader = std::make_unique<std::ifstream>(path, std::ios::binary);
    ASSERT_TRUE(*reader);
    std::thread release([&reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        reader.reset();
    });
    OutputFile file(platform::file_name(path));
    file.write("new");
    const bool committed = file.commit();
    release.join();
    EXPECT_TRUE(committed) << file.error();
    EXPECT_EQ(kestravon::testing::file_text(path), "new");
    fs::remove(path);
}

}  // namespace
}  // namespace kestravon::host

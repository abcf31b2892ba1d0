// Where F12 puts its pictures: the desktop's Pictures folder, found as the
// desktop itself finds it.
#include "host/platform/user_folders_posix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace kestravon::host {
namespace {

namespace fs = std::filesystem;

// Checks the search for the pictures folder in two layers. The first test gives user_dirs_entry
// the text of a user-dirs file and compares the folder it extracts, with no value where no entry
// is usable. The second builds a small home folder on disk and calls desktop_pictures_folder after
// each change, so that a source of higher rank takes over from those below it.
TEST(UserDirs, TheEntryOfAUserDirsFile) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<fs::path> folder;
    };
    const fs::path home = "/home/pilot";
    // In the escaped case the file itself holds \" and \\, which come out as a plain quote and a
    // single backslash. The absolute case also has spaces around the name and the equals sign and
    // a CR before the newline, none of which reach the path.
    const Case cases[] = {
        {"under home", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
        {"absolute, among other lines and comments",
         "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR = \"/data/pics\"\r\n",
         fs::path("/data/pics")},
        {"escaped quote and backslash", "XDG_PICTURES_DIR=\"$HOME/my \\\"best\\\" \\\\ pics\"\n",
         home / "my \"best\" \\ pics"},
        {"the last entry counts", "XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"", home / "New"},
        {"$HOME/ alone means none", "XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},
        {"a relative path is not taken", "XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
        {"no quotes", "XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
        {"commented out", "#XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", std::nullopt},
        {"a longer name is another entry", "XDG_PICTURES_DIRS=\"$HOME/Pictures\"\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(user_dirs_entry(c.text, "XDG_PICTURES_DIR", home), c.folder) << c.what;
    }
}

// The variable, else user-dirs.dirs (in XDG_CONFIG_HOME, else ~/.config),
// else ~/Pictures if it is there, else none.
TEST(UserDirs, ThePicturesFolderInTheDesktopsOrder) {
    const fs::path home = fs::temp_directory_path() / ("kestravon_user_dirs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The steps below depend on starting with no Pictures folder and no user-dirs.dirs, so
    // anything left under this name is cleared.
    fs::remove_all(home);
    fs::create_directories(home / ".config");
    fs::create_directories(home / "elsewhere");
    const auto write = [](const fs::path& file, const std::string& text) { std::ofstream(file) << text; };

    // None is an empty path here, where user_dirs_entry gives no value.
    EXPECT_EQ(desktop_pictures_folder("", "", home), fs::path()) << "nothing defined, no ~/Pictures";
    fs::create_directories(home / "Pictures");
    EXPECT_EQ(desktop_pictures_folder("", "", home), home / "Pictures");
    write(home / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    // Fotos is never created, yet it is returned: an entry counts without its folder existing,
    // unlike the fallback to ~/Pictures.
    EXPECT_EQ(desktop_pictures_folder("", "", home), home / "Fotos");
    write(home / "elsewhere" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Other\"\n");
    EXPECT_EQ(desktop_pictures_folder("", (home / "elsewhere").string(), home), home / "Other");
    // Both values are passed over separately: the first does not become the folder, and the second
    // does not stop ~/.config from being read.
    EXPECT_EQ(desktop_pictures_folder("relative", "relative", home), home / "Fotos") << "relative values ignored";
    // The variable wins although both user-dirs.dirs files are still in place.
    EXPECT_EQ(desktop_pictures_folder("/set/by/variable", (home / "elsewhere").string(), home),
              fs::path("/set/by/variable"));
    fs::remove_all(home);
}

}  // namespace
}  // namespace kestravon::host

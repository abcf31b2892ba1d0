/*
 * Checks how settings go from text to a Settings value and back, how command line options are laid
 * over them, and how they live in a file across runs. The text tests call parse_settings and
 * settings_text directly and need no disk. The file tests build a SettingsKeeper on a path inside
 * the fixture's folder: it loads when constructed, change() edits and saves, and a further keeper
 * on the same path shows what reached the file. Warnings go to a stream the test passes in and are
 * compared as a whole, so an extra warning fails a test just as a missing one does. A store whose
 * save fails stands in for the file where no write may succeed.
 */
#include "host/sdl/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/platform/platform.h"
#include "support/file_text.h"

namespace kestravon::host::sdl {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF and the leading marks byte for byte on every platform. The temporary
// stream closes at the end of the statement, so the text is on disk before a keeper opens the
// file. The parent folder has to exist already, since ofstream creates none.
void write_file(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A folder of the test's own, removed afterwards.
class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // The folder is only cleared here, not created: tests that write a file themselves create
        // it first, the others leave that to the keeper's first save.
        folder_ = fs::path(::testing::TempDir()) / ("kestravon-settings-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

// Volume 35 and fullscreen on differ from the defaults (50 and off), so a test can tell a value
// that was carried over from one that was merely left alone.
Settings customised() {
    Settings s;
    s.scale = 3;
    s.window_width = 1000;
    s.window_height = 700;
    s.fullscreen = true;
    s.volume = 35;
    s.mute = true;
    s.speaker_filter = true;
    s.reduce_flashing = true;
    s.raw_screenshots = true;
    s.scaling = Scaling::whole_4_3;
    s.display_look = DisplayLook::crt;
    s.crt = {45, 10};
    s.first_run_hint = false;
    s.keys.of(KeyAction::fire1) = {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_0};
    // An action with no key at all, so that an empty list makes the round trip too.
    s.keys.of(KeyAction::pause) = {};
    // A trigger stands in the same list as the buttons. That is accepted for a fire role, while
    // the bad line for pad.enter further down shows it refused for one that types a key.
    s.pad.of(PadRole::fire2) = {SDL_CONTROLLER_BUTTON_LEFTSTICK, pad_left_trigger};
    return s;
}

TEST(Settings, TextReadsBackAsTheSameSettings) {
    const std::string text = settings_text(customised());
    Settings read;
    const auto problems = parse_settings(text, read);
    // The streamed message is evaluated only when the check fails, and then there is a first
    // problem to print.
    ASSERT_TRUE(problems.empty()) << problems[0].line << ": " << problems[0].reason;
    // Comparing the two texts covers every setting that is written, without a comparison per
    // field; the searches below pin the spelling users see in the file.
    EXPECT_EQ(settings_text(read), text);
    EXPECT_NE(text.find("key.fire1 = PageDown, Keypad 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("pad.fire2 = leftstick, lefttrigger\n"), std::string::npos) << text;
    EXPECT_NE(text.find("scaling = whole-4:3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("crt-scanlines = 45\ncrt-glow = 10\n"), std::string::npos) << text;
}

// Each bad line is one problem on its line; the good lines around it count.
TEST(Settings, BadLinesNameTheirLineAndReasonAndTheOthersCount) {
    // The line counts from 1 within the case's own text, before the loop puts another line in
    // front of it.
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"volume = 50\nvolume = loud\n", 2, "volume: 'loud' is not a whole number from 0 to 100"},
        {"# comment\n\nmute = perhaps\n", 3, "mute: 'perhaps' is neither yes nor no"},
        {"colour = green\n", 1, "unknown setting 'colour'"},
        {"fullscreen\n", 1, "expected NAME = VALUE"},
        {"window-size = 100x100\n", 1, "window-size: '100x100' is not WIDTHxHEIGHT of at least 320x240"},
        {"key.fire1 = Q\n", 1, "key.fire1: 'Q' is a key the game reads"},
        {"key.up = Up\nkey.fire2 = F11\n", 2, "'F11' is bound to both fire2 and fullscreen"},
        {"scale = 2\npad.esc = a\n", 2, "gamepad button 'a' is bound to both fire1 and esc"},
        {"scaling = round\n", 1, "scaling: 'round' is none of fill, whole, whole-4:3"},
        {"pad.enter = righttrigger\n", 1, "pad.enter: a trigger can only fire, not type a key ('righttrigger')"},
        // What the terminal would act on is shown escaped, a long value cut.
        {"mute = \x1b]0;owned\x07\n", 1, "mute: '\\x1b]0;owned\\x07' is neither yes nor no"},
        {"volume = 1234567890123456789012345678901234567890123456789012345678901234567890\n", 1,
         "volume: '12345678901234567890123456789012345678901234...5678901234567890' is not a whole number from 0 to 100"},
    };
    for (const Case& c : cases) {
        Settings settings;
        const std::string text = std::string("scale = 4\n") + c.text + "key.fire1 = Keypad 0\nmute = yes\n";
        const auto problems = parse_settings(text, settings);
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_EQ(problems[0].line, c.line + 1) << c.text;
        EXPECT_EQ(problems[0].reason, c.reason) << c.text;
        // The case with 'scale = 2' comes after 'scale = 4', and the later line wins. 'scaling =
        // round' does not start with "scale", so 4 is expected there.
        EXPECT_EQ(settings.scale, std::string_view(c.text).starts_with("scale") ? 2 : 4) << c.text;
        EXPECT_TRUE(settings.mute) << c.text;
        EXPECT_EQ(settings.keys.of(KeyAction::fire1), std::vector<SDL_Scancode>{SDL_SCANCODE_KP_0}) << c.text;
    }
}

// A clash found once the whole file is read names the line of the binding
// that made it; that binding keeps its default.
TEST(Settings, AClashNamesTheLineThatMadeIt) {
    Settings settings;
    // The text never mentions fire1: Insert clashes with that action's default binding, so the
    // only line to blame is the second, which gave it to screenshot.
    const auto problems = parse_settings("scale = 2\nkey.screenshot = Insert\n", settings);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[0].reason, "'Insert' is bound to both fire1 and screenshot");
    EXPECT_EQ(settings.keys.of(KeyAction::screenshot), default_key_bindings().of(KeyAction::screenshot));
    EXPECT_EQ(settings.scale, 2);
    // Bindings that only clash on the way (two keys swapped) are good.
    const auto swapped = parse_settings("key.fire1 = Delete\nkey.fire2 = Right Shift\n", settings);
    EXPECT_TRUE(swapped.empty()) << swapped[0].reason;
}

TEST(Settings, CommandLineOptionsWinForTheRunWithoutChangingTheSettings) {
    Settings kept = customised();
    Options command_line;
    command_line.volume = 90;
    // Volume is listed as given, so 90 beats the stored 35; scale is not listed and comes from the
    // settings as 3.
    command_line.given = {"--volume"};
    const Options run = with_settings(command_line, kept);
    EXPECT_EQ(run.volume, 90);
    EXPECT_EQ(run.scale, 3);
    EXPECT_TRUE(run.fullscreen && run.speaker_filter && run.reduce_flashing && run.raw_screenshots);
    EXPECT_EQ(kept.volume, 35);
    const Options defaults = with_settings(Options{}, Settings{});
    EXPECT_EQ(defaults.volume, 50);
    EXPECT_FALSE(defaults.fullscreen);
}

// In a folder whose name is no ANSI code page's, as a user's folder may be.
TEST_F(SettingsFolder, ChangesAreSavedAndReadByTheNextRun) {
    // The u8 literal has the path converted from UTF-8 whatever the system's code page. Neither
    // this folder nor its parent exists yet, so the save has to create both.
    const fs::path file = folder_ / u8"J\u00fcrgen \u2713" / "settings.conf";
    const std::string name = platform::file_name(file);
    std::ostringstream warnings;
    {
        SettingsKeeper keeper(settings_file(name), warnings);  // no file yet: defaults
        EXPECT_EQ(keeper.settings().volume, 50);
        keeper.change([](Settings& s) { s.fullscreen = true; });
    }
    EXPECT_EQ(warnings.str(), "");
    // Written whole under its own name, no temporary file left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator{}), 1);
    SettingsKeeper next(settings_file(name), warnings);
    EXPECT_TRUE(next.settings().fullscreen);
    EXPECT_EQ(warnings.str(), "");
}

// A file an editor saved (a byte-order mark, CR LF) with one bad line: the
// other lines count, the bad one gives one warning and a note for the window,
// and a save changes only the line of what changed.
TEST_F(SettingsFolder, ABadLineIsSkippedWarnedAboutAndKeptWhenSaved) {
    fs::create_directories(folder_);
    const fs::path file = folder_ / "settings.conf";
    write_file(file, "\xEF\xBB\xBFvolume = 20\r\n# mine\r\nmute = maybe\r\nkey.fire1 = Keypad 0\r\nfullscreen = no\r\n");
    std::ostringstream warnings;
    SettingsKeeper keeper(settings_file(file.string()), warnings);
    EXPECT_EQ(warnings.str(),
              "kestravon: " + file.string() + ":3: mute: 'maybe' is neither yes nor no; the line is skipped\n");
    EXPECT_EQ(keeper.note(), (std::vector<std::string>{"Settings: line 3 skipped", "mute: 'maybe' is neither yes nor no"}));
    EXPECT_EQ(keeper.settings().volume, 20);
    EXPECT_EQ(keeper.settings().keys.of(KeyAction::fire1), std::vector<SDL_Scancode>{SDL_SCANCODE_KP_0});
    keeper.change([](Settings& s) { s.fullscreen = true; });
    // The bad mute line stays as typed rather than being replaced by the value in use, while the
    // byte-order mark and the CRs are expected to be gone.
    EXPECT_EQ(kestravon::testing::file_text(file), "volume = 20\n# mine\nmute = maybe\nkey.fire1 = Keypad 0\nfullscreen = yes\n");
}

// Two windows at once: each save puts its own change on top of the other's.
TEST_F(SettingsFolder, TwoWindowsKeepEachOthersChanges) {
    const fs::path file = folder_ / "settings.conf";
    std::ostringstream warnings;
    // Both keepers load before either saves, so neither has seen the other's change. If a save
    // wrote out everything its keeper holds, the second would drop mute and the last would put
    // volume back from 70 to 50.
    SettingsKeeper first(settings_file(file.string()), warnings);
    SettingsKeeper second(settings_file(file.string()), warnings);
    first.change([](Settings& s) { s.mute = true; });
    second.change([](Settings& s) { s.volume = 70; });
    first.change([](Settings& s) { s.fullscreen = true; });
    SettingsKeeper next(settings_file(file.string()), warnings);
    EXPECT_EQ(warnings.str(), "");
    EXPECT_TRUE(next.settings().mute);
    EXPECT_EQ(next.settings().volume, 70);
    EXPECT_TRUE(next.settings().fullscreen);
}

TEST_F(SettingsFolder, AFolderInPlaceOfTheFileIsWarnedAboutAndLeftAlone) {
    fs::create_directories(folder_);
    std::ostringstream warnings;
    SettingsKeeper keeper(settings_file(folder_.string()), warnings);
    keeper.change([](Settings& s) { s.mute = true; });
    // The change made above adds no second warning: once the path has been refused, a later change
    // does not complain again.
    EXPECT_EQ(warnings.str(), "kestravon: " + folder_.string() +
                                  ": is a folder, not a file; the game runs on the default settings and leaves the file as it "
                                  "is\n");
    EXPECT_TRUE(fs::is_directory(folder_));
}

// A file the game cannot use gives one warning with the reason, and the
// game runs on the defaults.
TEST_F(SettingsFolder, AFileThatCannotBeUsedIsWarnedAboutWithTheReason) {
    fs::create_directories(folder_);
    write_file(folder_ / "plain", "volume = 20\n");
    // The length is given because the text holds zero bytes; without it the string would end after
    // the 'v'.
    write_file(folder_ / "utf16.conf", std::string("\xFF\xFEv\0o\0l\0", 8));
    // 12 bytes of a valid setting and 1048576 of a comment: only the size can be the reason to
    // refuse it.
    write_file(folder_ / "huge.conf", "volume = 20\n" + std::string(1 << 20, '#'));
    struct Case {
        const char* name;
        fs::path file;
        std::string reason;
    };
    const Case cases[] = {
#ifndef _WIN32  // where a path through a file is simply not found
        {"a file in place of its folder", folder_ / "plain" / "settings.conf", "cannot be read: Not a directory"},
#endif
        {"UTF-16 text", folder_ / "utf16.conf", "is UTF-16 text: save it as UTF-8"},
        {"over 1 MB", folder_ / "huge.conf", "is larger than 1 MB: refused"},
    };
    for (const Case& c : cases) {
        std::ostringstream warnings;
        SettingsKeeper keeper(settings_file(c.file.string()), warnings);
        EXPECT_EQ(warnings.str(), "kestravon: " + c.file.string() + ": " + c.reason +
                                      "; the game runs on the default settings and leaves the file as it is\n")
            << c.name;
        // The default 50, not the 20 in two of the files, shows that nothing was taken from a
        // refused file.
        EXPECT_EQ(keeper.settings().volume, 50) << c.name;
        EXPECT_EQ(keeper.note(), (std::vector<std::string>{"Settings not read: defaults in use", c.reason})) << c.name;
    }
}

// A store that cannot be written: the game goes on, with one warning.
class FullDisk final : public SettingsStore {
public:
    // The keeper takes ownership of the store, so the count lives in the test, declared before the
    // keeper so that it outlives it.
    explicit FullDisk(int& saves) : saves_(saves) {}
    std::string name() const override { return "full"; }
    bool load(std::optional<std::string>& text, std::string&) override {
        // 40 is not the default, so the test can see that the loaded value is still there after
        // the failed saves.
        text = "volume = 40\n";
        return true;
    }
    bool save(const std::string&, std::string& error) override {
        ++saves_;
        error = "full: cannot write: No space left on device";
        return false;
    }

private:
    int& saves_;
};

TEST(Settings, ASaveThatFailsWarnsOnceAndTheRunGoesOn) {
    int saves = 0;
    std::ostringstream warnings;
    SettingsKeeper keeper(std::make_unique<FullDisk>(saves), warnings);
    keeper.change([](Settings& s) { s.mute = true; });
    keeper.change([](Settings& s) { s.mute = false; });
    keeper.change([](Settings& s) { s.fullscreen = true; });
    // Each change tries to save again although the one before failed; only the warning is limited
    // to the first failure.
    EXPECT_EQ(saves, 3);
    EXPECT_EQ(warnings.str(), "kestravon: the settings are not saved: full: cannot write: No space left on device\n");
    EXPECT_EQ(keeper.settings().volume, 40);
    // A change stays in force for the run even though it never reached the store.
    EXPECT_TRUE(keeper.settings().fullscreen);
}

}  // namespace
}  // namespace kestravon::host::sdl

/*
 * Connects the window to the browser page through the kestravon_page calls, for settings, sleeps,
 * downloads, the final picture and the pad's labels. Durations cross as milliseconds and the pad's
 * roles as lines of text. A wait for input is handed over whole instead of being cut into short
 * steps, because the page itself reports what ended it.
 */
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

#include "host/display/picture.h"
#include "host/sdl/page.h"
#include "host/sdl/surroundings.h"

namespace kestravon::host::sdl {

namespace {

// The settings in the browser's storage, through the page.
class BrowserStorage final : public SettingsStore {
public:
    std::string name() const override { return "the browser's storage"; }

    bool load(std::optional<std::string>& text, std::string& error) override {
        char* stored = nullptr;
        // Negative means no storage, and zero means nothing stored, which leaves text as the
        // caller passed it. A positive result hands over a C string that must be freed here once
        // copied.
        const int found = kestravon_page_load_settings(&stored);
        if (found < 0) {
            error = "cannot be read (the page has no storage)";
            return false;
        }
        if (found > 0) {
            text = std::string(stored);
            std::free(stored);
        }
        return true;
    }

    bool save(const std::string& text, std::string& error) override {
        // Non-zero means the page kept the text.
        if (kestravon_page_save_settings(text.c_str()) != 0) return true;
        error = "the browser refused to keep them";
        return false;
    }
};

// The button of the browser's standard gamepad layout that SDL knows as the
// controller button (or trigger); -1 for one it lacks.
int standard_button(int input) {
    // SDL reports triggers as axes, so they are matched before the table, which is indexed by
    // button number: input 9 gives 4.
    if (input == pad_left_trigger) return 6;
    if (input == pad_right_trigger) return 7;
    constexpr int numbers[] = {0, 1, 2, 3, 8, 16, 9, 10, 11, 4, 5, 12, 13, 14, 15};
    return input >= 0 && input < static_cast<int>(std::size(numbers)) ? numbers[input] : -1;
}

std::string key_label(const present::Keystroke& key) {
    // Keys without a visible character get a name; others show as one capital, so 'y' becomes "Y".
    if (key.character == 13) return "Enter";
    if (key.character == 27) return "Esc";
    if (key.character == ' ') return "Space";
    return std::string(1, static_cast<char>(std::toupper(key.character)));
}

}  // namespace

void sleep_for(present::Nanoseconds duration) {
    // Fractions survive the division: 1,500,000 ns is passed as 1.5.
    if (duration > 0) kestravon_page_sleep(static_cast<double>(duration) / 1e6);
}

bool sleep_until_input(present::Nanoseconds duration) {
    return duration > 0 && kestravon_page_wait_input(static_cast<double>(duration) / 1e6) != 0;
}

void screenshot_saved(const std::string& path) { kestravon_page_download(path.c_str()); }

// The page shows the screen as it was at the end, text and all, in place of
// the window, whichever way the program ended.
void program_ended(int status, bool, Window&, const present::Screen& screen, present::Nanoseconds) {
    // The pixels belong to this local picture and last only until the function returns.
    const Picture picture = make_picture(screen);
    kestravon_page_ended(status, picture.pixels.data(), picture.width, picture.height);
}

std::unique_ptr<SettingsStore> settings_store(const std::string&) { return std::make_unique<BrowserStorage>(); }

void pad_moment_changed(const PadBindings& bindings, PadMoment moment) {
    std::string roles;
    for (int r = 0; r < pad_role_count; ++r) {
        const auto role = static_cast<PadRole>(r);
        int button = -1;
        // The first binding with a standard number wins; if none has one, button ends as -1.
        for (const int input : bindings.of(role)) {
            button = standard_button(input);
            if (button >= 0) break;
        }
        const auto key = pad_keystroke(role, moment);
        // A role without a keystroke at this moment still gets its line, with an empty label.
        roles +=
            std::string(pad_role_name(role)) + " " + std::to_string(button) + " " + (key ? key_label(*key) : "") + "\n";
    }
    kestravon_page_pad_moment(roles.c_str());
}

bool window_first_run_hint() { return false; }

}  // namespace kestravon::host::sdl

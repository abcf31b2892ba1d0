// libFuzzer target: the settings reader takes any text. Every message it
// gives is one short line with nothing in it that a terminal acts on; the
// settings it read survive a save and a new read; and a change saved on top
// of the text loses none of the lines that counted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "host/sdl/settings.h"

namespace {

using kestravon::host::sdl::Settings;
using kestravon::host::sdl::SettingsKeeper;
using kestravon::host::sdl::SettingsStore;

class Store final : public SettingsStore {
public:
    explicit Store(std::string text) : text_(std::move(text)) {}
    std::string name() const override { return "fuzz.conf"; }
    bool load(std::optional<std::string>& text, std::string&) override {
        text = text_;
        return true;
    }
    bool save(const std::string& text, std::string&) override {
        text_ = text;
        return true;
    }
    std::string text_;
};

// The longest warning a settings line may give: the file's name, a line
// number, a reason of a few quoted words, each cut short.
constexpr std::size_t longest_line = 400;

void check_messages(std::string_view warnings) {
    while (!warnings.empty()) {
        const std::size_t end = warnings.find('\n');
        if (end == std::string_view::npos) std::abort();  // every message ends its line
        const std::string_view line = warnings.substr(0, end);
        if (line.size() > longest_line) std::abort();
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            if (c < 0x20 || c == 0x7F) std::abort();
            // C1 controls (U+0080..U+009F) and the bidirectional controls.
            if (c == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) <= 0x9F) std::abort();
            if (c == 0xE2 && i + 2 < line.size()) {
                const auto b = static_cast<unsigned char>(line[i + 1]), d = static_cast<unsigned char>(line[i + 2]);
                if (b == 0x80 && ((d >= 0xAA && d <= 0xAE) || d == 0x8E || d == 0x8F)) std::abort();
                if (b == 0x81 && d >= 0xA6 && d <= 0xA9) std::abort();
            }
        }
        warnings.remove_prefix(end + 1);
    }
}

std::string read_back(const std::string& text) {
    std::ostringstream warnings;
    SettingsKeeper keeper(std::make_unique<Store>(text), warnings);
    return settings_text(keeper.settings());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ostringstream warnings;
    auto store = std::make_unique<Store>(text);
    Store& stored = *store;
    SettingsKeeper keeper(std::move(store), warnings);
    check_messages(warnings.str());
    for (const std::string& line : keeper.note()) check_messages(line + "\n");

    // What was read is written out whole and read back the same.
    const std::string read = settings_text(keeper.settings());
    if (read_back(read) != read) std::abort();

    // A change saved on top of the text: the next read has every setting
    // that counted, and the change.
    keeper.change([](Settings& s) { s.volume = s.volume == 0 ? 1 : 0; });
    check_messages(warnings.str());
    if (read_back(stored.text_) != settings_text(keeper.settings())) std::abort();
    return 0;
}

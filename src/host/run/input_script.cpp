/*
 * Turns the text of a script into events, but stores only where each event's line starts. The
 * InputScript constructor walks the text once, parses each line through split_words and a
 * LineReader, and throws at the first bad one, so event() can later parse the same line again and
 * count on success. The stored offsets point into text_, which must therefore stay as it was at
 * construction. load_input_script adds the reading of the file, the recording header and the
 * change from ScriptError to HostError.
 */
#include "host/run/input_script.h"

#include <climits>
#include <cstdint>
#include <iostream>
#include <optional>

#include "host/host.h"
#include "host/platform/platform.h"
#include "host/platform/text_file.h"
#include "host/run/recording.h"
#include "host/run/script_words.h"
#include "host/run/user_words.h"
#include "host/run/version.h"

namespace kestravon::host {

namespace {

// A blank between words: a space, a tab, a carriage return or a no-break
// space (U+00A0, as text copied from a page may have); its length in bytes,
// 0 when text does not start with one.
std::size_t blank_length(std::string_view text) {
    // Reads the first byte unchecked, so text must not be empty; both loops in split_words test
    // their index against the size first. Counting the carriage return as a blank keeps it off the
    // last word of a line that ends in CR LF.
    if (text[0] == ' ' || text[0] == '\t' || text[0] == '\r') return 1;
    return text.starts_with("\xC2\xA0") ? 2 : 0;
}

// The words of one line, up to a word that starts with "#".
std::vector<std::string_view> split_words(std::string_view line) {
    // The words are views into line and are valid only as long as the text behind it.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (const std::size_t blank = blank_length(line.substr(i)); blank > 0) {
            i += blank;
            continue;
        }
        // Tested only where a word begins, so "shot a#b" keeps the name a#b, while "shot #b" has
        // lost its file name to the comment.
        if (line[i] == '#') break;
        std::size_t stop = i;
        while (stop < line.size() && blank_length(line.substr(stop)) == 0) ++stop;
        words.push_back(line.substr(i, stop - i));
        i = stop;
    }
    return words;
}

// Walks the words of one line, throwing ScriptError with the line number.
class LineReader {
public:
    LineReader(int line, std::vector<std::string_view> words) : line_(line), words_(std::move(words)) {}

    bool more() const { return next_ < words_.size(); }
    // The empty view past the last word lets a caller test for a prefix without asking more()
    // first.
    std::string_view peek() const { return more() ? words_[next_] : std::string_view{}; }

    std::string_view take(std::string_view what) {
        if (!more()) fail("missing " + std::string(what));
        return words_[next_++];
    }

    // The word is consumed before it is checked; what and the range go into the message, so the
    // limits given here are the ones the user reads.
    long long take_number(std::string_view what, long long min, long long max) {
        const std::string_view word = take(what);
        const auto value = parse_whole_number(word, min, max);
        if (!value) {
            fail(std::string(what) + " " + quoted_word(word) + " is not a whole number from " + std::to_string(min) +
                 " to " + std::to_string(max));
        }
        return *value;
    }

    // Never returns, which is why callers may use an optional's value right after "if (!value)
    // fail(...)".
    [[noreturn]] void fail(const std::string& reason) const { throw ScriptError(line_, reason); }

private:
    int line_;
    std::vector<std::string_view> words_;
    std::size_t next_ = 0;
};

// Takes the trigger and its optional offset and leaves the reader at the action. From "frame 30
// +200 stick 255 128" come kind frame, value 30 and offset_ms 200, and the next word is "stick".
Trigger read_trigger(LineReader& reader) {
    Trigger trigger;
    const std::string_view word = reader.take("trigger");
    if (word == "at" || word == "after") {
        trigger.kind = word == "at" ? Trigger::Kind::at : Trigger::Kind::after;
        trigger.value = reader.take_number("time in ms", 0, max_script_ms);
    } else if (word == "frame") {
        trigger.kind = Trigger::Kind::frame;
        trigger.value = reader.take_number("frame number", 1, 1'000'000'000);
    } else if (word == "on") {
        trigger.kind = Trigger::Kind::waypoint;
        trigger.waypoint = std::string(reader.take("waypoint name"));
        // Checked while the script loads, so a misspelt name is reported with its line instead of
        // becoming a trigger.
        if (!is_waypoint_name(trigger.waypoint)) reader.fail("unknown waypoint " + quoted_word(trigger.waypoint));
    } else {
        reader.fail("unknown trigger " + quoted_word(word) + " (at, after, frame or on)");
    }
    // One word of look-ahead is enough, since no action name starts with "+".
    if (reader.peek().starts_with("+")) {
        const std::string_view offset = reader.take("offset");
        const auto value = parse_whole_number(offset.substr(1), 0, max_script_ms);
        if (!value) reader.fail("offset " + quoted_word(offset) + " is not + and a whole number of ms");
        trigger.offset_ms = *value;
    }
    return trigger;
}

// Sets only the fields that belong to the kind; the others keep their defaults. Must run after
// read_trigger, as both move the same reader forward.
Action read_action(LineReader& reader) {
    Action action;
    const std::string_view word = reader.take("action");
    if (word == "shot" || word == "shown") {
        action.kind = word == "shot" ? Action::Kind::shot : Action::Kind::shown;
        // The name is a single word, so it cannot contain a blank.
        action.file = std::string(reader.take("file name"));
    } else if (word == "key") {
        action.kind = Action::Kind::key;
        const std::string_view name = reader.take("key");
        const auto key = parse_key_name(name);
        if (!key) reader.fail("unknown key " + quoted_word(name));
        action.key = *key;
    } else if (word == "stick") {
        action.kind = Action::Kind::stick;
        // Each call consumes a word, so x and y are read in two statements to keep their order:
        // "stick 255 128" gives x 255 and y 128.
        action.x = static_cast<int>(reader.take_number("stick x", 0, 255));
        action.y = static_cast<int>(reader.take_number("stick y", 0, 255));
    } else if (word == "button") {
        action.kind = Action::Kind::button;
        action.button = static_cast<int>(reader.take_number("button", 1, 2));
        const std::string_view state = reader.take("down or up");
        if (state != "down" && state != "up") {
            reader.fail("button state " + quoted_word(state) + " is neither down nor up");
        }
        action.down = state == "down";
    } else if (word == "quit") {
        action.kind = Action::Kind::quit;
    } else {
        reader.fail("unknown action " + quoted_word(word) + " (shot, shown, key, stick, button or quit)");
    }
    return action;
}

// Empty for a line with nothing but blanks or a comment; a line that has words but does not parse
// throws instead.
std::optional<ScriptEvent> parse_line(int number, std::string_view line) {
    std::vector<std::string_view> words = split_words(line);
    if (words.empty()) return std::nullopt;
    LineReader reader(number, std::move(words));
    ScriptEvent event;
    event.line = number;
    event.trigger = read_trigger(reader);
    event.action = read_action(reader);
    // Words left over make the line an error, so "key y y" is refused rather than played as one
    // key.
    if (reader.more()) reader.fail("unexpected " + quoted_word(reader.peek()) + " after the action");
    return event;
}

}  // namespace

InputScript::InputScript(std::string text) : text_(std::move(text)) {
    // Views the member, because the parameter has been moved from by now.
    const std::string_view all = text_;
    if (looks_like_utf16(all)) throw ScriptError(1, "the script is UTF-16 text; save it as UTF-8");
    // Place keeps offsets in 32 bits, so a longer text could not be addressed.
    if (all.size() > UINT32_MAX) throw ScriptError(1, "the script is larger than 4 GB");
    std::uint32_t number = 0;
    // A byte-order mark, as some editors write at the start of UTF-8 text.
    std::size_t start = all.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    // With "at 5 quit" and a newline, end is 9 and start becomes 10, the size of the text, so a
    // final newline adds no empty line. Without the newline stop is the size itself and start
    // passes it, which ends the loop too.
    while (start < all.size()) {
        const std::size_t end = all.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? all.size() : end;
        // Blank and comment lines count as well, so the number agrees with what an editor shows.
        ++number;
        if (auto event = parse_line(static_cast<int>(number), all.substr(start, stop - start))) {
            events_.push_back({static_cast<std::uint32_t>(start), number});
            const Action::Kind kind = event->action.kind;
            // Output events stay parsed, so their files can be checked before a run without
            // parsing the whole script again. The event is not used after the move.
            if (kind == Action::Kind::shot || kind == Action::Kind::shown) outputs_.push_back(std::move(*event));
        }
        start = stop + 1;
    }
    events_.shrink_to_fit();
}

// An index of size() or more throws std::out_of_range from at().
ScriptEvent InputScript::event(std::size_t index) const {
    const Place place = events_.at(index);
    std::string_view line = std::string_view(text_).substr(place.start);
    // On a last line without a newline find gives npos, and substr then keeps all the rest.
    line = line.substr(0, line.find('\n'));
    // The result is never empty here: the constructor stored a place only for lines that gave an
    // event, and the same text parses the same way.
    return *parse_line(static_cast<int>(place.line), line);
}

std::vector<ScriptEvent> parse_input_script(std::string_view text) {
    const InputScript script{std::string(text)};
    std::vector<ScriptEvent> events;
    events.reserve(script.size());
    for (std::size_t i = 0; i < script.size(); ++i) events.push_back(script.event(i));
    return events;
}

InputScript load_input_script(const std::string& path, std::optional<long long>* recorded_clock) {
    const std::string name = shown_text(path);
    TextFile file = read_text_file(platform::file_path(path), script_size_limit);
    if (!file.text) throw HostError(2, name + ": " + file.error);
    // Must come before the text is moved into the InputScript below. A script without a header is
    // no error; it only skips the version check and the clock.
    const auto header = read_recording_header(*file.text);
    if (header && header->version != program_version()) {
        std::cerr << "kestravon: warning: " << name << " was recorded by kestravon " << shown_text(header->version)
                  << ", this is kestravon " << program_version() << ": the game may go differently\n";
    }
    // Left untouched when there is no header, so the caller's value stands. It is set before the
    // script is parsed, so it may have changed even when this function throws.
    if (recorded_clock != nullptr && header) *recorded_clock = header->clock_hundredths;
    try {
        return InputScript(std::move(*file.text));
    } catch (const ScriptError& error) {
        throw HostError(2, name + ":" + std::to_string(error.line()) + ": " + error.what());
    }
}

}  // namespace kestravon::host

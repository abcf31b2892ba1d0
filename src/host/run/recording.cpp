/*
 * Writes a session as script lines and reads back the header in the first of them. Recorder puts
 * the header and a replay hint into the file when it is made, record adds a line per event, and
 * finish notes the end time and commits the file. Lines that are not events start with "#", so the
 * script parser passes over them.
 */
#include "host/run/recording.h"

#include "host/host.h"
#include "host/run/script_words.h"
#include "host/run/user_words.h"
#include "host/run/version.h"

namespace kestravon::host {

namespace {

// Writer and reader share these two pieces; changing either means that headers of older recordings
// are no longer recognised.
constexpr std::string_view header_start = "# kestravon ";
constexpr std::string_view header_middle = " recording, clock ";

}  // namespace

std::string recording_header_line(std::string_view version, long long clock_hundredths) {
    return std::string(header_start) + std::string(version) + std::string(header_middle) +
           clock_text(clock_hundredths) + "\n";
}

// "# kestravon 1.0.0 recording, clock 21:04:09.37" gives version 1.0.0 and 7584937 hundredths. A
// line that departs from this form, or has an empty version, counts as no header.
std::optional<RecordingHeader> read_recording_header(std::string_view script) {
    std::string_view line = script.substr(0, script.find('\n'));
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.starts_with(header_start)) return std::nullopt;
    line.remove_prefix(header_start.size());
    const std::size_t middle = line.find(header_middle);
    if (middle == std::string_view::npos || middle == 0) return std::nullopt;
    const auto clock = parse_clock_text(line.substr(middle + header_middle.size()));
    if (!clock) return std::nullopt;
    return RecordingHeader{std::string(line.substr(0, middle)), *clock};
}

// Rounds up for t from 0: 2000000 ns gives 2, 2000001 ns gives 3.
long long stamp_ms(present::Nanoseconds t) { return (t + present::ns_per_ms - 1) / present::ns_per_ms; }

std::string event_line(long long ms, const Action& action) {
    std::string line = "at " + std::to_string(ms) + " ";
    switch (action.kind) {
        case Action::Kind::key:
            if (const auto word = key_word(action.key)) {
                line += "key " + *word;
            } else {
                // Turned into a comment, since a key line with no valid name would make the whole
                // script fail to load; a replay goes without this key.
                line = "# " + line + "a key with no name in scripts: character " +
                       std::to_string(action.key.character) + ", scan code " + std::to_string(action.key.scan_code);
            }
            break;
        case Action::Kind::stick: line += "stick " + std::to_string(action.x) + " " + std::to_string(action.y); break;
        case Action::Kind::button:
            line += "button " + std::to_string(action.button) + (action.down ? " down" : " up");
            break;
        case Action::Kind::quit: line += "quit"; break;
        case Action::Kind::shot: line += "shot " + action.file; break;
        case Action::Kind::shown: line += "shown " + action.file; break;
    }
    return line + "\n";
}

Recorder::Recorder(const std::string& path, long long clock_hundredths)
    : file_(path, Writing::as_it_goes, OutputFile::Kind::durable) {
    if (!file_.is_open()) throw HostError(2, file_.error());
    file_.write(recording_header_line(program_version(), clock_hundredths));
    file_.write("# Replay: kestravon --replay FILE, or kestravon --headless --clock " + clock_text(clock_hundredths) +
                " --input FILE\n");
}

bool Recorder::finish(present::Nanoseconds end, std::string& error) {
    file_.write("# The session ended at " + std::to_string(stamp_ms(end)) + " ms of machine time.\n");
    // The recording counts as complete only if the commit succeeds; error is left alone in that
    // case.
    if (file_.commit()) return true;
    error = file_.error();
    return false;
}

}  // namespace kestravon::host

#pragma once
// A window session recorded as an input script (--record): every change of
// the keys, the stick and the fire buttons as an "at MS" event, so that a
// headless run with the same start clock, or the window's --replay, plays the
// identical game. The script's first line names the program's version and
// the start clock:
//
//   # kestravon 1.0.0 recording, clock 21:04:09.37
#include <optional>
#include <string>
#include <string_view>

#include "host/platform/output_file.h"
#include "host/run/input_script.h"
#include "present/machine_time.h"

namespace kestravon::host {

struct RecordingHeader {
    std::string version;
    long long clock_hundredths = 0;
};

std::string recording_header_line(std::string_view version, long long clock_hundredths);
// The header of a script's first line; empty when it has none.
std::optional<RecordingHeader> read_recording_header(std::string_view script);

// The whole millisecond at or after t: an event stamped with it fires at the
// first sync point at or after t, in the window and in a headless run alike.
long long stamp_ms(present::Nanoseconds t);

// The script line of an event at ms (key, stick, button or quit).
std::string event_line(long long ms, const Action& action);

class Recorder {
public:
    // Throws HostError(2) when the file cannot be created.
    Recorder(const std::string& path, long long clock_hundredths);

    void record(long long ms, const Action& action) { file_.write(event_line(ms, action)); }
    // Completes the file; false with the reason in error.
    bool finish(present::Nanoseconds end, std::string& error);

private:
    OutputFile file_;
};

}  // namespace kestravon::host

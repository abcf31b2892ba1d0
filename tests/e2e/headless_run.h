#pragma once
// Runs the built program headless in a folder of its own and reads back what
// it wrote: the trace, screenshots and the WAV of the speaker.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestravon::e2e {

namespace fs = std::filesystem;

// The whole contents of a file; empty when it cannot be read.
std::string read_bytes(const fs::path& path);

// A part of the path scripts, from tests/e2e/scripts/.
std::string script_part(const std::string& name);
// The start-up of every path (start_up.txt): answers the joystick question,
// calibrates with the stick up-left, down-right and centred (so the extremes
// 0 and 255 steer), declines the redo and ends the title logo.
inline std::string start_up_script() { return script_part("start_up.txt"); }
// The end of a path (exit.txt): ESC at the next level question and out
// through the closing pages.
inline std::string exit_script() { return script_part("exit.txt"); }

struct TracedObject {
    int slot = 0, kind = 0, x = 0, y = 0, size = 0, angle = 0;
};

// One line of the trace: a waypoint (entry set, frame 0) or a flight frame.
struct TraceLine {
    double t = 0;  // ms of machine time
    std::string entry;
    int level = 0, mode = 0, score = 0, fuel = 0;
    int frame = 0;
    int cursor_x = 0, cursor_y = 0;
    int detonator = 0, radius = 0;
    std::vector<TracedObject> objects;

    bool is_frame() const { return entry.empty(); }
};

// Parses one trace line; nullopt when it is not a well-formed trace object.
std::optional<TraceLine> parse_trace_line(std::string_view text);

struct Trace {
    std::vector<TraceLine> lines;

    // The waypoint names in order.
    std::vector<std::string> entries() const;
    // The first waypoint line of that name at or after index from; nullptr if none.
    const TraceLine* find(std::string_view entry, std::size_t from = 0) const;
    std::size_t index_of(const TraceLine* line) const { return static_cast<std::size_t>(line - lines.data()); }
    // The flight frames of the given level, in order.
    std::vector<TraceLine> frames_of(int level) const;
};

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct Wav {
    int rate = 0;
    std::vector<std::int16_t> samples;
    // Dominant frequency in Hz between the two moments (ms from the start),
    // from the sign changes of the wave; 0 for silence.
    double frequency(double from_ms, double to_ms) const;
    // Largest absolute sample between the two moments.
    int peak(double from_ms, double to_ms) const;

private:
    // The samples between the two moments, clipped to the recording.
    std::pair<std::size_t, std::size_t> sample_range(double from_ms, double to_ms) const;
};

class HeadlessRun {
public:
    // A fresh folder under the test's temporary folder.
    explicit HeadlessRun(const std::string& name);
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // Writes the script and runs the program on it with --trace and the given
    // further arguments (separated by blanks); returns the exit status, -1
    // when the program did not exit by itself (a crash). meanwhile, if given,
    // is called with the program's process id while it runs.
    int run(std::string_view script, const std::string& arguments = "",
            const std::function<void(int pid)>& meanwhile = {});
    // Runs the program in the folder on just these arguments, its standard
    // output to the named file of the folder and its errors to err; returns
    // as run() does.
    int run_program(const std::string& arguments, const std::string& output = "out",
                    const std::function<void(int pid)>& meanwhile = {});
    // Peak resident memory of the last run in kB (as /usr/bin/time -v reports it).
    long peak_memory_kb() const { return peak_memory_kb_; }

    const fs::path& folder() const { return folder_; }
    std::string error_output() const;
    Trace trace() const;
    // Reads the trace line by line without keeping it; a malformed line is a
    // test failure.
    void read_trace(const std::function<void(const TraceLine&)>& each) const;
    // Decodes a screenshot; an empty image (width 0) when it cannot be read.
    Image shot(const std::string& name) const;
    Wav wav(const std::string& name) const;

private:
    fs::path folder_;
    long peak_memory_kb_ = 0;
};

// Empty when the screenshot shows the text at row and column (1-based) as the
// machine draws it: on the graphics screen (320x200, 8x8 cells) in the
// foreground colour on black, on the text screen (640x400, 8x16 cells) in
// foreground on background. Otherwise it says where the pixels differ.
std::string text_difference(const Image& shot, int row, int column, std::string_view text, int foreground,
                            int background = 0);

}  // namespace kestravon::e2e

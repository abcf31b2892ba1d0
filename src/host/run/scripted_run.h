#pragma once
// A run played from an input script, the same in a headless run and in a
// replay in the window: the script's events on machine time, the screenshots
// and captures of the display that the command line and the script ask for,
// the trace, the lines about lost keys and failed outputs, and the exit
// status the run ends with.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/display/scan_out.h"
#include "host/display/shown_captures.h"
#include "host/run/input_script.h"
#include "host/run/lost_keys.h"
#include "host/run/options.h"
#include "host/run/script_runner.h"
#include "host/run/trace_writer.h"
#include "present/machine.h"

namespace kestravon::host {

// The script in file (none when empty), once the run's files are checked
// against each other; with recorded_clock, the start clock a recording's
// first line names. Throws HostError(2) for a script that cannot be read or
// parsed and for files that clash.
InputScript load_run_script(const Options& options, const std::string& file,
                            std::optional<long long>* recorded_clock = nullptr);

class ScriptedRun {
public:
    // Carries out a key, stick or button action; false when the key was lost
    // to the full key buffer.
    using ApplyInput = std::function<bool(const Action&)>;

    // How the host uses the display: shows it, or keeps it only for `shown`
    // captures, when the run watches it only if it can ask for one (watching
    // costs more than the rest of a flight frame).
    enum class Display { shown, for_captures };

    // script_file names the script in messages. The scan-out is the host's
    // display: the run advances it with machine time and captures from it.
    // Opens the trace (HostError(2) when it cannot be created).
    ScriptedRun(const Options& options, InputScript script, std::string script_file, present::Machine& machine,
                ScanOut& scan_out, Display display, ApplyInput apply_input);
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    // Machine time has reached now (a sync point). A stop request that has
    // come, and a `quit`, throw ProgramEnd.
    void reached_time(present::Nanoseconds now);
    // The program reached a waypoint, is about to run a flight frame, ended one.
    void reached_waypoint(std::string_view name, const present::GameSnapshot& game);
    void reached_frame(int frame);
    void frame_ended(const present::FrameRecord& record);

    bool script_finished() const { return runner_.finished(); }
    // Machine time at which the last script event fired (0 before the first).
    present::Nanoseconds last_fired() const { return runner_.last_fired(); }
    // The script's `quit` ended the program, as closing the window does.
    bool ended_by_quit() const { return quit_; }

    // An output failed: one line with the reason, and the run ends with status 2.
    void report_failure(const std::string& message);

    // Finishes the run, once: the `end` pictures, a warning for each picture
    // that was not taken, the lost keys not told yet, the host's own outputs
    // (finish_outputs, which reports through report_failure), then the trace.
    // Returns the exit status: 2 once an output failed, else status.
    int finish(int status, const std::function<void()>& finish_outputs = {});

private:
    void perform(const ScriptEvent& event);
    void take_shot(const std::string& file);
    template <typename Due>
    void take_pictures_when(Due due);
    void take_end_pictures();
    void write_captures(ShownCaptures& captures);

    present::Machine& machine_;
    ScanOut& scan_out_;
    ApplyInput apply_input_;
    std::vector<ShotRequest> shots_;  // --shot
    std::vector<ShotRequest> shown_;  // --shown
    std::vector<bool> shot_taken_;
    std::vector<bool> shown_requested_;
    ShownCaptures captures_;
    LostKeys lost_keys_;
    std::optional<TraceWriter> trace_;
    bool watch_display_ = true;
    bool quit_ = false;
    bool output_failed_ = false;
    bool finished_ = false;
    ScriptRunner runner_;  // last: its events use the members above
};

}  // namespace kestravon::host

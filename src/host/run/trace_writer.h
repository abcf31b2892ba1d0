#pragma once
// The trace of a run, headless or in the window: JSON lines, one object per
// waypoint reached and one per flight frame at its end. The fields are
// described in docs/headless.md.
#include <string>
#include <string_view>

#include "host/platform/output_file.h"
#include "present/machine_time.h"
#include "present/observer.h"

namespace kestravon::host {

// Machine time in milliseconds with three decimals, as the trace writes it.
std::string trace_time(present::Nanoseconds t);
std::string waypoint_line(present::Nanoseconds t, std::string_view name, const present::GameSnapshot& game);
std::string frame_line(present::Nanoseconds t, const present::FrameRecord& record);

class TraceWriter {
public:
    // Throws HostError(2) when the file cannot be created.
    explicit TraceWriter(const std::string& path);

    void waypoint(present::Nanoseconds t, std::string_view name, const present::GameSnapshot& game);
    void frame(present::Nanoseconds t, const present::FrameRecord& record);
    // Completes the file; false with the reason in error.
    bool finish(std::string& error);

private:
    OutputFile file_;
};

}  // namespace kestravon::host

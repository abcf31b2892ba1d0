#pragma once
// KESTRAVON_FRAME_LOG=FILE: a line per flight frame, key press and picture
// shown, with the monotonic clock in microseconds (and machine time for the
// frames), for measuring the frame pacing and the time from a key to the
// picture. Off when not set.
#include <cstdio>
#include <string>

#include "present/machine_time.h"

namespace kestravon::host::sdl {

class FrameLog {
public:
    // Opens the file named by the environment variable, if set.
    FrameLog();
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    bool on() const { return file_ != nullptr; }
    // Writes "MICROSECONDS WHAT VALUE".
    void note(present::Nanoseconds wall, const char* what, long long value = 0);
    // Writes "MICROSECONDS frame N MACHINE_MICROSECONDS": the frame's start on
    // both clocks, so that the wall clock's spacing can be held against the
    // spacing the game itself gives its frames.
    void frame(present::Nanoseconds wall, int frame, present::Nanoseconds machine);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace kestravon::host::sdl

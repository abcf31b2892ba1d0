#pragma once
// KESTRAVON_FRAME_LOG=FILE: a line per flight frame, key press and picture
// shown, with the monotonic clock in microseconds, for measuring the frame
// pacing and the time from a key to the picture. Off when not set.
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

private:
    std::FILE* file_ = nullptr;
};

}  // namespace kestravon::host::sdl

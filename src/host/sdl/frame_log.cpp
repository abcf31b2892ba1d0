/*
 * Writes timing lines to a text file that stays open for the object's whole life. Only the
 * constructor opens it; with no file open, the other methods return at once.
 */
#include "host/sdl/frame_log.h"

#include <cstdlib>
#include <iostream>

#include "host/platform/platform.h"
#include "host/run/user_words.h"

namespace kestravon::host::sdl {

FrameLog::FrameLog() {
    const char* path = std::getenv("KESTRAVON_FRAME_LOG");
    if (path == nullptr || *path == '\0') return;
    file_ = platform::open_file(path, "w");
    // A file that cannot be opened costs one message; logging then stays off.
    if (file_ == nullptr) std::cerr << "kestravon: cannot write the frame log " << shown_text(path) << "\n";
}

FrameLog::~FrameLog() {
    if (file_ != nullptr) std::fclose(file_);
}

void FrameLog::note(present::Nanoseconds wall, const char* what, long long value) {
    if (file_ == nullptr) return;
    // Whole microseconds, cut not rounded: 1999 ns gives 1.
    std::fprintf(file_, "%lld %s %lld\n", static_cast<long long>(wall / 1000), what, value);
}

void FrameLog::frame(present::Nanoseconds wall, int frame, present::Nanoseconds machine) {
    if (file_ == nullptr) return;
    std::fprintf(file_, "%lld frame %d %lld\n", static_cast<long long>(wall / 1000), frame,
                 static_cast<long long>(machine / 1000));
}

}  // namespace kestravon::host::sdl

#pragma once
// An output of the program (screenshot, WAV, trace). A regular file is written
// under a temporary name and given its real name only once it is complete, so
// that a failed or interrupted write never leaves a damaged file under the real
// name, and an older file stays until the new one replaces it; a device or a
// pipe is written directly (see output_target.h). Every message names the path
// the user gave and what failed.
//
// Temporary files beside the output that a killed run left behind are removed
// when the output is opened (with one line on stderr); those of a run still
// writing are left alone.
#include <string>
#include <string_view>

#include "host/platform/output_target.h"

namespace kestravon::host {

// gathered: bytes go to the file in large pieces; as_it_goes: each write
// reaches the file at once, so that a run killed meanwhile leaves everything
// written before in the temporary file (a recording, a trace).
enum class Writing { gathered, as_it_goes };

class OutputFile {
public:
    // Opens the output; on failure is_open() is false and error() says why.
    // A durable file reaches the disk before it gets its name.
    enum class Kind { plain, durable };
    explicit OutputFile(std::string path, Writing writing = Writing::gathered, Kind kind = Kind::plain);
    ~OutputFile();  // discards the output unless commit() succeeded
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool is_open() const { return target_.handle >= 0; }
    // Whether rewrite_start() can be used (a regular file; not a pipe).
    bool rewritable() const { return target_.rewritable; }
    void write(std::string_view bytes);
    // Writes bytes over the start of what was written (a header whose sizes
    // are known only at the end).
    void rewrite_start(std::string_view bytes);
    // Completes the output and gives it its real name; false on any failure,
    // with the reason in error() (a temporary file is then removed).
    bool commit();
    // The first failure so far; empty while all is well.
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

private:
    void flush();
    void note(const std::string& failure);

    std::string path_;
    Writing writing_;
    OutputTarget target_;
    std::string buffer_;
    std::string error_;
    bool committed_ = false;
};

}  // namespace kestravon::host

#pragma once
// What a platform provides to OutputFile: where an output's bytes go and how
// a finished file gets its name. Each function returns an empty string on
// success, else what failed and the system's reason ("cannot write: No space
// left on device"); the caller adds the path the user gave.
//
// A path that names a regular file, or nothing yet, is written through a new
// temporary file created exclusively beside it (never through a link planted
// there), named NAME.part.PID.XXXXXX (PID the writer's process id, six
// characters that make it new), and renamed onto it when complete. A link to a regular file replaces
// the file it names, and the link stays. Anything else (a device, a pipe) is
// written in place.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kestravon::host {

struct OutputTarget {
    std::intptr_t handle = -1;  // the open file; -1 when closed
    bool replaces = false;      // written to temporary, renamed onto final_path by finish_target
    bool rewritable = false;    // its start can be written again (a regular file)
    bool durable = false;       // on the disk itself before it gets its name (settings, recordings)
    std::string temporary;
    std::string final_path;  // the file that gets replaced (a link resolved)
};

// Opens path for writing.
std::string open_target(const std::string& path, OutputTarget& target);
std::string write_target(OutputTarget& target, std::string_view bytes);
// Writes bytes again at the very start of the file (only when rewritable).
std::string rewrite_target_start(OutputTarget& target, std::string_view bytes);
// Closes the file and, for a replacing target, gives it its real name (a
// durable one only once its bytes are on the disk, so that a power cut
// leaves the old file or the new one, never an empty one). On failure the
// temporary file is removed.
std::string finish_target(OutputTarget& target);
// Closes the file and removes a temporary one; nothing under the real name changes.
void discard_target(OutputTarget& target);
// Removes path, a temporary file left by the process writer, when that process
// has ended and nothing holds the file open for writing; true when removed.
bool remove_abandoned_temporary(const std::string& path, long long writer);

// The folders probe_target has made a temporary file in, each with the
// longest file name it did that for: a shorter name there needs no new probe.
using ProbedFolders = std::unordered_map<std::string, std::size_t>;
// Whether path can be opened by open_target, without writing anything there.
// With probed, many outputs in one folder cost one temporary file there
// (where the name alone cannot make the difference: not on Windows, whose
// names may hold characters a folder refuses).
std::string probe_target(const std::string& path, ProbedFolders* probed = nullptr);

}  // namespace kestravon::host

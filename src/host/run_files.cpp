/*
 * Gathers the files named by the options and the script into one list, compares them pair by pair,
 * then probes the outputs. The first problem found is thrown as a HostError with code 2. No output
 * is probed until all pairs have passed.
 */
#include "host/run_files.h"

#include <filesystem>
#include <string>

#include "host/host.h"
#include "host/output_target.h"

namespace kestravon::host {

namespace {

namespace fs = std::filesystem;

struct NamedFile {
    std::string role;  // how the user named it: "--trace", "the shot of script line 7"
    std::string path;
    // True by default, so that only the two input files have to say otherwise.
    bool output = true;
};

// Options left empty add nothing. The order decides the wording of a clash: with one path for
// --input and --trace, the message says that --trace is the same file as --input.
std::vector<NamedFile> files_of(const Options& options, const std::vector<ScriptEvent>& script) {
    std::vector<NamedFile> files;
    if (!options.input_file.empty()) files.push_back({"--input", options.input_file, false});
    if (!options.replay_file.empty()) files.push_back({"--replay", options.replay_file, false});
    if (!options.record_file.empty()) files.push_back({"--record", options.record_file});
    if (!options.trace_file.empty()) files.push_back({"--trace", options.trace_file});
    if (!options.wav_file.empty()) files.push_back({"--wav", options.wav_file});
    for (const ShotRequest& shot : options.shots) files.push_back({"--shot", shot.file});
    for (const ShotRequest& shot : options.shown) files.push_back({"--shown", shot.file});
    for (const ScriptEvent& event : script) {
        const std::string line = " of script line " + std::to_string(event.line);
        if (event.action.kind == Action::Kind::shot) files.push_back({"the shot" + line, event.action.file});
        if (event.action.kind == Action::Kind::shown) files.push_back({"the shown" + line, event.action.file});
    }
    return files;
}

fs::path resolved(const std::string& path) {
    std::error_code error;
    // Works for an output that does not exist yet: links are resolved in the part of the path that
    // exists, and the rest is only normalized.
    fs::path full = fs::weakly_canonical(path, error);
    // The fallback tidies the path as text, without following links.
    return error ? fs::absolute(path, error).lexically_normal() : full;
}

// Two names of one file: the same file where both exist, else the same path
// once links and "." and ".." are resolved. A device (such as the null device)
// may take several outputs.
bool same_file(const std::string& a, const std::string& b) {
    std::error_code error;
    const bool a_exists = fs::exists(a, error), b_exists = fs::exists(b, error);
    // A file that exists and one that does not cannot be the same.
    if (a_exists != b_exists) return false;
    // Compares the files themselves, not their names, so two hard links to one file also match.
    if (a_exists) return fs::equivalent(a, b, error) && !fs::is_character_file(a, error);
    return resolved(a) == resolved(b);
}

std::string named(const NamedFile& file) { return file.role + " " + file.path; }

}  // namespace

void check_run_files(const Options& options, const std::vector<ScriptEvent>& script) {
    const std::vector<NamedFile> files = files_of(options, script);
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Starting after i takes each pair once and keeps a file from being compared with itself.
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (same_file(files[i].path, files[j].path)) {
                throw HostError(2, named(files[j]) + " is the same file as " + named(files[i]));
            }
        }
    }
    for (const NamedFile& file : files) {
        // Inputs take part only in the comparison above.
        if (!file.output) continue;
        if (const std::string error = probe_target(file.path); !error.empty()) {
            throw HostError(2, file.path + ": " + error);
        }
    }
}

}  // namespace kestravon::host

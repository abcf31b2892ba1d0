/*
 * Checks the files a run names: no two may be the same file, and the outputs must pass a probe.
 * check_run_files gathers the names from the options and from the script's shot and shown events,
 * asks FileKeys for a key for each, and throws HostError at the first repeated key. Only then does
 * it probe the outputs, so a clash is reported ahead of a target that fails.
 */
#include "host/run/run_files.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "host/host.h"
#include "host/platform/output_target.h"
#include "host/platform/platform.h"
#include "host/run/user_words.h"

namespace kestravon::host {

namespace {

namespace fs = std::filesystem;

struct NamedFile {
    std::string role;  // how the user named it: "--trace", "the shot of script line 7"
    std::string path;
    bool output = true;  // created by the run, checked before it starts
};

// Inputs are listed too, so that an output cannot name the script or settings being read. The
// order decides the wording of a clash: the later entry is said to be the same file as the earlier
// one.
std::vector<NamedFile> files_of(const Options& options, const InputScript& script) {
    std::vector<NamedFile> files;
    if (!options.settings_file.empty()) {
        // The path may be set without the option, and the message should not name an option the
        // user did not type.
        const bool given = std::find(options.given.begin(), options.given.end(), "--settings") != options.given.end();
        files.push_back({given ? "--settings" : "the settings file", options.settings_file, false});
    }
    if (!options.input_file.empty()) files.push_back({"--input", options.input_file, false});
    if (!options.replay_file.empty()) files.push_back({"--replay", options.replay_file, false});
    if (!options.record_file.empty()) files.push_back({"--record", options.record_file});
    if (!options.trace_file.empty()) files.push_back({"--trace", options.trace_file});
    if (!options.wav_file.empty()) files.push_back({"--wav", options.wav_file});
    for (const ShotRequest& shot : options.shots) files.push_back({"--shot", shot.file});
    for (const ShotRequest& shot : options.shown) files.push_back({"--shown", shot.file});
    for (const ScriptEvent& event : script.outputs()) {
        const std::string line = " of script line " + std::to_string(event.line);
        if (event.action.kind == Action::Kind::shot) files.push_back({"the shot" + line, event.action.file});
        if (event.action.kind == Action::Kind::shown) files.push_back({"the shown" + line, event.action.file});
    }
    return files;
}

// When the file system reports an error the path is tidied as text alone, folding "." and ".."
// without following links, so there is still something to compare.
fs::path resolved(const fs::path& absolute) {
    std::error_code error;
    fs::path path = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : path;
}

// What two names of one file have in common: the file's identity where it
// exists, else its absolute path with links and "." and ".." resolved as far
// as it exists. Empty for a character device, which may take several outputs.
// The folder of a new file is resolved once for all the files named in it.
class FileKeys {
public:
    // The prefixes keep identities and paths apart. An existing file with device 5 and number 42
    // gets "file 5:42" whichever name or link leads to it.
    std::string key_of(const std::string& name) {
        const fs::path path = platform::file_path(name);
        if (const auto identity = platform::file_identity(path)) {
            if (identity->character_device) return {};
            return "file " + std::to_string(identity->device) + ":" + std::to_string(identity->file);
        }
        std::error_code error;
        const fs::path absolute = fs::absolute(path, error);
        const fs::path file = absolute.filename();
        // With no proper last name, as in "out/" or "out/..", there is no folder and file to
        // split, so the whole path is resolved.
        if (file.empty() || file == "." || file == "..") return "path " + platform::path_key(resolved(absolute));
        // try_emplace leaves an empty path for a new folder, filled in on the next line. For out/a
        // and out/b the second call finds the entry and skips resolving.
        const auto [folder, added] = folders_.try_emplace(absolute.parent_path().native());
        if (added) folder->second = resolved(absolute.parent_path());
        return "path " + platform::path_key(folder->second / file);
    }

private:
    std::unordered_map<fs::path::string_type, fs::path> folders_;
};

std::string named(const NamedFile& file) { return file.role + " " + shown_text(file.path); }

}  // namespace

void check_run_files(const Options& options, const InputScript& script) {
    const std::vector<NamedFile> files = files_of(options, script);
    // Maps each key to the index of the first file that has it, which the message needs to name
    // both.
    std::unordered_map<std::string, std::size_t> first_of;
    first_of.reserve(files.size());
    FileKeys keys;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string key = keys.key_of(files[i].path);
        // A character device has no key and may be named repeatedly.
        if (key.empty()) continue;
        const auto [first, added] = first_of.try_emplace(std::move(key), i);
        if (!added) throw HostError(2, named(files[i]) + " is the same file as " + named(files[first->second]));
    }
    // Shared by the probes of all outputs in this check.
    ProbedFolders probed;
    for (const NamedFile& file : files) {
        // Inputs took part in the comparison above but are not created by the run, so they are not
        // probed.
        if (!file.output) continue;
        if (const std::string error = probe_target(file.path, &probed); !error.empty()) {
            throw HostError(2, shown_text(file.path) + ": " + error);
        }
    }
}

}  // namespace kestravon::host

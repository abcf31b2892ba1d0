#pragma once
// The files a run reads and writes (headless, or a window's recording, replay
// and trace), checked before the run starts so
// that nothing fails only after the whole run: no file is named twice (a
// script overwritten by the trace, a WAV with the trace spliced in), and every
// output can be created where it is named.
#include <vector>

#include "host/input_script.h"
#include "host/options.h"

namespace kestravon::host {

// Throws HostError(2) with one line naming the first problem.
void check_run_files(const Options& options, const std::vector<ScriptEvent>& script);

}  // namespace kestravon::host

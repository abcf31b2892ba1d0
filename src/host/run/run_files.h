#pragma once
// The files a run reads and writes (headless, or a window's recording, replay
// and trace), checked before the run starts so
// that nothing fails only after the whole run: no file is named twice (a
// script overwritten by the trace, a WAV with the trace spliced in), and every
// output can be created where it is named.
#include <vector>

#include "host/run/input_script.h"
#include "host/run/options.h"

namespace kestravon::host {

// The files are options.settings_file (a window's settings; the run's own
// path of them, also when it is the usual one), the input script or replay,
// and every output, each compared once with all the others. Throws
// HostError(2) with one line naming the first problem.
void check_run_files(const Options& options, const InputScript& script);

}  // namespace kestravon::host

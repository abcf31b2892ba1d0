// The check of every file a run touches, before the run starts:
//   BM_NewOutputs: N screenshots to new files of one folder (each named
//   once), the trace and the WAV, compared with each other; and every
//   output's folder probed.
//   BM_NullDevice: N screenshots to the null device, which may take them all.
// The time column is one whole check.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/run/options.h"
#include "host/run/run_files.h"

namespace {

using namespace kestravon::host;
namespace fs = std::filesystem;

void BM_NewOutputs(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("kestravon-bench-run-files-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    Options options;
    options.trace_file = (folder / "t.jsonl").string();
    options.wav_file = (folder / "s.wav").string();
    for (int i = 0; i < state.range(0); ++i)
        options.shots.push_back({i, "", (folder / (std::to_string(i) + ".png")).string()});
    for (auto _ : state) check_run_files(options, {});
    fs::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NewOutputs)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_NullDevice(benchmark::State& state) {
    Options options;
    for (int i = 0; i < state.range(0); ++i) options.shots.push_back({1, "", "/dev/null"});
    for (auto _ : state) check_run_files(options, {});
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NullDevice)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

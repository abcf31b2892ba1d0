// Speed of whole headless runs against real time, timed over their flight
// frames only (the start-up and title are not counted):
//   BM_QuietSpaceLevel: level 1 flown for 599 frames without steering or
//   firing (ships and missiles come and go as usual).
//   BM_BusyFiringLevel: level 9 (two ship slots) flown for 79 frames with the
//   fire button held and the stick swept between its corners.
// Counters: frames, machine_per_wall (machine time / wall time over the
// frames; target at least 300) and cpu_us_per_frame (process CPU time). The
// time column is the wall time of the frames of one run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

#include "game/game.h"
#include "host/host.h"
#include "present/error.h"
#include "present/machine.h"

namespace {

using namespace kestravon;
using Clock = std::chrono::steady_clock;

// CPU time of this process in seconds.
double cpu_seconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

constexpr const char* quiet_space_level = R"(
on level_question key 1
frame 600 quit
)";

// [E] at frame 30 keeps the tank from running dry while firing.
constexpr const char* busy_firing_level = R"(
on level_question key 9
frame 1 button 1 down
frame 10 stick 0 0
frame 20 stick 255 0
frame 30 key e
frame 40 stick 255 255
frame 50 stick 0 255
frame 60 stick 128 128
frame 80 quit
)";

// Passes everything on to the host and notes the wall and machine time of
// the first frame's start and of the last frame's end.
class FlightTimer final : public present::Observer {
public:
    FlightTimer(present::Observer& host, const present::MachineTime& time) : host_(host), time_(time) {}

    void waypoint(std::string_view name, const present::GameSnapshot& game) override { host_.waypoint(name, game); }
    void frame_begin(int frame) override {
        if (frames_ == 0) {
            wall_start_ = Clock::now();
            cpu_start_ = cpu_seconds();
            machine_start_ = time_.now();
        }
        host_.frame_begin(frame);
    }
    void frame_end(const present::FrameRecord& record) override {
        host_.frame_end(record);
        ++frames_;
        wall_end_ = Clock::now();
        cpu_end_ = cpu_seconds();
        machine_end_ = time_.now();
    }

    int frames() const { return frames_; }
    double wall_seconds() const { return std::chrono::duration<double>(wall_end_ - wall_start_).count(); }
    double cpu_seconds_used() const { return cpu_end_ - cpu_start_; }
    double machine_seconds() const {
        return static_cast<double>(machine_end_ - machine_start_) / present::ns_per_second;
    }

private:
    present::Observer& host_;
    const present::MachineTime& time_;
    int frames_ = 0;
    Clock::time_point wall_start_, wall_end_;
    double cpu_start_ = 0, cpu_end_ = 0;
    present::Nanoseconds machine_start_ = 0, machine_end_ = 0;
};

// The start-up questions and calibration of the end-to-end tests, then the level.
std::string script_file(const char* name, const char* level_script) {
    std::ifstream start_up(KESTRAVON_SOURCE_DIR "/tests/e2e/scripts/start_up.txt");
    const std::string path = "/tmp/kestravon_bench_" + std::to_string(::getpid()) + "_" + name + ".txt";
    std::ofstream(path) << start_up.rdbuf() << level_script;
    return path;
}

void headless_run(benchmark::State& state, const char* name, const char* level_script) {
    host::Options options;
    options.headless = true;
    options.input_file = script_file(name, level_script);
    options.max_ms = 600'000;
    double wall = 0, cpu = 0, machine = 0;
    int frames = 0;
    for (auto _ : state) {
        present::Machine machine_state;
        const auto host = host::make_headless_host(options, machine_state);
        FlightTimer timer(machine_state.observer(), machine_state.time);
        machine_state.set_observer(&timer);
        try {
            game::Game game(machine_state);
            game.run();
        } catch (const present::ProgramEnd&) {
        }
        machine_state.set_observer(nullptr);
        host->finish(0);
        state.SetIterationTime(timer.wall_seconds());
        wall += timer.wall_seconds();
        cpu += timer.cpu_seconds_used();
        machine += timer.machine_seconds();
        frames = timer.frames();
    }
    std::remove(options.input_file.c_str());
    state.counters["frames"] = frames;
    state.counters["machine_per_wall"] = machine / wall;
    state.counters["cpu_us_per_frame"] = cpu * 1e6 / (frames * static_cast<double>(state.iterations()));
}

void BM_QuietSpaceLevel(benchmark::State& state) { headless_run(state, "quiet", quiet_space_level); }
BENCHMARK(BM_QuietSpaceLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BusyFiringLevel(benchmark::State& state) { headless_run(state, "busy", busy_firing_level); }
BENCHMARK(BM_BusyFiringLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// The headless host: virtual time with no window and no sound device. It plays
// the input script, takes screenshots and writes the trace (the scripted run,
// as a replay in the window does) and records the speaker into a WAV file,
// all on machine time, as fast as the CPU allows.
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "host/display/scan_out.h"
#include "host/host.h"
#include "host/platform/stop_signals.h"
#include "host/run/script_runner.h"
#include "host/run/scripted_run.h"
#include "host/run/user_words.h"
#include "host/sound/speaker_renderer.h"
#include "host/sound/wav_writer.h"
#include "present/error.h"

namespace kestravon::host {

namespace {

using present::Nanoseconds;
using present::ns_per_ms;

// Without --max-ms a run ends once this long has passed without a script
// event firing: a program waiting for input that will never come would
// otherwise run forever.
constexpr long long quiet_limit_ms = 600'000;

class HeadlessHost final : public Host, public present::SyncHook, public present::Observer {
public:
    HeadlessHost(const Options& options, present::Machine& machine);
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    int finish(int status) override;

    void sync(Nanoseconds now) override;
    void waypoint(std::string_view name, const present::GameSnapshot& game) override {
        run_.reached_waypoint(name, game);
    }
    void frame_begin(int frame) override { run_.reached_frame(frame); }
    void frame_end(const present::FrameRecord& record) override { run_.frame_ended(record); }

private:
    void record_sound(Nanoseconds now);
    void check_time_limits(Nanoseconds now) const;

    StopSignalWatch stop_signals_;  // for as long as the host lives
    present::Machine& machine_;
    Options options_;
    // The display, as the window's, for `shown` captures.
    ScanOut scan_out_;
    ScriptedRun run_;
    // Only with --wav: building the renderer's band-limited step takes a
    // noticeable part of a short run.
    std::optional<SpeakerRenderer> renderer_;
    std::optional<WavWriter> wav_;
    std::vector<std::int16_t> samples_;  // rendered, not yet in the WAV
    bool wav_full_ = false;
    std::optional<present::HostHooks> hooks_;  // last: the first to go
};

RendererSettings renderer_settings(const Options& options) {
    RendererSettings settings;
    settings.volume = options.volume / 100.0;
    settings.speaker_filter = options.speaker_filter;
    return settings;
}

HeadlessHost::HeadlessHost(const Options& options, present::Machine& machine)
    : machine_(machine),
      options_(options),
      scan_out_(machine.screen),
      run_(options, load_run_script(options, options.input_file), options.input_file, machine, scan_out_,
           ScriptedRun::Display::for_captures,
           [&machine](const Action& action) { return apply_input_action(machine.input, action); }) {
    if (!options.wav_file.empty()) {
        renderer_.emplace(renderer_settings(options));
        wav_.emplace(options.wav_file, renderer_->sample_rate());
        if (!wav_->is_open()) throw HostError(2, wav_->error());
    }
    // The stick of a headless run is connected and centred until the script moves it.
    for (int axis = 0; axis < 2; ++axis) {
        machine.input.set_axis(axis, 128);
        machine.input.set_axis_connected(axis, true);
    }
    hooks_.emplace(machine, *this, *this, wav_ ? &*renderer_ : nullptr);
}

void HeadlessHost::sync(Nanoseconds now) {
    run_.reached_time(now);  // also a stop request
    record_sound(now);
    check_time_limits(now);
}

// The sound up to now goes to the WAV file at once, so nothing of it is held.
void HeadlessHost::record_sound(Nanoseconds now) {
    if (!wav_) return;
    renderer_->render_until(now, samples_);
    if (!wav_->append(samples_) && !wav_full_) {
        wav_full_ = true;
        std::cerr << "kestravon: warning: " << shown_text(options_.wav_file) << ": a WAV file holds at most "
                  << WavWriter::format_limit / static_cast<std::uint64_t>(renderer_->sample_rate())
                  << " s of sound; the recording ends there\n";
    }
    samples_.clear();
}

void HeadlessHost::check_time_limits(Nanoseconds now) const {
    if (options_.max_ms) {
        if (now >= *options_.max_ms * ns_per_ms) {
            throw present::ProgramEnd{3, "time limit of " + std::to_string(*options_.max_ms) + " ms reached"};
        }
    } else if (now - run_.last_fired() >= quiet_limit_ms * ns_per_ms) {
        throw present::ProgramEnd{3, "no script event for " + std::to_string(quiet_limit_ms) +
                                         " ms of machine time (give --max-ms for longer runs)"};
    }
}

int HeadlessHost::finish(int status) {
    return run_.finish(status, [this] {
        if (!wav_) return;
        machine_.sound.catch_up();
        record_sound(machine_.time.now());
        std::string error;
        if (!wav_->finish(error)) run_.report_failure(error);
    });
}

}  // namespace

std::unique_ptr<Host> make_headless_host(const Options& options, present::Machine& machine) {
    return std::make_unique<HeadlessHost>(options, machine);
}

}  // namespace kestravon::host

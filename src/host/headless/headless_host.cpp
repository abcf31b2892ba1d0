// The headless host: virtual time with no window and no sound device. It plays
// the input script, takes screenshots, records the speaker into a WAV file and
// writes the trace, all on machine time, as fast as the CPU allows.
#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "host/host.h"
#include "host/input_script.h"
#include "host/lost_keys.h"
#include "host/picture.h"
#include "host/run_files.h"
#include "host/scan_out.h"
#include "host/script_runner.h"
#include "host/shown_captures.h"
#include "host/speaker_renderer.h"
#include "host/stop_signals.h"
#include "host/trace_writer.h"
#include "host/user_words.h"
#include "host/wav_writer.h"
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
    void waypoint(std::string_view name, const present::GameSnapshot& game) override;
    void frame_begin(int frame) override;
    void frame_end(const present::FrameRecord& record) override;

private:
    void perform(const ScriptEvent& event);
    void take_shot(const std::string& file);
    void request_shown(const std::string& file);
    void take_end_pictures();
    template <typename Due>
    void take_shots_when(Due due);
    void record_sound(Nanoseconds now);
    void check_time_limits(Nanoseconds now) const;
    void report_failure(const std::string& message);

    StopSignalWatch stop_signals_;  // for as long as the host lives
    present::Machine& machine_;
    Options options_;
    ScriptRunner runner_;
    std::vector<bool> shot_taken_;
    std::vector<bool> shown_requested_;
    // The display, as the window's, from the start of the run: a capture
    // shows the same refresh whenever it was asked for. Watched only in a run
    // that can ask for one: it costs more than the rest of a flight frame.
    bool watch_display_;
    ScanOut scan_out_;
    ShownCaptures captures_;
    std::optional<TraceWriter> trace_;
    // Only with --wav: building the renderer's band-limited step takes a
    // noticeable part of a short run.
    std::optional<SpeakerRenderer> renderer_;
    std::optional<WavWriter> wav_;
    std::vector<std::int16_t> samples_;  // rendered, not yet in the WAV
    bool wav_full_ = false;
    LostKeys lost_keys_;
    bool output_failed_ = false;
    std::optional<present::HostHooks> hooks_;  // last: the first to go
};

// The script, after the files of the run have been checked.
InputScript script_of(const Options& options) {
    InputScript script;
    if (!options.input_file.empty()) script = load_input_script(options.input_file);
    check_run_files(options, script);
    return script;
}

bool asks_for_shown(const InputScript& script) {
    const auto& outputs = script.outputs();
    return std::any_of(outputs.begin(), outputs.end(),
                       [](const ScriptEvent& event) { return event.action.kind == Action::Kind::shown; });
}

RendererSettings renderer_settings(const Options& options) {
    RendererSettings settings;
    settings.volume = options.volume / 100.0;
    settings.speaker_filter = options.speaker_filter;
    return settings;
}

HeadlessHost::HeadlessHost(const Options& options, present::Machine& machine)
    : machine_(machine),
      options_(options),
      runner_(script_of(options), [this](const ScriptEvent& event) { perform(event); }),
      shot_taken_(options.shots.size(), false),
      shown_requested_(options.shown.size(), false),
      watch_display_(!options.shown.empty() || asks_for_shown(runner_.script())),
      scan_out_(machine.screen),
      lost_keys_(options.input_file) {
    if (!options.trace_file.empty()) trace_.emplace(options.trace_file);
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

// Takes each --shot, and asks for each --shown, not yet done whose moment has come.
template <typename Due>
void HeadlessHost::take_shots_when(Due due) {
    const auto fire = [&due](const std::vector<ShotRequest>& requests, std::vector<bool>& done, auto take) {
        for (std::size_t i = 0; i < requests.size(); ++i) {
            if (done[i] || !due(requests[i])) continue;
            done[i] = true;
            take(requests[i]);
        }
    };
    fire(options_.shots, shot_taken_, [this](const ShotRequest& shot) { take_shot(shot.file); });
    // A moment in ms counts as asked, not as the sync point that reached it:
    // a refresh that started in between is still the first from that moment.
    fire(options_.shown, shown_requested_, [this](const ShotRequest& shown) {
        captures_.request(shown.file, shown.at_ms ? *shown.at_ms * ns_per_ms : machine_.time.now());
    });
}

void HeadlessHost::sync(Nanoseconds now) {
    runner_.reached_time(now);
    take_shots_when([now](const ShotRequest& shot) { return shot.at_ms && *shot.at_ms * ns_per_ms <= now; });
    if (watch_display_) scan_out_.advance(now);
    if (captures_.waiting()) {
        captures_.write_due(scan_out_, [this](const std::string& error) { report_failure(error); });
    }
    record_sound(now);
    end_if_stop_requested(now);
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
    } else if (now - runner_.last_fired() >= quiet_limit_ms * ns_per_ms) {
        throw present::ProgramEnd{3, "no script event for " + std::to_string(quiet_limit_ms) +
                                         " ms of machine time (give --max-ms for longer runs)"};
    }
}

void HeadlessHost::waypoint(std::string_view name, const present::GameSnapshot& game) {
    const Nanoseconds now = machine_.time.now();
    if (trace_) trace_->waypoint(now, name, game);
    take_shots_when([name](const ShotRequest& shot) { return !shot.at_ms && shot.waypoint == name; });
    runner_.reached_waypoint(name, now);
}

void HeadlessHost::frame_begin(int frame) { runner_.reached_frame(frame, machine_.time.now()); }

void HeadlessHost::frame_end(const present::FrameRecord& record) {
    if (trace_) trace_->frame(machine_.time.now(), record);
}

void HeadlessHost::perform(const ScriptEvent& event) {
    const Action& action = event.action;
    switch (action.kind) {
        case Action::Kind::shot: take_shot(action.file); break;
        case Action::Kind::shown: request_shown(action.file); break;
        case Action::Kind::quit: throw present::ProgramEnd{0, {}};  // as closing the window
        default:
            if (!apply_input_action(machine_.input, action)) lost_keys_.lose(event.line);
            break;
    }
}

void HeadlessHost::take_shot(const std::string& file) {
    std::string error;
    // Blinking text shown, and the text cursor where the program shows one.
    if (!write_png(make_picture(machine_.screen, true, true), file, error)) report_failure(error);
}

void HeadlessHost::request_shown(const std::string& file) { captures_.request(file, machine_.time.now()); }

// `end:` pictures: screen memory as the program ends, and the refresh that
// starts next, the beam going on over the screen as the program left it.
void HeadlessHost::take_end_pictures() {
    const Nanoseconds now = machine_.time.now();
    ShownCaptures at_end;
    for (std::size_t i = 0; i < options_.shots.size(); ++i) {
        if (!options_.shots[i].at_end) continue;
        shot_taken_[i] = true;
        take_shot(options_.shots[i].file);
    }
    for (std::size_t i = 0; i < options_.shown.size(); ++i) {
        if (!options_.shown[i].at_end) continue;
        shown_requested_[i] = true;
        at_end.request(options_.shown[i].file, now);
    }
    if (!at_end.waiting()) return;
    scan_out_.advance(ScanOut::completion_time(ScanOut::first_refresh_from(now)));
    at_end.write_due(scan_out_, [this](const std::string& error) { report_failure(error); });
}

void HeadlessHost::report_failure(const std::string& message) {
    std::cerr << "kestravon: " << message << "\n";
    output_failed_ = true;
}

int HeadlessHost::finish(int status) {
    take_end_pictures();
    const Nanoseconds now = machine_.time.now();
    const auto not_taken = [now](const std::string& file) {
        std::cerr << "kestravon: warning: " << shown_text(file) << " was not taken: the run ended at "
                  << trace_time(now) << " ms\n";
    };
    for (std::size_t i = 0; i < options_.shots.size(); ++i) {
        if (!shot_taken_[i]) not_taken(options_.shots[i].file);
    }
    for (std::size_t i = 0; i < options_.shown.size(); ++i) {
        if (!shown_requested_[i]) not_taken(options_.shown[i].file);
    }
    for (const std::string& file : captures_.waiting_files()) not_taken(file);
    lost_keys_.report_rest();
    std::string error;
    if (wav_) {
        machine_.sound.catch_up();
        record_sound(now);
        if (!wav_->finish(error)) report_failure(error);
    }
    if (trace_ && !trace_->finish(error)) report_failure(error);
    return output_failed_ ? 2 : status;
}

}  // namespace

std::unique_ptr<Host> make_headless_host(const Options& options, present::Machine& machine) {
    return std::make_unique<HeadlessHost>(options, machine);
}

}  // namespace kestravon::host

#include "host/run/scripted_run.h"

#include <algorithm>
#include <iostream>

#include "host/display/picture.h"
#include "host/platform/stop_signals.h"
#include "host/run/run_files.h"
#include "host/run/user_words.h"
#include "present/error.h"

namespace kestravon::host {

using present::Nanoseconds;
using present::ns_per_ms;

InputScript load_run_script(const Options& options, const std::string& file, std::optional<long long>* recorded_clock) {
    InputScript script;
    if (!file.empty()) script = load_input_script(file, recorded_clock);
    check_run_files(options, script);
    return script;
}

namespace {

bool asks_for_shown(const InputScript& script) {
    const auto& outputs = script.outputs();
    return std::any_of(outputs.begin(), outputs.end(),
                       [](const ScriptEvent& event) { return event.action.kind == Action::Kind::shown; });
}

}  // namespace

ScriptedRun::ScriptedRun(const Options& options, InputScript script, std::string script_file, present::Machine& machine,
                         ScanOut& scan_out, Display display, ApplyInput apply_input)
    : machine_(machine),
      scan_out_(scan_out),
      apply_input_(std::move(apply_input)),
      shots_(options.shots),
      shown_(options.shown),
      shot_taken_(shots_.size(), false),
      shown_requested_(shown_.size(), false),
      lost_keys_(std::move(script_file)),
      runner_(std::move(script), [this](const ScriptEvent& event) { perform(event); }) {
    if (!options.trace_file.empty()) trace_.emplace(options.trace_file);
    // From the start of the run: a capture shows the same refresh whenever it was asked for.
    watch_display_ = display == Display::shown || !shown_.empty() || asks_for_shown(runner_.script());
}

// Takes each --shot, and asks for each --shown, not yet done whose moment has come.
template <typename Due>
void ScriptedRun::take_pictures_when(Due due) {
    const auto fire = [&due](const std::vector<ShotRequest>& requests, std::vector<bool>& done, auto take) {
        for (std::size_t i = 0; i < requests.size(); ++i) {
            if (done[i] || !due(requests[i])) continue;
            done[i] = true;
            take(requests[i]);
        }
    };
    fire(shots_, shot_taken_, [this](const ShotRequest& shot) { take_shot(shot.file); });
    // A moment in ms counts as asked, not as the sync point that reached it:
    // a refresh that started in between is still the first from that moment.
    fire(shown_, shown_requested_, [this](const ShotRequest& shown) {
        captures_.request(shown.file, shown.at_ms ? *shown.at_ms * ns_per_ms : machine_.time.now());
    });
}

void ScriptedRun::reached_time(Nanoseconds now) {
    // A stop request ends the run here, before anything due at this moment.
    end_if_stop_requested(now);
    runner_.reached_time(now);
    take_pictures_when([now](const ShotRequest& shot) { return shot.at_ms && *shot.at_ms * ns_per_ms <= now; });
    if (watch_display_) scan_out_.advance(now);
    if (captures_.waiting()) write_captures(captures_);
}

void ScriptedRun::reached_waypoint(std::string_view name, const present::GameSnapshot& game) {
    const Nanoseconds now = machine_.time.now();
    if (trace_) trace_->waypoint(now, name, game);
    take_pictures_when([name](const ShotRequest& shot) { return !shot.at_ms && shot.waypoint == name; });
    runner_.reached_waypoint(name, now);
}

void ScriptedRun::reached_frame(int frame) { runner_.reached_frame(frame, machine_.time.now()); }

void ScriptedRun::frame_ended(const present::FrameRecord& record) {
    if (trace_) trace_->frame(machine_.time.now(), record);
}

void ScriptedRun::perform(const ScriptEvent& event) {
    const Action& action = event.action;
    switch (action.kind) {
        case Action::Kind::shot: take_shot(action.file); break;
        case Action::Kind::shown: captures_.request(action.file, machine_.time.now()); break;
        case Action::Kind::quit: quit_ = true; throw present::ProgramEnd{0, {}};
        default:
            if (!apply_input_(action)) lost_keys_.lose(event.line);
            break;
    }
}

void ScriptedRun::take_shot(const std::string& file) {
    std::string error;
    // Blinking text shown, and the text cursor where the program shows one.
    if (!write_png(make_picture(machine_.screen, true, true), file, error)) report_failure(error);
}

void ScriptedRun::write_captures(ShownCaptures& captures) {
    captures.write_due(scan_out_, [this](const std::string& error) { report_failure(error); });
}

// `end` pictures: screen memory as the program ends, and the refresh that
// starts next, the beam going on over the screen as the program left it.
void ScriptedRun::take_end_pictures() {
    const Nanoseconds now = machine_.time.now();
    ShownCaptures at_end;
    for (std::size_t i = 0; i < shots_.size(); ++i) {
        if (!shots_[i].at_end) continue;
        shot_taken_[i] = true;
        take_shot(shots_[i].file);
    }
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (!shown_[i].at_end) continue;
        shown_requested_[i] = true;
        at_end.request(shown_[i].file, now);
    }
    if (!at_end.waiting()) return;
    scan_out_.advance(ScanOut::completion_time(ScanOut::first_refresh_from(now)));
    write_captures(at_end);
}

void ScriptedRun::report_failure(const std::string& message) {
    std::cerr << "kestravon: " << message << "\n";
    output_failed_ = true;
}

int ScriptedRun::finish(int status, const std::function<void()>& finish_outputs) {
    if (!finished_) {
        finished_ = true;
        take_end_pictures();
        const Nanoseconds now = machine_.time.now();
        const auto not_taken = [now](const std::string& file) {
            std::cerr << "kestravon: warning: " << shown_text(file) << " was not taken: the run ended at "
                      << trace_time(now) << " ms\n";
        };
        for (std::size_t i = 0; i < shots_.size(); ++i) {
            if (!shot_taken_[i]) not_taken(shots_[i].file);
        }
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            if (!shown_requested_[i]) not_taken(shown_[i].file);
        }
        for (const std::string& file : captures_.waiting_files()) not_taken(file);
        lost_keys_.report_rest();
        if (finish_outputs) finish_outputs();
        std::string error;
        if (trace_ && !trace_->finish(error)) report_failure(error);
    }
    return output_failed_ ? 2 : status;
}

}  // namespace kestravon::host

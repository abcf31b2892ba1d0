// The real-time host: a window showing the machine's screen, the speaker on
// the audio device, the keyboard, gamepads and mouse as the machine's input,
// and machine time kept in step with the wall clock.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "host/display/picture.h"
#include "host/display/scan_out.h"
#include "host/host.h"
#include "host/platform/platform.h"
#include "host/platform/stop_signals.h"
#include "host/run/recording.h"
#include "host/run/scripted_run.h"
#include "host/run/trace_writer.h"
#include "host/sdl/audio/audio_output.h"
#include "host/sdl/display/flash_limiter.h"
#include "host/sdl/display/outside_close.h"
#include "host/sdl/display/overlay.h"
#include "host/sdl/display/screenshot.h"
#include "host/sdl/display/window.h"
#include "host/sdl/frame_log.h"
#include "host/sdl/input/first_run_hint.h"
#include "host/sdl/input/gamepads.h"
#include "host/sdl/input/keyboard.h"
#include "host/sdl/input/live_input.h"
#include "host/sdl/input_wait.h"
#include "host/sdl/menu.h"
#include "host/sdl/menu_panel.h"
#include "host/sdl/pacer.h"
#include "host/sdl/rest.h"
#include "host/sdl/settings.h"
#include "host/sdl/surroundings.h"
#include "host/sdl/wall_clock.h"
#include "host/sound/speaker_renderer.h"
#include "present/error.h"

namespace kestravon::host {

namespace {

using present::Nanoseconds;
using present::ns_per_ms;
using namespace sdl;

// A window destroyed from outside is asked about this often while paused or
// minimised; while the program runs, after each window event (its unmapping
// comes as one) and otherwise this seldom: drawing into a destroyed window
// tells it without asking.
constexpr Nanoseconds outside_close_check = 100 * ns_per_ms;
constexpr Nanoseconds outside_close_backstop = present::ns_per_second;
// After a fullscreen change the window's size is watched this often (see
// Window::keep_true_size), also in a key wait.
constexpr Nanoseconds size_watch_interval = 50 * ns_per_ms;
// Events are fetched at least this often while the program runs.
constexpr Nanoseconds pump_interval = 4 * ns_per_ms;
// shown_refresh_ when the window shows something else (the paused picture).
constexpr long long no_refresh_shown = -2;

// Notes over the picture ("Muted", "Screenshot saved: ...") stay this long.
constexpr Nanoseconds note_time = 3 * present::ns_per_second;

// "Pause or F9": the keys bound to an action, by name.
std::string key_names(const KeyBindings& keys, KeyAction action) {
    std::string names;
    for (const SDL_Scancode key : keys.of(action)) {
        if (!names.empty()) names += " or ";
        names += SDL_GetScancodeName(key);
    }
    return names.empty() ? "(no key)" : names;
}

// The speaker's changes on their way to the audio device. The frame log notes
// each sound that starts after silence with the wall time it is due, in
// microseconds (so that the time to the device's request can be measured).
class LoggedSpeaker final : public present::SpeakerSink {
public:
    LoggedSpeaker(present::SpeakerSink& to, FrameLog& log, const Pacer& pacer) : to_(to), log_(log), pacer_(pacer) {}
    void speaker(const present::SpeakerSegment& segment) override {
        // A pitch above hearing is silence too.
        const bool sounds = segment.divisor != 0 && present::Sound::tone_clock_hz / segment.divisor <= 20000;
        if (sounds && !sounding_) log_.note(steady_now(), "sound", pacer_.wall_at(segment.start) / 1000);
        sounding_ = sounds;
        to_.speaker(segment);
    }

private:
    present::SpeakerSink& to_;
    FrameLog& log_;
    const Pacer& pacer_;
    bool sounding_ = false;
};

class SdlHost final : public Host, public present::SyncHook, public present::Observer, public MenuTarget {
public:
    SdlHost(const Options& options, std::unique_ptr<SettingsKeeper> settings, present::Machine& machine);
    ~SdlHost() override {
        release();
        on_display_lost(nullptr);
    }
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    int finish(int status) override;
    void set_icon(const Picture& icon) { window_->set_icon(icon); }

    void sync(Nanoseconds now) override;

    void waypoint(std::string_view name, const present::GameSnapshot& game) override;
    void frame_begin(int frame) override;
    void frame_end(const present::FrameRecord& record) override;

    // The menu's changes, put into effect at once.
    void apply(Setting setting, const Settings& settings) override;
    int largest_scale() const override { return window_->largest_scale(); }

private:
    void open_audio();
    // The display look of the settings, in the window and the painting.
    void use_look(const Settings& settings);
    void release();

    void feed_audio(Nanoseconds now);
    void present_if_due(Nanoseconds now, Nanoseconds wall);
    // The wall clock at which the next refresh to show is complete.
    Nanoseconds picture_due() const;
    // The painted refresh (softened if asked); whole: not only its changed rows.
    void show_picture(Nanoseconds now, bool whole);
    // Sleeps until the next moment something is due (see rest.h); on_time:
    // until the wall clock has caught up with machine time. False: no rest.
    bool rest(Nanoseconds now, bool on_time = false);
    Nanoseconds input_moment() const;

    void pump();
    void handle(const SDL_Event& event);
    void key_down(const SDL_KeyboardEvent& event);
    // A gamepad's button or trigger pressed: the menu's while it is open.
    bool pad_for_menu(const SDL_Event& event);
    bool menu_open() const { return menu_ && menu_->is_open(); }
    void toggle_fullscreen();
    void text_input(const char* text);
    void act(HostKey key);
    void push(present::Keystroke key);
    bool replaying() const { return !run_->script_finished(); }
    void update_stick();
    void hold_while_paused();
    void take_screenshot();
    void update_title();
    void note(std::vector<std::string> lines);
    void update_overlay();
    void window_closed();
    void look_for_window_destroyed(bool ask);
    void note_window_size();
    // Finishes the outputs (once); the exit status the run ends with.
    int finish_outputs(int status);
    [[noreturn]] void display_lost();

    StopSignalWatch stop_signals_;  // for as long as the host lives
    present::Machine& machine_;
    Options options_;  // the menu changes the volume, the filter and reduce-flashing
    std::unique_ptr<SettingsKeeper> settings_;
    const KeyBindings& keys_;
    FrameLog log_;
    std::optional<Recorder> recorder_;
    // The --replay script, its shots and captures, and the trace.
    std::optional<ScriptedRun> run_;
    LiveInput live_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<InputWait> input_wait_;
    std::unique_ptr<Gamepads> pads_;
    std::unique_ptr<AudioOutput> audio_;
    std::uint64_t underruns_ = 0;  // as last noted in the frame log
    std::unique_ptr<Menu> menu_;
    FirstRunHint hint_;
    std::array<bool, 2> triggers_held_{};  // left, right: for the menu's edges
    bool scale_after_fullscreen_ = false;  // the menu chose a size in full screen
    Pacer pacer_{0};
    std::optional<LoggedSpeaker> logged_speaker_;
    ScanOut scan_out_;
    RefreshPainter painter_;
    long long shown_refresh_ = -1;  // the number of the refresh on display
    DisplayLook look_ = DisplayLook::monitor;
    bool glow_fading_ = false;  // CRT: the refresh before the one on display differed from it
    FlashLimiter flash_;
    Picture softened_;  // --reduce-flashing: the picture as shown
    Nanoseconds next_pump_ = 0;
    Nanoseconds key_wait_start_ = -1;  // machine time the present key wait began
    bool paused_ = false;
    bool redraw_ = false;
    bool text_allowed_ = false;  // the text of the last key press may reach the game
    bool released_ = false;
    std::optional<std::pair<int, int>> window_size_;  // as the player left it
    std::vector<std::string> notes_;
    Nanoseconds notes_until_ = 0;        // on the monotonic clock
    bool window_closed_ = false;         // the program ends at the next sync
    bool window_destroyed_ = false;      // by another program
    Nanoseconds next_outside_look_ = 0;  // on the monotonic clock
    bool window_event_ = false;          // since the last look for an outside close
    std::optional<present::HostHooks> hooks_;
};

SdlHost::SdlHost(const Options& options, std::unique_ptr<SettingsKeeper> settings, present::Machine& machine)
    : machine_(machine),
      options_(options),
      settings_(std::move(settings)),
      keys_(settings_->settings().keys),
      live_(machine.input),
      scan_out_(machine.screen) {
    // main() is the program's own (no SDL_main), on every system.
    SDL_SetMainReady();
    // Stop signals are the host's (StopSignalWatch), not SDL's window close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Files are read and created before the window opens, so that a bad one
    // ends the program at once.
    long long clock = local_hundredths_since_midnight();
    // The start clock of a replay is the recorded one (noon for a script
    // without a header, as in a headless run).
    std::optional<long long> recorded_clock;
    InputScript replay_script = load_run_script(options, options.replay_file, &recorded_clock);
    if (!options.replay_file.empty()) clock = recorded_clock.value_or(options.clock_hundredths);
    if (!options.record_file.empty()) {
        recorder_.emplace(options.record_file, clock);
        live_.record_to(&*recorder_);
    }
    run_.emplace(options, std::move(replay_script), options.replay_file, machine, scan_out_,
                 ScriptedRun::Display::shown, [this](const Action& action) { return live_.apply_now(action); });
    const Settings& kept = settings_->settings();
    const bool kept_size = !given(options, "--scale") && kept.window_width > 0;
    window_ = std::make_unique<Window>(kept_size ? 0 : options.scale, options.fullscreen,
                                       kept_size ? kept.window_width : 0, kept_size ? kept.window_height : 0);
    window_->set_scaling(kept.scaling);
    use_look(kept);
    input_wait_ = std::make_unique<InputWait>(window_->handle());
    pads_ = std::make_unique<Gamepads>(kept.pad);
    menu_ = std::make_unique<Menu>(*settings_, *this);
    // --mute leaves the sound device closed; a muted setting is F10's, and F10 undoes it.
    if (!options.mute) open_audio();
    if (audio_ && kept.mute && !given(options, "--mute")) {
        audio_->set_muted(true);
        note({"Muted: " + key_names(keys_, KeyAction::mute) + " for sound"});
    }
    if (!settings_->note().empty()) note(settings_->note());  // a bad settings line, where stderr goes unseen

    machine.clock.set_start_time(clock);
    // The keyboard stand-in is always there: stick A is connected and centred.
    for (int axis = 0; axis < 2; ++axis) {
        machine.input.set_axis_connected(axis, true);
        machine.input.set_axis(axis, stick_centre);
    }
    SDL_StartTextInput();
    update_title();
    on_display_lost([this] { display_lost(); });
    hooks_.emplace(machine, *this, *this, audio_ ? &logged_speaker_.emplace(audio_->speaker(), log_, pacer_) : nullptr);
    const Nanoseconds start = steady_now();
    pacer_.resync(machine.time.now(), start);
    log_.note(start, "start");
}

void SdlHost::open_audio() {
    RendererSettings settings;
    settings.sample_rate = AudioOutput::sample_rate;
    // Made silent it could never be turned up from the menu: made at full
    // volume instead, then turned down.
    settings.volume = options_.volume > 0 ? options_.volume / 100.0 : 1.0;
    settings.speaker_filter = options_.speaker_filter;
    audio_ = std::make_unique<AudioOutput>(settings);
    if (!audio_->open()) {
        std::cerr << "kestravon: no sound (" << audio_->failure() << "); the game runs silent\n";
        audio_.reset();
    }
    if (audio_ && options_.volume == 0) audio_->set_volume(0.0);
}

void SdlHost::use_look(const Settings& settings) {
    look_ = settings.display_look;
    scan_out_.keep_beam_view(look_ == DisplayLook::beam);
    window_->set_look(look_, settings.crt);
    shown_refresh_ = no_refresh_shown;  // the next refresh is painted whole in the new look
}

// The outputs are complete before the final screen is held: whatever ends
// the hold, they are kept.
int SdlHost::finish(int status) {
    status = finish_outputs(status);
    if (window_ && !released_) {
        if (audio_) audio_->hold(true);
        hint_.end();
        update_overlay();
        // A replay's `quit` ends the program as closing the window does.
        const bool closed = window_closed_ || run_->ended_by_quit();
        program_ended(status, closed, *window_, machine_.screen, machine_.time.now());
        look_for_window_destroyed(false);
    }
    release();
    // A stop request that came after a run that ended well, while its final
    // screen was held; not the one that stopped the run, and a failed output
    // still ends with 2.
    if (const int signal = stop_signal(); signal != 0 && status == 0) {
        const present::ProgramEnd end = stop_end(signal, machine_.time.now());
        std::cerr << "kestravon: " << end.message << "\n";
        status = end.status;
    }
    return status;
}

// Completes the replay's reports, the recording and the trace (once); 2 when
// an output failed (also a replay's shot), else status.
int SdlHost::finish_outputs(int status) {
    return run_->finish(status, [this] {
        std::string error;
        if (recorder_ && !recorder_->finish(machine_.time.now(), error)) run_->report_failure(error);
    });
}

// Called in the middle of a call to the display, which is gone: the outputs
// are finished and the process ends here.
void SdlHost::display_lost() {
    std::cerr << "kestravon: the connection to the display was lost at " << trace_time(machine_.time.now())
              << " ms of machine time\n";
    const int status = finish_outputs(display_lost_status);
    std::cout.flush();
    std::_Exit(status);
}

// The size the player gives the window is kept for the next run (not a
// fullscreen or maximised one); saved once the run ends.
void SdlHost::note_window_size() {
    if (window_->fullscreen() || window_->maximised()) return;
    window_size_ = window_->size();
}

void SdlHost::release() {
    if (released_) return;
    released_ = true;
    if (window_size_) {
        settings_->change([this](Settings& s) {
            s.window_width = window_size_->first;
            s.window_height = window_size_->second;
        });
    }
    hooks_.reset();
    audio_.reset();
    pads_.reset();
    SDL_StopTextInput();
    window_.reset();
    SDL_Quit();
}

void SdlHost::sync(Nanoseconds now) {
    feed_audio(now);
    if (steady_now() >= next_pump_) pump();
    end_if_stop_requested(now);
    const bool delivered = live_.deliver(now);
    run_->reached_time(now);  // also the scan-out
    if (!notes_.empty()) update_overlay();
    present_if_due(now, steady_now());
    // Input just delivered ends a key wait: no rest before the program sees it.
    if (!delivered || !machine_.time.waiting_for_host()) rest(now);
}

bool SdlHost::rest(Nanoseconds now, bool on_time) {
    const Nanoseconds wall = steady_now();
    // A key wait falls behind while the thread sleeps and catches up after:
    // only a stall elsewhere moves the pacer's reference.
    if (!machine_.time.waiting_for_host()) pacer_.follow(now, wall);
    RestState state;
    state.wall = wall;
    state.ahead = pacer_.ahead(now, wall);
    state.heading_wall = pacer_.wall_at(machine_.time.heading());
    state.waiting_for_host = machine_.time.waiting_for_host();
    state.next_picture = picture_due();
    if (!state.waiting_for_host) {
        key_wait_start_ = -1;
    } else if (key_wait_start_ < 0) {
        key_wait_start_ = now;
    } else if (now - key_wait_start_ > 2 * ScanOut::refresh_period) {
        // The screen stands still in a key wait once the refreshes after its
        // last drawing are shown: the next change is the blink's.
        const Nanoseconds blink = (now / ScanOut::blink_half_period + 1) * ScanOut::blink_half_period;
        state.next_picture = std::max(state.next_picture, pacer_.wall_at(blink + 2 * ScanOut::refresh_period));
    }
    state.sounding = audio_ && machine_.sound.playing();
    if (state.sounding) {
        // The sounding entry ends at its last period's tick (the next tick
        // when none is counted yet); the program acts again at the wait's end.
        const Nanoseconds entry_end = present::Sound::period_start(present::Sound::first_period_from(now + 1) +
                                                                   std::max(machine_.sound.periods_left() - 1, 0));
        state.speaker_still_until = pacer_.wall_at(std::min(machine_.time.heading(), entry_end));
    }
    state.on_time = on_time;
    if (!notes_.empty()) state.host_due = notes_until_;
    if (window_->watching_size()) state.host_due = std::min(state.host_due, wall + size_watch_interval);
    // A gamepad's input, and a replay's keys (due on machine time), do not end the event wait.
    state.unwaking_input = pads_->connected() || replaying();
    std::optional<Rest> rest = plan_rest(state);
    // Input stamped for a moment just ahead ends a wait then, not a key
    // wait's whole step later.
    if (const auto due = live_.next_due(); rest && due) rest->until = std::min(rest->until, pacer_.wall_at(*due));
    if (!rest || rest->until <= wall) return false;
    if (!rest->on_events) {
        sleep_for(rest->until - steady_now());
        return true;
    }
    if (input_wait_->until(rest->until)) next_pump_ = 0;  // input: fetch it at once
    return true;
}

// Input is stamped with machine time now; in a key wait, where machine time
// may have fallen behind while the thread slept, with the wall clock's
// moment, so that the program goes on from there in step.
Nanoseconds SdlHost::input_moment() const {
    const Nanoseconds now = machine_.time.now();
    if (!machine_.time.waiting_for_host()) return now;
    return std::max(now, pacer_.machine_at(steady_now()));
}

void SdlHost::waypoint(std::string_view name, const present::GameSnapshot& game) {
    pads_->reached(name);
    if (!hint_.over()) {
        hint_.reached(name);
        update_overlay();
    }
    run_->reached_waypoint(name, game);
}

// A frame starts on the wall clock's moment, also after a long frame that
// ended while drawing ran ahead: it reads the stick soon after. Input is
// fetched at every start, so that a press just before it reaches this frame:
// stamped with the frame's start, it is delivered at the frame's first sync
// point at or after that, before the stick is read.
void SdlHost::frame_begin(int frame) {
    const Nanoseconds now = machine_.time.now();
    while (rest(now, true)) {
        feed_audio(now);
        present_if_due(now, steady_now());
    }
    pump();
    log_.frame(steady_now(), frame, now);
    run_->reached_frame(frame);
}

void SdlHost::frame_end(const present::FrameRecord& record) { run_->frame_ended(record); }

// The speaker's changes up to now are with the device; it learns how far
// machine time has come. An underrun is noted in the frame log.
void SdlHost::feed_audio(Nanoseconds now) {
    if (!audio_) return;
    audio_->reached(now, pacer_.wall_at(0));
    if (audio_->underruns() != underruns_) {
        underruns_ = audio_->underruns();
        log_.note(steady_now(), "underrun", static_cast<long long>(underruns_));
    }
}

// Each refresh as soon as the beam completes it on the wall clock (machine
// time may run ahead of it while the program draws), whatever the program is
// in the middle of.
void SdlHost::present_if_due(Nanoseconds now, Nanoseconds wall) {
    if (window_closed_) return;  // the program ends at the next sync point
    if (scan_out_.latest_number() != shown_refresh_ && wall >= picture_due()) {
        // A refresh that looks as the one on display costs no picture (a
        // flash being softened still moves on).
        const bool repainted = painter_.paint(scan_out_.latest(), look_ == DisplayLook::beam);
        // After the paused picture the window needs the whole picture again.
        const bool whole = shown_refresh_ == no_refresh_shown;
        shown_refresh_ = scan_out_.latest_number();
        // Under the CRT look a change still glows at the refresh after it.
        const bool fading = glow_fading_;
        glow_fading_ = look_ == DisplayLook::crt && repainted;
        if (repainted || whole || options_.reduce_flashing || fading) {
            show_picture(now, whole);
            redraw_ = false;
            log_.note(steady_now(), "present");
            return;
        }
    }
    // Nothing is drawn before the first picture (a window shown blank first).
    if (!redraw_ || window_->picture().width == 0) return;
    window_->redraw();
    redraw_ = false;
    log_.note(steady_now(), "present");
}

Nanoseconds SdlHost::picture_due() const {
    const long long latest = scan_out_.latest_number();
    const long long next = latest != shown_refresh_ ? latest : scan_out_.scanning_number();
    return pacer_.wall_at(ScanOut::completion_time(next));
}

void SdlHost::show_picture(Nanoseconds now, bool whole) {
    // The painter keeps its picture until it paints the next refresh: the
    // window shows it without a copy.
    if (!options_.reduce_flashing) {
        if (whole) {
            window_->show_kept(painter_.picture());
        } else {
            window_->show_kept(painter_.picture(), painter_.changed_rows());
        }
        return;
    }
    softened_ = painter_.picture();
    flash_.apply(softened_, machine_.screen.palette_changes(), now);
    window_->show(softened_);
}

void SdlHost::pump() {
    next_pump_ = steady_now() + pump_interval;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event);
    look_for_window_destroyed(window_event_ || steady_now() >= next_outside_look_);
    if (window_->keep_true_size()) {
        settings_->change([this](Settings& s) { s.fullscreen = window_->fullscreen(); });
        redraw_ = true;
    }
    if (paused_ || menu_open() || window_->minimised()) hold_while_paused();
    if (!hint_.over()) {
        // The hint follows the screen and pads plugged in or out.
        hint_.screen(machine_.screen.mode() == present::DisplayMode::text);
        update_overlay();
    }
    update_stick();
}

void SdlHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: window_closed(); break;
        case SDL_WINDOWEVENT:
            window_event_ = true;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) window_closed();
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                note_window_size();
                update_overlay();  // the menu's canvas follows the window's size
            }
            redraw_ = true;
            break;
        case SDL_KEYDOWN: key_down(event.key); break;
        case SDL_TEXTINPUT: text_input(event.text.text); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: redraw_ = true; break;
        default:
            if (pad_for_menu(event)) break;
            if (const auto key = pads_->handle(event); key && !paused_) push(*key);
            break;
    }
}

void SdlHost::key_down(const SDL_KeyboardEvent& event) {
    text_allowed_ = false;
    if (menu_open()) {
        // A held key repeats only to move; the menu's own key, held, must not
        // close it again, nor one key be taken twice as a binding.
        const bool repeat_ignored = menu_->capturing() || host_key(event.keysym, keys_) == HostKey::menu;
        if (event.repeat == 0 || !repeat_ignored) menu_->key(event.keysym.scancode);
        update_title();
        update_overlay();
        return;
    }
    if (const HostKey key = host_key(event.keysym, keys_); key != HostKey::none) {
        if (event.repeat == 0) act(key);
        return;
    }
    if (paused_ || is_stand_in_key(event.keysym.scancode, keys_)) return;
    if (const auto key = keystroke_for(event.keysym)) {
        push(*key);
        return;
    }
    // Digits and punctuation come as text, in the keyboard's layout.
    text_allowed_ = (event.keysym.mod & KMOD_CTRL) == 0;
}

// Guide, or Back and Start together, opens the menu; while it is open every
// button and trigger is the menu's.
bool SdlHost::pad_for_menu(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERAXISMOTION) {
        const int axis = event.caxis.axis;
        if (!menu_open() || (axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT && axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) {
            return false;
        }
        const bool right = axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        const bool held = event.caxis.value > SDL_JOYSTICK_AXIS_MAX / 2;
        if (held && !triggers_held_[right]) menu_->pad_button(right ? pad_right_trigger : pad_left_trigger);
        triggers_held_[right] = held;
        update_overlay();
        return true;
    }
    if (event.type != SDL_CONTROLLERBUTTONDOWN) return false;
    const int button = event.cbutton.button;
    if (menu_open()) {
        menu_->pad_button(button);
        update_title();
        update_overlay();
        return true;
    }
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cbutton.which);
    const auto held = [pad](SDL_GameControllerButton other) {
        return pad != nullptr && SDL_GameControllerGetButton(pad, other) != 0;
    };
    const bool back_and_start = (button == SDL_CONTROLLER_BUTTON_START && held(SDL_CONTROLLER_BUTTON_BACK)) ||
                                (button == SDL_CONTROLLER_BUTTON_BACK && held(SDL_CONTROLLER_BUTTON_START));
    if (button != SDL_CONTROLLER_BUTTON_GUIDE && !back_and_start) return false;
    act(HostKey::menu);
    return true;
}

void SdlHost::toggle_fullscreen() {
    window_->toggle_fullscreen();
    if (window_->fullscreen() || !scale_after_fullscreen_) return;
    scale_after_fullscreen_ = false;
    window_->set_scale(settings_->settings().scale);
}

void SdlHost::apply(Setting setting, const Settings& settings) {
    switch (setting) {
        case Setting::scale:
            // In full screen the size is the window's once full screen ends.
            scale_after_fullscreen_ = window_->fullscreen();
            window_->set_scale(settings.scale);
            break;
        case Setting::scaling: window_->set_scaling(settings.scaling); break;
        case Setting::fullscreen:
            if (window_->fullscreen() != settings.fullscreen) toggle_fullscreen();
            break;
        case Setting::volume:
            options_.volume = settings.volume;
            if (audio_) audio_->set_volume(settings.volume / 100.0);
            break;
        case Setting::mute:
            if (audio_) audio_->set_muted(settings.mute);
            break;
        case Setting::speaker_filter:
            options_.speaker_filter = settings.speaker_filter;
            if (audio_) audio_->set_speaker_filter(settings.speaker_filter);
            break;
        case Setting::reduce_flashing: options_.reduce_flashing = settings.reduce_flashing; break;
        case Setting::pad: pads_->set_bindings(settings.pad); break;
        case Setting::first_run_hint: update_overlay(); break;
        case Setting::display_look:
        case Setting::crt_scanlines:
        case Setting::crt_glow: use_look(settings); break;
        // keys_ is the kept settings' own.
        case Setting::keys: break;
    }
    update_title();
    redraw_ = true;
}

void SdlHost::text_input(const char* text) {
    if (!text_allowed_) return;
    text_allowed_ = false;
    for (const char* c = text; *c != '\0'; ++c) {
        if (const auto key = text_keystroke(*c)) push(*key);
    }
}

void SdlHost::act(HostKey key) {
    switch (key) {
        case HostKey::fullscreen:
            toggle_fullscreen();
            settings_->change([this](Settings& s) { s.fullscreen = window_->fullscreen(); });
            redraw_ = true;
            break;
        case HostKey::pause: paused_ = !paused_; break;
        case HostKey::mute:
            if (audio_) {
                audio_->set_muted(!audio_->muted());
                settings_->change([this](Settings& s) { s.mute = audio_->muted(); });
                note({audio_->muted() ? "Muted" : "Sound on"});
            }
            update_title();
            break;
        case HostKey::screenshot: take_screenshot(); break;
        case HostKey::menu:
            menu_->open();
            update_overlay();
            break;
        case HostKey::none: break;
    }
}

void SdlHost::push(present::Keystroke key) {
    if (replaying()) return;  // the replay plays the game's input
    live_.key(input_moment(), key);
    log_.note(steady_now(), "key", key.character != 0 ? key.character : 256 + key.scan_code);
}

void SdlHost::update_stick() {
    StickReading stick = stand_in_reading(SDL_GetKeyboardState(nullptr), keys_);
    merge(stick, pads_->reading(options_.analog));
    const Uint32 mouse = SDL_GetMouseState(nullptr, nullptr);
    StickReading mouse_buttons;
    mouse_buttons.button1 = (mouse & SDL_BUTTON_LMASK) != 0;
    mouse_buttons.button2 = (mouse & SDL_BUTTON_RMASK) != 0;
    merge(stick, mouse_buttons);
    if (!replaying()) live_.stick(input_moment(), stick);
}

// Paused or minimised: the program and its sound stand still, and the host
// sleeps in the event wait until the player comes back.
void SdlHost::hold_while_paused() {
    if (audio_) audio_->hold(true);
    // The menu is worked with the gamepad too: its events go on.
    bool pads_suspended = !menu_open();
    pads_->suspend(pads_suspended);
    update_title();
    update_overlay();
    while ((paused_ || menu_open() || window_->minimised()) && !window_closed_) {
        end_if_stop_requested(machine_.time.now());
        if (pads_suspended == menu_open()) {
            pads_suspended = !menu_open();
            pads_->suspend(pads_suspended);
        }
        if (redraw_) window_->redraw();
        redraw_ = false;
        // A note on display is taken away on time. A window destroyed from
        // outside sends no event (it is only hidden, as if minimised): that
        // is asked about every so often.
        Nanoseconds left = outside_close_check;
        if (!notes_.empty()) left = std::clamp<Nanoseconds>(notes_until_ - steady_now(), 0, left);
        input_wait_->events_until(steady_now() + left + ns_per_ms);
        look_for_window_destroyed(true);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) handle(event);
        update_overlay();
    }
    pads_->suspend(false);
    if (audio_) audio_->hold(false);
    update_title();
    update_overlay();
    shown_refresh_ = no_refresh_shown;
    pacer_.resync(machine_.time.now(), steady_now());
}

// The picture on display, as the player sees it, without the overlay.
void SdlHost::take_screenshot() {
    Picture picture = window_->picture().width > 0 ? window_->picture() : make_picture(machine_.screen);
    if (!options_.raw_screenshots) {
        const auto [w, h] = window_->size_in_pixels();
        picture = picture_as_shown(picture, w, h, settings_->settings().scaling);
    }
    const std::string path = free_screenshot_path(platform::pictures_folder(), timestamped_name());
    std::string error;
    if (write_png(picture, path, error)) {
        screenshot_saved(path);
        note({"Screenshot saved:", path_for_note(path, platform::home_folder())});
    } else {
        std::cerr << "kestravon: screenshot not saved: " << error << "\n";
        note({"Screenshot not saved:", error});
    }
}

void SdlHost::update_title() {
    std::string title = "KESTRAVON - " + key_names(keys_, KeyAction::menu) + ": menu, " +
                        key_names(keys_, KeyAction::pause) + ": pause, " + key_names(keys_, KeyAction::mute) +
                        ": mute, " + key_names(keys_, KeyAction::fullscreen) + ": full screen";
    if (window_->minimised()) {
        title += " [minimised: paused]";
    } else if (menu_open()) {
        title += " [menu]";
    } else if (paused_) {
        title += " [paused]";
    }
    if (audio_ && audio_->muted()) title += " [muted]";
    window_->set_title(title);
}

void SdlHost::note(std::vector<std::string> lines) {
    notes_ = std::move(lines);
    notes_until_ = steady_now() + note_time;
    update_overlay();
}

// The overlay as things stand: the paused line while paused, notes until
// their time is up (the window redraws only when it changed).
void SdlHost::update_overlay() {
    if (!notes_.empty() && steady_now() >= notes_until_) notes_.clear();
    Overlay overlay;
    overlay.paused = paused_;
    if (paused_) overlay.paused_lines = {"Paused: press " + key_names(keys_, KeyAction::pause) + " to continue"};
    overlay.notes = notes_;
    if (settings_->settings().first_run_hint && window_first_run_hint()) {
        overlay.hint = hint_.lines(pads_->connected(), keys_, settings_->settings().pad);
    }
    if (menu_open()) {
        // The larger glyphs where the window shows 640 pixels across or more.
        const auto [w, h] = window_->size_in_pixels();
        overlay.menu = menu_panel(*menu_, letterbox(w, h).w >= 640);
    }
    window_->set_overlay(std::move(overlay));
}

// A window destroyed from outside ends the program as closing it does, with
// one line saying so. ask: ask the display (a round trip); else only the
// errors seen so far tell.
void SdlHost::look_for_window_destroyed(bool ask) {
    if (ask) {
        next_outside_look_ = steady_now() + outside_close_backstop;
        window_event_ = false;
    }
    if (window_destroyed_ || !(ask ? look_for_outside_close() : closed_from_outside())) return;
    window_destroyed_ = true;
    std::cerr << "kestravon: the window was destroyed by another program at " << trace_time(machine_.time.now())
              << " ms of machine time\n";
    window_closed();
}

void SdlHost::window_closed() {
    if (window_closed_) return;
    window_closed_ = true;
    if (audio_) audio_->hold(true);
    live_.quit(machine_.time.now());
}

}  // namespace

std::unique_ptr<Host> make_sdl_host(const Options& options, present::Machine& machine, const Picture& icon) {
    std::string path = options.settings_file;
    if (path.empty() && !platform::config_folder().empty()) {
        path = platform::file_name(platform::config_folder() / "settings.conf");
    }
    auto settings = std::make_unique<SettingsKeeper>(settings_store(path), std::cerr);
    Options run_options = with_settings(options, settings->settings());
    run_options.settings_file = path;  // compared with the run's other files
    auto host = std::make_unique<SdlHost>(run_options, std::move(settings), machine);
    host->set_icon(icon);
    return host;
}

}  // namespace kestravon::host

// A pad alone plays the whole game in the real window (under a virtual X
// server): SDL's virtual game controller answers the start-up questions,
// calibrates, chooses the level, flies and fires, goes back to the title and
// out through both closing pages. The session is recorded and traced; the
// recording replayed headless gives the identical trace. And a stick moved
// just before a flight frame starts is read by that frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/game.h"
#include "host/host.h"
#include "host/run/recording.h"
#include "host/run/user_words.h"
#include "present/error.h"
#include "present/machine.h"
#include "support/file_text.h"

namespace kestravon {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Passes the game's reports on to the host and lets the pad's player wait
// for them.
class Watcher final : public present::Observer {
public:
    explicit Watcher(present::Observer& host) : host_(host) {}

    void waypoint(std::string_view name, const present::GameSnapshot& game) override {
        host_.waypoint(name, game);
        std::lock_guard lock(mutex_);
        reached_.emplace_back(name);
        changed_.notify_all();
    }
    void frame_begin(int frame) override {
        if (before_frame) before_frame(frame);
        host_.frame_begin(frame);
    }
    void frame_end(const present::FrameRecord& record) override {
        host_.frame_end(record);
        if (after_frame) after_frame(record);
    }

    // On the program thread: just before the host learns of a frame's start,
    // and at its end.
    std::function<void(int)> before_frame;
    std::function<void(const present::FrameRecord&)> after_frame;

    // Waits until the game reaches the waypoint after the ones already waited for.
    bool wait_for(const std::string& name) {
        // The condition is tested before sleeping, so a waypoint reported before this call is not
        // lost. After 30 seconds without a match the result is false.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 30s, [&] {
            // Each name is used up as it is compared, including those passed over. With "a", "b"
            // reported, waiting for "b" leaves seen_ at 2, and a later wait for "a" needs a new
            // report. This is what lets play wait for the same waypoint several times.
            while (seen_ < reached_.size()) {
                if (reached_[seen_++] == name) return true;
            }
            return false;
        });
    }

private:
    present::Observer& host_;
    // Guards reached_ and seen_, which the game's thread and the player's thread share.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> reached_;
    std::size_t seen_ = 0;
};

class Pad {
public:
    Pad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) joystick_ = SDL_JoystickOpen(index);
    }
    ~Pad() {
        if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    }
    bool attached() const { return joystick_ != nullptr; }
    SDL_Joystick* joystick() const { return joystick_; }

    // SDL applies virtual input at its next joystick update, so a press released at once could go
    // unseen. The second pause keeps two presses in a row apart.
    void press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick_, button, 1);
        std::this_thread::sleep_for(150ms);
        SDL_JoystickSetVirtualButton(joystick_, button, 0);
        std::this_thread::sleep_for(150ms);
    }
    // The position stays until the next call; 0, 0 is the centre.
    void stick(Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, y);
    }
    // Returns at once, so the stick can be moved while the button is down.
    void hold(SDL_GameControllerButton button, bool held) { SDL_JoystickSetVirtualButton(joystick_, button, held); }

private:
    SDL_Joystick* joystick_ = nullptr;
};

void reach(Watcher& watcher, const char* waypoint) {
    if (!watcher.wait_for(waypoint)) throw std::runtime_error(std::string("never reached ") + waypoint);
    std::this_thread::sleep_for(300ms);
}

void end_window_run() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// From the first question to the flight of level 1.
void play_to_level_1(Watcher& watcher, Pad& pad) {
    const auto step = [&](const char* waypoint) { reach(watcher, waypoint); };
    step("joystick_question");
        pad.press(SDL_CONTROLLER_BUTTON_START);  // yes
        for (const Sint16 corner : {Sint16(-32768), Sint16(32767), Sint16(0)}) {
            step("calibration_step");
            pad.stick(corner, corner);
            std::this_thread::sleep_for(200ms);
            pad.press(SDL_CONTROLLER_BUTTON_A);
            pad.stick(0, 0);
        }
        step("redo_question");
        pad.press(SDL_CONTROLLER_BUTTON_BACK);  // no
        step("logo_wait");
        pad.press(SDL_CONTROLLER_BUTTON_START);
    step("level_question");
    pad.press(SDL_CONTROLLER_BUTTON_START);  // level 1
    step("level_entry");
}

// The player: every step waits for the place the game reports.
std::string play(Watcher& watcher, Pad& pad) {
    const auto step = [&](const char* waypoint) { reach(watcher, waypoint); };
    try {
        play_to_level_1(watcher, pad);
        pad.hold(SDL_CONTROLLER_BUTTON_A, true);
        pad.stick(32767, 0);
        std::this_thread::sleep_for(1500ms);
        pad.hold(SDL_CONTROLLER_BUTTON_A, false);
        pad.stick(0, 0);
        pad.press(SDL_CONTROLLER_BUTTON_Y);     // emergency fuel
        pad.press(SDL_CONTROLLER_BUTTON_BACK);  // back to the title
        step("level_question");
        pad.press(SDL_CONTROLLER_BUTTON_BACK);  // to the closing pages
        step("closing_page_1");
        pad.press(SDL_CONTROLLER_BUTTON_START);  // Space
        step("closing_page_2");
        pad.press(SDL_CONTROLLER_BUTTON_START);  // Enter: the end
        return {};
    } catch (const std::exception& failure) {
        end_window_run();
        return failure.what();
    }
}

// A recorded and traced session in the window: the game on this thread, the
// player on another, with a pad; `hooks` may watch the frames. Returns the
// window's trace ("" on failure, reported).
std::string run_in_window(const fs::path& work, const std::function<std::string(Watcher&, Pad&)>& player_steps,
                          const std::function<void(Watcher&)>& hooks = {}) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    host::Options options;
    options.settings_file = (work / "settings.conf").string();
    options.record_file = (work / "session.txt").string();
    options.trace_file = (work / "window.jsonl").string();
    auto machine = std::make_unique<present::Machine>();
    std::unique_ptr<host::Host> window = host::make_sdl_host(options, *machine);
    Watcher watcher(machine->observer());
    if (hooks) hooks(watcher);
    machine->set_observer(&watcher);
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    std::string failure;
    int status = -1;
    {
        Pad pad;
        if (!pad.attached()) {
            ADD_FAILURE() << SDL_GetError();
            return {};
        }
        std::thread player([&] { failure = player_steps(watcher, pad); });
        try {
            game::Game game(*machine);
            game.run();
            status = 0;
        } catch (const present::ProgramEnd& end) {
            status = end.status;
        }
        player.join();
    }
    machine->set_observer(nullptr);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    status = window->finish(status);
    window.reset();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(status, 0);
    if (!failure.empty() || status != 0) return {};
    return testing::file_text(work / "window.jsonl");
}

// The session's recording played headless gives the window's trace.
void expect_headless_replay(const fs::path& work, const std::string& window_trace) {
    const auto header = host::read_recording_header(testing::file_text(work / "session.txt"));
    ASSERT_TRUE(header.has_value());
    const std::string command = std::string(KESTRAVON_BINARY) + " --headless --clock " +
                                host::clock_text(header->clock_hundredths) + " --input " +
                                (work / "session.txt").string() + " --trace " + (work / "headless.jsonl").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(testing::file_text(work / "headless.jsonl"), window_trace);
}

fs::path fresh_folder(const std::string& name) {
    const fs::path work = fs::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    return work;
}

TEST(PadOnly, PlaysFromTheFirstQuestionToTheExitAndReplaysHeadlessIdentically) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display (run under xvfb-run)";
    const fs::path work = fresh_folder("kestravon-pad");
    const std::string window_trace = run_in_window(work, play);
    ASSERT_FALSE(window_trace.empty());
    EXPECT_NE(window_trace.find("\"entry\":\"closing_page_2\""), std::string::npos);
    expect_headless_replay(work, window_trace);
    fs::remove_all(work);
}

// The stick swung from side to side just before each frame starts, so that
// each press comes within a few milliseconds of the host's last fetch of
// input: every frame moves the cursor the way the stick stood at its start,
// and the session still replays to the identical trace.
TEST(PadOnly, AStickMovedJustBeforeAFrameStartsIsReadByThatFrame) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display (run under xvfb-run)";
    const fs::path work = fresh_folder("kestravon-frame-start");
    constexpr int first_swung = 20;
    constexpr int last_swung = 80;
    std::atomic<SDL_Joystick*> joystick{nullptr};  // set by the player
    std::vector<std::string> misread;
    int last_x = -1;
    const auto hooks = [&](Watcher& watcher) {
        watcher.before_frame = [&](int frame) {
            if (frame < first_swung || frame > last_swung + 1) return;
            // Right on even frames, left on odd ones, centred after the last.
            const Sint16 x = frame > last_swung ? Sint16(0) : frame % 2 == 0 ? Sint16(32767) : Sint16(-32768);
            SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
        };
        watcher.after_frame = [&](const present::FrameRecord& record) {
            const int frame = record.frame;
            if (frame >= first_swung && frame <= last_swung) {
                const int expected = last_x + (frame % 2 == 0 ? 5 : -5);
                if (record.cursor_x != expected) {
                    misread.push_back("frame " + std::to_string(frame) + ": cursor at " +
                                      std::to_string(record.cursor_x) + ", not " + std::to_string(expected));
                }
            }
            last_x = record.cursor_x;
            if (frame == last_swung + 10) end_window_run();
        };
    };
    const auto player = [&](Watcher& watcher, Pad& pad) -> std::string {
        try {
            joystick = pad.joystick();
            play_to_level_1(watcher, pad);
            return {};
        } catch (const std::exception& failure) {
            end_window_run();
            return failure.what();
        }
    };
    const std::string window_trace = run_in_window(work, player, hooks);
    ASSERT_FALSE(window_trace.empty());
    EXPECT_EQ(misread, std::vector<std::string>{});
    expect_headless_replay(work, window_trace);
    fs::remove_all(work);
}

}  // namespace
}  // namespace kestravon

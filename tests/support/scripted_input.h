#pragma once
// Drives a machine from a test while the program waits: actions run when
// machine time reaches their moment (keys, stick, buttons), a watcher sees
// every sync point, and a time limit ends a run that would otherwise wait for
// ever (ProgramEnd with status 3), so a missing key fails a test instead of
// hanging it. WaypointActions answers the waits the program reports.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "present/error.h"
#include "present/machine.h"

namespace kestravon::testing {

class ScriptedInput final : public present::SyncHook {
public:
    static constexpr present::Nanoseconds default_limit = 120 * present::ns_per_second;

    explicit ScriptedInput(present::Machine& machine, present::Nanoseconds limit = default_limit)
        : machine_(machine), limit_(limit) {
        machine_.set_sync_hook(this);
    }
    ~ScriptedInput() override { machine_.set_sync_hook(nullptr); }
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Runs the action at the first sync point at or after machine time t.
    void at(present::Nanoseconds t, std::function<void()> action) {
        events_.push_back({t, std::move(action)});
        std::stable_sort(events_.begin(), events_.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    void key_at(present::Nanoseconds t, char character) {
        at(t, [this, character] { machine_.input.push_key({static_cast<std::uint8_t>(character), 0}); });
    }
    void button_at(present::Nanoseconds t, int button, bool held) {
        at(t, [this, button, held] { machine_.input.set_button(button, held); });
    }
    // Called at every sync point, after the due actions.
    void watch(std::function<void(present::Nanoseconds)> watcher) { watcher_ = std::move(watcher); }

    void sync(present::Nanoseconds now) override {
        while (!events_.empty() && events_.front().time <= now) {
            const Event event = events_.front();
            events_.erase(events_.begin());
            event.action();
        }
        if (watcher_) watcher_(now);
        if (now > limit_) throw present::ProgramEnd{3, "test time limit reached"};
    }

private:
    struct Event {
        present::Nanoseconds time;
        std::function<void()> action;
    };

    present::Machine& machine_;
    present::Nanoseconds limit_;
    std::vector<Event> events_;
    std::function<void(present::Nanoseconds)> watcher_;
};

// Runs actions when the program reports waypoints, in the order they were
// given: each one fires the next time its waypoint is reached after the one
// before it fired. Records every waypoint's name.
class WaypointActions final : public present::Observer {
public:
    void on(std::string name, std::function<void()> action) { pending_.push_back({std::move(name), std::move(action)}); }

    void waypoint(std::string_view name, const present::GameSnapshot&) override {
        reached.emplace_back(name);
        if (!pending_.empty() && pending_.front().first == name) {
            const auto action = std::move(pending_.front().second);
            pending_.erase(pending_.begin());
            action();
        }
    }
    void frame_begin(int) override {}
    void frame_end(const present::FrameRecord&) override {}

    std::vector<std::string> reached;

private:
    std::vector<std::pair<std::string, std::function<void()>>> pending_;
};

constexpr present::Nanoseconds ms(long long n) { return n * present::ns_per_ms; }

}  // namespace kestravon::testing

#pragma once
// What the game reports about itself for traces and scripted runs: the entries
// it reaches, the waits for the player, and the state at each flight frame.
#include <array>
#include <string_view>

namespace kestravon::present {

struct GameSnapshot {
    int level = 0;
    int mode = 0;  // flight_mode: 1 space, -1 planet
    int score = 0;
    int fuel = 0;
};

struct TracedObject {
    int slot = 0;
    int kind = 0;  // 1 ship, -1 missile
    int x = 0, y = 0, size = 0, angle = 0;
};

struct FrameRecord {
    GameSnapshot game;
    int frame = 0;  // counted from 1 at each level entry
    int cursor_x = 0, cursor_y = 0;
    int detonator = 0;  // detonator_timer
    int radius = 0;     // planet_radius
    std::array<TracedObject, 5> objects{};
    int object_count = 0;  // live objects in objects[0..object_count)
};

class Observer {
public:
    virtual ~Observer() = default;
    // An entry of the game flow or a wait for the player, by name.
    virtual void waypoint(std::string_view name, const GameSnapshot& game) = 0;
    // Just before flight frame n of the current level.
    virtual void frame_begin(int frame) = 0;
    // At the end of a flight frame.
    virtual void frame_end(const FrameRecord& record) = 0;
};

// Does nothing: used when no host listens.
class NullObserver final : public Observer {
public:
    void waypoint(std::string_view, const GameSnapshot&) override {}
    void frame_begin(int) override {}
    void frame_end(const FrameRecord&) override {}
};

}  // namespace kestravon::present

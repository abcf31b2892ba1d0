/*
 * Gives each test a machine with a game on it and keeps the names of the waypoints and the records
 * of the finished frames that the machine reports.
 */
#pragma once
// A machine and a game on it, with the observer's reports recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "present/machine.h"

namespace kestravon::testing {

class RecordingObserver final : public present::Observer {
public:
    // Stores a string of its own, since the view may not outlive the call.
    void waypoint(std::string_view name, const present::GameSnapshot&) override { waypoints.emplace_back(name); }
    void frame_begin(int) override {}
    void frame_end(const present::FrameRecord& record) override { frames.push_back(record); }

    std::vector<std::string> waypoints;
    std::vector<present::FrameRecord> frames;
};

class GameFixture : public ::testing::Test {
protected:
    GameFixture() { machine.set_observer(&observer); }

    // Declared before the game, which is built from it.
    present::Machine machine;
    RecordingObserver observer;
    game::Game game{machine};
};

}  // namespace kestravon::testing

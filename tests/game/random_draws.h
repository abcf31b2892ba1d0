#pragma once
// Counts the random values a routine draws, by stepping a second generator
// from the routine's starting state to its final state.
#include <cstdint>
#include <optional>

#include "present/machine_time.h"
#include "present/random_clock.h"

namespace kestravon::testing {

// The number of random_unit calls that lead from state `from` to state `to`,
// or nullopt if `to` is not reached within `limit` calls. `from` must lie
// within `limit` calls of the initial state.
inline std::optional<int> draws_between(std::uint32_t from, std::uint32_t to, int limit = 100000) {
    present::MachineTime time;
    present::RandomClock generator(time);
    for (int i = 0; generator.state() != from; ++i) {
        if (i == limit) return std::nullopt;
        generator.random_unit();
    }
    for (int draws = 0; draws <= limit; ++draws) {
        if (generator.state() == to) return draws;
        generator.random_unit();
    }
    return std::nullopt;
}

}  // namespace kestravon::testing

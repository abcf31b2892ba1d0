/*
 * Holds the waypoint names in the code and the ones in the documentation table to the same set. A
 * small parser collects the names from the Markdown file in the source tree, and one test compares
 * them with the names of the enumerators from 0 to last_waypoint, each of which must also convert
 * back to its own value. The other test covers near misses that must not resolve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "present/waypoint.h"

namespace kestravon::present {
namespace {

// The names in the waypoint table of docs/headless.md, in its order (a row
// may name several).
std::vector<std::string> documented_waypoints() {
    // If the file cannot be opened the loop never runs, and the empty list fails the comparison
    // below.
    std::ifstream doc(std::string(KESTRAVON_SOURCE_DIR) + "/docs/headless.md");
    std::vector<std::string> names;
    std::string line;
    bool in_section = false;
    while (std::getline(doc, line)) {
        if (line.starts_with("### ")) in_section = line == "### Waypoints";
        if (!in_section || !line.starts_with("| `")) continue;
        // The names of the first cell, each between backticks.
        const std::string first_cell = line.substr(0, line.find('|', 1));
        // A row starting "| `a`, `b` |" yields a and b; an unpaired backtick ends the row.
        for (std::size_t open = first_cell.find('`'); open != std::string::npos;) {
            const std::size_t close = first_cell.find('`', open + 1);
            if (close == std::string::npos) break;
            names.push_back(first_cell.substr(open + 1, close - open - 1));
            open = first_cell.find('`', close + 1);
        }
    }
    return names;
}

TEST(Waypoint, EveryWaypointIsDocumentedByItsNameAndNothingElseIs) {
    std::vector<std::string> reported;
    for (int i = 0; i <= static_cast<int>(last_waypoint); ++i) {
        const auto waypoint = static_cast<Waypoint>(i);
        const std::string name(waypoint_name(waypoint));
        EXPECT_EQ(waypoint_named(name), waypoint) << name;
        reported.push_back(name);
    }
    std::vector<std::string> documented = documented_waypoints();
    std::sort(reported.begin(), reported.end());
    std::sort(documented.begin(), documented.end());
    // Sorting makes the table's order irrelevant, but a name documented twice still fails.
    EXPECT_EQ(documented, reported);
}

TEST(Waypoint, AnUnknownOrMisspeltNameIsNoWaypoint) {
    for (const char* name : {"", "level", "Level_entry", "level_entry ", "closing_page_3"}) {
        EXPECT_EQ(waypoint_named(name), std::nullopt) << name;
    }
}

}  // namespace
}  // namespace kestravon::present

/*
 * Feeds single lines of trace text to parse_trace_line and checks what comes back. Well-formed
 * waypoint and frame lines must give a result whose fields match the text; malformed or ambiguous
 * lines must give an empty one, with no partly filled result.
 */
#include <gtest/gtest.h>

#include "e2e/headless_run.h"

namespace kestravon::e2e {
namespace {

TEST(TraceLine, WaypointAndFrameLinesAreRead) {
    const auto waypoint = parse_trace_line(R"({"t":2487.608,"entry":"level_entry","level":1,"mode":1,"score":0,"fuel":200})");
    // A fatal check, because the lines below dereference the result.
    ASSERT_TRUE(waypoint);
    EXPECT_DOUBLE_EQ(waypoint->t, 2487.608);
    EXPECT_EQ(waypoint->entry, "level_entry");
    EXPECT_EQ(waypoint->fuel, 200);
    EXPECT_FALSE(waypoint->is_frame());

    // The two adjacent literals join into one line of JSON. It has "frame" and no "entry", which
    // makes it a frame; the negative mode and detonator show that signs survive.
    const auto frame = parse_trace_line(
        R"({"t":5531.891,"level":1,"frame":92,"mode":-1,"score":6,"fuel":179,"cursor":[160,100],)"
        R"("detonator":-999,"radius":54,"objects":[{"slot":4,"kind":1,"x":94,"y":124,"size":9,"angle":168}]})");
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->is_frame());
    EXPECT_EQ(frame->frame, 92);
    EXPECT_EQ(frame->mode, -1);
    EXPECT_EQ(frame->cursor_x, 160);
    EXPECT_EQ(frame->cursor_y, 100);
    EXPECT_EQ(frame->detonator, -999);
    // Stops the test on a wrong count, so that objects[0] is never read from an empty list.
    ASSERT_EQ(frame->objects.size(), 1U);
    EXPECT_EQ(frame->objects[0].slot, 4);
    EXPECT_EQ(frame->objects[0].angle, 168);
}

TEST(TraceLine, LinesThatAreNotTraceObjectsAreRefused) {
    // The uncommented entries break one rule each: a doubled minus sign, a cursor with one
    // coordinate instead of two, an object without its angle, and an array at the top level.
    for (const char* text : {
             R"({"t":1.,"entry":"game_start"})",                  // not a JSON number
             R"({"t":1,"entry":"game_start","level":1-2})",       // nor this
             R"({"t":1,"entry":"game_start","level":--1})",
             R"({"t":1,"entry":"game_start","level":1.5})",       // a field that is not whole
             R"({"t":1,"entry":"game_start"} x)",                 // text after the object
             R"({"t":1,"entry":"game_start")",                    // cut short
             R"({"entry":"game_start"})",                         // no time
             R"({"t":1})",                                        // neither waypoint nor frame
             R"({"t":1,"entry":"game_start","frame":3})",         // both
             R"({"t":1,"frame":3,"cursor":[1]})",
             R"({"t":1,"frame":3,"objects":[{"slot":4,"kind":1,"x":94,"y":124,"size":9}]})",
             R"([1,2])",
         }) {
        EXPECT_FALSE(parse_trace_line(text)) << text;
    }
}

}  // namespace
}  // namespace kestravon::e2e

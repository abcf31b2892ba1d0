// The count of writes into each pixel row: every drawing operation moves the
// counts of the rows it wrote and of no other row, including when several
// operations come between two looks at the counts.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "present/costs.h"
#include "support/pixel_art.h"

namespace kestravon::present {
namespace {

using kestravon::testing::GraphicsScreenTest;
using Rows = std::vector<std::pair<int, int>>;  // first..last, inclusive

std::set<int> rows_of(const Rows& spans) {
    std::set<int> rows;
    for (const auto& [first, last] : spans) {
        for (int y = first; y <= last; ++y) rows.insert(y);
    }
    return rows;
}

std::string listed(const std::set<int>& rows) {
    std::string text;
    for (const int y : rows) text += std::to_string(y) + " ";
    return text;
}

struct MarkCase {
    const char* what;
    bool play_area;  // drawn with the viewport at 25..285 x 25..175
    std::function<void(Screen&)> draw;
    Rows rows;  // the rows it writes
};

constexpr bool play_area = true;
constexpr bool whole = false;

// A circle of radius 20 at (100, 100) within the given viewport.
std::function<void(Screen&)> circle_within(int x1, int y1, int x2, int y2) {
    return [=](Screen& s) {
        s.set_viewport(x1, y1, x2, y2);
        s.draw_circle(100, 100, 20, 15);
    };
}

using ScreenRows = GraphicsScreenTest;

TEST_F(ScreenRows, EachDrawingOperationCountsTheRowsItWrote) {
    const MarkCase cases[] = {
        {"point", whole, [](Screen& s) { s.set_point(10, 0, 15); }, {{0, 0}}},
        {"point on the last row", whole, [](Screen& s) { s.set_point(319, 199, 15); }, {{199, 199}}},
        {"cleared point", whole, [](Screen& s) { s.clear_point(50, 60); }, {{60, 60}}},
        {"point outside the viewport", play_area, [](Screen& s) { s.set_point(10, 10, 15); },
         {}},
        {"shallow line", whole, [](Screen& s) { s.draw_line(0, 10, 50, 20, 15); }, {{10, 20}}},
        {"steep line given bottom first", whole, [](Screen& s) { s.draw_line(30, 150, 20, 40, 15); }, {{40, 150}}},
        {"line along the last row", whole, [](Screen& s) { s.draw_line(0, 199, 319, 199, 15); }, {{199, 199}}},
        {"line from the pen", whole, [](Screen& s) { s.draw_line(160, 130, 15); }, {{130, 199}}},  // the fill left it at (319, 199)
        {"line clipped at the top and bottom", play_area, [](Screen& s) { s.draw_line(90, 0, 110, 199, 15); },
         {{25, 175}}},
        {"line wholly above the viewport", play_area, [](Screen& s) { s.draw_line(0, 0, 319, 10, 15); },
         {}},
        // A dotted line counts the rows it spans, dots or not.
        {"dotted vertical line", whole, [](Screen& s) { s.draw_line(60, 10, 60, 20, 15, 43690); }, {{10, 20}}},
        {"line with no dots", whole, [](Screen& s) { s.draw_line(60, 10, 60, 20, 15, 0); }, {}},
        {"box", whole, [](Screen& s) { s.draw_box(10, 20, 30, 40, 15); }, {{20, 40}}},
        {"box whose edges lie outside the viewport", play_area, [](Screen& s) { s.draw_box(0, 0, 319, 199, 15); },
         {}},
        {"box clipped to the viewport", play_area, [](Screen& s) { s.draw_box(50, 0, 100, 199, 15); },
         {{25, 175}}},
        {"fill", whole, [](Screen& s) { s.fill_box(30, 40, 10, 20, 15); }, {{20, 40}}},
        {"fill down to the last row", whole, [](Screen& s) { s.fill_box(0, 190, 319, 199, 15); }, {{190, 199}}},
        {"fill clipped to the viewport", play_area, [](Screen& s) { s.fill_box(0, 0, 319, 199, 15); },
         {{25, 175}}},
        {"fill outside the viewport", play_area, [](Screen& s) { s.fill_box(0, 180, 319, 199, 15); },
         {}},
        {"circle", whole, [](Screen& s) { s.draw_circle(100, 100, 20, 15); }, {{83, 117}}},
        {"circle cut at the bottom", whole, circle_within(0, 0, 319, 100), {{83, 100}}},
        {"circle cut at the left", whole, circle_within(117, 0, 319, 199), {{91, 109}}},
        {"circle through a narrow column", whole, circle_within(110, 0, 112, 199), {{86, 87}, {113, 114}}},
        {"character", whole,
         [](Screen& s) {
             s.locate_text(3, 5);
             s.print_text("A", false);
         },
         {{16, 23}}},
        {"scroll", whole,
         [](Screen& s) {
             s.locate_text(24, 1);
             s.print_text("", true);
         },
         {{0, 191}}},
        {"clear", whole, [](Screen& s) { s.clear_screen(); }, {{0, 199}}},
        {"clear of the viewport", play_area, [](Screen& s) { s.clear_screen(); },
         {{25, 175}}},
        {"graphics mode entered again", whole, [](Screen& s) { s.enter_graphics_mode(); }, {{0, 199}}},
        {"drawing string", whole, [](Screen& s) { s.run_drawing_string("BM10,10D20"); }, {{10, 30}}},
        {"several operations between two looks", whole,
         [](Screen& s) {
             s.draw_line(0, 10, 0, 20, 15);
             s.set_point(5, 100, 15);
             s.fill_box(0, 150, 9, 160, 15);
         },
         {{10, 20}, {100, 100}, {150, 160}}},
        {"a look between two lines", whole,
         [](Screen& s) {
             s.draw_line(0, 10, 0, 20, 15);
             (void)s.row_writes();
             s.draw_line(0, 30, 0, 40, 15);
         },
         {{10, 20}, {30, 40}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen.enter_graphics_mode();
        screen.fill_box(0, 0, 319, 199, 5);
        const auto writes_before = screen.row_writes();
        const auto pixels_before = screen.pixels();
        if (c.play_area) screen.set_viewport(25, 25, 285, 175);
        c.draw(screen);
        std::set<int> counted;
        std::set<int> changed;
        for (int y = 0; y < Screen::height; ++y) {
            const auto row = static_cast<std::size_t>(y);
            if (screen.row_writes()[row] != writes_before[row]) counted.insert(y);
            for (int x = 0; x < Screen::width; ++x) {
                const auto at = row * Screen::width + static_cast<std::size_t>(x);
                if (screen.pixels()[at] != pixels_before[at]) changed.insert(y);
            }
        }
        EXPECT_EQ(listed(counted), listed(rows_of(c.rows)));
        // The table itself: every row whose pixels changed is among its rows.
        for (const int y : changed) EXPECT_EQ(rows_of(c.rows).count(y), 1U) << "row " << y << " changed";
    }
}

// Overlapping writes add up row by row, across a look at the counts.
TEST_F(ScreenRows, OverlappingWritesAddUpInEachRow) {
    const auto before = screen.row_writes();
    screen.fill_box(0, 10, 9, 30, 15);
    screen.draw_line(20, 20, 20, 40, 15);
    (void)screen.row_writes();
    screen.set_point(0, 25, 15);
    screen.draw_box(50, 30, 60, 35, 15);  // four edges: rows 30 and 35 three times
    std::array<std::uint32_t, Screen::height> added{};
    for (int y = 10; y <= 30; ++y) ++added[static_cast<std::size_t>(y)];
    for (int y = 20; y <= 40; ++y) ++added[static_cast<std::size_t>(y)];
    ++added[25];
    for (int y = 30; y <= 35; ++y) added[static_cast<std::size_t>(y)] += 2;
    added[30] += 1;
    added[35] += 1;
    for (std::size_t y = 0; y < added.size(); ++y) {
        EXPECT_EQ(screen.row_writes()[y] - before[y], added[y]) << "row " << y;
    }
}

// Looks at the counts at every sync point, as the display does: the rows
// counted since the last look are the rows written since then. A row counted
// must already hold the drawing's colour (a count moved early would hide a
// later write from the display), and a row whose pixels changed must be
// counted.
class LookingDisplay final : public SyncHook {
public:
    LookingDisplay(const Screen& screen, std::uint8_t colour) : screen_(screen), colour_(colour) { take_look(); }

    void sync(Nanoseconds now) override {
        ++looks;
        for (int y = 0; y < Screen::height; ++y) {
            const auto row = static_cast<std::size_t>(y);
            const bool counted = screen_.row_writes()[row] != writes_seen_[row];
            bool changed = false;
            bool holds_colour = false;
            for (std::size_t x = 0; x < Screen::width; ++x) {
                const auto at = row * Screen::width + x;
                changed = changed || screen_.pixels()[at] != pixels_seen_[at];
                holds_colour = holds_colour || screen_.pixels()[at] == colour_;
            }
            if (changed && !counted) faults.push_back("row " + std::to_string(y) + " written but not counted");
            if (counted && !holds_colour) faults.push_back("row " + std::to_string(y) + " counted before it is drawn");
        }
        (void)now;
        take_look();
    }

    int looks = 0;
    std::vector<std::string> faults;

private:
    void take_look() {
        writes_seen_ = screen_.row_writes();
        pixels_seen_ = screen_.pixels();
    }

    const Screen& screen_;
    std::uint8_t colour_;
    std::array<std::uint32_t, Screen::height> writes_seen_{};
    std::array<std::uint8_t, Screen::width * Screen::height> pixels_seen_{};
};

// Circles long enough to cross sync points, started at several times before
// the next one, so that a sync point falls at every place within a step.
TEST_F(ScreenRows, ACircleCrossingSyncPointsIsCountedAsItIsDrawn) {
    struct CircleCase {
        int x;
        int radius;
        Nanoseconds start;  // after the last sync point
        Viewport viewport;
    };
    const Viewport screen_wide{0, 0, 319, 199, false};
    const Viewport play_field{25, 25, 285, 175, true};  // cuts the planet's left side from radius 46
    const Viewport column{110, 0, 112, 199, true};
    const CircleCase cases[] = {
        {160, 90, 0, screen_wide},
        {160, 90, 7 * cost::us, screen_wide},
        {160, 90, 993 * cost::us, screen_wide},
        {160, 40, 620 * cost::us, screen_wide},
        {160, 40, 885 * cost::us, screen_wide},
        {160, 10, 940 * cost::us, screen_wide},
        {60, 50, 0, play_field},
        {60, 50, 310 * cost::us, play_field},
        {44, 58, 777 * cost::us, play_field},
        {100, 20, 945 * cost::us, column},
        {100, 20, 955 * cost::us, column},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + " radius " + std::to_string(c.radius) + " from " +
                     std::to_string(c.start) + " viewport from x " + std::to_string(c.viewport.x_min));
        screen.enter_graphics_mode();
        screen.fill_box(0, 0, 319, 199, 5);
        time.charge(MachineTime::sync_interval - time.now() % MachineTime::sync_interval);  // at a sync point
        time.charge(c.start);
        screen.set_viewport(c.viewport.x_min, c.viewport.y_min, c.viewport.x_max, c.viewport.y_max);
        LookingDisplay display(screen, 15);
        time.set_sync_hook(&display);
        screen.draw_circle(c.x, 100, c.radius, 15);
        time.set_sync_hook(nullptr);
        EXPECT_GT(display.looks, 0);
        EXPECT_TRUE(display.faults.empty()) << (display.faults.empty() ? "" : display.faults.front());
    }
}

}  // namespace
}  // namespace kestravon::present

// Speed of the drawing command interpreter on the enemy ship outline, the
// string the game draws most often (twice per ship and frame): at size 11 and
// turned by 80 degrees, inside the play viewport. Target: under 2 us a shape.
#include "present/draw_lang.h"

#include <benchmark/benchmark.h>

#include <string>

#include "present/machine.h"

namespace {

using kestravon::present::Machine;
using kestravon::present::value_reference;

const std::string ship_shape = "BM-5,-5C11R10NM+5,+0M+3,-3M+3,+3M+5,+2M-5,-1M-8,+4M-8,-4M-5,+1M+5,-2M+3,-3M+3,+3";

struct ShipScene {
    ShipScene() {
        machine.screen.enter_graphics_mode();
        machine.screen.set_viewport(25, 25, 285, 175);
    }
    Machine machine;
};

// The shape alone, with the scale and angle already in force.
void ShipShape(benchmark::State& state) {
    ShipScene scene;
    auto& screen = scene.machine.screen;
    screen.run_drawing_string(value_reference("S", 11));
    screen.run_drawing_string(value_reference("TA", 80));
    for (auto _ : state) {
        screen.set_point(150, 100, 0);
        screen.run_drawing_string(ship_shape);
    }
    benchmark::DoNotOptimize(screen.pixels().data());
}
BENCHMARK(ShipShape);

// The three strings the game sends for one ship: scale, angle, shape.
void ShipWithScaleAndAngle(benchmark::State& state) {
    ShipScene scene;
    auto& screen = scene.machine.screen;
    const std::string scale = value_reference("S", 11);
    const std::string angle = value_reference("TA", 80);
    for (auto _ : state) {
        screen.set_point(150, 100, 0);
        screen.run_drawing_string(scale);
        screen.run_drawing_string(angle);
        screen.run_drawing_string(ship_shape);
    }
    benchmark::DoNotOptimize(screen.pixels().data());
}
BENCHMARK(ShipWithScaleAndAngle);

}  // namespace

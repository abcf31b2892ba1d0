// The flight frame: one pass of the loop a level runs in. It redraws the
// cursor, moves the ten stars in play (on a planet with the horizon, ground
// lines and markers), reads the stick, fires, acts on a key, moves the cursor
// and hands over to the approach and object steps, which end the frame.
#include "game/game.h"
#include "present/draw_lang.h"

namespace kestravon::game {

namespace {

constexpr int stars_in_play = 10;

}  // namespace

Entry Game::flight_frame() {
    machine.time.wait_frame_deadline();
    ++frame_number;
    machine.observer().frame_begin(frame_number);

    set_play_viewport();
    if (on_planet()) screen.draw_line(play_area.left, 100, play_area.right, 100, 6);  // the horizon
    draw_cursor();
    for (int i = 1; i <= stars_in_play; ++i) move_star(i);

    stick_sample = static_cast<Int>(input.read_stick_axis(0));
    stick_x = static_cast<Int>(input.read_stick_axis(0));
    stick_y = static_cast<Int>(input.read_stick_axis(1));

    fire_buttons = static_cast<Int>(input.read_button(1) + input.read_button(5));
    if (fire_buttons != 0) {
        draw_shot();
        fuel = static_cast<Int>(fuel - 2);
        check_shot_hit();
    }

    key_text = input.poll_key();
    if (!key_text.empty()) {
        const Entry next = act_on_key();
        if (next != Entry::flight_frame) {
            trace_frame();  // a key that leaves the level still ends the frame
            return next;
        }
    }

    stick_moved_test();
    if (stick_moved == 1) {
        erase_cursor();
        move_cursor();  // drawn at the new place by the next frame
    }
    return on_planet() ? object_step() : approach_step();
}

void Game::move_star(int i) {
    screen.clear_point(star_x[i], star_y[i]);
    if (on_planet()) {
        draw_ground_features(i, 0, 0);
    } else {
        screen.clear_point(320 - star_x[i], 200 - star_y[i]);
    }
    star_y[i] = static_cast<Int>(star_y[i] + star_dy[i]);
    star_x[i] = static_cast<Int>(star_x[i] + star_dx[i]);
    if (star_x[i] < 20 || star_x[i] > 290) relaunch_star(i);
    if (star_y[i] < 20 || star_y[i] > 180) relaunch_star(i);
    if (on_planet()) {
        draw_ground_features(i, 6, 14);
    } else {
        plot_mirrored_star(i);
    }
    plot_star(i);
}

void Game::draw_ground_features(int i, int line_colour, int marker_colour) {
    const int ground_y = 200 - star_y[i];
    if (i < 5) screen.draw_line(play_area.left, ground_y, play_area.right, ground_y, line_colour);
    if (i < 3) draw_ground_marker(i, marker_colour);
}

void Game::plot_star(int i) { screen.set_point(star_x[i], star_y[i], star_colour[i]); }

void Game::plot_mirrored_star(int i) { screen.set_point(320 - star_x[i], 200 - star_y[i], star_colour[i]); }

void Game::draw_ground_marker(int i, int colour) {
    screen.set_point(star_x[i], 200 - star_y[i], colour);
    const Int marker_scale = round_even(30.0 - star_y[i] / 4.0);
    screen.run_drawing_string(present::value_reference("A0S", marker_scale));
    screen.run_drawing_string("M+3,-3M+3,+3");
}

void Game::trace_frame() {
    present::FrameRecord record;
    record.game = snapshot();
    record.frame = frame_number;
    record.cursor_x = cursor_x;
    record.cursor_y = cursor_y;
    record.detonator = detonator_timer;
    record.radius = planet_radius;
    for (int slot = 1; slot <= slot_count; ++slot) {
        if (object_size[slot] == 0) continue;
        record.objects[static_cast<std::size_t>(record.object_count++)] = present::TracedObject{
            slot, object_kind[slot], object_x[slot], object_y[slot], object_size[slot], object_angle[slot]};
    }
    machine.observer().frame_end(record);
}

}  // namespace kestravon::game

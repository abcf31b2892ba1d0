#pragma once
// Joystick A and the keyboard as the program sees them: axis readings 0..255,
// two buttons, and a 15-keystroke buffer with PC semantics.
#include <array>
#include <cstdint>
#include <string>

#include "present/machine_time.h"

namespace kestravon::present {

// A keystroke: a character (1..255), or a key without a character given by
// its PC scan code (character 0).
struct Keystroke {
    std::uint8_t character = 0;
    std::uint8_t scan_code = 0;
};

class Input {
public:
    static constexpr int buffer_capacity = 15;

    explicit Input(MachineTime& time);

    // --- operations of the game ---
    int read_stick_axis(int axis);
    int read_button(int button);
    std::string poll_key();
    std::string wait_key();

    // --- fed by the host ---
    // Returns false when the buffer is full and the key is lost.
    bool push_key(Keystroke key);
    // An absent device: the axis gives no reading and keeps its value.
    void set_axis(int axis, int value);  // 0 A x, 1 A y, 2 B x, 3 B y; value 0..255
    void set_axis_connected(int axis, bool connected);
    void set_button(int button, bool held);  // 1 = A1, 2 = A2

    int keys_waiting() const { return count_; }

private:
    // See input.cpp.
    MachineTime& time_;
    std::array<Keystroke, buffer_capacity> buffer_{};
    int head_ = 0, count_ = 0;
    int pending_scan_code_ = -1;  // second half of a two-character key for wait_key
    std::array<int, 4> axis_{};
    std::array<int, 4> device_axis_{};
    std::array<bool, 4> connected_{};
    std::array<bool, 2> button_{};
};

}  // namespace kestravon::present

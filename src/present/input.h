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
    static constexpr int axis_count = 4;

    explicit Input(MachineTime& time);

    // --- operations of the game ---
    // Samples all four axes anew and returns axis 0 A x, 1 A y, 2 B x, 3 B y.
    int read_stick_axis(int axis);
    // 1, 3, 5, 7: held state of A1, B1, A2, B2; 0, 2, 4, 6: pressed since the
    // last query of that number.
    int read_button(int button);
    // Empty, one character, or code 0 and the scan code; never waits.
    std::string poll_key();
    // A busy loop of poll_key() until it gives a key: the same polls charged
    // and the host called at the same moments, but the polls between two
    // host calls (where no key can arrive) are passed in one step.
    std::string poll_until_key();
    // One character; waits on machine time until a keystroke is there.
    std::string wait_key();

    // --- fed by the host ---
    // Returns false when the buffer is full and the key is lost.
    bool push_key(Keystroke key);
    // The device's reading of an axis, taken by the next read_stick_axis.
    void set_axis(int axis, int value);  // 0 A x, 1 A y, 2 B x, 3 B y; value 0..255
    // An absent device gives no reading: the axis keeps its last value.
    void set_axis_connected(int axis, bool connected);
    void set_button(int button, bool held);  // 1 = A1, 2 = A2

    int keys_waiting() const { return count_; }

private:
    Keystroke take_key();

    MachineTime& time_;
    // Ring of waiting keystrokes, oldest at head_.
    std::array<Keystroke, buffer_capacity> buffer_{};
    int head_ = 0, count_ = 0;
    int pending_scan_code_ = -1;                 // second half of a two-character key for wait_key
    std::array<int, axis_count> axis_{};         // last value read by the program
    std::array<int, axis_count> device_axis_{};  // what the device reads now
    std::array<bool, axis_count> connected_{};
    // Buttons of stick A (A1, A2): held now, and pressed since the last query.
    std::array<bool, 2> button_held_{};
    std::array<bool, 2> button_pressed_{};
};

}  // namespace kestravon::present

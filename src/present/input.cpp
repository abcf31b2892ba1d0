/*
 * Keeps what the host has delivered apart from what the program has read. The host's setters fill
 * the key ring, the device axes and the button states; the program's reads charge machine time
 * first, and that charge may call the host, so input arriving during it is already seen by the
 * same read. Key reads all drain one ring through take_key, while wait_key alone holds back half
 * of a two-part key.
 */
#include "present/input.h"

#include "present/costs.h"
#include "present/error.h"

namespace kestravon::present {

namespace {

void check_axis(const char* operation, int axis) {
    if (axis < 0 || axis >= Input::axis_count) {
        throw ProgramError(operation, "axis " + std::to_string(axis) + " outside 0..3");
    }
}

}  // namespace

Input::Input(MachineTime& time) : time_(time) {}

int Input::read_stick_axis(int axis) {
    check_axis("read_stick_axis", axis);
    time_.charge(cost::stick_read);
    // One call refreshes every connected axis, so a later read of another axis samples again and
    // may differ from this moment.
    for (std::size_t i = 0; i < axis_.size(); ++i) {
        if (connected_[i]) axis_[i] = device_axis_[i];
    }
    return axis_[static_cast<std::size_t>(axis)];
}

int Input::read_button(int button) {
    if (button < 0 || button > 7) {
        throw ProgramError("read_button", "button " + std::to_string(button) + " outside 0..7");
    }
    time_.charge(cost::button_read);
    // Game-port numbering: pairs 0/1 A1, 2/3 B1, 4/5 A2, 6/7 B2; the odd
    // number of a pair is the held state. Stick B is never connected.
    const int port_button = button / 2;
    if (port_button % 2 == 1) return 0;
    const auto which = static_cast<std::size_t>(port_button / 2);
    if (button % 2 == 1) return button_held_[which] ? 1 : 0;
    const bool pressed = button_pressed_[which];
    // Reading the press consumes it; the held state stays untouched.
    button_pressed_[which] = false;
    return pressed ? 1 : 0;
}

// Callers must check that count_ is above zero, or the count turns negative.
Keystroke Input::take_key() {
    const Keystroke key = buffer_[static_cast<std::size_t>(head_)];
    head_ = (head_ + 1) % buffer_capacity;
    --count_;
    return key;
}

std::string Input::poll_key() {
    time_.charge(cost::poll_key);
    if (count_ == 0) return {};
    const Keystroke key = take_key();
    if (key.character != 0) return std::string(1, static_cast<char>(key.character));
    // The brace list keeps the leading zero byte, which a C string would end at.
    return std::string{'\0', static_cast<char>(key.scan_code)};
}

std::string Input::poll_until_key() {
    const MachineTime::WaitingForHost waiting(time_);
    for (;;) {
        std::string key = poll_key();
        if (!key.empty()) return key;
        // With 1000 ns to the sync point and a cost of 300, three charges reach 900; the next
        // poll's charge crosses it and sees a new key.
        time_.charge_repeatedly(cost::poll_key, time_.charges_before_sync(cost::poll_key));
    }
}

std::string Input::wait_key() {
    time_.charge(cost::poll_key);
    // The second half goes out before any newer keystroke is taken from the ring.
    if (pending_scan_code_ >= 0) {
        const char scan_code = static_cast<char>(pending_scan_code_);
        pending_scan_code_ = -1;
        return std::string(1, scan_code);
    }
    // The host delivers keystrokes at its sync points.
    const MachineTime::WaitingForHost waiting(time_);
    while (count_ == 0) time_.idle();
    const Keystroke key = take_key();
    if (key.character == 0) pending_scan_code_ = key.scan_code;
    return std::string(1, static_cast<char>(key.character));
}

bool Input::push_key(Keystroke key) {
    if (count_ == buffer_capacity) return false;
    // The free slot follows the newest key: head_ 13 and count_ 4 give 17 % 15 = 2.
    buffer_[static_cast<std::size_t>((head_ + count_) % buffer_capacity)] = key;
    ++count_;
    return true;
}

void Input::set_axis(int axis, int value) {
    check_axis("set_axis", axis);
    if (value < 0 || value > 255) {
        throw ProgramError("set_axis", "value " + std::to_string(value) + " outside 0..255");
    }
    device_axis_[static_cast<std::size_t>(axis)] = value;
}

void Input::set_axis_connected(int axis, bool connected) {
    check_axis("set_axis_connected", axis);
    connected_[static_cast<std::size_t>(axis)] = connected;
}

void Input::set_button(int button, bool held) {
    if (button != 1 && button != 2) {
        throw ProgramError("set_button", "button " + std::to_string(button) + " is neither 1 nor 2");
    }
    const auto which = static_cast<std::size_t>(button - 1);
    // Only the change from up to down counts as a press, and release leaves it standing, so a
    // short tap between two queries is still reported.
    if (held && !button_held_[which]) button_pressed_[which] = true;
    button_held_[which] = held;
}

}  // namespace kestravon::present

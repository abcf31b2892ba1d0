// STUB: replaced by the real implementation.
#include "present/input.h"

namespace kestravon::present {
Input::Input(MachineTime& time) : time_(time) {}
int Input::read_stick_axis(int) { return 0; }
int Input::read_button(int) { return 0; }
std::string Input::poll_key() { return {}; }
std::string Input::wait_key() { time_.idle(); return "\x1b"; }
bool Input::push_key(Keystroke) { return false; }
void Input::set_axis(int, int) {}
void Input::set_axis_connected(int, bool) {}
void Input::set_button(int, bool) {}
}

// STUB: replaced by the real implementation.
#include "present/draw_lang.h"

#include "present/screen.h"
namespace kestravon::present {
std::string value_reference(int value) { return "=" + std::to_string(value) + ";"; }
void Screen::run_drawing_string(std::string_view) {}
}

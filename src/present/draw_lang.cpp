// The drawing command language: a small turtle-graphics interpreter that moves
// the screen's pen by relative or absolute steps and draws a line for each.
// It works on the text in place, one command at a time, and allocates nothing
// unless the text is faulty.
#include "present/draw_lang.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "present/costs.h"
#include "present/error.h"
#include "present/screen.h"

namespace kestravon::present {

std::string value_reference(std::string_view command, int value) {
    std::string text(command);
    text += '=';
    text += std::to_string(value);
    text += ';';
    return text;
}

namespace {

constexpr std::string_view operation = "run_drawing_string";

// The vertical factor of the display: a turned step keeps its proportion on
// the 4:3 screen.
constexpr double aspect = 214.0 / 256.0;
// Degrees to radians, as the single-precision value of pi/180.
constexpr double radians_per_degree = static_cast<double>(0.0174532924F);

// Literal numbers hold at most this many digits, one more at the end of the text.
constexpr int max_digits = 4;

// The language's numbers and pen coordinates are signed 16-bit values.
int wrap16(std::int64_t value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF)); }

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Floor division by 256 of a fixed-point coordinate, and its fraction.
std::int64_t whole_part(std::int64_t fixed) { return fixed >> 8; }
int fraction_part(std::int64_t fixed) { return static_cast<int>(fixed & 0xFF); }

}  // namespace

class DrawingInterpreter {
public:
    DrawingInterpreter(Screen& screen, std::string_view text) : screen_(screen), text_(text) {}

    void run() {
        screen_.require_graphics(operation);
        while (true) {
            skip_blanks();
            if (at_end()) return;
            screen_.time_.charge(cost::drawing_command);
            command();
        }
    }

private:
    // --- reading the text ---
    void skip_blanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }
    bool at_end() const { return pos_ >= text_.size(); }
    // The next non-blank character, or '\0' at the end of the text.
    char peek() {
        skip_blanks();
        return at_end() ? '\0' : text_[pos_];
    }

    [[noreturn]] void fail(std::string_view what) const { fail_at(pos_, what); }
    [[noreturn]] void fail_at(std::size_t at, std::string_view what) const {
        std::string detail(what);
        detail += " at position " + std::to_string(at + 1);
        if (at >= text_.size()) {
            detail += " (end of text)";
        } else {
            const auto c = static_cast<unsigned char>(text_[at]);
            if (c >= 32 && c < 127) {
                detail += std::string(" ('") + static_cast<char>(c) + "')";
            } else {
                detail += " (character code " + std::to_string(c) + ")";
            }
        }
        throw ProgramError(operation, detail);
    }

    // --- numbers ---
    // The argument of a command: absent when the text ends or a letter
    // follows, a variable reference after "=", otherwise a literal number.
    std::optional<int> argument() {
        const char c = peek();
        if (at_end() || is_letter(c)) return std::nullopt;
        if (c == '=') return reference();
        return literal();
    }

    int required_argument(std::string_view command_name) {
        skip_blanks();
        const std::size_t at = pos_;
        const std::optional<int> value = argument();
        if (!value) fail_at(at, std::string(command_name) + " needs a number");
        return *value;
    }

    // Any number of "+" (ignored) and "-" (each negates), then digits; no
    // digits read as 0. A ";" right after the number belongs to it.
    int literal() {
        bool negative = false;
        for (char c = peek(); c == '+' || c == '-'; c = peek()) {
            if (c == '-') negative = !negative;
            ++pos_;
        }
        std::int64_t value = 0;
        int digits = 0;
        std::size_t fifth_digit = 0;
        for (char c = peek(); is_digit(c); c = peek()) {
            ++digits;
            if (digits > max_digits + 1) fail("too many digits");
            if (digits == max_digits + 1) fifth_digit = pos_;
            value = value * 10 + (c - '0');
            ++pos_;
        }
        skip_blanks();
        if (digits > max_digits && !at_end()) fail_at(fifth_digit, "five digits before the end of the text");
        if (peek() == ';') ++pos_;
        return wrap16(negative ? -value : value);
    }

    // "=" followed by an optionally negative decimal and ";": the value of a
    // variable of the game, as value_reference writes it.
    int reference() {
        const std::size_t at = pos_;
        ++pos_;  // "="
        const bool negative = peek() == '-';
        if (negative) ++pos_;
        std::int64_t value = 0;
        bool any_digit = false;
        for (char c = peek(); is_digit(c); c = peek()) {
            value = value * 10 + (c - '0');
            if (value > 32768) fail_at(at, "value reference beyond the 16-bit range");
            any_digit = true;
            ++pos_;
        }
        if (!any_digit) fail("value reference without digits");
        if (negative) value = -value;
        if (value > 32767) fail_at(at, "value reference beyond the 16-bit range");
        if (peek() != ';') fail("value reference without ';'");
        ++pos_;
        return static_cast<int>(value);
    }

    int ranged_argument(std::string_view command_name, int low, int high) {
        skip_blanks();
        const std::size_t at = pos_;
        const int value = required_argument(command_name);
        if (value < low || value > high) {
            fail_at(at, std::string(command_name) + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                            ".." + std::to_string(high));
        }
        return value;
    }

    // --- commands ---
    void command() {
        const std::size_t at = pos_;
        const char letter = upper(text_[pos_++]);
        switch (letter) {
            case 'U': return direction_step(0, -1);
            case 'D': return direction_step(0, 1);
            case 'L': return direction_step(-1, 0);
            case 'R': return direction_step(1, 0);
            case 'E': return direction_step(1, -1);
            case 'F': return direction_step(1, 1);
            case 'G': return direction_step(-1, 1);
            case 'H': return direction_step(-1, -1);
            case 'M': return move();
            case 'B': blind_ = true; return;
            case 'N': return_ = true; return;
            case 'C': screen_.pen_colour_ = Screen::attribute_of(required_argument("C")); return;
            case 'S': screen_.draw_scale_ = ranged_argument("S", 1, 255); return;
            case 'A': return set_angle(90 * ranged_argument("A", 0, 3));
            case 'T': return turn_angle();
            default: fail_at(at, "no command");
        }
    }

    void direction_step(int x_sign, int y_sign) {
        const int n = argument().value_or(1);
        step(wrap16(x_sign * n), wrap16(y_sign * n));
    }

    // M x,y: a step when a sign follows M, otherwise a move to (x, y).
    void move() {
        const char first = peek();
        const bool relative = first == '+' || first == '-';
        const int x = required_argument("M");
        if (peek() != ',') fail("M needs ','");
        ++pos_;
        const int y = required_argument("M");
        if (relative) {
            step(x, y);
        } else {
            finish(Pen{x, y, 128, 128});
        }
    }

    void turn_angle() {
        if (upper(peek()) != 'A') fail("T not followed by A");
        ++pos_;
        const int degrees = ranged_argument("TA", -360, 360);
        set_angle(degrees < 0 ? degrees + 360 : degrees);
    }

    void set_angle(int degrees) {
        const double theta = degrees * radians_per_degree;
        screen_.angle_set_ = true;
        screen_.angle_c_ = static_cast<float>(std::cos(theta));
        screen_.angle_p_ = static_cast<float>(-std::sin(theta) * aspect);
        screen_.angle_q_ = static_cast<float>(std::sin(theta) / aspect);
    }

    // A relative step of (dx, dy) units: scaled, turned, then drawn.
    void step(int dx, int dy) {
        if (const int scale = screen_.draw_scale_; scale != 0) {
            dx = wrap16(dx * scale) / 4;
            dy = wrap16(dy * scale) / 4;
        }
        const Pen& pen = screen_.pen_;
        if (!screen_.angle_set_) {
            finish(Pen{wrap16(pen.x + dx), wrap16(pen.y + dy), pen.fx, pen.fy});
            return;
        }
        const double rx = dx * static_cast<double>(screen_.angle_c_) + dy * static_cast<double>(screen_.angle_q_);
        const double ry = dy * static_cast<double>(screen_.angle_c_) + dx * static_cast<double>(screen_.angle_p_);
        const auto fixed_x = std::int64_t{pen.x} * 256 + pen.fx + static_cast<std::int64_t>(std::nearbyint(rx * 256));
        const auto fixed_y = std::int64_t{pen.y} * 256 + pen.fy + static_cast<std::int64_t>(std::nearbyint(ry * 256));
        finish(Pen{wrap16(whole_part(fixed_x)), wrap16(whole_part(fixed_y)), fraction_part(fixed_x),
                   fraction_part(fixed_y)});
    }

    // Draws from the pen to the new position unless B is set, moves the pen
    // there unless N is set, and clears both prefixes.
    void finish(const Pen& next) {
        const Pen& pen = screen_.pen_;
        if (!blind_) screen_.clipped_line(next.x, next.y, pen.x, pen.y, screen_.pen_colour_, -1);
        if (!return_) screen_.pen_ = next;
        blind_ = false;
        return_ = false;
    }

    Screen& screen_;
    std::string_view text_;
    std::size_t pos_ = 0;
    bool blind_ = false;   // prefix B
    bool return_ = false;  // prefix N
};

void Screen::run_drawing_string(std::string_view text) { DrawingInterpreter(*this, text).run(); }

}  // namespace kestravon::present

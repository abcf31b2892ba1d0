// Formatted numbers: integers written through "#" fields of a format text.
#include <algorithm>
#include <array>
#include <string>

#include "present/costs.h"
#include "present/error.h"
#include "present/screen.h"

namespace kestravon::present {

namespace {

// A numeric field: a run of "#" with any "," inside or after it, one position
// per character; a "," asks for a comma between every three digits.
struct Field {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool commas = false;
    std::size_t width() const { return end - begin; }
};

// The next field at or after `from`; begin and end are format.size() when none is left.
Field next_field(std::string_view format, std::size_t from) {
    Field field;
    field.begin = std::min(format.find('#', from), format.size());
    field.end = field.begin;
    while (field.end < format.size() && (format[field.end] == '#' || format[field.end] == ',')) {
        field.commas = field.commas || format[field.end] == ',';
        ++field.end;
    }
    return field;
}

std::size_t count_fields(std::string_view format) {
    std::size_t count = 0;
    for (Field f = next_field(format, 0); f.begin < format.size(); f = next_field(format, f.end)) ++count;
    return count;
}

// Room for the digits of any int, its commas and the sign.
using DigitBuffer = std::array<char, 24>;

// The decimal digits of value without leading zeros, "-" before the first
// digit of a negative value, commas between groups of three if asked.
std::string_view number_digits(int value, bool commas, DigitBuffer& buffer) {
    long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    std::size_t at = buffer.size();
    int digits = 0;
    do {
        if (commas && digits > 0 && digits % 3 == 0) buffer[--at] = ',';
        buffer[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (value < 0) buffer[--at] = '-';
    return {buffer.data() + at, buffer.size() - at};
}

}  // namespace

void Screen::print_formatted(std::string_view format, std::initializer_list<int> values) {
    constexpr std::string_view op = "print_formatted";
    if (values.size() == 0) throw ProgramError(op, "needs at least one value");
    const std::size_t fields = count_fields(format);
    if (values.size() > fields) {
        throw ProgramError(op, std::to_string(values.size()) + " values for " + std::to_string(fields) +
                                   " fields of \"" + std::string(format) + "\"");
    }
    time_.charge(cost::draw_call);
    auto write = [this](std::string_view text) {
        for (const char c : text) write_character(static_cast<std::uint8_t>(c));
    };
    Field field = next_field(format, 0);
    write(format.substr(0, field.begin));
    for (const int value : values) {
        DigitBuffer buffer;
        const std::string_view digits = number_digits(value, field.commas, buffer);
        if (digits.size() > field.width()) {
            write("%");
        } else {
            for (std::size_t pad = digits.size(); pad < field.width(); ++pad) write(" ");
        }
        write(digits);
        const Field next = next_field(format, field.end);
        write(format.substr(field.end, next.begin - field.end));
        field = next;
    }
}

}  // namespace kestravon::present

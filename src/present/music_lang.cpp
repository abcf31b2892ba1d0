// The music command language. Each call of next() reads one command, changes
// the music settings or turns a note or rest into queue entries, and leaves
// the queueing (and any waiting for room) to the sound queue.
#include "present/music_lang.h"

#include <algorithm>
#include <string>

#include "present/error.h"

namespace kestravon::present {

namespace {

constexpr std::string_view operation = "play_music";

// C, C#, D, D#, E, F, F#, G, G#, A, A#, B of octave 6, in hertz.
constexpr std::array<int, 12> octave6_frequency = {4186, 4435, 4699, 4978, 5274, 5588,
                                                   5920, 6272, 6645, 7040, 7459, 7902};
constexpr int top_octave = 6;
constexpr int top_note = 84;  // N84 = B of octave 6
constexpr int longest_note = 64;
// A note's base length is 96000 / (T * n) in units of 2/3 of a clock period.
constexpr int length_units_per_whole_minute = 96000;
// Literal numbers hold at most this many digits, one more at the end of the text.
constexpr int max_digits = 4;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Semitone of a note letter A..G within its octave.
int letter_semitone(char letter) {
    constexpr std::array<int, 7> from_a = {9, 11, 0, 2, 4, 5, 7};
    return from_a[static_cast<std::size_t>(letter - 'A')];
}

std::string shown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127) return std::string("'") + c + "'";
    constexpr std::string_view hex = "0123456789ABCDEF";
    return std::string("byte 0x") + hex[byte >> 4] + hex[byte & 15];
}

}  // namespace

int note_frequency(int octave, int semitone) {
    const int shift = top_octave - octave;
    const int half = (1 << shift) >> 1;  // rounds halves up
    return (octave6_frequency[static_cast<std::size_t>(semitone)] + half) >> shift;
}

bool MusicReader::next(MusicStep& step) {
    step.count = 0;
    skip_blanks();
    if (at_end()) return false;
    const char c = upper(text_[pos_++]);
    switch (c) {
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E':
        case 'F':
        case 'G': note(c, step); break;
        case 'N': numbered_note(step); break;
        case 'P': rest(step); break;
        case 'O': settings_.octave = required_number('O', 0, top_octave); break;
        case '<': settings_.octave = std::max(0, settings_.octave - 1); break;
        case '>': settings_.octave = std::min(top_octave, settings_.octave + 1); break;
        case 'L': settings_.default_length = required_number('L', 1, longest_note); break;
        case 'T': settings_.tempo = required_number('T', 32, 255); break;
        case 'M': mode(); break;
        default: --pos_; fail(shown(c) + " is no command");
    }
    return true;
}

void MusicReader::note(char letter, MusicStep& step) {
    const int sounded = accidental(letter);
    const int length = optional_number(0, longest_note);
    const int dot_count = dots();
    queue_note(note_frequency(settings_.octave, sounded), length == 0 ? settings_.default_length : length, dot_count,
               step);
}

void MusicReader::numbered_note(MusicStep& step) {
    const int n = required_number('N', 0, top_note);
    const int dot_count = dots();
    if (n == 0) {
        queue_rest(settings_.default_length, dot_count, step);
    } else {
        queue_note(note_frequency((n - 1) / 12, (n - 1) % 12), settings_.default_length, dot_count, step);
    }
}

void MusicReader::rest(MusicStep& step) {
    const int length = required_number('P', 0, longest_note);
    const int dot_count = dots();
    if (length > 0) queue_rest(length, dot_count, step);
}

void MusicReader::mode() {
    skip_blanks();
    if (at_end()) fail("M needs F, B, N, L or S");
    const char c = upper(text_[pos_]);
    switch (c) {
        case 'F': settings_.foreground = true; break;
        case 'B': settings_.foreground = false; break;
        case 'N': settings_.articulation = Articulation::normal; break;
        case 'L': settings_.articulation = Articulation::legato; break;
        case 'S': settings_.articulation = Articulation::staccato; break;
        default: fail("M followed by " + shown(c) + " is no command");
    }
    ++pos_;
}

// A sharp ("#", "+") or flat ("-") after a note letter; B#, C-, E# and F-
// do not exist.
int MusicReader::accidental(char letter) {
    const int semitone = letter_semitone(letter);
    const char c = peek();
    int change = 0;
    if (c == '#' || c == '+') change = 1;
    if (c == '-') change = -1;
    if (change == 0) return semitone;
    const bool no_sharp = letter == 'B' || letter == 'E';
    const bool no_flat = letter == 'C' || letter == 'F';
    if ((change > 0 && no_sharp) || (change < 0 && no_flat)) {
        fail(std::string("there is no note ") + letter + c);
    }
    ++pos_;
    return semitone + change;
}

// A note's length: absent (or just ";") gives 0, the default length.
int MusicReader::optional_number(int low, int high) {
    const char c = peek();
    if (c == ';') {
        ++pos_;
        return 0;
    }
    if (!is_digit(c)) return 0;
    const int value = read_digits();
    if (value < low || value > high) {
        fail("note length " + std::to_string(value) + " outside " + std::to_string(low) + ".." + std::to_string(high));
    }
    return value;
}

int MusicReader::required_number(char command, int low, int high) {
    const char c = peek();
    int value = 0;
    if (c == ';') {
        ++pos_;  // no digits read as 0
    } else if (is_digit(c)) {
        value = read_digits();
    } else {
        fail(std::string(1, command) + " needs a number");
    }
    if (value < low || value > high) {
        fail(std::string(1, command) + " " + std::to_string(value) + " outside " + std::to_string(low) + ".." +
             std::to_string(high));
    }
    return value;
}

// Digits (blanks between them ignored), then an optional ";".
int MusicReader::read_digits() {
    int value = 0;
    int digits = 0;
    while (is_digit(peek())) {
        value = value * 10 + (text_[pos_] - '0');
        ++digits;
        ++pos_;
        if (digits > max_digits + 1) break;
    }
    skip_blanks();
    const bool last = at_end();
    if (digits > max_digits && !(digits == max_digits + 1 && last)) fail("number with too many digits");
    if (!last && text_[pos_] == ';') ++pos_;
    return value;
}

int MusicReader::dots() {
    int count = 0;
    while (peek() == '.') {
        ++pos_;
        ++count;
    }
    return count;
}

// Length in units of 2/3 of a clock period: the base length, and each dot
// adds half of the previous addition.
int MusicReader::duration(int length, int dot_count) const {
    const int base = length_units_per_whole_minute / (settings_.tempo * length);
    int total = base;
    int addition = base;
    for (int i = 0; i < dot_count && addition > 0; ++i) {
        addition /= 2;
        total += addition;
    }
    return total;
}

void MusicReader::queue_note(int frequency, int length, int dot_count, MusicStep& step) const {
    const int total = duration(length, dot_count);
    int tone = total;
    int gap = 0;
    switch (settings_.articulation) {
        case Articulation::normal:
            tone = std::max(1, total * 7 / 8);
            gap = total / 8;
            break;
        case Articulation::staccato:
            tone = std::max(1, total * 3 / 4);
            gap = total / 4;
            break;
        case Articulation::legato: break;
    }
    step.entries[0] = {1, Sound::queued_length(tone), Sound::tone_divisor(frequency)};
    step.count = 1;
    if (gap != 0) step.entries[step.count++] = {0, Sound::queued_length(gap), Sound::silent_divisor};
}

void MusicReader::queue_rest(int length, int dot_count, MusicStep& step) const {
    step.entries[0] = {1, Sound::queued_length(duration(length, dot_count)), Sound::silent_divisor};
    step.count = 1;
}

char MusicReader::peek() {
    skip_blanks();
    return at_end() ? '\0' : text_[pos_];
}

void MusicReader::skip_blanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
}

void MusicReader::fail(std::string_view what) const {
    throw ProgramError(operation, std::string(what) + " at position " + std::to_string(pos_ + 1));
}

}  // namespace kestravon::present

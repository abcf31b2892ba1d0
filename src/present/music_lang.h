#pragma once
// The music command language: notes, rests, tempo, octave, articulation and
// playing mode, read one command at a time into queue entries.
#include <array>
#include <cstddef>
#include <string_view>

#include "present/sound.h"

namespace kestravon::present {

// The queue entries one command asks for: none, a rest, or a note's tone
// followed by its silent gap.
struct MusicStep {
    std::array<QueueEntry, 2> entries{};
    int count = 0;
};

// Frequency in hertz of semitone 0..11 (C to B) of octave 0..6.
int note_frequency(int octave, int semitone);

class MusicReader {
public:
    // settings are changed as the commands are read.
    MusicReader(std::string_view text, MusicSettings& settings) : text_(text), settings_(settings) {}

    // Reads the next command into step; false at the end of the text. A
    // faulty command throws ProgramError("play_music", ...).
    bool next(MusicStep& step);

private:
    void note(char letter, MusicStep& step);
    void numbered_note(MusicStep& step);
    void rest(MusicStep& step);
    void mode();
    int accidental(char letter);
    int optional_number(int low, int high);
    int required_number(char command, int low, int high);
    int read_digits();
    int dots();
    void queue_note(int frequency, int length, int dot_count, MusicStep& step) const;
    void queue_rest(int length, int dot_count, MusicStep& step) const;
    int duration(int length, int dot_count) const;

    char peek();
    void skip_blanks();
    bool at_end() const { return pos_ >= text_.size(); }
    [[noreturn]] void fail(std::string_view what) const;

    std::string_view text_;
    std::size_t pos_ = 0;
    MusicSettings& settings_;
};

}  // namespace kestravon::present

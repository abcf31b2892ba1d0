// Music strings read into queue entries and settings, without any playback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "present/error.h"
#include "present/music_lang.h"

namespace kestravon::present {
namespace {

constexpr std::uint16_t silent = Sound::silent_divisor;
// The fraction is cut off, not rounded: 1139.6 becomes 1139.
constexpr std::uint16_t c4 = 1139;  // 1193180 / 1047 Hz
constexpr std::uint16_t c2 = 4554;  // 1193180 / 262 Hz

// The first field is 1 for a sounding note and for a rest, and 0 for the gap after a note, so
// summing it counts notes and rests but not gaps.
QueueEntry tone(int length, std::uint16_t divisor) { return {1, static_cast<std::uint16_t>(length), divisor}; }
QueueEntry gap(int length) { return {0, static_cast<std::uint16_t>(length), silent}; }
QueueEntry rest(int length) { return {1, static_cast<std::uint16_t>(length), silent}; }

std::vector<QueueEntry> read_all(std::string_view text, MusicSettings& settings) {
    std::vector<QueueEntry> entries;
    MusicStep step;
    for (MusicReader reader(text, settings); reader.next(step);) {
        // Only the first count entries belong to the step; a setting such as "MB" or a rest "P0"
        // adds none.
        entries.insert(entries.end(), step.entries.begin(), step.entries.begin() + step.count);
    }
    return entries;
}

// Starts from fresh settings on each call: tempo 120, octave 4, quarter notes.
std::vector<QueueEntry> read_all(std::string_view text) {
    MusicSettings settings;
    return read_all(text, settings);
}

// Comparing text lets a failed check print the entries in readable form.
std::string show(const std::vector<QueueEntry>& entries) {
    std::string text;
    for (const QueueEntry& e : entries) {
        text += "{" + std::to_string(e.kind) + "," + std::to_string(e.length) + "," + std::to_string(e.pitch) + "}";
    }
    return text;
}

struct EntriesCase {
    const char* text;
    std::vector<QueueEntry> entries;
};

class MusicEntries : public ::testing::TestWithParam<EntriesCase> {};

TEST_P(MusicEntries, QueueExactlyTheseEntries) {
    const EntriesCase& c = GetParam();
    EXPECT_EQ(show(read_all(c.text)), show(c.entries)) << c.text;
}

// A quarter note has base 200, split at 7/8 into tone 175 and gap 25, then scaled by 1.5 for tempo
// 120. The fraction is cut after each step: "C8.." has base 175, split into 153 and 21, which
// become 229 and 31. MS splits 200 into 150 and 50, giving 225 and 75; ML gives 300 and no gap
// entry. N84 is 7902 Hz, divisor 150.
INSTANTIATE_TEST_SUITE_P(
    Strings, MusicEntries,
    ::testing::Values(
        // Quarter note at the start settings: tone 175 and gap 25, times 1.5.
        EntriesCase{"C", {tone(262, c4), gap(37)}},
        EntriesCase{"MFL16T200C", {tone(39, c4), gap(4)}},
        // Base 100, two dots add 50 and 25.
        EntriesCase{"C8..", {tone(229, c4), gap(31)}},
        EntriesCase{"C4.", {tone(393, c4), gap(55)}},
        EntriesCase{"MLC", {tone(300, c4)}},
        EntriesCase{"MSC", {tone(225, c4), gap(75)}},
        EntriesCase{"MSMNC", {tone(262, c4), gap(37)}},
        // Sharps and flats name the same pitches.
        EntriesCase{"MLC#C+D-", {tone(300, 1075), tone(300, 1075), tone(300, 1075)}},
        EntriesCase{"MLO2CAB-", {tone(300, c2), tone(300, 2711), tone(300, 2560)}},
        // Length 0 means the default length; ";" ends a number.
        EntriesCase{"MLL8C0C;C8;", {tone(150, c4), tone(150, c4), tone(150, c4)}},
        // Rests ignore the articulation and count as notes.
        EntriesCase{"P4", {rest(300)}},
        EntriesCase{"MSP4.", {rest(450)}},
        EntriesCase{"P0", {}},
        EntriesCase{"P0..", {}},
        EntriesCase{"N0", {rest(300)}},
        EntriesCase{"L2N0.", {rest(900)}},
        // N counts semitones from C of octave 0 and keeps the octave.
        EntriesCase{"MLN1N84C", {tone(300, 18356), tone(300, 150), tone(300, c4)}},
        // Blanks anywhere, also inside numbers; letters in either case.
        EntriesCase{" m l t 1 2 0 l 8 ; o 2 c ", {tone(150, c2)}},
        EntriesCase{"", {}},
        EntriesCase{"MBMF", {}}));

TEST(MusicLanguage, OctaveSixFrequenciesScaleDownWithHalvesUp) {
    struct Case {
        int octave, semitone, hz;
    };
    // Each octave down halves the frequency: B of octave 6 is 7902 Hz, and four octaves lower 7902
    // / 16 = 493.9 rounds to 494.
    const Case cases[] = {{2, 0, 262}, {2, 2, 294}, {2, 4, 330},  {2, 5, 349},  {2, 7, 392}, {2, 9, 440},
                          {2, 11, 494}, {0, 0, 65}, {4, 0, 1047}, {4, 9, 1760}, {6, 11, 7902}};
    for (const Case& c : cases) {
        EXPECT_EQ(note_frequency(c.octave, c.semitone), c.hz) << "octave " << c.octave << " semitone " << c.semitone;
    }
}

TEST(MusicLanguage, SettingsCarryOverAndOctaveStaysInRange) {
    struct Case {
        const char* text;
        int octave;
    };
    // ">" at octave 6 and "<" at octave 0 change nothing and are not refused, though "O7" is. N
    // leaves the octave at its start value 4.
    const Case cases[] = {{"O6>", 6}, {"O0<", 0}, {"O3>>", 5}, {"O3<<", 1}, {"N1N84", 4}, {"O5", 5}};
    for (const Case& c : cases) {
        MusicSettings settings;
        read_all(c.text, settings);
        EXPECT_EQ(settings.octave, c.octave) << c.text;
    }

    MusicSettings settings;
    read_all("MBT200L16MS", settings);
    EXPECT_FALSE(settings.foreground);
    EXPECT_EQ(settings.tempo, 200);
    EXPECT_EQ(settings.default_length, 16);
    EXPECT_EQ(settings.articulation, Articulation::staccato);
    // The next string goes on from there.
    EXPECT_EQ(show(read_all("C", settings)), show({tone(33, c4), gap(10)}));
}

TEST(MusicLanguage, LevelFanfareQueuesRestAndThirteenNotes) {
    MusicSettings settings;
    const std::vector<QueueEntry> entries = read_all("P4L16T160O0AB>C<AB>C>AB>C<AB>C>C4", settings);
    // One rest plus thirteen notes of two entries each: 1 + 2 * 13 = 27.
    ASSERT_EQ(entries.size(), 27U);
    int counted = 0;
    for (const QueueEntry& e : entries) counted += e.kind;
    EXPECT_EQ(counted, 14);
    EXPECT_EQ(entries[0], rest(300));  // at the start tempo 120
    // A of octave 0 is 110 Hz, and 1193180 / 110 gives 10847.
    EXPECT_EQ(entries[1], tone(48, 10847));
    EXPECT_EQ(entries[2], gap(6));
    EXPECT_EQ(entries[25], tone(196, c4));
    EXPECT_EQ(entries[26], gap(27));
    EXPECT_EQ(settings.octave, 4);
}

TEST(MusicLanguage, TitleTuneIsThirtyEighthsOpeningAt262Hz) {
    MusicSettings settings;
    const std::vector<QueueEntry> entries = read_all("mft255l8o2cce-cfcf+cfe-cce-cfcf+cfe-ffa-fb-fbfb-a-", settings);
    ASSERT_EQ(entries.size(), 60U);
    const std::vector<QueueEntry> opening(entries.begin(), entries.begin() + 6);
    // The third note is e-, 311 Hz: 1193180 / 311 is cut to 3836.
    EXPECT_EQ(show(opening), show({tone(61, c2), gap(7), tone(61, c2), gap(7), tone(61, 3836), gap(7)}));
    EXPECT_TRUE(settings.foreground);
}

TEST(MusicLanguage, FaultyStringsAreRefused) {
    // A sharp on B or E and a flat on C or F are refused, although neighbouring notes have those
    // pitches. The last string has an explicit length so that the zero byte stays in it; without
    // that it would be just "C", which is valid.
    const std::string faulty[] = {
        "X",   "H",   "Q1", ";",  "C,", "C.;", "O7",  "O",  "O-1", "L0",  "L65",           "T31",
        "T256", "P65", "P",  "N85", "N",  "B#",  "C-",  "E#", "F-",  "C65", "M",             "MX",
        "M1",  "L4.", "C\x01", std::string("C\0D", 3),
    };
    for (const std::string& text : faulty) {
        MusicSettings settings;
        try {
            read_all(text, settings);
            ADD_FAILURE() << "accepted \"" << text << "\"";
        } catch (const ProgramError& error) {
            // rfind from position 0 can match only at the very start, so this tests the prefix of
            // the message.
            EXPECT_EQ(std::string(error.what()).rfind("play_music: ", 0), 0U) << error.what();
        }
    }
}

TEST(MusicLanguage, FiveDigitsOnlyAtTheEnd) {
    // Leading zeros count as digits. There is one entry because ML leaves no gap.
    EXPECT_EQ(read_all("MLT0120C").size(), 1U);  // four digits and more text are fine
    EXPECT_THROW(read_all("MLT00120C"), ProgramError);
    EXPECT_NO_THROW(read_all("T00120"));
    EXPECT_THROW(read_all("T000120"), ProgramError);
}

}  // namespace
}  // namespace kestravon::present

// The tone queue and its playback, measured in machine time.
#include "present/sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "present/costs.h"
#include "present/error.h"

namespace kestravon::present {
namespace {

class RecordingSink final : public SpeakerSink {
public:
    void speaker(const SpeakerSegment& segment) override { segments.push_back(segment); }
    std::vector<SpeakerSegment> segments;
};

class SoundTest : public ::testing::Test {
protected:
    SoundTest() { sound.set_sink(&sink); }

    // Plays on until the queue has run dry.
    void play_out() {
        time.advance_to(time.now() + 200 * ns_per_second);
        sound.catch_up();
    }
    // The segments as (period index, divisor), with every start checked to lie
    // exactly on a period boundary. A sound that starts from silence starts
    // when it is queued, and is given as the period the clock counts it from.
    std::vector<std::pair<std::int64_t, int>> segments_in_periods() {
        std::vector<std::pair<std::int64_t, int>> out;
        bool silent = true;
        for (const SpeakerSegment& s : sink.segments) {
            const std::int64_t n = Sound::first_period_from(s.start);
            if (!silent) {
                EXPECT_EQ(Sound::period_start(n), s.start) << "segment off the period grid";
            }
            out.emplace_back(n, s.divisor);
            silent = s.divisor == 0;
        }
        return out;
    }

    MachineTime time;
    Sound sound{time};
    RecordingSink sink;
};

using Periods = std::vector<std::pair<std::int64_t, int>>;

TEST(MusicClock, PeriodsStartExactlyWithoutDrift) {
    EXPECT_EQ(Sound::period_start(0), 0);
    EXPECT_EQ(Sound::period_start(1), 1'716'421);  // 2048 / 1193180 s, rounded down
    EXPECT_EQ(Sound::period_start(1'193'180), 2048 * ns_per_second);
    // A run of a thousand hours keeps the exact grid.
    EXPECT_EQ(Sound::period_start(1'193'180LL * 1'800), 3'686'400 * ns_per_second);
    for (const std::int64_t n : {0LL, 1LL, 2LL, 582LL, 59'659LL, 59'660LL, 123'456'789LL, 2'147'483'648'000LL}) {
        const Nanoseconds start = Sound::period_start(n);
        EXPECT_EQ(Sound::first_period_from(start), n) << n;
        EXPECT_EQ(Sound::first_period_from(start + 1), n + 1) << n;
        if (n > 0) {
            EXPECT_EQ(Sound::first_period_from(start - 1), n) << n;
        }
    }
}

TEST_F(SoundTest, ToneDurationsInPeriods) {
    struct Case {
        float ticks;
        int periods;
    };
    const Case cases[] = {{0.05F, 1}, {0.1F, 3},  {0.25F, 9},  {0.5F, 16},  {0.75F, 24},    {1, 33},
                          {2, 66},    {3, 99},    {5, 165},    {10, 330},   {15, 495},      {60000, 65535}};
    sound.play_music("MB");
    for (const Case& c : cases) {
        sound.stop();
        sound.play_tone(500, c.ticks);
        ASSERT_EQ(sound.queued_entries(), 1) << c.ticks;
        EXPECT_EQ(sound.queued(0).length, c.periods) << c.ticks;
    }
    // round(22 * 0.02) is 0: nothing is queued.
    sound.stop();
    sound.play_tone(500, 0.02F);
    EXPECT_EQ(sound.queued_entries(), 0);
    EXPECT_FALSE(sound.playing());
}

TEST_F(SoundTest, TonePitchesAreDivisorsOfTheToneClock) {
    struct Case {
        int hz, divisor;
    };
    const Case cases[] = {{0, 18}, {37, 32248}, {500, 2386}, {1000, 1193}, {32767, 36}};
    sound.play_music("MB");
    for (const Case& c : cases) {
        sound.stop();
        sound.play_tone(c.hz, 1);
        ASSERT_EQ(sound.queued_entries(), 1);
        EXPECT_EQ(sound.queued(0), (QueueEntry{1, 33, static_cast<std::uint16_t>(c.divisor)})) << c.hz;
        // A tone of 0 Hz is silent but still counted.
        EXPECT_EQ(sound.music_queue_length(), 1) << c.hz;
    }
}

TEST_F(SoundTest, ToneArgumentsOutOfRangeAreRefused) {
    struct Case {
        int hz;
        float ticks;
    };
    const Case cases[] = {{1, 1},    {36, 1},      {-500, 1}, {32768, 1},
                          {500, -1}, {500, 65536}, {500, std::numeric_limits<float>::quiet_NaN()}};
    for (const Case& c : cases) {
        try {
            sound.play_tone(c.hz, c.ticks);
            ADD_FAILURE() << "accepted " << c.hz << " Hz for " << c.ticks;
        } catch (const ProgramError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("play_tone: ", 0), 0U) << error.what();
        }
    }
    EXPECT_EQ(sound.queued_entries(), 0);
    EXPECT_EQ(time.now(), 0);  // nothing was charged
}

TEST_F(SoundTest, BackgroundTonesWaitOnlyForAFullQueue) {
    sound.play_music("MB");
    const Nanoseconds begin = time.now();
    for (int i = 1; i <= Sound::queue_capacity; ++i) {
        sound.play_tone(2000, 0.05F);
        ASSERT_EQ(time.now(), begin + i * cost::queue_tone) << "tone " << i << " waited";
    }
    EXPECT_EQ(sound.music_queue_length(), Sound::queue_capacity);
    // The queue is full: each further tone waits for the clock to take one
    // entry out, at the start of the next period.
    sound.play_tone(2000, 0.05F);
    EXPECT_EQ(time.now(), Sound::period_start(1));
    sound.play_tone(2000, 0.05F);
    EXPECT_EQ(time.now(), Sound::period_start(2));
    EXPECT_EQ(sound.queued_entries(), Sound::queue_capacity);
}

TEST_F(SoundTest, ForegroundKeepsAtMostOneToneAhead) {
    ASSERT_TRUE(sound.foreground());
    sound.play_tone(500, 1);  // 33 periods, from period 1 on
    EXPECT_EQ(time.now(), cost::queue_tone);
    sound.play_tone(500, 1);  // the first has not started: one waiting
    EXPECT_EQ(time.now(), 2 * cost::queue_tone);
    for (int k = 2; k < 6; ++k) {
        sound.play_tone(500, 1);
        // Returns at the start of the last period of tone k - 2.
        EXPECT_EQ(time.now(), Sound::period_start(1 + 33 * (k - 1) - 1)) << "tone " << k;
        EXPECT_EQ(sound.periods_left(), 1);
        EXPECT_EQ(sound.music_queue_length(), 2);
    }
    play_out();
    // Back to back at one pitch: the speaker sounds once and switches off
    // after the six tones.
    EXPECT_EQ(segments_in_periods(), (Periods{{1, 2386}, {1 + 6 * 33, 0}}));
}

// What a real-time host sees at each sync point of a wait: where machine
// time heads. A wait on the queue heads for its end from its start, so that
// the host sleeps to it rather than to each period.
TEST_F(SoundTest, AWaitOnTheQueueHeadsForItsEndFromItsStart) {
    class Headings final : public SyncHook {
    public:
        explicit Headings(const MachineTime& time) : time_(time) {}
        // Outside a wait (a sync point on the way to it) machine time heads
        // for now.
        void sync(Nanoseconds now) override {
            if (time_.heading() > now) seen.push_back(time_.heading());
        }
        std::vector<Nanoseconds> seen;

    private:
        const MachineTime& time_;
    };
    Headings headings(time);
    time.set_sync_hook(&headings);
    const auto tones = [this](int count, float duration) {
        for (int i = 0; i < count; ++i) sound.play_tone(500, duration);
    };
    struct Case {
        const char* what;
        std::function<void()> before;
        std::function<void()> waiting;  // ends with its wait
    };
    const Case cases[] = {
        {"a foreground string after notes and gaps", [&] { sound.play_music("MBCC"); },
         [&] { sound.play_music("MF"); }},
        {"a foreground tone after a long one",
         [&] {
             sound.play_music("MF");
             tones(1, 4);
             tones(1, 1);
         },
         [&] { tones(1, 1); }},
        {"a tone into a full queue, the first entry counted down",
         [&] {
             sound.play_music("MB");
             tones(Sound::queue_capacity + 1, 1);
         },
         [&] { tones(1, 1); }},
    };
    for (const Case& c : cases) {
        sound.stop();
        c.before();
        headings.seen.clear();
        c.waiting();
        ASSERT_GT(headings.seen.size(), 10U) << c.what << ": no wait";
        for (const Nanoseconds heading : headings.seen) ASSERT_EQ(heading, time.now()) << c.what;
    }
    time.set_sync_hook(nullptr);
}

TEST_F(SoundTest, DurationZeroStopsInTheMiddleOfANote) {
    sound.play_music("MB");
    sound.play_tone(500, 10);
    sound.play_tone(700, 10);
    time.advance_to(100 * ns_per_ms);
    EXPECT_TRUE(sound.playing());
    sound.play_tone(500, 0);
    const Nanoseconds stopped = 100 * ns_per_ms + cost::queue_tone;
    EXPECT_EQ(time.now(), stopped);
    EXPECT_FALSE(sound.playing());
    EXPECT_EQ(sound.music_queue_length(), 0);
    EXPECT_EQ(sound.queued_entries(), 0);
    EXPECT_EQ(sound.periods_left(), 0);
    ASSERT_EQ(sink.segments.size(), 2U);
    EXPECT_EQ(sink.segments[1].start, stopped);
    EXPECT_EQ(sink.segments[1].divisor, 0);
    // Nothing more plays afterwards.
    play_out();
    EXPECT_EQ(sink.segments.size(), 2U);
}

TEST_F(SoundTest, NotesPlayBackToBackWithGapsAndTheSpeakerGoesOff) {
    sound.play_music("MBL16T200CD");  // each: tone 39, gap 4 periods
    EXPECT_EQ(time.now(), 5 * cost::music_command);
    play_out();
    EXPECT_EQ(segments_in_periods(), (Periods{{1, 1139}, {40, 18}, {44, 1015}, {83, 18}, {87, 0}}));
}

TEST_F(SoundTest, WaitingCountLeavesOutGapsAndTheSoundingEntry) {
    sound.play_music("MB");
    sound.play_music("P4L16T160O0AB>C<AB>C>AB>C<AB>C>C4");
    EXPECT_LT(time.now(), Sound::period_start(1));  // returned at once
    EXPECT_EQ(sound.queued_entries(), 27);
    EXPECT_EQ(sound.music_queue_length(), 14);
    EXPECT_EQ(sound.octave(), 4);
    time.advance_to(Sound::period_start(1));  // the rest starts
    EXPECT_EQ(sound.music_queue_length(), 13);
    time.advance_to(Sound::period_start(1 + 300));  // the first note starts
    EXPECT_EQ(sound.music_queue_length(), 12);
    time.advance_to(Sound::period_start(1 + 300 + 48));  // its gap
    EXPECT_EQ(sound.music_queue_length(), 12);
    // The game's busy wait for the queue ends once the last note has started,
    // after twelve notes of 48 + 6 periods.
    while (sound.music_queue_length() != 0) {
    }
    const Nanoseconds last_note = Sound::period_start(1 + 300 + 12 * 54);
    EXPECT_GE(time.now(), last_note);
    EXPECT_LT(time.now(), last_note + cost::queue_length);
    EXPECT_EQ(sound.periods_left(), 196);
}

TEST_F(SoundTest, ForegroundStringWaitsForTheLastPeriodOfTheMusicBefore) {
    sound.play_music("MB");
    sound.play_music("C");
    sound.play_music("MF");  // one note waiting, none sounding: no wait
    EXPECT_EQ(time.now(), 3 * cost::music_command);
    sound.stop();
    sound.play_music("MBCC");  // two notes waiting now
    sound.play_music("MF");    // waits for the first tone (262 periods from period 1) to reach its last period
    EXPECT_EQ(time.now(), Sound::period_start(262));
    EXPECT_EQ(sound.periods_left(), 1);
    EXPECT_EQ(sound.music_queue_length(), 1);
    EXPECT_EQ(sound.queued_entries(), 3);  // gap, tone, gap
    EXPECT_TRUE(sound.foreground());
}

TEST_F(SoundTest, StringWaitsForRoomWhenTheQueueIsFull) {
    // 40 legato notes of 18 periods: the 39th waits for the first to start,
    // the 40th for the first to end.
    sound.play_music("MBMLL64" + std::string(40, 'C'));
    EXPECT_EQ(time.now(), Sound::period_start(1 + 18));
    EXPECT_EQ(sound.queued_entries(), Sound::queue_capacity);
    EXPECT_EQ(sound.music_queue_length(), Sound::queue_capacity);
}

TEST_F(SoundTest, TitleTuneSoundsItsFirstNotesAt262Hz) {
    sound.play_music("mft255l8o2cce-cfcf+cfe-cce-cfcf+cfe-ffa-fb-fbfb-a-");
    const Periods segments = segments_in_periods();
    ASSERT_GE(segments.size(), 6U);
    EXPECT_EQ(Periods(segments.begin(), segments.begin() + 6),
              (Periods{{1, 4554}, {62, 18}, {69, 4554}, {130, 18}, {137, 3836}, {198, 18}}));
    // Foreground: returns in the last period of the last note but one, with
    // the last note still waiting.
    EXPECT_EQ(time.now(), Sound::period_start(1 + 28 * 68 + 60));
    EXPECT_EQ(sound.music_queue_length(), 1);
}

TEST_F(SoundTest, FaultyStringChangesNothing) {
    EXPECT_THROW(sound.play_music("MBO5CQ"), ProgramError);
    EXPECT_TRUE(sound.foreground());
    EXPECT_EQ(sound.octave(), 4);
    EXPECT_EQ(sound.queued_entries(), 0);
    EXPECT_FALSE(sound.playing());
}

TEST_F(SoundTest, PlaybackCountsFromTheNextPeriodBoundaryAndSoundsAtOnce) {
    sound.play_music("MB");
    time.advance_to(Sound::period_start(10) + 1);
    sound.play_tone(500, 0.05F);  // one period
    const Nanoseconds queued = time.now();
    EXPECT_EQ(sound.music_queue_length(), 1);  // counted as started only at period 11
    play_out();
    ASSERT_EQ(sink.segments.size(), 2U);
    EXPECT_EQ(sink.segments[0].start, queued);
    EXPECT_EQ(segments_in_periods(), (Periods{{11, 2386}, {12, 0}}));
    // After the queue ran dry, a tone on a boundary starts right there.
    sink.segments.clear();
    const std::int64_t boundary = Sound::first_period_from(time.now()) + 100;
    time.advance_to(Sound::period_start(boundary) - cost::queue_tone);
    sound.play_tone(500, 0.05F);
    play_out();
    EXPECT_EQ(sink.segments[0].start, Sound::period_start(boundary));
    EXPECT_EQ(segments_in_periods(), (Periods{{boundary, 2386}, {boundary + 1, 0}}));
    // A tone stopped before its first period still sounds, from one call to
    // the next.
    sink.segments.clear();
    time.advance_to(time.now() + 10 * ns_per_ms + 1);
    sound.play_tone(500, 0.75F);
    const Nanoseconds sounding = time.now();
    sound.play_tone(500, 0);
    ASSERT_EQ(sink.segments.size(), 2U);
    EXPECT_EQ(sink.segments[0].start, sounding);
    EXPECT_EQ(sink.segments[1].start, sounding + cost::queue_tone);
    EXPECT_EQ(sink.segments[1].divisor, 0);
}

}  // namespace
}  // namespace kestravon::present

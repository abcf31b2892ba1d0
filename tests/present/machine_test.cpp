// The hooks a host hangs on the machine: what they see and when they go.
#include "present/machine.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/speaker_time.h"

namespace kestravon::present {
namespace {

// Notes at each sync point how many speaker changes had reached the sink.
class SinkWatch final : public SyncHook {
public:
    explicit SinkWatch(const testing::SpeakerTime& sink) : sink_(sink) {}
    void sync(Nanoseconds now) override { seen.emplace_back(now, sink_.segments().size()); }
    std::vector<std::pair<Nanoseconds, std::size_t>> seen;

private:
    const testing::SpeakerTime& sink_;
};

class CountingObserver final : public Observer {
public:
    void waypoint(std::string_view, const GameSnapshot&) override { ++reports; }
    void frame_begin(int) override { ++reports; }
    void frame_end(const FrameRecord&) override { ++reports; }
    int reports = 0;
};

// Background music plays on while nobody touches the sound; the host still
// finds every change up to the moment of its call in the sink.
TEST(MachineHooks, EachSyncFindsTheSpeakerCaughtUpToItsMoment) {
    Machine machine;
    testing::SpeakerTime sink;
    SinkWatch watch(sink);
    CountingObserver observer;
    const HostHooks hooks(machine, watch, observer, &sink);
    machine.sound.play_music("MB T255 L64 CDEFGAB");
    machine.time.advance_to(machine.time.now() + ns_per_second);
    machine.sound.catch_up();
    ASSERT_GT(sink.segments().size(), 7U);
    ASSERT_FALSE(watch.seen.empty());
    for (const auto& [now, count] : watch.seen) {
        std::size_t due = 0;
        for (const SpeakerSegment& segment : sink.segments()) due += segment.start <= now ? 1 : 0;
        ASSERT_EQ(count, due) << "at " << now << " ns";
    }
}

TEST(MachineHooks, AllThreeComeOffTogether) {
    Machine machine;
    testing::SpeakerTime sink;
    SinkWatch watch(sink);
    CountingObserver observer;
    {
        const HostHooks hooks(machine, watch, observer, &sink);
        machine.observer().frame_begin(1);
        machine.sound.play_tone(440, 1.0F);
        machine.time.idle();
    }
    const std::size_t syncs = watch.seen.size();
    const std::size_t changes = sink.segments().size();
    EXPECT_EQ(observer.reports, 1);
    EXPECT_GT(syncs, 0U);
    EXPECT_GT(changes, 0U);

    machine.observer().frame_begin(2);
    machine.sound.play_tone(880, 1.0F);
    machine.time.advance_to(machine.time.now() + ns_per_second);
    machine.sound.catch_up();
    EXPECT_EQ(observer.reports, 1);
    EXPECT_EQ(watch.seen.size(), syncs);
    EXPECT_EQ(sink.segments().size(), changes);
}

}  // namespace
}  // namespace kestravon::present

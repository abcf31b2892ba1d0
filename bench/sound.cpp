// Speed of the tone queue and of the speaker renderer.
//   BM_RenderRumble: one second of the falling rumble (1000 tones of 0.05
//   tick, a new pitch every period) rendered to samples; target under 1 ms.
//   BM_RenderHighestTone: one second of the highest audible tone (19.9 kHz,
//   40 000 band-limited edges), the renderer's heaviest load.
//   BM_QueueTone: one play_tone into a queue with room; target under 100 ns.
//   BM_QueueToneFullQueue: one play_tone that waits a period for room.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "host/sound/speaker_renderer.h"
#include "present/machine_time.h"
#include "present/sound.h"

namespace {

using namespace kestravon;

class Recorder final : public present::SpeakerSink {
public:
    void speaker(const present::SpeakerSegment& segment) override { segments.push_back(segment); }
    std::vector<present::SpeakerSegment> segments;
};

// The rumble's speaker changes, with a fixed stand-in for the random numbers.
std::vector<present::SpeakerSegment> rumble() {
    present::MachineTime time;
    present::Sound sound(time);
    Recorder recorder;
    sound.set_sink(&recorder);
    sound.play_music("MB");
    std::uint32_t seed = 12345;
    for (int m = 1000; m >= 1; --m) {
        seed = seed * 1103515245U + 12345U;
        const double r = static_cast<double>(seed >> 8) / static_cast<double>(1U << 24);
        sound.play_tone(static_cast<int>(r * (m + 500) + 100), 0.05F);
    }
    time.advance_to(time.now() + 10 * present::ns_per_second);
    sound.catch_up();
    return recorder.segments;
}

void BM_RenderRumble(benchmark::State& state) {
    const std::vector<present::SpeakerSegment> segments = rumble();
    std::vector<std::int16_t> samples;
    for (auto _ : state) {
        host::SpeakerRenderer renderer;
        for (const auto& s : segments) renderer.speaker(s);
        samples.clear();
        renderer.render_until(present::ns_per_second, samples);
        benchmark::DoNotOptimize(samples.data());
    }
    state.counters["changes"] = static_cast<double>(segments.size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(samples.size()));
}
BENCHMARK(BM_RenderRumble)->Unit(benchmark::kMillisecond);

void BM_RenderHighestTone(benchmark::State& state) {
    std::vector<std::int16_t> samples;
    for (auto _ : state) {
        host::SpeakerRenderer renderer;
        renderer.speaker({0, 60});
        samples.clear();
        renderer.render_until(present::ns_per_second, samples);
        benchmark::DoNotOptimize(samples.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(samples.size()));
}
BENCHMARK(BM_RenderHighestTone)->Unit(benchmark::kMillisecond);

void BM_QueueTone(benchmark::State& state) {
    present::MachineTime time;
    present::Sound sound(time);
    sound.play_music("MB");
    int queued = 0;
    for (auto _ : state) {
        sound.play_tone(2000, 0.05F);
        if (++queued == present::Sound::queue_capacity) {
            // Empty the queue before it is full, so no call waits.
            sound.stop();
            queued = 0;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QueueTone);

void BM_QueueToneFullQueue(benchmark::State& state) {
    present::MachineTime time;
    present::Sound sound(time);
    sound.play_music("MB");
    for (int i = 0; i < present::Sound::queue_capacity; ++i) sound.play_tone(2000, 0.05F);
    for (auto _ : state) sound.play_tone(2000, 0.05F);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QueueToneFullQueue);

}  // namespace

// STUB: replaced by the real implementation.
#include "present/sound.h"

namespace kestravon::present {
Sound::Sound(MachineTime& time) : time_(time) {}
void Sound::play_tone(int, float) {}
void Sound::play_music(std::string_view) {}
int Sound::music_queue_length(int) { return 0; }
void Sound::stop() {}
void Sound::catch_up() {}
int Sound::queued_entries() { return 0; }
QueueEntry Sound::queued(int) { return {}; }
int Sound::periods_left() { return 0; }
bool Sound::playing() { return false; }
Nanoseconds Sound::period_start(std::int64_t n) { return n; }
}

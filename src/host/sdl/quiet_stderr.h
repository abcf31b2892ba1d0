#pragma once
// Silences the standard error stream for a while: the system libraries SDL
// loads to look for a display or a sound card (Wayland, ALSA) print their own
// complaints there, and the player should see one clear line instead.
namespace kestravon::host::sdl {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace kestravon::host::sdl

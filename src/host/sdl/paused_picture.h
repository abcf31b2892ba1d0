#pragma once
// The picture shown while the game is paused: dimmed, with "PAUSED" across
// its middle.
#include "host/picture.h"

namespace kestravon::host::sdl {

Picture paused_picture(const Picture& picture);

}  // namespace kestravon::host::sdl

#pragma once
// The title KESTRAVON as outline capitals in three rows (KES, TRA, VON),
// drawn by 17 drawing strings as one continuous pen path.
#include <array>
#include <string_view>

namespace kestravon::game {

extern const std::array<std::string_view, 17> logo_outline;

}  // namespace kestravon::game

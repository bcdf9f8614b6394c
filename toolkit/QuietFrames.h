#pragma once
// Frames an activity calls quiet (Activity::quietFrames()) are ones the
// player need not wake for.

#include <limits>

namespace lex {

// Quiet until input comes: only input can change anything.
inline constexpr int kUntilInput = std::numeric_limits<int>::max();

}  // namespace lex

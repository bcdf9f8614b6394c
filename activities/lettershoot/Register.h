#pragma once
#include "toolkit/ActivityRegistry.h"

namespace lex {
// Makes the "lettershoot" activity kind known to the player.
void registerLetterShoot(ActivityRegistry& registry);
}  // namespace lex

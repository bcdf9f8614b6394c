#pragma once
#include "toolkit/ActivityRegistry.h"

namespace lex {
// Makes the "level1game" activity kind known to the player.
void registerLevel1Game(ActivityRegistry& registry);
}  // namespace lex

#pragma once
#include "toolkit/ActivityRegistry.h"

namespace lex {
// Makes the "acquaintance" activity kind known to the player.
void registerAcquaintance(ActivityRegistry& registry);
}  // namespace lex

#pragma once
#include <memory>

#include "toolkit/Activity.h"
#include "toolkit/ActivityRegistry.h"
#include "toolkit/MovieContent.h"

namespace lex {
// Makes the rolling-ball match for the player, from the movie's records
// "table" and "screens"; throws MovieError when they are missing or
// malformed.  The matches one factory makes share the drawings it read.
ActivityFactory level1GameActivities();
}  // namespace lex

#pragma once
#include <memory>

#include "toolkit/Activity.h"
#include "toolkit/MovieContent.h"

namespace lex {
// The rolling-ball match for the player, from the movie's records "table"
// and "screens"; throws MovieError when they are missing or malformed.
std::unique_ptr<Activity> makeLevel1GameActivity(const MovieContent& content, ActivityHost& host);
}  // namespace lex

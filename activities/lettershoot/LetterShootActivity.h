#pragma once
// The letter-shooting game as a movie activity: its word set, pictures and
// sounds come from the movie ("table", "scene", "trees", "outCard", "hit",
// "notHit", "back").

#include <memory>

#include "toolkit/Activity.h"
#include "toolkit/MovieContent.h"

namespace lex {

// Throws MovieError when the movie's word set is missing or malformed.
std::unique_ptr<Activity> makeLetterShootActivity(const MovieContent& content, ActivityHost& host);

}  // namespace lex

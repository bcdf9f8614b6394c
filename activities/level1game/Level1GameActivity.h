#pragma once
#include <memory>

#include "player/Activity.h"

namespace lex {
// The rolling-ball match for the player; reads the word table from the
// movie's data record "table".
std::unique_ptr<Activity> makeLevel1Game(const MovieContent& content, ActivityHost& host);
}  // namespace lex

#pragma once
#include "toolkit/ActivityRegistry.h"

namespace lex {
// Every activity kind the program's movies name.
void registerActivities(ActivityRegistry& registry);
}  // namespace lex

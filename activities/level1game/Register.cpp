/*
 * Binds the kind name "level1game" to makeLevel1GameActivity in the caller's registry.
 */
#include "activities/level1game/Register.h"

#include "activities/level1game/Level1GameActivity.h"

namespace lex {
void registerLevel1Game(ActivityRegistry& registry)
{
    registry.add("level1game", makeLevel1GameActivity);
}
}  // namespace lex

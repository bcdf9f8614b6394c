#include "activities/level1game/Register.h"

namespace lex {
void registerLevel1Game(ActivityRegistry& registry)
{
    registry.add("level1game", makeBlankActivity);
}
}  // namespace lex

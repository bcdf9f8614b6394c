/*
 * Fills the registry passed in with three activity kinds, two as uncalled maker functions and
 * level1game as the result of a call.
 */
#include "shell/Activities.h"

#include "activities/acquaintance/AcquaintanceActivity.h"
#include "activities/level1game/Level1GameActivity.h"
#include "activities/lettershoot/LetterShootActivity.h"

namespace lex {

void registerActivities(ActivityRegistry& registry)
{
    registry.add("acquaintance", makeAcquaintanceActivity);
    registry.add("level1game", level1GameActivities());
    registry.add("lettershoot", makeLetterShootActivity);
}

}  // namespace lex

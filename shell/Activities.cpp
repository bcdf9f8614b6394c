#include "shell/Activities.h"

#include "activities/acquaintance/Register.h"
#include "activities/level1game/Register.h"
#include "activities/lettershoot/Register.h"

namespace lex {

void registerActivities(ActivityRegistry& registry)
{
    registerAcquaintance(registry);
    registerLevel1Game(registry);
    registerLetterShoot(registry);
}

}  // namespace lex

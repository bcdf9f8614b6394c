/*
 * Ties the activity kind's name to the factory that builds its activity.
 */
#include "activities/acquaintance/Register.h"

#include "activities/acquaintance/AcquaintanceActivity.h"

namespace lex {
void registerAcquaintance(ActivityRegistry& registry)
{
    registry.add("acquaintance", makeAcquaintanceActivity);
}
}  // namespace lex

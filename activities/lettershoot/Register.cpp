/*
 * Ties the kind name "lettershoot" to the factory that builds it.
 */
#include "activities/lettershoot/Register.h"

#include "activities/lettershoot/LetterShootActivity.h"

namespace lex {
void registerLetterShoot(ActivityRegistry& registry)
{
    registry.add("lettershoot", makeLetterShootActivity);
}
}  // namespace lex

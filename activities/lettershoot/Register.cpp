#include "activities/lettershoot/Register.h"

namespace lex {
void registerLetterShoot(ActivityRegistry& registry)
{
    registry.add("lettershoot", makeBlankActivity);
}
}  // namespace lex

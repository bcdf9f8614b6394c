#include "activities/acquaintance/Register.h"

namespace lex {
void registerAcquaintance(ActivityRegistry& registry)
{
    registry.add("acquaintance", makeBlankActivity);
}
}  // namespace lex

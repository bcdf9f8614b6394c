// One rule for the edges of every box on a stage.
#include <gtest/gtest.h>

#include "toolkit/StageGeometry.h"

namespace lex {
namespace {

TEST(StageBox, HoldsItsLeftAndTopEdgesButNotItsRightAndBottom)
{
    const StageBox box{10, 20, 30, 40};
    const struct {
        StagePoint p;
        bool inside;
    } cases[] = {
        {{10, 20}, true},  {{29.999, 39.999}, true}, {{30, 25}, false},
        {{15, 40}, false}, {{9.999, 25}, false},     {{15, 19.999}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(box.contains(c.p), c.inside) << c.p.x << "," << c.p.y;
    // A point on the edge two boxes share lies in one of them.
    const StageBox right{30, 20, 50, 40};
    EXPECT_TRUE(box.contains({30, 30}) != right.contains({30, 30}));
    EXPECT_FALSE(box.overlaps(right));
    EXPECT_TRUE(box.overlaps({29, 39, 31, 41}));
}

}  // namespace
}  // namespace lex

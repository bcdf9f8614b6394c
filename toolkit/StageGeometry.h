#pragma once
// Points and boxes on an activity's stage, in stage pixels from its top left
// corner.  Plain C++, shared by the player and every activity's rules and
// painter, so a press is tested against exactly what is drawn.

namespace lex {

struct StagePoint {
    double x = 0;
    double y = 0;
};

// A box holds its left and top edges but not its right and bottom ones, so
// a point on the edge two boxes share lies in one of them only.
struct StageBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool contains(StagePoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // Boxes that only touch do not overlap.
    bool overlaps(const StageBox& o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

}  // namespace lex

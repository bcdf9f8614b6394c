/*
 * Turns a course frame, a door number or a pointer position into stage coordinates, holding no
 * state, so the same input gives the same answer to the rules and the painter. The ball's whole
 * course lives in ballPose, stretch by stretch over the frames, and ballBox derives the ball's box
 * from that pose. Door areas are fixed offsets from one table of door points and leave the clouds'
 * drift out.
 */
#include "activities/level1game/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lex::level1game {

namespace {
constexpr StagePoint kDoors[kDoorCount] = {{255, 163}, {437.3, 197.4}, {332.35, 271.4}, {201.35, 303.4}};
// The ball does not turn evenly: it gains 39 degrees a frame up to 234, rocks back to 146 in steps
// of 12 or 13, then gains 39 again up to 341.
constexpr double kTurnCycle[19] = {0,   39,  78,  117, 156, 195, 234, 221, 209, 196,
                                   184, 171, 159, 146, 185, 224, 263, 302, 341};
constexpr StagePoint kStart{147, 169.4}, kRightEnd{503.65, 249.25}, kBackStart{472.8, 273.4}, kLeftEnd{121.75, 352.15};

StagePoint lerp(StagePoint a, StagePoint b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
}  // namespace

StagePoint doorPoint(int door)
{
    return kDoors[door];
}

StageBox doorHitBox(int door)
{
    StagePoint p = kDoors[door];
    return {p.x - 39.45, p.y - 35.96, p.x + 27.51, p.y + 31.0};
}

StageBox doorCloudArea(int door)
{
    StagePoint p = kDoors[door];
    return {p.x - 44.5, p.y - 54.95, p.x + 38.5, p.y - 12.5};
}

double cloudDrift(int driftFrame)
{
    // The second modulo brings negative frames into 0 to 39: -1 % 40 is -1 in C++, and comes out
    // as 39.
    int k = ((driftFrame % 40) + 40) % 40;
    return k <= 20 ? -3 + 8.0 * k / 20 : 5 - 8.0 * (k - 20) / 20;
}

BallPose ballPose(int f)
{
    BallPose pose;
    if (f < kWordFrame || f >= kCourseFrames)
        return pose;
    pose.wordVisible = true;
    if (f < kFirstLiveFrame) {
        // The word over the start of the path, before the ball shows.
        pose.centre = kStart;
        pose.scale = 0.6;
        pose.wordSize = f == 10 ? 0.5 : f == 11 ? 1.5 : 1.0;
        pose.wordRise = 11.9;
        return pose;
    }
    pose.visible = true;
    pose.angle = kTurnCycle[(f - kFirstLiveFrame) % 19];
    pose.mirrored = f >= kTurnFrame;
    if (f <= 50) {
        pose.centre = lerp(kStart, kRightEnd, (f - 14) / 36.0);
        pose.scale = 0.6;
        pose.wordSize = 1.0;
        pose.wordRise = 11.9;
        pose.pressSide = 40;
    } else if (f <= 55) {
        // Frame 51 still stands at the right end (t = 0) and frame 55 reaches the start of the way
        // back, so the ball grows from 0.6 to 0.8 without a jump.
        double t = (f - 51) / 4.0;
        pose.centre = lerp(kRightEnd, kBackStart, t);
        pose.scale = 0.6 + 0.05 * (f - 51);
        pose.wordSize = 1.04 + 0.04 * (f - 51);
        pose.wordRise = 11.9 + (20 - 11.9) * t;
        pose.pressSide = 40 + 10 * t;
    } else {
        pose.scale = 0.8;
        pose.wordSize = 1.2;
        pose.wordRise = 20;
        pose.pressSide = 50;
        if (f <= 95)
            pose.centre = lerp(kBackStart, kLeftEnd, (f - 55) / 40.0);
        else
            pose.centre = {kLeftEnd.x - 30.4 * (f - 95), kLeftEnd.y};
    }
    if (f > kLastPressableFrame)
        pose.pressSide = 0;
    return pose;
}

StageBox ballBox(const BallPose& pose)
{
    double a = pose.angle * std::numbers::pi / 180;
    // Half the side of the upright box round a turned square: 32.4 at 0 degrees, about 45.8 at 45.
    double half = kBallDisc / 2 * (std::fabs(std::cos(a)) + std::fabs(std::sin(a)));
    // Mirroring swaps and negates the edges, so -32.4 to 18.3 becomes -18.3 to 32.4.
    double sl = pose.mirrored ? -kShadowRight : kShadowLeft;
    double sr = pose.mirrored ? -kShadowLeft : kShadowRight;
    double s = pose.scale;
    return {pose.centre.x + std::min(-half, sl) * s, pose.centre.y + std::min(-half, kShadowTop) * s,
            pose.centre.x + std::max(half, sr) * s, pose.centre.y + std::max(half, kShadowBottom) * s};
}

StageBox ballBox(int courseFrame)
{
    return ballBox(ballPose(courseFrame));
}

bool overStartButton(StagePoint p)
{
    double dx = p.x - kStartButton.x, dy = p.y - kStartButton.y;
    return dx * dx + dy * dy <= 24.3 * 24.3 || StageBox{382.3, 275.4, 452.6, 344.5}.contains(p);
}

bool overReplayButton(StagePoint p)
{
    double dx = p.x - kReplayButton.x, dy = p.y - kReplayButton.y;
    return dx * dx + dy * dy <= 16.2 * 16.2;
}

bool overLeaveButton(StagePoint p)
{
    return StageBox{381.9, 127.5, 431.8, 178}.contains(p);
}

}  // namespace lex::level1game

#pragma once
// Where things are on the 550 x 413 stage of the rolling-ball match: the
// ball's course frame by frame, the doors' points and areas, the buttons.
// Shared by the rules (answer test, presses) and the painter.

#include "toolkit/StageGeometry.h"

namespace lex::level1game {

constexpr int kDoorCount = 4;
constexpr int kCourseFrames = 100;
constexpr int kWordFrame = 10;       // the word is drawn and its clip starts
constexpr int kFirstLiveFrame = 14;  // the ball comes into view
constexpr int kTurnFrame = 51;       // the ball rolls back, shadow mirrored
constexpr int kLastPressableFrame = 95;

// Door points, door1 first.
StagePoint doorPoint(int door);
// The invisible hit circle's bounding box.
StageBox doorHitBox(int door);
// The cloud: what a press must land on.
StageBox doorCloudArea(int door);
// The cloud's horizontal drift at a drift frame (loop of 40).
double cloudDrift(int driftFrame);

// The ball at one course frame.
struct BallPose {
    bool visible = false;      // the ball picture (frames 14 to 99)
    bool wordVisible = false;  // the word (frames 10 to 99)
    StagePoint centre;
    double scale = 0;       // of the full-size picture
    double wordSize = 0;    // of the word's full size
    double wordRise = 0;    // word's rise above the centre
    double angle = 0;       // clockwise degrees
    bool mirrored = false;  // rolling back: shadow on the other side
    double pressSide = 0;   // side of the pressable square; 0 when not pressable
};
BallPose ballPose(int courseFrame);

// The ball's box at a course frame: disc turned by the angle cycle, plus its
// shadow crescent, at the current size.
StageBox ballBox(int courseFrame);
// The same box at a given pose (also used by the painter's checks).
StageBox ballBox(const BallPose& pose);

// Full-size ball picture measures.
constexpr double kBallDisc = 64.8;
constexpr double kShadowLeft = -32.4, kShadowRight = 18.3, kShadowTop = -24.65, kShadowBottom = 32.4;

// Buttons of the ready and result screens.
bool overStartButton(StagePoint p);
bool overReplayButton(StagePoint p);
bool overLeaveButton(StagePoint p);
constexpr StagePoint kStartButton{417.45, 300.15};
constexpr StagePoint kReplayButton{412.85, 259.8};
constexpr StagePoint kLeaveButton{417.55, 153.35};

}  // namespace lex::level1game

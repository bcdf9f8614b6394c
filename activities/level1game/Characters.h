#pragma once
// The monster's and the boy's animations: which picture each frame of each
// state shows, and how it is moved.  Frames that look alike share a name,
// and so one kept picture.

#include <optional>
#include <string>
#include <vector>

#include <QPointF>
#include <QRectF>

#include "activities/level1game/Rules.h"
#include "activities/level1game/Sprites.h"

namespace lex::level1game {

// The ball the monster holds while it throws, in its own turned frame.
struct HeldBall {
    QPointF at;
    double tilt = 0;  // the monster's lean back, degrees
};

struct MonsterPose {
    std::string name;
    Sheet sheet = Sheet::Monster;
    int cell = 0;
    QRectF box;       // the picture's box around the monster's point
    double drop = 0;  // stage px down (up when negative), before the turn
    double turn = 0;  // clockwise degrees
    std::optional<HeldBall> held = std::nullopt;
};
MonsterPose monsterPose(const Monster& monster);

struct BoyPose {
    std::string name;
    int cell = 0;     // of Sheet::Boy
    double lift = 0;  // stage px, negative up; his shadow narrows as he rises
};
BoyPose boyPose(const Boy& boy);

// The stakes risen in front of the winning monster on a frame of its `win`
// state: each stake's step (1 to 3) and its place beside the monster's point.
struct Stake {
    int step;
    QPointF offset;
};
std::vector<Stake> winStakes(int frame);

}  // namespace lex::level1game

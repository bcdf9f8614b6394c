#pragma once
// The monster's and the boy's animations: which picture each frame of each
// state shows, and how it is moved.  Frames that look alike share a name,
// and so one kept picture.

#include <optional>
#include <string>
#include <vector>

#include <QMarginsF>
#include <QPointF>

#include "activities/level1game/Rules.h"

namespace lex::level1game {

// The ball the monster holds while it throws, in its own turned frame.
struct HeldBall {
    QPointF at;
    double tilt = 0;  // the monster's lean back, degrees
};

struct MonsterPose {
    std::string name;
    std::string cell;  // the drawing's cell it shows
    QMarginsF reach;   // past the cell's box: the ball it holds, its hop, its turn
    double drop = 0;   // stage px down (up when negative), before the turn
    double turn = 0;   // clockwise degrees
    std::optional<HeldBall> held = std::nullopt;
};
MonsterPose monsterPose(const Monster& monster);

struct BoyPose {
    std::string name;
    std::string cell;  // the drawing's cell he shows
    double lift = 0;   // stage px, negative up; his shadow narrows as he rises
};
BoyPose boyPose(const Boy& boy);

// Every cell the two characters show, in any state.
std::vector<std::string> characterCells();

// The stakes risen in front of the winning monster on a frame of its `win`
// state: each stake's step (1 to 3) and its place beside the monster's point.
struct Stake {
    int step;
    QPointF offset;
};
std::vector<Stake> winStakes(int frame);

}  // namespace lex::level1game

/*
 * Maps a character's state and frame to a drawing cell plus the shift, turn or held ball to apply
 * to it. The pose's name stands for the whole look, so two frames may share a name only if
 * everything else in the pose matches. characterCells() runs the same pose functions over all
 * states to learn which cells they use.
 */
#include "activities/level1game/Characters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>

namespace lex::level1game {

namespace {
// The ball drops from -130 to -64 over frames 1 to 4, is drawn back until 12 while the lean grows
// to 18 degrees, then stays at the release pose from 13 on.
HeldBall heldBall(int f)
{
    if (f <= 4)
        return {{0, -130 + 66 * (f - 1) / 3.0}, 0};
    if (f <= 12) {
        double t = (f - 5) / 7.0;
        return {{-3 - 6 * t, -64 - 4 * t}, 18 * t};
    }
    return {{70, 30}, -14};
}
}  // namespace

MonsterPose monsterPose(const Monster& m)
{
    const int f = std::max(1, m.frame);
    switch (m.state) {
    case MonsterState::Nomal: {
        // Each idle cell is drawn for two frames, from an odd one.
        const std::string cell = "monster.idle." + std::to_string(std::min((f - 1) / 2, 9) * 2 + 1);
        return {cell, cell, QMarginsF()};
    }
    // Frames past 13 share a name, which holds because heldBall() is constant there as well.
    case MonsterState::Throw: {
        const std::string cell = "monsterThrow.throw." + std::to_string(std::min(f, 13));
        return {cell, cell, QMarginsF(0, 78, 24, 0), 0, 0, heldBall(f)};
    }
    case MonsterState::Win:
        // Hopping on the spot.
        return {"monster.hop/" + std::to_string(f % 2), "monster.hop", QMarginsF(0, 2, 0, 2), f % 2 ? 1.0 : -1.0};
    case MonsterState::Lose: {
        // Thrown up turning, a fifth of a turn a frame.
        static const double lift[5] = {0, 22, 34, 22, 0};
        // Frame 3, for instance, gives k = 2: 34 px up and turned by 144 degrees. The margins
        // leave room for both.
        const int k = (f - 1) % 5;
        return {"monster.thrown/" + std::to_string(k), "monster.thrown", QMarginsF(26, 54, 26, 32), -lift[k], 72.0 * k};
    }
    }
    return {};
}

BoyPose boyPose(const Boy& b)
{
    // The boy jumps by moving the picture.
    const int f = std::max(1, b.frame);
    std::string cell = "boy.idle";
    double lift = 0;
    switch (b.state) {
    case BoyState::Nomal:
        if (b.variant == 1)
            cell = "boy.scratch." + std::to_string(std::min((f - 1) / 2, 9) * 2 + 1);
        else
            lift = -1.2 * std::sin(2 * std::numbers::pi * ((f - 1) / 2 * 2) / kBoyIdleFrames);
        break;
    case BoyState::Right:
    case BoyState::Win: {
        // A hop lasts six frames and peaks on the fourth, where k = 3 makes the sine 1; the next
        // loop's first frame is the landing.
        const int k = (f - 1) % 6;
        const double t = std::sin(std::numbers::pi * k / 6.0);
        if (b.variant == 1) {
            cell = "boy.cheerOneArm." + std::to_string(k + 1);
            lift = -4 * t;
        } else {
            cell = "boy.cheer";
            lift = -14 * t;
        }
        break;
    }
    case BoyState::Wrong:
    case BoyState::Lose:
        // Three loops of two cells, each drawn for two frames.
        cell = "boy.dismay" + std::to_string(std::clamp(b.variant, 0, 2) + 1) + ((f - 1) / 2 % 2 ? ".3" : ".1");
        break;
    }
    char lifted[32];
    // Rounding lets the way up and the way down share a name: a cheer's second and sixth frames
    // both lift by -7.000.
    std::snprintf(lifted, sizeof lifted, "/%.3f", lift);
    return {cell + lifted, cell, lift};
}

std::vector<std::string> characterCells()
{
    std::set<std::string> cells;
    // Covers the longer idle loop for every state and variant; the set drops repeats. A new state
    // must be added to these lists, or its cells will be absent from the result.
    for (int f = 1; f <= std::max(kMonsterIdleFrames, kBoyIdleFrames); ++f) {
        for (MonsterState state : {MonsterState::Nomal, MonsterState::Throw, MonsterState::Win, MonsterState::Lose})
            cells.insert(monsterPose({state, f}).cell);
        for (BoyState state : {BoyState::Nomal, BoyState::Right, BoyState::Wrong, BoyState::Win, BoyState::Lose})
            for (int variant = 0; variant < 3; ++variant)
                cells.insert(boyPose({state, f, variant}).cell);
    }
    return {cells.begin(), cells.end()};
}

std::vector<Stake> winStakes(int f)
{
    // Each rises in three steps, one after another.
    const int risen = std::min(4, (f + 2) / 3);
    // Only the newest stake is still rising: frame 5 has two stakes, the first at step 3 and the
    // second at step 2. From frame 12 all four stand full.
    const int last = f >= 12 ? 3 : (f - 1) % 3 + 1;
    std::vector<Stake> stakes;
    for (int i = 0; i < risen; ++i)
        stakes.push_back({i == risen - 1 ? last : 3, QPointF(risen == 1 ? 0 : (i - 1.5) * 20, 56)});
    return stakes;
}

}  // namespace lex::level1game

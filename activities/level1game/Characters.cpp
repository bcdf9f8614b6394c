/*
 * Computes how the monster, the boy and the stakes look at a given frame of their current state.
 * Each pose names a cell of a picture sheet plus shifts or turns, together with a key built from
 * the values that vary, so equal keys go with equal looks. Frames count from 1, and nothing is
 * remembered between calls.
 */
#include "activities/level1game/Characters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace lex::level1game {

namespace {
// Comes down from y -130 to -64 over frames 1 to 4, drifts to (-9, -68) by frame 12, then stays at
// one fixed place.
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
    const std::string key = "monster" + std::to_string(int(m.state)) + "/";
    const int f = std::max(1, m.frame);
    switch (m.state) {
    case MonsterState::Nomal: {
        // Two frames to a cell; from frame 19 on the last one, 9, is held.
        const int cell = std::min((f - 1) / 2, 9);
        return {key + std::to_string(cell), Sheet::Monster, cell, shapeOf(Sheet::Monster).box};
    }
    case MonsterState::Throw: {
        // One frame to a cell. From 13 on both cell and ball stand still, so the cell number alone
        // is enough for the key.
        const int cell = std::min(f, 13) - 1;
        return {key + std::to_string(cell), Sheet::MonsterThrow, cell, QRectF(-64, -150, 152, 212), 0, 0, heldBall(f)};
    }
    case MonsterState::Win:
        // Hopping on the spot.
        return {key + std::to_string(f % 2), Sheet::Monster, 10, shapeOf(Sheet::Monster).box.adjusted(0, -2, 0, 2),
                f % 2 ? 1.0 : -1.0};
    case MonsterState::Lose: {
        // Thrown up turning, a fifth of a turn a frame.
        static const double lift[5] = {0, 22, 34, 22, 0};
        // Five steps of 72 degrees make a full turn, so the cycle closes smoothly.
        const int k = (f - 1) % 5;
        return {key + std::to_string(k), Sheet::Monster, 11, QRectF(-84, -120, 168, 206), -lift[k], 72.0 * k};
    }
    }
    return {};
}

BoyPose boyPose(const Boy& b)
{
    // The boy jumps by moving the picture.
    const int f = std::max(1, b.frame);
    int cell = 0;
    double lift = 0;
    switch (b.state) {
    case BoyState::Nomal:
        // Variant 1 runs through cells 1 to 10 and holds the last; the others keep cell 0 and sway
        // by up to 1.2, changing every second frame.
        if (b.variant == 1)
            cell = 1 + std::min((f - 1) / 2, 9);
        else
            lift = -1.2 * std::sin(2 * std::numbers::pi * ((f - 1) / 2 * 2) / kBoyIdleFrames);
        break;
    case BoyState::Right:
    case BoyState::Win: {
        // Half a sine wave over six frames: on the ground at k = 0, highest at k = 3.
        const int k = (f - 1) % 6;
        const double t = std::sin(std::numbers::pi * k / 6.0);
        if (b.variant == 1) {
            cell = 12 + k;
            lift = -4 * t;
        } else {
            cell = 11;
            lift = -14 * t;
        }
        break;
    }
    case BoyState::Wrong:
    case BoyState::Lose:
        // Each variant has two cells, alternating every two frames: variant 2 at frame 3 gives 18
        // + 4 + 1 = 23.
        cell = 18 + std::clamp(b.variant, 0, 2) * 2 + (f - 1) / 2 % 2;
        break;
    }
    char name[48];
    std::snprintf(name, sizeof name, "boy%d/%.3f", cell, lift);
    return {name, cell, lift};
}

// Frame 4 gives two stakes, the first fully risen and the second at step 1. A lone stake stands at
// x 0; with more, they take the places -30, -10, 10 and 30 from the left.
std::vector<Stake> winStakes(int f)
{
    // Each rises in three steps, one after another.
    const int risen = std::min(4, (f + 2) / 3);
    const int last = f >= 12 ? 3 : (f - 1) % 3 + 1;
    std::vector<Stake> stakes;
    for (int i = 0; i < risen; ++i)
        stakes.push_back({i == risen - 1 ? last : 3, QPointF(risen == 1 ? 0 : (i - 1.5) * 20, 56)});
    return stakes;
}

}  // namespace lex::level1game

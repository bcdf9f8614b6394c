#pragma once
// A scripted student for the benchmarks: presses on the door that shows the
// ball's word.

#include <cstdint>
#include <string>

#include "activities/level1game/Rules.h"
#include "bench/support/SeededHost.h"
#include "tests/level1game/Assets.h"

namespace lex::level1game::bench {

// Presses the first door whose window the ball is in and whose gloss matches.
inline void studentMove(Rules& game)
{
    const GameState& s = game.state();
    if (!s.ball.live() || s.right.showing || s.wrong.showing)
        return;
    for (int d = 0; d < kDoorCount; ++d) {
        if (s.doors[d].answer == s.ball.quest && ballBox(s.ball.frame).overlaps(doorHitBox(d))) {
            StageBox a = doorCloudArea(d);
            StagePoint p{(a.left + a.right) / 2, (a.top + a.bottom) / 2};
            game.mousePress(p);
            game.mouseRelease(p);
            return;
        }
    }
}

inline void startGame(Rules& game)
{
    game.start();
    game.mousePress(kStartButton);
    game.mouseRelease(kStartButton);
}

}  // namespace lex::level1game::bench

#pragma once
// A scripted student for the benchmarks: a seeded draw, a clock moved by the
// caller, and presses on the door that shows the ball's word.

#include <cstdint>
#include <string>

#include "activities/level1game/Rules.h"
#include "tests/level1game/Assets.h"

namespace lex::level1game::bench {

class QuietHost final : public ActivityHost {
public:
    std::int64_t now = 0;
    std::uint32_t state = 12345;
    int random(int n) override
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
    }
    std::int64_t milliseconds() override { return now; }
    void startSound(std::string_view, int) override { }
    void stopAllSounds() override { }
    void playClip(std::string_view, std::string_view) override { }
    void hostCommand(std::string_view, std::string_view) override { }
    void setSystemPointerHidden(bool) override { }
};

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

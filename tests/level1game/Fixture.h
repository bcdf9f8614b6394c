#pragma once
// Drives the rolling-ball match with scripted draws and a fake clock that
// moves 1000/12 ms per tick, so a whole game runs in milliseconds.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/level1game/Rules.h"
#include "tests/level1game/Assets.h"
#include "tests/support/QuietHost.h"

namespace lex::level1game::test {

class FakeHost final : public lex::fakes::QuietHost {
public:
    std::int64_t now = 0;
    int wordCount = 60;         // the shipped table's rows
    std::deque<int> glosses;    // answers to random(wordCount)
    std::deque<int> doorPicks;  // answers to random(4)
    int idleDraw = 1;           // random(5): the boy keeps his pose
    std::vector<std::string> events;

    int random(int n) override
    {
        auto pop = [](std::deque<int>& q) {
            if (q.empty())
                return 0;
            int v = q.front();
            q.pop_front();
            return v;
        };
        if (n == wordCount)
            return pop(glosses);
        if (n == kDoorCount)
            return pop(doorPicks);
        if (n == 5)
            return idleDraw;
        return 0;
    }
    std::int64_t milliseconds() override { return now; }
    void startSound(std::string_view name, int plays) override
    {
        events.push_back("sound " + std::string(name) + " x" + std::to_string(plays));
    }
    void stopAllSounds() override { events.push_back("stop"); }
    void playClip(std::string_view voice, std::string_view path) override
    {
        events.push_back("clip " + std::string(voice) + " " + std::string(path));
    }
    void hostCommand(std::string_view command, std::string_view args) override
    {
        events.push_back("command " + std::string(command) + " " + std::string(args));
    }
    int count(const std::string& event) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e == event;
        return n;
    }
};

struct Harness {
    FakeHost host;
    Rules game{assetWords(), assetPages().rules, host};
    std::int64_t ticks = 0;

    const GameState& s() const { return game.state(); }

    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            ++ticks;
            host.now = ticks * 1000 / 12;
            game.tick();
        }
    }
    void click(StagePoint p)
    {
        game.mouseMove(p);
        game.mousePress(p);
        game.mouseRelease(p);
    }
    // Ready screen, then the game start button.
    void startGame()
    {
        game.start();
        click(kStartButton);
    }
    // Ticks until the ball stands at a course frame (of the current or next throw).
    void rollTo(int frame)
    {
        for (int guard = 0; guard < 200; ++guard) {
            if (s().ball.onCourse && s().ball.vanishFrame == 0 && s().ball.frame == frame)
                return;
            tick();
        }
        FAIL() << "the ball never reached frame " << frame;
    }
    static StagePoint onDoor(int door)
    {
        StagePoint p = doorPoint(door);
        return {p.x - 3, p.y - 33.7};
    }
    void pressDoor(int door)
    {
        game.mousePress(onDoor(door));
        game.mouseRelease(onDoor(door));
    }
};

}  // namespace lex::level1game::test

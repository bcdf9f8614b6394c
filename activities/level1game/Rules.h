#pragma once
// The rolling-ball match as plain state: screens, counts, the ball's course,
// the doors, the markers and the two characters, driven by tick() and the
// mouse.  Everything from outside comes through the ActivityHost, so a fixed random
// sequence and a fake clock replay a game exactly.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "activities/level1game/Geometry.h"
#include "activities/level1game/WordTable.h"
#include "toolkit/ActivityHost.h"

namespace lex::level1game {

enum class Screen { Ready, Play, End, Result };
enum class MonsterState { Nomal, Throw, Win, Lose };
enum class BoyState { Nomal, Right, Wrong, Win, Lose };
enum class DoorState { Rest, Pressed, Bursting };
enum class Button { None, Start, Replay, Leave };

const char* stateName(MonsterState);
const char* stateName(BoyState);

// Animation lengths in frames.
constexpr int kMonsterIdleFrames = 20, kMonsterThrowFrames = 14, kMonsterWinFrames = 13, kMonsterLoseFrames = 5;
constexpr int kBoyIdleFrames = 20, kBoyCheerFrames = 12, kBoyDismayFrames = 8;
constexpr int kMarkerTicks = 9;  // 8 frames shown, at rest on the 9th tick
constexpr int kBurstTicks = 9;
constexpr int kVanishTicks = 15;  // 9 held, 6 shrinking
constexpr int kEndFrames = 10;

struct Monster {
    MonsterState state = MonsterState::Nomal;
    int frame = 1;
    bool operator==(const Monster&) const = default;
};

struct Boy {
    BoyState state = BoyState::Nomal;
    int frame = 1;
    int variant = 0;  // idle pose (0, 1) or the loop picked on entry
    bool operator==(const Boy&) const = default;
};

struct Door {
    int answer = 0;  // gloss index
    DoorState state = DoorState::Rest;
    int burstFrame = 0;  // ticks since the burst began
    int driftFrame = 0;  // cloud drift, held while pressed
    bool hover = false;
    bool operator==(const Door&) const = default;
};

struct Ball {
    int frame = 1;          // course frame; 1 is idle
    bool onCourse = false;  // thrown and not yet back at frame 1
    int quest = -1;         // word index, from course frame 10
    int vanishFrame = 0;    // 0 unless answered; then 1 .. 15
    bool live() const { return onCourse && vanishFrame == 0 && frame >= kFirstLiveFrame && frame <= 99; }
    bool operator==(const Ball&) const = default;
};

struct Marker {
    bool showing = false;
    int frame = 0;  // 0 on the answer, 1 .. 8 shown
    int door = 0;
    bool operator==(const Marker&) const = default;
};

// How a match is played, from the `rules` line of the match's screens record.
struct GameRules {
    int seconds = 0;           // the time limit
    int winningScore = 0;      // the score that wins when the time is up
    int countdownSeconds = 0;  // the last seconds, each heard as a tick
    int musicPlays = 0;        // how often the background music plays over
    int throwSoundFrame = 0;   // the monster's throwing frame the throw is heard again on
};

struct GameState {
    Screen screen = Screen::Ready;
    // The game's variables.
    int qa = 0, qt = 0, qs = 0, qr = 0, qw = 0, qc = 0;
    std::string finalN;
    int ball1N = 0;
    int startqt = 0;
    std::int64_t startTime = 0;
    int timeSoFar = 0, d = 0;
    // Play objects.
    Ball ball;
    Door doors[kDoorCount];
    Marker right, wrong;
    Monster monster;
    Boy boy;
    int ftime = 0;       // countdown digit, 0 for blank
    int endFrame = 0;    // 1 .. 10 during the end sequence
    int frameCount = 0;  // ticks since start, for looping scenery
    // Buttons.
    Button hover = Button::None;
    Button pressedButton = Button::None;
    int pressedDoor = -1;
    bool operator==(const GameState&) const = default;
};

class Rules {
public:
    // Each door shows one of `words`, drawn at random.
    Rules(std::vector<WordRow> words, GameRules rules, ActivityHost& host);

    void start();  // the movie's first frame: straight to the ready screen
    void tick();
    void mousePress(StagePoint p);
    void mouseRelease(StagePoint p);
    void mouseMove(StagePoint p);
    // No button or cloud is under the pointer any more.
    void mouseLeave();

    const GameState& state() const { return s_; }
    const std::vector<WordRow>& words() const { return words_; }

private:
    void enterReady();
    void enterPlay();
    void endGame(bool won);
    void tickCharacters();
    void tickBall();
    void tickDoors();
    void tickMarker(Marker& m, bool isRight);
    void throwBall();
    void playBallClip();
    void pressDoor(int door);
    void setBoy(BoyState state);
    void setMonster(MonsterState state);
    Button buttonAt(StagePoint p) const;

    std::vector<WordRow> words_;
    GameRules rules_;
    ActivityHost& host_;
    GameState s_;
    static constexpr StagePoint kNowhere{-1000, -1000};
    StagePoint pointer_ = kNowhere;
};

}  // namespace lex::level1game

/*
 * Advances the match by one frame per tick() and applies mouse input, keeping everything in the
 * one state s_ that state() hands out for reading. Screens run Ready, Play, End, Result and,
 * through Replay, back to Ready: releasing Start leads to enterPlay(), the clock in tick() to
 * endGame(), and the end sequence's last tick to Result. A door press sets up the marker, burst
 * and vanishing ball, which later ticks play out and clear. Sounds, time and random draws come
 * from host_, so an added or moved draw shifts the values that later ones receive.
 */
#include "activities/level1game/Rules.h"

#include <algorithm>

#include "toolkit/Clips.h"

namespace lex::level1game {

// Returns a string literal, so there is nothing to free; the empty string at the end covers a
// value outside the enum.
const char* stateName(MonsterState s)
{
    switch (s) {
    case MonsterState::Nomal:
        return "nomal";
    case MonsterState::Throw:
        return "throw";
    case MonsterState::Win:
        return "win";
    case MonsterState::Lose:
        return "lose";
    }
    return "";
}

const char* stateName(BoyState s)
{
    switch (s) {
    case BoyState::Nomal:
        return "nomal";
    case BoyState::Right:
        return "right";
    case BoyState::Wrong:
        return "wrong";
    case BoyState::Win:
        return "win";
    case BoyState::Lose:
        return "lose";
    }
    return "";
}

// The host is held by reference and must outlive this object. Door answers and the ball's quest
// index words_, so the list needs at least one entry before play starts.
Rules::Rules(std::vector<WordRow> words, GameRules rules, ActivityHost& host)
    : words_(std::move(words)), rules_(rules), host_(host)
{
    s_.qa = rules_.seconds;
}

void Rules::start()
{
    enterReady();
}

void Rules::enterReady()
{
    s_.screen = Screen::Ready;
    s_.qa = rules_.seconds;
    s_.qc = s_.qt = s_.qr = s_.qw = s_.qs = 0;
    s_.ball = Ball{};
    s_.ball1N = 0;
    s_.right = s_.wrong = Marker{};
    s_.ftime = 0;
    s_.endFrame = 0;
    s_.pressedDoor = -1;
    setBoy(BoyState::Nomal);
    setMonster(MonsterState::Nomal);
    // Set directly instead of through mouseMove(), so a button that appears under a resting
    // pointer lights up without the hover sound.
    s_.hover = buttonAt(pointer_);
    host_.startSound("bg", rules_.musicPlays);
}

void Rules::enterPlay()
{
    host_.stopAllSounds();
    s_.screen = Screen::Play;
    host_.startSound("bg", rules_.musicPlays);
    for (Door& door : s_.doors) {
        door = Door{};
        door.answer = host_.random(static_cast<int>(words_.size()));
    }
    s_.ball = Ball{};
    s_.ball1N = 0;
    s_.right = s_.wrong = Marker{};
    setBoy(BoyState::Nomal);
    // The counts were zeroed by enterReady(), so qt is the match's starting offset here, and
    // tick() adds the elapsed seconds to it.
    s_.startqt = s_.qt;
    s_.startTime = host_.milliseconds();
    s_.timeSoFar = 0;
    s_.d = s_.qa - s_.qt;
    s_.ftime = 0;
    s_.hover = Button::None;
    // The doors were just replaced, so this finds again which cloud lies under a pointer that has
    // not moved since the release.
    mouseMove(pointer_);
}

void Rules::endGame(bool won)
{
    s_.screen = Screen::End;
    s_.endFrame = 1;
    s_.finalN = won ? "win" : "lose";
    setMonster(won ? MonsterState::Win : MonsterState::Lose);
    setBoy(won ? BoyState::Win : BoyState::Lose);
    // Markers are not ticked on the End screen, so one still showing would stay up if it were not
    // cleared here.
    s_.right = s_.wrong = Marker{};
    s_.pressedDoor = -1;
    for (Door& door : s_.doors)
        door.state = DoorState::Rest, door.hover = false;
}

void Rules::setMonster(MonsterState state)
{
    s_.monster.state = state;
    s_.monster.frame = 1;
}

// Restarts the animation at frame 1 and picks the loop: one of two when cheering, one of three
// when dismayed.
void Rules::setBoy(BoyState state)
{
    s_.boy.state = state;
    s_.boy.frame = 1;
    switch (state) {
    case BoyState::Nomal:
        s_.boy.variant = 0;
        break;
    case BoyState::Right:
    case BoyState::Win:
        s_.boy.variant = host_.random(2);
        break;
    case BoyState::Wrong:
    case BoyState::Lose:
        s_.boy.variant = host_.random(3);
        break;
    }
}

void Rules::tickCharacters()
{
    Monster& m = s_.monster;
    ++m.frame;
    switch (m.state) {
    case MonsterState::Nomal:
        if (m.frame > kMonsterIdleFrames)
            m.frame = 1;
        break;
    case MonsterState::Throw:
        // Tested before the return to idle, so a throwSoundFrame equal to the last throwing frame
        // is still heard.
        if (m.frame == rules_.throwSoundFrame)
            host_.startSound("throw", 1);
        if (m.frame >= kMonsterThrowFrames)
            setMonster(MonsterState::Nomal);
        break;
    case MonsterState::Win:
        // The winning pose stops on its last frame, while the losing one below loops.
        m.frame = std::min(m.frame, kMonsterWinFrames);
        break;
    case MonsterState::Lose:
        if (m.frame > kMonsterLoseFrames)
            m.frame = 1;
        break;
    }

    Boy& b = s_.boy;
    ++b.frame;
    switch (b.state) {
    case BoyState::Nomal:
        if (b.frame > kBoyIdleFrames) {
            b.frame = 1;
            if (host_.random(5) == 0)
                b.variant ^= 1;
        }
        break;
    case BoyState::Right:
    case BoyState::Win:
        if (b.frame > kBoyCheerFrames)
            b.frame = 1;
        break;
    case BoyState::Wrong:
    case BoyState::Lose:
        if (b.frame > kBoyDismayFrames)
            b.frame = 1;
        break;
    }
}

void Rules::playBallClip()
{
    if (s_.ball.quest < 0)
        return;
    if (auto path = pronunciationClipPath(1, words_[s_.ball.quest].clipKey))
        host_.playClip("ball1", *path);
}

void Rules::tickBall()
{
    Ball& ball = s_.ball;
    // An answered ball stays at its course frame while it vanishes. Starting from vanishFrame 1,
    // it is reset on the 15th tick.
    if (ball.vanishFrame > 0) {
        if (++ball.vanishFrame > kVanishTicks)
            ball = Ball{};
        return;
    }
    if (!ball.onCourse)
        return;
    ++ball.frame;
    if (ball.frame == kWordFrame) {
        int r = host_.random(kDoorCount);
        // Taking the word from a door guarantees a matching answer. Answers change when a burst
        // ends, on its 9th tick, which is before the answered ball is gone, so the match holds for
        // the whole run.
        ball.quest = s_.doors[r].answer;
        playBallClip();
    }
    if (ball.frame >= kCourseFrames)
        ball = Ball{};
}

void Rules::tickDoors()
{
    for (Door& door : s_.doors) {
        if (door.state != DoorState::Pressed)
            ++door.driftFrame;
        if (door.state == DoorState::Bursting && ++door.burstFrame >= kBurstTicks) {
            door.state = DoorState::Rest;
            door.burstFrame = 0;
            door.answer = host_.random(static_cast<int>(words_.size()));
        }
    }
}

void Rules::tickMarker(Marker& m, bool isRight)
{
    if (!m.showing)
        return;
    ++m.frame;
    // The right and wrong counts, the boy's reaction and the sound wait for the first tick after
    // the press; the score qs has already changed in pressDoor().
    if (m.frame == 1) {
        if (isRight) {
            ++s_.qr;
            setBoy(BoyState::Right);
            host_.startSound("right", 1);
        } else {
            ++s_.qw;
            setBoy(BoyState::Wrong);
        }
    } else if (m.frame >= kMarkerTicks) {
        m = Marker{};
        setBoy(BoyState::Nomal);
    }
}

void Rules::throwBall()
{
    setMonster(MonsterState::Throw);
    host_.startSound("throw", 1);
    s_.ball = Ball{};
    s_.ball.onCourse = true;
}

void Rules::tick()
{
    ++s_.frameCount;
    tickCharacters();
    switch (s_.screen) {
    case Screen::Ready:
    case Screen::Result:
        return;
    case Screen::End:
        tickBall();
        if (++s_.endFrame > kEndFrames) {
            s_.screen = Screen::Result;
            s_.endFrame = 0;
            s_.ball = Ball{};
            s_.hover = buttonAt(pointer_);
        }
        return;
    case Screen::Play:
        break;
    }

    tickBall();
    tickDoors();
    tickMarker(s_.right, true);
    tickMarker(s_.wrong, false);
    // Has to follow tickBall(): a ball that has just been reset is at frame 1 and allows a throw
    // in this same tick, provided the monster is idle again. The next tick moves the thrown ball
    // to frame 2, which prevents a second throw.
    s_.ball1N = s_.ball.frame == 1 ? 0 : 1;

    if (s_.ball1N == 0 && s_.monster.state == MonsterState::Nomal)
        throwBall();

    // Time comes from the host's clock and not from counting ticks, so uneven ticks do not stretch
    // the match. Division drops fractions: 4999 ms counts as 4 seconds.
    s_.timeSoFar = static_cast<int>((host_.milliseconds() - s_.startTime) / 1000);
    s_.qt = s_.startqt + s_.timeSoFar;
    s_.d = s_.qa - s_.qt;
    // With qa 60 and countdownSeconds 5, qt 55 gives digit 5 and one tick sound; the digit then
    // stays silent until it changes to 4. At qt 60 it is 0, meaning blank.
    int digit = s_.d <= rules_.countdownSeconds && s_.d >= 1 ? s_.d : 0;
    if (digit != s_.ftime && digit != 0)
        host_.startSound("tick", 1);
    s_.ftime = digit;
    // The score is judged when time runs out, so reaching winningScore early does not end the
    // match. Markers were ticked above, so an answer given just before this tick is still counted.
    if (s_.qt >= s_.qa)
        endGame(s_.qs >= rules_.winningScore);
}

void Rules::pressDoor(int i)
{
    if (s_.right.showing || s_.wrong.showing)
        return;
    Door& door = s_.doors[i];
    if (door.state != DoorState::Rest)
        return;
    door.state = DoorState::Pressed;
    s_.pressedDoor = i;
    host_.startSound("door", 1);

    Ball& ball = s_.ball;
    // Without a live ball overlapping this door, the press just holds the door down and leaves the
    // score alone.
    if (!ball.live() || !ballBox(ball.frame).overlaps(doorHitBox(i)))
        return;
    ball.vanishFrame = 1;
    // Word indexes are compared, so any door that drew the same word is right as well.
    if (door.answer == ball.quest) {
        door.state = DoorState::Bursting;
        door.burstFrame = 0;
        s_.pressedDoor = -1;
        s_.right = Marker{true, 0, i};
        ++s_.qs;
    } else {
        s_.wrong = Marker{true, 0, i};
        // The score never drops below zero: 3 becomes 2, but 0 stays 0.
        s_.qs = std::max(0, s_.qs - 1);
    }
}

Button Rules::buttonAt(StagePoint p) const
{
    switch (s_.screen) {
    case Screen::Ready:
        return overStartButton(p) ? Button::Start : Button::None;
    case Screen::Result:
        if (overReplayButton(p))
            return Button::Replay;
        return overLeaveButton(p) ? Button::Leave : Button::None;
    default:
        return Button::None;
    }
}

void Rules::mousePress(StagePoint p)
{
    mouseMove(p);
    if (s_.screen == Screen::Play) {
        // The clouds lie over the ball's path and take the press first.
        for (int i = 0; i < kDoorCount; ++i) {
            // A bursting cloud lets the press through, so it can reach the ball beneath.
            if (s_.doors[i].state != DoorState::Bursting && doorCloudArea(i).contains(p)) {
                pressDoor(i);
                return;
            }
        }
    }
    if (s_.screen == Screen::Play || s_.screen == Screen::End) {
        // Pressing the ball says its word again, even during the end sequence.
        const Ball& ball = s_.ball;
        if (ball.onCourse && ball.frame >= kFirstLiveFrame && ball.frame <= kLastPressableFrame) {
            BallPose pose = ballPose(ball.frame);
            double h = pose.pressSide / 2;
            if (StageBox{pose.centre.x - h, pose.centre.y - h, pose.centre.x + h, pose.centre.y + h}.contains(p))
                playBallClip();
        }
        return;
    }
    Button b = buttonAt(p);
    if (b != Button::None) {
        s_.pressedButton = b;
        host_.startSound("click", 1);
    }
}

void Rules::mouseRelease(StagePoint p)
{
    mouseMove(p);
    if (s_.pressedDoor >= 0) {
        Door& door = s_.doors[s_.pressedDoor];
        if (door.state == DoorState::Pressed)
            door.state = DoorState::Rest;
        s_.pressedDoor = -1;
    }
    Button pressed = s_.pressedButton;
    s_.pressedButton = Button::None;
    // A button acts when it is released over the same button it was pressed on; sliding off
    // cancels it. pressedButton is cleared either way.
    if (pressed == Button::None || buttonAt(p) != pressed)
        return;
    switch (pressed) {
    case Button::Start:
        enterPlay();
        break;
    case Button::Replay:
        // enterReady() starts the music without stopping what is already playing, so that is done
        // first.
        host_.stopAllSounds();
        enterReady();
        break;
    case Button::Leave:
        host_.hostCommand("quit", "");
        break;
    case Button::None:
        break;
    }
}

// Moves the pointer to a spot far off the stage; a held door or button stays pressed until the
// release.
void Rules::mouseLeave()
{
    mouseMove(kNowhere);
}

void Rules::mouseMove(StagePoint p)
{
    pointer_ = p;
    Button b = buttonAt(p);
    // Sounds once on entering a button, not on each move within it or on leaving.
    if (b != s_.hover && b != Button::None)
        host_.startSound("tick", 1);
    s_.hover = b;
    for (int i = 0; i < kDoorCount; ++i)
        s_.doors[i].hover = s_.screen == Screen::Play && doorCloudArea(i).contains(p);
}

}  // namespace lex::level1game

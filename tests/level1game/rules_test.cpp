/*
 * Drives the match rules tick by tick through a host that records sounds, clips and commands, then
 * compares the game state and the recorded events with worked-out values. The pure geometry and
 * word table checks come first, and the later tests build on the frame windows they establish. A
 * typical match test queues the host's draws, starts the game, rolls the ball to a course frame,
 * presses a door and ticks on. The order matters: draws have to be queued before the step that
 * uses them, and the event list is cleared just before the step being judged. Time comes from the
 * host's clock at 12 ticks a second.
 */
#include <algorithm>
#include <map>
#include <set>

#include "activities/level1game/Rules.h"
#include "toolkit/Records.h"
#include "tests/level1game/Fixture.h"

namespace lex::level1game {
namespace {

using test::Harness;

// --- geometry -------------------------------------------------------------

TEST(Level1Geometry, AnswerWindowsComeFromTheBallAndDoorBoxes)
{
    // Maps a door index to the course frames whose ball box overlaps that door. A door the ball
    // misses has no entry, and the lookups below then yield an empty set, so the comparison fails
    // without a crash.
    std::map<int, std::set<int>> windows;
    for (int f = kFirstLiveFrame; f <= 99; ++f)
        for (int door = 0; door < kDoorCount; ++door)
            if (ballBox(f).overlaps(doorHitBox(door)))
                windows[door].insert(f);
    // Both ends are included: range(34, 37) holds 34, 35, 36 and 37.
    auto range = [](int a, int b) {
        std::set<int> r;
        for (int f = a; f <= b; ++f)
            r.insert(f);
        return r;
    };
    // The course turns back, so the ball passes the third door twice. Neighbouring windows share a
    // frame: 37 belongs to the second and third doors, 79 to the third and fourth, and there the
    // pressed door decides what is answered.
    std::set<int> door3 = range(34, 37);
    door3.merge(range(65, 79));
    EXPECT_EQ(windows[0], range(19, 29));
    EXPECT_EQ(windows[1], range(37, 48));
    EXPECT_EQ(windows[2], door3);
    EXPECT_EQ(windows[3], range(79, 94));
}

TEST(Level1Geometry, CourseKeyPoints)
{
    // Frames where the course changes its motion; the ball moves evenly between them. Frame 53 is
    // halfway from 51 to 55: x is (503.65 + 472.8) / 2 = 488.225 and the scale is 0.7, between 0.6
    // and 0.8.
    struct Case {
        int frame;
        double x, y, scale;
    } cases[] = {{14, 147, 169.4, 0.6},       {50, 503.65, 249.25, 0.6}, {51, 503.65, 249.25, 0.6},
                 {53, 488.225, 261.325, 0.7}, {55, 472.8, 273.4, 0.8},   {95, 121.75, 352.15, 0.8},
                 {96, 91.35, 352.15, 0.8},    {99, 0.15, 352.15, 0.8}};
    for (const Case& c : cases) {
        BallPose pose = ballPose(c.frame);
        EXPECT_TRUE(pose.visible) << c.frame;
        EXPECT_NEAR(pose.centre.x, c.x, 1e-9) << c.frame;
        EXPECT_NEAR(pose.centre.y, c.y, 1e-9) << c.frame;
        EXPECT_NEAR(pose.scale, c.scale, 1e-9) << c.frame;
    }
    // The even steps of the two long legs: (503.65 - 147) / 36 = 9.907 from frame 14 to 50, and
    // (121.75 - 472.8) / 40 = -8.776 from frame 55 to 95.
    EXPECT_NEAR(ballPose(15).centre.x - ballPose(14).centre.x, 9.907, 1e-3);
    EXPECT_NEAR(ballPose(56).centre.x - ballPose(55).centre.x, -8.776, 1e-3);
    EXPECT_FALSE(ballPose(13).visible);
    // Exact comparison is sound here because 0.5 and 1.5 have exact binary forms.
    EXPECT_EQ(ballPose(10).wordSize, 0.5);
    EXPECT_EQ(ballPose(11).wordSize, 1.5);
    // The ball is still visible on frame 96 but has no area left to press, which the ball press
    // test below relies on.
    EXPECT_EQ(ballPose(95).pressSide, 50);
    EXPECT_EQ(ballPose(96).pressSide, 0);
}

// --- word table -----------------------------------------------------------

TEST(Level1Words, TheAssetTableHasSixtyDistinctGlosses)
{
    auto words = test::assetWords();
    ASSERT_EQ(words.size(), 60u);
    std::set<std::string> glosses;
    for (std::size_t i = 0; i < words.size(); ++i) {
        glosses.insert(words[i].gloss);
        // These two headwords are written with dots, while their clip keys are plain words that
        // can stand in a file name, so the two columns differ there.
        if (i != 5 && i != 34) {
            EXPECT_EQ(words[i].headword, words[i].clipKey) << i;
        }
    }
    // Had two rows shared a gloss, the set would be smaller than the table, and two doors could
    // show the same text for different words.
    EXPECT_EQ(glosses.size(), 60u);
    EXPECT_EQ(words[5].headword, "calm ...down");
    EXPECT_EQ(words[34].headword, "not...any longer");
    EXPECT_EQ(words[16].gloss, "纳粹党的（人）");
    EXPECT_EQ(words[59].gloss, "友谊");
}

TEST(Level1Words, MalformedTablesAreRefused)
{
    std::string good;
    for (int i = 0; i < 60; ++i) {
        const std::string n = std::to_string(i);
        // The clip key is the same on all 60 rows, so the parser has to accept repeated keys.
        good += "w" + n + "\tk\tg" + n + "\n";
    }
    EXPECT_EQ(parseWordTable(good).size(), 60u);
    // The remaining 59 rows are well formed, so a refusal below can come only from the bad first
    // row: two fields, four fields, or an empty middle field. The empty text has no rows at all.
    const std::string afterFirstRow = good.substr(good.find('\n') + 1);
    std::string bad[] = {
        "",
        "a\tb\n" + afterFirstRow,
        "a\tb\tc\td\n" + afterFirstRow,
        "a\t\tc\n" + afterFirstRow,
    };
    for (const std::string& text : bad)
        EXPECT_THROW(parseWordTable(text), RecordError) << text.substr(0, 12);
}

// The doors draw from as many words as the table has.
TEST(Level1Words, TheTableSetsHowManyWordsTheDoorsDrawFrom)
{
    // Records the size of each draw and answers with the highest value allowed, so that the last
    // row of the table has to be reachable.
    struct CountingHost final : fakes::QuietHost {
        std::vector<int> asked;
        int random(int n) override
        {
            asked.push_back(n);
            return n - 1;
        }
    };
    // Sizes on both sides of the real table's 60 rows show that the number is taken from the
    // table. With one row the draw can only give 0.
    for (int rows : {1, 59, 61}) {
        std::string table;
        for (int i = 0; i < rows; ++i) {
            const std::string n = std::to_string(i);
            table += "w" + n + "\tk\tg\n";
        }
        std::vector<WordRow> words = parseWordTable(table);
        ASSERT_EQ(words.size(), static_cast<std::size_t>(rows));
        CountingHost host;
        Rules game(std::move(words), test::assetPages().rules, host);
        game.start();
        // Drops whatever was drawn before the click, so the count below covers the start of play
        // alone.
        host.asked.clear();
        game.mousePress(kStartButton);
        game.mouseRelease(kStartButton);
        // One draw of the table's size for each door. Draws of other sizes, made for other
        // purposes, are not counted.
        EXPECT_EQ(std::count(host.asked.begin(), host.asked.end(), rows), kDoorCount) << rows;
        for (const Door& door : game.state().doors)
            EXPECT_EQ(door.answer, rows - 1) << rows;
    }
}

// A match played by another rules line: its time, its score to win, its
// countdown, its music's plays and its throwing frame.
TEST(Level1Game, TheRulesLineSetsHowTheMatchIsPlayed)
{
    test::FakeHost host;
    // The five values all differ, so a rule read from the wrong field shows up in one of the
    // checks below.
    const GameRules rules{10, 2, 3, 7, 5};
    Rules game(test::assetWords(), rules, host);
    game.start();
    EXPECT_EQ(game.state().qa, 10);
    EXPECT_EQ(host.count("sound bg x7"), 1);
    game.mousePress(kStartButton);
    game.mouseRelease(kStartButton);
    EXPECT_EQ(host.count("sound bg x7"), 2);
    host.events.clear();
    std::vector<int> throwTicks;
    // The limit of 240 ticks is 20 seconds, twice the length of this match, so a match that fails
    // to end gives a failed check instead of a hang.
    for (int t = 1; game.state().screen == Screen::Play && t < 12 * 20; ++t) {
        // The clock has to move before the tick that reads it. Multiplying first keeps rounding
        // from adding up: tick 1 is at 83 ms and tick 12 at exactly 1000 ms.
        host.now = t * 1000LL / 12;
        const int before = host.count("sound throw x1");
        game.tick();
        if (host.count("sound throw x1") > before)
            throwTicks.push_back(t);
    }
    EXPECT_EQ(game.state().qt, 10);
    // One warning sound for each second of the three second countdown.
    EXPECT_EQ(host.count("sound tick x1"), 3);
    EXPECT_EQ(game.state().finalN, "lose");  // 0 points of the 2 that win
    // Thrown on the tick the monster starts, heard again 4 ticks later on its 5th frame.
    ASSERT_GE(throwTicks.size(), 2u);
    EXPECT_EQ(throwTicks[1] - throwTicks[0], 4);
}

// --- answers --------------------------------------------------------------

struct AnswerCase {
    const char* name;
    int glosses[4];
    int door;
    int frame;
    int qsBefore;  // right answers scored first on door1
    // False when the ball is outside the door's window or not yet live; `right` has no meaning
    // then and stays false.
    bool answers;
    bool right;
};

// GoogleTest finds this by the argument's namespace and uses it to show the case by name in
// failure messages.
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class Level1Answer : public ::testing::TestWithParam<AnswerCase> { };

// Follows a press in two stages. The score, the door and the vanishing ball change at the press
// itself; the counts, the answer's sound and the boy change on the tick after it.
TEST_P(Level1Answer, PressOnADoor)
{
    const AnswerCase& c = GetParam();
    Harness g;
    g.host.glosses = {c.glosses[0], c.glosses[1], c.glosses[2], c.glosses[3]};
    g.startGame();
    // Earlier right answers on door1, which renews to the same gloss.
    for (int i = 0; i < c.qsBefore; ++i) {
        // Frame 24 lies inside the first door's window of 19 to 29.
        g.rollTo(24);
        // Queued before the press, so that the renewed door shows the same gloss and the next
        // round can be answered on it again.
        g.host.glosses.push_back(c.glosses[0]);
        g.pressDoor(0);
        // Nine ticks see the door renewed and presses accepted again.
        g.tick(9);
    }
    g.host.doorPicks = {0};
    g.rollTo(c.frame);
    // The earlier answers have already moved these values, so the checks below compare against
    // them and not against zero.
    int qs = g.s().qs, qr = g.s().qr, qw = g.s().qw;
    g.host.events.clear();
    g.game.mousePress(Harness::onDoor(c.door));

    EXPECT_EQ(g.host.count("sound door x1"), 1);
    // A wrong answer takes one away but stops at zero: 2 becomes 1, and 0 stays 0.
    int expectedQs = !c.answers ? qs : c.right ? qs + 1 : std::max(0, qs - 1);
    EXPECT_EQ(g.s().qs, expectedQs);
    EXPECT_EQ(g.s().ball.vanishFrame, c.answers ? 1 : 0);
    EXPECT_EQ(g.s().doors[c.door].state, c.answers && c.right ? DoorState::Bursting : DoorState::Pressed);
    EXPECT_EQ(g.s().qr, qr);  // counts change on the marker's first frame
    // Released away from the doors; the tick after it runs the marker's first frame.
    g.game.mouseRelease({0, 0});
    g.tick();
    EXPECT_EQ(g.s().qr, qr + (c.answers && c.right));
    EXPECT_EQ(g.s().qw, qw + (c.answers && !c.right));
    EXPECT_EQ(g.host.count("sound right x1"), c.answers && c.right ? 1 : 0);
    EXPECT_EQ(g.s().boy.state, !c.answers ? BoyState::Nomal : c.right ? BoyState::Right : BoyState::Wrong);
    if (!c.answers) {
        EXPECT_EQ(g.s().ball.frame, c.frame + 1);  // rolls on
        EXPECT_EQ(g.s().doors[c.door].state, DoorState::Rest);
    }
    // A wrong answer leaves the door's gloss as it was; only a right one renews it.
    if (c.answers && !c.right) {
        EXPECT_EQ(g.s().doors[c.door].answer, c.glosses[c.door]);
    }
}

// The frames sit on or just beside the edges of the windows. The first door's window is 19 to 29,
// so 18 and 30 miss it; frames 37 and 79 are shared by two doors. The last argument turns the case
// name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, Level1Answer,
    ::testing::Values(AnswerCase{"right_door1", {7, 8, 9, 10}, 0, 24, 0, true, true},
                      AnswerCase{"wrong_at_score_0", {7, 8, 9, 10}, 1, 40, 0, true, false},
                      AnswerCase{"wrong_at_score_2", {7, 8, 9, 10}, 1, 40, 2, true, false},
                      AnswerCase{"second_door_with_the_gloss_first_leg", {7, 8, 7, 10}, 2, 35, 0, true, true},
                      AnswerCase{"second_door_with_the_gloss_second_leg", {7, 8, 7, 10}, 2, 70, 0, true, true},
                      AnswerCase{"frame37_door2", {7, 8, 7, 10}, 1, 37, 0, true, false},
                      AnswerCase{"frame37_door3", {7, 8, 7, 10}, 2, 37, 0, true, true},
                      AnswerCase{"frame79_door4", {7, 8, 9, 7}, 3, 79, 0, true, true},
                      AnswerCase{"before_door1_window", {7, 8, 9, 10}, 0, 18, 0, false, false},
                      AnswerCase{"after_door1_window", {7, 8, 9, 10}, 0, 30, 0, false, false},
                      AnswerCase{"between_door3_windows", {7, 8, 9, 10}, 2, 50, 0, false, false},
                      AnswerCase{"before_door4_window", {7, 8, 9, 7}, 3, 78, 0, false, false},
                      AnswerCase{"ball_not_yet_live", {7, 8, 9, 10}, 0, 12, 0, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Level1Game, RightAnswerBurstsTheDoorAndRenewsOnlyItsGloss)
{
    Harness h;
    h.host.glosses = {7, 8, 9, 10};
    h.startGame();
    h.rollTo(24);
    // Replaces the queue after the doors have drawn, so 33 can reach only the door that is
    // renewed.
    h.host.glosses = {33};
    h.pressDoor(0);
    // Two spans run side by side from the press: the door, the marker and the boy are done on tick
    // 9, the ball on tick 15, when the next throw begins.
    for (int t = 1; t <= 15; ++t) {
        h.tick();
        bool bursting = t < 9;
        EXPECT_EQ(h.s().doors[0].state == DoorState::Bursting, bursting) << t;
        EXPECT_EQ(h.s().doors[0].answer, bursting ? 7 : 33) << t;
        EXPECT_EQ(h.s().right.showing, t < 9) << t;
        EXPECT_EQ(h.s().boy.state, t < 9 ? BoyState::Right : BoyState::Nomal) << t;
        // Vanishing for 15 ticks, then idle and thrown again at once.
        EXPECT_EQ(h.s().ball.vanishFrame, t < 15 ? t + 1 : 0) << t;
        EXPECT_EQ(h.s().monster.state, t < 15 ? MonsterState::Nomal : MonsterState::Throw) << t;
    }
    EXPECT_EQ((std::vector<int>{h.s().doors[1].answer, h.s().doors[2].answer, h.s().doors[3].answer}),
              (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(h.s().qr, 1);
    EXPECT_EQ(h.s().qs, 1);
}

TEST(Level1Game, DoorPressesAreIgnoredForNineTicksAfterAnAnswer)
{
    // A fresh match for each delay, because an accepted press would change the next attempt. With
    // 0 the second press follows the first within the same tick.
    for (int after = 0; after <= 9; ++after) {
        Harness h;
        h.host.glosses = {7, 8, 9, 10};
        h.startGame();
        h.rollTo(24);
        h.pressDoor(0);
        h.tick(after);
        h.host.events.clear();
        h.game.mousePress(Harness::onDoor(1));
        // After nine ticks the door reacts to the press again, although the ball is still
        // vanishing and there is nothing to answer.
        bool accepted = after == 9;
        EXPECT_EQ(h.host.count("sound door x1"), accepted ? 1 : 0) << after;
        EXPECT_EQ(h.s().doors[1].state, accepted ? DoorState::Pressed : DoorState::Rest) << after;
        h.game.mouseRelease({600, 600});
        EXPECT_EQ(h.s().doors[1].state, DoorState::Rest) << after;
    }
}

TEST(Level1Game, PressOnTheBallRestartsItsClip)
{
    // The reach sideways grows with the ball: on frame 20 it ends between 19 and 21 pixels, while
    // on frame 60 a press 24 pixels off still counts.
    struct Case {
        int frame;
        double dx;
        bool plays;
    } cases[] = {{13, 0, false}, {14, 0, true}, {20, 19, true}, {20, 21, false},
                 {60, 24, true}, {95, 0, true}, {96, 0, false}};
    for (const Case& c : cases) {
        Harness h;
        h.host.glosses = {5, 8, 9, 10};
        h.startGame();
        h.rollTo(c.frame);
        h.host.events.clear();
        // Before the ball is live the press goes to where it will appear, the centre of frame 14,
        // so silence there comes from the frame and not from a missed position.
        StagePoint centre = c.frame >= kFirstLiveFrame ? ballPose(c.frame).centre : StagePoint{147, 169.4};
        h.game.mousePress({centre.x + c.dx, centre.y});
        EXPECT_EQ(h.host.count("clip ball1 sounds/book1/1/calm down.mp3"), c.plays ? 1 : 0) << c.frame;
        // The clip has to be the sole event, so a press on the ball does not sound a door as well.
        EXPECT_EQ(h.host.events.size(), c.plays ? 1u : 0u) << c.frame;
    }
}

TEST(Level1Game, ClipStartsAtFrameTenUnderTheClipKey)
{
    struct Case {
        int row;
        const char* path;
    } cases[] = {{5, "sounds/book1/1/calm down.mp3"},
                 {34, "sounds/book1/1/not any longer.mp3"},
                 {0, "sounds/book1/1/survey.mp3"}};
    for (const Case& c : cases) {
        Harness h;
        // The tested row goes to the third door and the pick below chooses that door, which makes
        // it the word the ball carries.
        h.host.glosses = {1, 2, c.row, 3};
        h.host.doorPicks = {2};
        h.startGame();
        // Stops one tick short and clears the events, so the clip has to come from the step to
        // frame 10 and nothing else may sound with it.
        h.rollTo(9);
        h.host.events.clear();
        h.tick();
        EXPECT_EQ(h.host.events, std::vector<std::string>{"clip ball1 " + std::string(c.path)}) << c.row;
        EXPECT_EQ(h.s().ball.quest, c.row);
    }
}

TEST(Level1Game, AnUnansweredBallLivesNinetyNineTicks)
{
    Harness h;
    h.startGame();
    std::vector<std::int64_t> throwsAt;
    // With throws 99 ticks apart, 300 ticks hold those at 1, 100, 199 and 298, enough for the two
    // distances measured below.
    for (int t = 0; t < 300; ++t) {
        h.host.events.clear();
        h.tick();
        if (h.s().monster.state == MonsterState::Throw && h.s().monster.frame == 1) {
            throwsAt.push_back(h.ticks);
            EXPECT_EQ(h.host.count("sound throw x1"), 1);
        }
        // The throwing sound is heard a second time on the monster's 13th frame. Events are
        // cleared every tick, so this is not the first sound counted again.
        if (h.s().monster.state == MonsterState::Throw && h.s().monster.frame == 13) {
            EXPECT_EQ(h.host.count("sound throw x1"), 1);
        }
        EXPECT_EQ(h.s().ball1N, h.s().ball.frame == 1 ? 0 : 1);
    }
    ASSERT_GE(throwsAt.size(), 3u);
    EXPECT_EQ(throwsAt[0], 1);
    EXPECT_EQ(throwsAt[1] - throwsAt[0], 99);
    EXPECT_EQ(throwsAt[2] - throwsAt[1], 99);
    // Balls that go by unanswered cost nothing and count as neither right nor wrong.
    EXPECT_EQ(h.s().qs + h.s().qr + h.s().qw, 0);
}

// --- a whole game ---------------------------------------------------------

struct Outcome {
    int rights;
    const char* finalN;
};

void PrintTo(const Outcome& c, std::ostream* os)
{
    *os << c.rights << " right";
}

class Level1WholeGame : public ::testing::TestWithParam<Outcome> { };

TEST_P(Level1WholeGame, EndsAtFiveHundredSecondsWithTheScore)
{
    const Outcome& c = GetParam();
    Harness h;
    h.startGame();
    // An answer takes about 40 ticks, from one ball's frame 24 to the next one's, so even 60 of
    // them fit well within the 6000 ticks of the match.
    for (int i = 0; i < c.rights; ++i) {
        h.rollTo(24);
        h.pressDoor(0);
    }
    EXPECT_EQ(h.s().qs, c.rights);
    EXPECT_EQ(h.s().screen, Screen::Play);  // a high score does not end the game early
    std::vector<std::pair<int, int>> countdown;
    while (h.s().screen == Screen::Play) {
        EXPECT_EQ(h.s().qc, 0);
        h.host.events.clear();
        h.tick();
        if (h.host.count("sound tick x1"))
            countdown.emplace_back(h.s().qt, h.s().ftime);
    }
    // 500 seconds at 12 ticks a second. In each countdown pair the two numbers add up to 500, as
    // in 495 and 5.
    EXPECT_EQ(h.ticks, 6000);
    EXPECT_EQ(countdown, (std::vector<std::pair<int, int>>{{495, 5}, {496, 4}, {497, 3}, {498, 2}, {499, 1}}));
    EXPECT_EQ(h.s().finalN, c.finalN);
    EXPECT_EQ(h.s().qt, 500);
    EXPECT_EQ(h.s().ftime, 0);
    MonsterState monster = c.rights >= 60 ? MonsterState::Win : MonsterState::Lose;
    BoyState boy = c.rights >= 60 ? BoyState::Win : BoyState::Lose;
    // The closing screen still stands after nine ticks and gives way to the result on the tenth.
    h.tick(9);
    EXPECT_EQ(h.s().screen, Screen::End);
    h.tick();
    EXPECT_EQ(h.s().screen, Screen::Result);
    EXPECT_EQ(h.s().monster.state, monster);
    EXPECT_EQ(h.s().boy.state, boy);
    EXPECT_EQ((std::vector<int>{h.s().qr, h.s().qw, h.s().qs, h.s().qt, h.s().qc}),
              (std::vector<int>{c.rights, 0, c.rights, 500, 0}));
    // Further ticks must not move the clock or the characters once the result is shown.
    h.tick(100);
    EXPECT_EQ(h.s().monster.state, monster);
    EXPECT_EQ(h.s().qt, 500);
}

// 59 and 60 lie on either side of the score that wins.
INSTANTIATE_TEST_SUITE_P(Scores, Level1WholeGame,
                         ::testing::Values(Outcome{59, "lose"}, Outcome{60, "win"}, Outcome{0, "lose"}),
                         [](const auto& test) { return "rights_" + std::to_string(test.param.rights); });

TEST(Level1Game, EndSequenceLetsTheBallRollOnAndBeHeard)
{
    Harness h;
    // All four doors show the word the ball carries, so a press would be right on whichever door
    // the ball is passing if answers were still taken.
    h.host.glosses = {5, 5, 5, 5};
    h.startGame();
    while (h.s().screen == Screen::Play)
        h.tick();
    ASSERT_TRUE(h.s().ball.onCourse);
    int frame = h.s().ball.frame;
    h.tick();
    // The course has 99 frames; past the last one the count starts again at 1.
    EXPECT_EQ(h.s().ball.frame, frame + 1 > 99 ? 1 : frame + 1);
    for (int d = 0; d < kDoorCount; ++d) {
        h.host.events.clear();
        h.game.mousePress(Harness::onDoor(d));
        EXPECT_TRUE(h.host.events.empty());  // nothing can be answered
    }
    EXPECT_EQ(h.s().qs, 0);
}

// --- buttons and sounds ---------------------------------------------------

TEST(Level1Game, ButtonsSoundOnHoverAndPressAndRestartTheMusic)
{
    Harness h;
    h.game.start();
    EXPECT_EQ(h.host.events, std::vector<std::string>{"sound bg x99"});
    h.tick(5);
    h.host.events.clear();
    h.game.mouseMove({10, 10});
    h.game.mouseMove(kStartButton);
    h.game.mouseMove({kStartButton.x + 2, kStartButton.y});  // still over it: no second tick
    h.game.mousePress(kStartButton);
    h.game.mouseRelease({10, 10});  // released off it: no start
    EXPECT_EQ(h.host.events, (std::vector<std::string>{"sound tick x1", "sound click x1"}));
    EXPECT_EQ(h.s().screen, Screen::Ready);
    h.host.events.clear();
    h.click({420, 340});  // the label belongs to the button
    // In order: the pointer arrives, the button goes down, and the release stops all sounds before
    // the music starts afresh. Stopping after the music had started would silence it.
    EXPECT_EQ(h.host.events, (std::vector<std::string>{"sound tick x1", "sound click x1", "stop", "sound bg x99"}));
    EXPECT_EQ(h.s().screen, Screen::Play);
}

TEST(Level1Game, ReplayResetsEverythingAndLeaveOnlySendsQuit)
{
    Harness h;
    h.host.glosses = {7, 8, 9, 10};
    h.startGame();
    h.rollTo(24);
    h.pressDoor(0);  // right
    h.rollTo(40);
    h.pressDoor(1);  // wrong (door2 shows 8, the ball carries 7 or the new gloss 0)
    while (h.s().screen != Screen::Result)
        h.tick();
    ASSERT_EQ(h.s().qr, 1);
    ASSERT_EQ(h.s().qw, 1);

    h.host.events.clear();
    h.click({417.55, 153.35});
    EXPECT_EQ(h.host.events, (std::vector<std::string>{"sound tick x1", "sound click x1", "command quit "}));
    // Leaving sends a command to the host and nothing more; the game itself stays on the result.
    EXPECT_EQ(h.s().screen, Screen::Result);

    h.host.events.clear();
    h.click(kReplayButton);
    EXPECT_EQ(h.host.events, (std::vector<std::string>{"sound tick x1", "sound click x1", "stop", "sound bg x99"}));
    EXPECT_EQ(h.s().screen, Screen::Ready);
    EXPECT_EQ((std::vector<int>{h.s().qa, h.s().qt, h.s().qs, h.s().qr, h.s().qw, h.s().qc}),
              (std::vector<int>{500, 0, 0, 0, 0, 0}));
    EXPECT_EQ(h.s().monster.state, MonsterState::Nomal);
    EXPECT_EQ(h.s().boy.state, BoyState::Nomal);
    EXPECT_EQ(h.s().finalN, "lose");

    // Queued before the start button is clicked, since that click draws the doors' words.
    h.host.glosses = {1, 2, 3, 4};
    h.tick(7);
    h.click(kStartButton);
    EXPECT_EQ(
        (std::vector<int>{h.s().doors[0].answer, h.s().doors[1].answer, h.s().doors[2].answer, h.s().doors[3].answer}),
        (std::vector<int>{1, 2, 3, 4}));
    // The match is timed from the click. The seven ticks spent on the ready screen do not count,
    // so twelve more ticks make exactly one second.
    EXPECT_EQ(h.s().startTime, h.host.now);
    EXPECT_FALSE(h.s().ball.onCourse);
    h.tick(12);
    EXPECT_EQ(h.s().qt, 1);
    EXPECT_EQ(h.s().screen, Screen::Play);
}

// A seeded source and a scripted student replay a game exactly.
class SeededHost final : public lex::fakes::QuietHost {
public:
    explicit SeededHost(std::uint32_t seed) : state_(seed) { }
    std::int64_t now = 0;
    std::string log;
    int random(int n) override
    {
        // A linear congruential step; unsigned arithmetic wraps at 32 bits by definition, so the
        // sequence is the same on every platform.
        state_ = state_ * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so they are dropped before
        // the remainder is taken. n has to be above zero.
        int v = static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n));
        log += "r" + std::to_string(v) + " ";
        return v;
    }
    std::int64_t milliseconds() override { return now; }
    void startSound(std::string_view name, int) override { log += std::string(name) + " "; }
    void stopAllSounds() override { log += "stop "; }
    void playClip(std::string_view, std::string_view path) override { log += std::string(path) + " "; }
    void hostCommand(std::string_view c, std::string_view) override { log += std::string(c) + " "; }

private:
    std::uint32_t state_;
};

std::string playSeeded(std::uint32_t seed)
{
    SeededHost host(seed);
    Rules game(test::assetWords(), test::assetPages().rules, host);
    game.start();
    game.mousePress(kStartButton);
    game.mouseRelease(kStartButton);
    // 6000 ticks of play, ten for the closing screen and ten more on the result.
    for (int t = 1; t <= 6020; ++t) {
        host.now = t * 1000LL / 12;
        game.tick();
        // Presses come 17 ticks apart, longer than the nine ticks for which doors ignore them, and
        // go round the doors: tick 17 presses index 1, 34 index 2, 51 index 3 and 68 index 0.
        if (t % 17 == 0) {
            StagePoint p = Harness::onDoor(t / 17 % 4);
            game.mousePress(p);
            game.mouseRelease(p);
        }
    }
    const GameState& s = game.state();
    return host.log + "| " + std::to_string(s.qr) + " " + std::to_string(s.qw) + " " + std::to_string(s.qs) + " "
        + s.finalN;
}

TEST(Level1Game, ASeedReplaysTheGameExactly)
{
    std::string a = playSeeded(42);
    EXPECT_EQ(a, playSeeded(42));
    EXPECT_NE(a, playSeeded(43));
    EXPECT_NE(a.find("right"), std::string::npos);
}

}  // namespace
}  // namespace lex::level1game

namespace lex::level1game {
namespace {

using test::Harness;

TEST(Level1Characters, StatesFollowTheAnswersAcrossAGame)
{
    Harness h;
    h.host.glosses = {3, 4, 5, 6};
    h.startGame();
    // A right answer on door1, a wrong one on door2, repeated; a door's renewal draws 3 again.
    int answered = 0;
    while (h.s().screen == Screen::Play) {
        const GameState& s = h.s();
        // Waits until the last marker is gone, since a press would be ignored before that and
        // `answered` would run ahead of the game's counts.
        if (s.ball.live() && !s.right.showing && !s.wrong.showing) {
            if (s.ball.frame == 24 && answered % 2 == 0) {
                h.host.glosses.push_back(3);
                h.pressDoor(0);
                ++answered;
            } else if (s.ball.frame == 40 && answered % 2 == 1) {
                h.pressDoor(1);
                ++answered;
            }
        }
        h.tick();
        // The tick may have ended the match, and the characters then show its outcome instead of
        // the last answer.
        if (h.s().screen != Screen::Play)
            break;
        // The boy follows the marker from its first frame, one tick after the press; until then he
        // keeps his idle state.
        BoyState expected = h.s().right.showing && h.s().right.frame >= 1 ? BoyState::Right
            : h.s().wrong.showing && h.s().wrong.frame >= 1               ? BoyState::Wrong
                                                                          : BoyState::Nomal;
        ASSERT_EQ(h.s().boy.state, expected) << h.ticks;
        ASSERT_TRUE(h.s().monster.state == MonsterState::Nomal || h.s().monster.state == MonsterState::Throw);
    }
    // A right and a wrong answer together take about 92 ticks, so the match has room for some 130
    // answers.
    EXPECT_GT(answered, 100);
    EXPECT_EQ(h.s().qr + h.s().qw, answered);
    EXPECT_EQ(h.s().qs, h.s().qr - h.s().qw);  // never below 0 in this order
    for (int t = 0; t < 11; ++t) {
        EXPECT_EQ(h.s().monster.state, MonsterState::Lose);
        EXPECT_EQ(h.s().boy.state, BoyState::Lose);
        h.tick();
    }
    EXPECT_EQ(h.s().screen, Screen::Result);
}

TEST(Level1Characters, TheBoySwitchesIdlePoseOnlyOnADrawOfZero)
{
    for (int draw : {0, 1, 4}) {
        Harness h;
        h.host.idleDraw = draw;
        h.game.start();
        std::vector<int> poses;
        // One idle cycle per pass, with the pose read at its end. A draw of 0 flips between poses
        // 0 and 1, while 1 and 4 leave it at 0.
        for (int cycle = 0; cycle < 4; ++cycle) {
            h.tick(kBoyIdleFrames);
            poses.push_back(h.s().boy.variant);
        }
        std::vector<int> expected = draw == 0 ? std::vector<int>{1, 0, 1, 0} : std::vector<int>{0, 0, 0, 0};
        EXPECT_EQ(poses, expected) << draw;
    }
}

}  // namespace
}  // namespace lex::level1game

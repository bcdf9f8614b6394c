/*
 * Checks the rules of the letter-shooting game frame by frame and pointer event by pointer event,
 * without running the player. A game test builds a Rules from a word list and a scripted host,
 * calls start(), moves the clip on with tick() or tickTo(), and shoots with a press followed by a
 * release. The host supplies the random draws and records the sounds, so the letters on the cards
 * can be worked out by hand and the sounds compared by name. The remaining tests call getRandom,
 * hitRateText and isGoodShooting directly, or measure the card shapes.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "tests/lettershoot/Fixture.h"

using namespace lex::lettershoot::test;

namespace {

// Builds the entries directly, without parseWordSet, so no row check applies: each puzzle line
// given here must already have its underscore at the missing letter.
std::vector<WordEntry> words(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    std::vector<WordEntry> out;
    for (const auto& [h, p] : rows)
        out.push_back({h, p});
    return out;
}

// The missing letters are y, a, o, u and i. When all draws are 0 the cards are dealt z, a, b, c,
// so "pace" finds its a on card 2, while the other four words get their letter put on card 1 in
// place of the z. A game without shots lasts 5 * 77 = 385 frames.
const auto kFive = words({{"finally", "finall_ 最后"},
                          {"pace", "p_ce 步子 踱步"},
                          {"flow", "fl_w 流动"},
                          {"route", "ro_te 路线"},
                          {"detail", "deta_l 细节"}});

// Positions partway through a move come from fractional steps, so they are compared with a
// tolerance far below a pixel. Where a card must stand exactly on its target, the tests use
// EXPECT_EQ instead.
void expectAt(StagePoint actual, StagePoint expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

}  // namespace

// The numbers 1 to n are shuffled by swapping entry i with the entry at random(n), for each i in
// turn, and the first few are kept. All n draws are made even when fewer numbers are wanted, which
// is why five are asked for here to get three.
TEST(GetRandom, SwapsEachEntryWithADrawnPartner)
{
    ScriptedHost host;
    // From 1 2 3 4 5 the swaps give 3 2 1 4 5, then 2 3 1 4 5, 2 3 5 4 1, 2 3 5 1 4 and 2 4 5 1 3,
    // whose first three are the expected result.
    host.script = {2, 0, 4, 4, 1};
    EXPECT_EQ(getRandom(5, 3, host), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(host.asked, (std::vector<int>(5, 5)));

    // With no script the draws are 0, so each entry in turn is swapped with the front one. The
    // list moves up by one place and 26 ends in front, which makes the deal z, a, b, c used in
    // later tests.
    ScriptedHost zeros;
    EXPECT_EQ(getRandom(26, 4, zeros), (std::vector<int>{26, 1, 2, 3}));
}

TEST(SetLetter, ReplacesADealtLetterOnlyWhenTheMissingOneIsNotDealt)
{
    {
        ScriptedHost host;  // all draws 0: z, a, b, c dealt, then card random(4) + 1 = 1
        Rules game(kFive, host);
        game.start();
        EXPECT_EQ(game.theLetter(), "y");
        const std::string dealt[] = {"y", "a", "b", "c"};
        for (int card = 1; card <= 4; ++card)
            EXPECT_EQ(game.letter(card), dealt[card - 1]);
        // 26 draws shuffle the alphabet and one more picks the card that gives up its letter. In
        // the block below that last draw is not made, because y is already among the four letters
        // dealt.
        EXPECT_EQ(host.asked.size(), 27u);
    }
    {
        ScriptedHost host;  // 25 ("y") swapped to the front, every other draw keeps its place
        host.script.push_back(24);
        for (int i = 1; i < 26; ++i)
            host.script.push_back(i);
        host.script.push_back(3);  // a replacement draw would take this: it must not be asked
        Rules game(kFive, host);
        game.start();
        const std::string dealt[] = {"y", "b", "c", "d"};
        for (int card = 1; card <= 4; ++card)
            EXPECT_EQ(game.letter(card), dealt[card - 1]);
        EXPECT_EQ(host.asked.size(), 26u);
    }
}

// Runs 5 sets * 30 seeds = 150 whole games. No shot is fired, so a turn takes exactly kTurnFrames
// ticks and the loop looks at each word once, at the first frame of its turn.
TEST(SetLetter, AlwaysOneRightCardAndThreeDifferentWrongLetters)
{
    std::set<int> rightCards;
    for (int set = 1; set <= 5; ++set)
        for (unsigned seed = 1; seed <= 30; ++seed) {
            ScriptedHost host;
            host.seeded = true;
            host.generator.seed(seed);
            Rules game(shippedSet(set), host);
            game.start();
            while (game.screen() == Rules::Screen::Playing) {
                // Being a set, it drops duplicates: a size of 3 below means that the three wrong
                // cards all differ.
                std::set<std::string> wrong;
                int right = 0;
                for (int card = 1; card <= 4; ++card) {
                    const std::string& l = game.letter(card);
                    if (l == game.theLetter()) {
                        ++right;
                        rightCards.insert(card);
                    } else {
                        // Wrong letters come from the lowercase alphabet, even in a turn whose
                        // missing letter is a capital.
                        ASSERT_TRUE(l.size() == 1 && l[0] >= 'a' && l[0] <= 'z') << l;
                        wrong.insert(l);
                    }
                }
                ASSERT_EQ(right, 1) << game.curCorrectWord();
                ASSERT_EQ(wrong.size(), 3u) << game.curCorrectWord();
                for (int i = 0; i < kTurnFrames; ++i)
                    game.tick();
            }
        }
    // Over all the games the right letter must have turned up on each of the four cards; a deal
    // that favoured one place for good would fail here.
    EXPECT_EQ(rightCards, (std::set<int>{1, 2, 3, 4}));
}

// A card rises from its hidden place to its out place in four equal steps and flies back in five.
// Card 1 rises over frames 2 to 6 and returns over frames 57 to 62; card 4 does so over frames 8
// to 12 and 63 to 68. Outside those frames and the rest between them the card is not drawn.
TEST(Timeline, CardsRiseRestAndFlyBackInEqualSteps)
{
    const StagePoint hidden1{189.55, 325.95}, out1{115.2, 242.7};
    const StagePoint hidden4{368.5, 332.7}, out4{431.65, 241.1};
    struct Case {
        int frame;
        int card;
        bool drawn;
        StagePoint at;
    };
    // Card 1 has 74.35 to go in x, so frame 3 gives 189.55 - 74.35 / 4 = 170.9625 and frame 58
    // gives 115.2 + 74.35 / 5 = 130.07. Card 4 at frame 66 is three fifths of the way back: 431.65
    // - 0.6 * 63.15 = 393.76.
    const Case cases[] = {
        {1, 1, false, {}},
        {2, 1, true, hidden1},
        {3, 1, true, {170.9625, 305.1375}},
        {6, 1, true, out1},
        {57, 1, true, out1},
        {58, 1, true, {130.07, 259.35}},
        {62, 1, true, hidden1},
        {63, 1, false, {}},
        {3, 2, false, {}},
        {4, 2, true, {235.85, 331.5}},
        {8, 2, true, {221.8, 220.25}},
        {64, 2, true, {235.85, 331.5}},
        {65, 2, false, {}},
        {5, 3, false, {}},
        {10, 3, true, {332.6, 216.45}},
        {67, 3, false, {}},
        {7, 4, false, {}},
        {8, 4, true, hidden4},
        {10, 4, true, {400.075, 286.9}},
        {12, 4, true, out4},
        {63, 4, true, out4},
        {66, 4, true, {393.76, 296.06}},
        {68, 4, true, hidden4},
        {69, 4, false, {}},
    };
    for (const Case& c : cases) {
        // A new game for each case keeps the rows independent, so they can be listed by card
        // instead of by frame.
        ScriptedHost host;
        Rules game(kFive, host);
        game.start();
        tickTo(game, c.frame);
        ASSERT_EQ(game.clipFrame(), c.frame);
        EXPECT_EQ(game.cardDrawn(c.card), c.drawn) << "card " << c.card << " frame " << c.frame;
        if (c.drawn)
            expectAt(game.cardPosition(c.card), c.at, ("frame " + std::to_string(c.frame)).c_str());
    }
    // The last step lands exactly on the target.
    ScriptedHost host;
    Rules game(kFive, host);
    game.start();
    tickTo(game, 12);
    for (int card = 1; card <= 4; ++card) {
        EXPECT_EQ(game.cardPosition(card).x, kCards[card - 1].out.x);
        EXPECT_EQ(game.cardPosition(card).y, kCards[card - 1].out.y);
    }
}

TEST(Timeline, OutCardAtFrames2468AndAQuietTurnLasts77Frames)
{
    ScriptedHost host;
    Rules game(kFive, host);
    game.start();
    EXPECT_EQ(game.theWord(), 1);
    EXPECT_EQ(game.wordLine(), "finall_ 最后");
    std::vector<int> soundFrames;
    // One tick fewer than a turn: the clip starts on frame 1, so 76 ticks end on frame 77 with the
    // same word, and the tick after the loop wraps to frame 1 of the next word.
    for (int i = 1; i < kTurnFrames; ++i) {
        const auto before = host.sounds.size();
        game.tick();
        if (host.sounds.size() != before) {
            EXPECT_EQ(host.sounds.back(), "outCard");
            soundFrames.push_back(game.clipFrame());
        }
    }
    EXPECT_EQ(soundFrames, (std::vector<int>{2, 4, 6, 8}));
    EXPECT_EQ(game.clipFrame(), 77);
    EXPECT_EQ(game.theWord(), 1);
    game.tick();
    EXPECT_EQ(game.clipFrame(), 1);
    EXPECT_EQ(game.theWord(), 2);
    EXPECT_EQ(game.wordLine(), "p_ce 步子 踱步");
    EXPECT_EQ(game.clickTimes(), 0);
    EXPECT_EQ(game.ratioLine(), "");
}

// A card may be drawn, and even at rest, before it can be shot: card 1 stands in place from frame
// 6. Both the press and the release must come on frame 12 or later, so a press on frame 11 is lost
// even if its release is in time.
TEST(Shots, CardsTakeShotsFromFrame12)
{
    ScriptedHost host;
    Rules game(kFive, host);
    game.start();
    tickTo(game, 11);
    ASSERT_TRUE(game.cardDrawn(1));
    shootCard(game, 1);
    game.mousePress(boardCentre(game, 2));  // pressed on frame 11, released on frame 12
    game.tick();
    game.mouseRelease(boardCentre(game, 2));
    EXPECT_EQ(game.clickTimes(), 0);
    EXPECT_EQ(game.clipFrame(), 12);
    EXPECT_EQ(host.sounds.size(), 4u);  // the four outCard plays only

    shootCard(game, 1);
    EXPECT_EQ(game.clickTimes(), 1);
    EXPECT_EQ(game.clipFrame(), kInFrame);
}

// A release ends the pending press whether or not it scores. The release at 600, 100 is over no
// card and uses up the press on card 3, so the following release on card 4 has nothing to
// complete.
TEST(Shots, PressAndReleaseMustBeOverTheSameCard)
{
    ScriptedHost host;
    Rules game(kFive, host);
    game.start();
    tickTo(game, 20);
    game.mousePress(boardCentre(game, 1));
    game.mouseRelease(boardCentre(game, 2));
    game.mousePress(boardCentre(game, 3));
    game.mouseRelease({600, 100});
    game.mouseRelease(boardCentre(game, 4));  // no press before it
    EXPECT_EQ(game.clickTimes(), 0);
    // The card moves between press and release: still the same card.
    game.mousePress(boardCentre(game, 1));
    // Frame 58 is the first step of card 1's way back, so its centre has moved since the press.
    // What counts is the card under the pointer, not the point pressed.
    tickTo(game, 58);
    game.mouseRelease(boardCentre(game, 1));
    EXPECT_EQ(game.clickTimes(), 1);
}

// A shot sends the clip to kInFrame, where all four cards stand at their out places and the flight
// back begins. A second shot during the flight counts as well and sends the clip there again,
// which puts off the next word.
TEST(Shots, RestThenFlyBackCountsTwoAndRestartsTheFlyBack)
{
    ScriptedHost host;
    Rules game(kFive, host);
    game.start();
    tickTo(game, 30);
    shootCard(game, rightCard(game));
    EXPECT_EQ(game.clipFrame(), kInFrame);
    EXPECT_EQ(game.wordLine(), "finally");
    EXPECT_EQ(game.ratioLine(), "100%");
    tickTo(game, 60);
    // Makes sure that card 1 has really left its out place; otherwise the position checks after
    // the second shot would prove nothing.
    ASSERT_NE(game.cardPosition(1).y, kCards[0].out.y);
    shootCard(game, rightCard(game));
    EXPECT_EQ(game.clickTimes(), 2);
    EXPECT_EQ(game.hitTimes(), 2);
    EXPECT_EQ(game.clipFrame(), kInFrame);
    for (int card = 1; card <= 4; ++card) {
        EXPECT_EQ(game.cardPosition(card).x, kCards[card - 1].out.x);
        EXPECT_EQ(game.cardPosition(card).y, kCards[card - 1].out.y);
    }
    EXPECT_EQ(std::vector<std::string>(host.sounds.end() - 2, host.sounds.end()),
              (std::vector<std::string>{"hit", "hit"}));
    // The next word comes 21 frames after the shot.
    for (int i = 0; i < 20; ++i)
        game.tick();
    EXPECT_EQ(game.theWord(), 1);
    EXPECT_EQ(game.wordLine(), "finally");
    game.tick();
    EXPECT_EQ(game.theWord(), 2);
    EXPECT_EQ(game.wordLine(), "p_ce 步子 踱步");
}

// Sending the clip back to kInFrame draws a card again that had already vanished, but the card
// stays closed to shots until the next turn. Being drawn and taking shots are therefore separate
// states. Card 2 can still be shot because it was on screen at frame 63.
TEST(Shots, AGoneCardComesBackButTakesNoMoreShotsThisTurn)
{
    ScriptedHost host;
    Rules game(kFive, host);
    game.start();
    tickTo(game, 63);  // card 1 is gone from this frame
    ASSERT_FALSE(game.cardDrawn(1));
    shootCard(game, 4);
    EXPECT_EQ(game.clickTimes(), 1);
    EXPECT_TRUE(game.cardDrawn(1));
    EXPECT_FALSE(game.cardTakesShots(1));
    shootCard(game, 1);
    EXPECT_EQ(game.clickTimes(), 1);
    shootCard(game, 2);
    EXPECT_EQ(game.clickTimes(), 2);
    // The next turn's cards take shots again.
    tickTo(game, 12);
    shootCard(game, 1);
    EXPECT_EQ(game.clickTimes(), 3);
}

// The card with the lower number lies on top. The sweep tests points two pixels apart on frames 12
// to 62 and compares cardAt with the shapes themselves, board and post, moved to each card's
// current position.
TEST(Shots, WhereCardsOverlapTheCardOnTopTakesTheShot)
{
    ScriptedHost host;
    Rules game(kFive, host);
    game.start();
    auto inside = [&](int card, StagePoint p) {
        const StagePoint at = game.cardPosition(card);
        const StagePoint local{p.x - at.x, p.y - at.y};
        return kCards[card - 1].board.contains(local) || kCards[card - 1].post.contains(local);
    };
    std::set<std::pair<int, int>> overlapsSeen;
    for (int frame = 12; frame <= 62; ++frame) {
        tickTo(game, frame);
        for (double y = 150; y < 420; y += 2)
            for (double x = 60; x < 490; x += 2)
                for (int upper = 1; upper <= 3; ++upper)
                    for (int lower = upper + 1; lower <= 4; ++lower)
                        if (inside(upper, {x, y}) && inside(lower, {x, y})) {
                            overlapsSeen.insert({upper, lower});
                            // When a third card with a still lower number covers the point, that
                            // card is the one hit, so this pair says nothing and is skipped.
                            bool coveredHigher = false;
                            for (int c = 1; c < upper; ++c)
                                coveredHigher = coveredHigher || inside(c, {x, y});
                            if (!coveredHigher) {
                                ASSERT_EQ(game.cardAt({x, y}), upper) << frame << " " << x << "," << y;
                            }
                        }
    }
    // Guards against an empty pass: had no cards overlapped, the assertion inside the loops would
    // never have run.
    EXPECT_TRUE(overlapsSeen.count({1, 2}) && overlapsSeen.count({2, 3}) && overlapsSeen.count({3, 4}));

    // Behind the trees, at its start position, a card still takes shots.
    tickTo(game, 62);
    ASSERT_EQ(game.cardPosition(1).x, kCards[0].hidden.x);
    // Thirty below the card's position is under its board, so the shot lands on the post.
    const StagePoint behindTrees{kCards[0].hidden.x, kCards[0].hidden.y + 30};
    EXPECT_EQ(game.cardAt(behindTrees), 1);
    shoot(game, behindTrees);
    EXPECT_EQ(game.clickTimes(), 1);
}

// Letters are compared with their case. The missing "A" does not match the dealt "a", so it
// replaces the letter of a drawn card and both stand side by side; shooting the lowercase one is a
// miss.
TEST(Shots, CapitalMissingLetterADIsOnOneCardAndLowercaseMisses)
{
    ScriptedHost host;  // all draws 0: "A" replaces the dealt "z" on card 1, "a" stays on card 2
    Rules game(shippedSet(3), host);
    game.start();
    // Whole turns of kTurnFrames ticks keep the clip on frame 1 while the thirteen words before
    // "AD" go by.
    while (game.curCorrectWord() != "AD")
        for (int i = 0; i < kTurnFrames; ++i)
            game.tick();
    ASSERT_EQ(game.theWord(), 14);
    EXPECT_EQ(game.theLetter(), "A");
    EXPECT_EQ(game.letter(1), "A");
    EXPECT_EQ(game.letter(2), "a");
    tickTo(game, 12);
    shootCard(game, 2);
    EXPECT_EQ(game.hitTimes(), 0);
    EXPECT_EQ(host.sounds.back(), "notHit");
    EXPECT_EQ(game.wordLine(), "_D 公元");
    shootCard(game, 1);
    EXPECT_EQ(game.hitTimes(), 1);
    EXPECT_EQ(game.wordLine(), "AD");
    EXPECT_EQ(game.ratioLine(), "50%");
}

// The percentage is cut, not rounded: 2 of 3 gives 66. It has to be worked out in integers, since
// in doubles 0.58 * 100 comes to slightly less than 58 and would be cut to 57; 57 of 100 has the
// same trap. No shots give an empty text, not 0%.
TEST(HitRate, IntegerPartComputedExactly)
{
    struct Case {
        int hits, clicks;
        const char* text;
    };
    const Case cases[] = {{29, 50, "58%"}, {2, 3, "66%"},  {3, 4, "75%"},    {1, 3, "33%"},
                          {0, 7, "0%"},    {7, 7, "100%"}, {57, 100, "57%"}, {0, 0, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(hitRateText(c.hits, c.clicks), c.text) << c.hits << "/" << c.clicks;
}

// Exactly 60% is still poor, whatever the size of the numbers: 3 of 5 and 600000 of 1000000 both
// fail, while 61 of 100 passes. No shots at all also count as poor.
TEST(Verdict, GreaterThanSixTenthsStrictly)
{
    struct Case {
        int hits, clicks;
        bool good;
    };
    const Case cases[] = {{3, 5, false},   {2, 3, true}, {0, 0, false}, {60, 100, false},
                          {61, 100, true}, {1, 1, true}, {0, 4, false}, {600000, 1000000, false}};
    for (const Case& c : cases)
        EXPECT_EQ(isGoodShooting(c.hits, c.clicks), c.good) << c.hits << "/" << c.clicks;
}

TEST(Verdict, ShownOnTheOverScreenAfterTheLastTurn)
{
    struct Case {
        std::vector<bool> shots;  // per turn: right (true) or wrong card shot at frame 20
        const char* verdict;
        const char* lastRate;
    };
    // Each case fires one shot per turn from the first word on. Turns without a shot leave the
    // rate alone, so the second case stays at 2 of 3 through its last two words.
    const Case cases[] = {
        {{true, true, false, false, true}, kPoorVerdict, "60%"},
        {{true, false, true}, kGoodVerdict, "66%"},
        {{}, kPoorVerdict, ""},
    };
    for (const Case& c : cases) {
        ScriptedHost host;
        Rules game(kFive, host);
        game.start();
        for (bool right : c.shots) {
            tickTo(game, 20);
            shootCard(game, right ? rightCard(game) : wrongCard(game));
            tickTo(game, 1);
        }
        EXPECT_EQ(game.ratioLine(), c.lastRate);
        while (game.screen() == Rules::Screen::Playing)
            game.tick();
        EXPECT_EQ(game.prize(), c.verdict);
        EXPECT_FALSE(game.cardDrawn(1) || game.cardDrawn(4));
    }
}

// For a set of 24 words, 24 * 77 - 1 = 1847 ticks reach the last frame of the last word, and one
// more ends the game. A player who never shoots gets the poor verdict and an empty rate.
TEST(Rules, EndsAfterEveryWordHadItsTurn)
{
    for (int set = 1; set <= 5; ++set) {
        ScriptedHost host;
        Rules game(shippedSet(set), host);
        game.start();
        const int turns = set == 5 ? 12 : 24;
        for (int i = 0; i < turns * kTurnFrames - 1; ++i)
            game.tick();
        EXPECT_EQ(game.screen(), Rules::Screen::Playing) << "set " << set;
        EXPECT_EQ(game.theWord(), turns);
        game.tick();
        EXPECT_EQ(game.screen(), Rules::Screen::Over) << "set " << set;
        EXPECT_EQ(game.prize(), kPoorVerdict);
        EXPECT_EQ(game.ratioLine(), "");
    }
}

// A miss leaves the puzzle line as it is and a hit replaces it with the full headword. The new
// turn brings the next puzzle but keeps the rate, which runs over the whole game.
TEST(Rules, WordLineShowsTheHeadwordAfterAHitUntilTheNextTurn)
{
    ScriptedHost host;
    Rules game(kFive, host);
    game.start();
    for (int i = 0; i < kTurnFrames; ++i)
        game.tick();  // word 2: "p_ce 步子 踱步"
    tickTo(game, 15);
    shootCard(game, wrongCard(game));
    EXPECT_EQ(game.wordLine(), "p_ce 步子 踱步");
    EXPECT_EQ(game.ratioLine(), "0%");
    shootCard(game, rightCard(game));
    EXPECT_EQ(game.wordLine(), "pace");
    EXPECT_EQ(game.ratioLine(), "50%");
    tickTo(game, 77);
    EXPECT_EQ(game.wordLine(), "pace");
    game.tick();
    EXPECT_EQ(game.wordLine(), "fl_w 流动");
    EXPECT_EQ(game.ratioLine(), "50%");
}

// The restart button works like a card: press and release must both be on it, and a release
// elsewhere drops the press.
TEST(Rules, RestartClearsEverything)
{
    ScriptedHost host;
    Rules game(kFive, host);
    game.start();
    tickTo(game, 20);
    shootCard(game, rightCard(game));
    while (game.screen() == Rules::Screen::Playing)
        game.tick();
    ASSERT_EQ(game.prize(), kGoodVerdict);

    const StagePoint onButton{560, 450};
    game.mousePress(onButton);
    game.mouseRelease({560, 470});  // released outside
    game.mouseRelease(onButton);    // no press before it
    game.mousePress({500, 450});    // pressed outside
    game.mouseRelease(onButton);
    EXPECT_EQ(game.screen(), Rules::Screen::Over);

    // Remembers how many sounds there were, so that the comparison covers just those of the click:
    // "back" and no card sound, as the cards start to rise on the next tick.
    const auto before = host.sounds.size();
    game.mousePress(onButton);
    game.mouseRelease(onButton);
    EXPECT_EQ(std::vector<std::string>(host.sounds.begin() + static_cast<long>(before), host.sounds.end()),
              std::vector<std::string>{"back"});
    EXPECT_EQ(game.screen(), Rules::Screen::Playing);
    EXPECT_EQ(game.clickTimes(), 0);
    EXPECT_EQ(game.hitTimes(), 0);
    EXPECT_EQ(game.theWord(), 1);
    EXPECT_EQ(game.clipFrame(), 1);
    EXPECT_EQ(game.wordLine(), "finall_ 最后");
    EXPECT_EQ(game.ratioLine(), "");
    EXPECT_EQ(game.prize(), "");
    EXPECT_FALSE(game.cardDrawn(1));
    game.tick();
    EXPECT_TRUE(game.cardDrawn(1));
    EXPECT_EQ(host.sounds.back(), "outCard");
}

// mouseMove stores the pointer and tick() copies the latest one to the sight, so of two moves
// within a frame the second wins. Until a first move the sight stays where it was loaded. It goes
// on following after the game is over, and positions off the stage are not clamped.
TEST(Rules, GunSightFollowsThePointerOnEveryFrame)
{
    ScriptedHost host;
    Rules game(words({{"yak", "y_k 牦牛"}}), host);
    game.start();
    expectAt(game.cursor(), {674.05, 473.35}, "at load");
    game.tick();
    expectAt(game.cursor(), {674.05, 473.35}, "no pointer seen yet");
    game.mouseMove({100.5, 200.25});
    game.mouseMove({300, 20});
    expectAt(game.cursor(), {674.05, 473.35}, "moves only on a frame");
    game.tick();
    expectAt(game.cursor(), {300, 20}, "after a frame");
    while (game.screen() == Rules::Screen::Playing)
        game.tick();
    game.mouseMove({-15, 700});
    game.tick();
    expectAt(game.cursor(), {-15, 700}, "on the over screen");
}

// The extents are measured from the card's own position, the same origin that the hit test uses.
// Board and post together must reach them exactly, and the post must start where the board ends,
// leaving no gap that a shot could pass through.
TEST(Cards, BoardAndPostFillTheDrawingExtent)
{
    const struct {
        double left, right, top, bottom;
    } extents[] = {{-49.2, 49.2, -34.2, 66.3},
                   {-56.85, 56.4, -50.35, 53.15},
                   {-51.95, 51.95, -50.85, 50.8},
                   {-52.25, 52.2, -55.8, 55.85}};
    for (int card = 1; card <= 4; ++card) {
        const CardShape& c = kCards[card - 1];
        const auto& e = extents[card - 1];
        EXPECT_DOUBLE_EQ(std::min(c.board.left, c.post.left), e.left) << card;
        EXPECT_DOUBLE_EQ(std::max(c.board.right, c.post.right), e.right) << card;
        EXPECT_DOUBLE_EQ(c.board.top, e.top) << card;
        EXPECT_DOUBLE_EQ(c.post.bottom, e.bottom) << card;
        EXPECT_DOUBLE_EQ(c.post.top, c.board.bottom) << card;  // the post carries the board
        EXPECT_GE(c.post.width(), 15) << card;
        EXPECT_LE(c.post.width(), 21) << card;
        EXPECT_NEAR(c.board.height(), 50, 5) << card;
        EXPECT_NEAR(c.board.width(), 100, 15) << card;
        EXPECT_NEAR(c.post.height(), 50, 8) << card;
    }
}

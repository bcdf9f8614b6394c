// The word acquaintance rules: word tables, option lists, screen flow, quiz
// and clips, driven by button clicks with a fixed random sequence.

#include <algorithm>
#include <set>
#include "toolkit/Records.h"

#include <gtest/gtest.h>

#include "tests/acquaintance/Fixture.h"

namespace lex::acquaintance {
namespace {

using test::FakeHost;
using test::loadLevel;

const Level& level(int n)
{
    // Both levels are parsed on the first call, whichever is asked for, and then shared by the
    // tests. They are const: a test that needs other words takes a copy. A number other than 1
    // gives level two.
    static const Level one = loadLevel(1);
    static const Level two = loadLevel(2);
    return n == 1 ? one : two;
}

// ---- word tables ---------------------------------------------------------

struct Row {
    int level;
    // Counted from 0, as in Level::words.
    int index;
    const char* headword;
    const char* gloss;
};

TEST(WordTables, HoldTheRowsExactly)
{
    // The texts are compared byte for byte, so the blanks at either end of a gloss belong to the
    // expected value, as in the one for "conquer", and so do full-width signs beside plain ones.
    const Row rows[] = {
        {1, 0, "survey", "n.调查"},
        {1, 2, "upset", "vt. 使不安 adj.不安的"},
        {1, 5, "calm down", "使...平静下来"},
        {1, 14, "Jewish", "n/adj.犹太人（的）"},
        {1, 16, "Nazi", "adj/n 纳粹党的（人）"},
        {1, 26, "thunder", "vi/n.打雷,雷声"},
        {1, 33, "no longer", "不再..."},
        {1, 34, "not any longer", "不再..."},
        {1, 59, "friendship", "n.友谊"},
        {2, 0, "subway", "n.地铁"},
        {2, 2, "petrol", "n.＜英＞汽油＜美＞gasoline"},
        {2, 3, "gas", "n.汽油;气体;煤气;毒气 "},
        {2, 6, "conquer", " vt.征服;占领 "},
        {2, 7, "because of", " 因为"},
        {2, 20, "make use of", " 利用 使用 "},
        {2, 41, "lorry", "n.<英>卡车（=<美>truck）"},
        {2, 71, "change one's mind", "改变主意 "},
        {2, 81, "pace", "vi/n.缓慢而行;速度;步调"},
        {2, 86, "Qomolangma", "n,珠穆朗玛峰"},
        {2, 100, "beneath", "在…下面 "},
        {2, 104, "cave", "n.洞穴;地窖 "},
    };
    EXPECT_EQ(level(1).words.size(), 60u);
    EXPECT_EQ(level(2).words.size(), 105u);
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.level) + "/" + std::to_string(r.index));
        // The size checks above do not stop the test, so a table that came out short gets here;
        // at() then throws instead of reading past its end.
        const Word& w = level(r.level).words.at(static_cast<std::size_t>(r.index));
        EXPECT_EQ(w.headword, r.headword);
        EXPECT_EQ(w.gloss, r.gloss);
    }
}

TEST(WordTables, LevelTwoGlossesAreAllDifferent)
{
    // The set drops repeats, so equal sizes mean that no two glosses are alike. Level one could
    // not pass this: its words 33 and 34 share one gloss.
    std::set<std::string> glosses;
    for (const Word& w : level(2).words)
        glosses.insert(w.gloss);
    EXPECT_EQ(glosses.size(), level(2).words.size());
}

TEST(WordTables, RefusesMalformedLines)
{
    // In turn: an empty table, a line without a tab, one with two tabs, an empty headword, and a
    // carriage return before the line feed.
    for (const char* bad : {"", "survey", "a\tb\tc", "\tgloss", "a\tb\r\n"})
        EXPECT_THROW(parseWordTable(bad), RecordError) << bad;
    // Blanks inside a headword and around a gloss are kept, not trimmed.
    EXPECT_EQ(parseWordTable("a b\t c \n").at(0).gloss, " c ");
}

TEST(LevelDescription, RefusesMalformedLines)
{
    // Three words make the limits easy to reach: the valid indexes are 0 to 2, and a rotation by 3
    // brings each word back to itself.
    const std::vector<Word> words = {{"a", "x"}, {"b", "y"}, {"c", "z"}};
    const std::string screens = "screen opening\nscreen menu\nscreen word\nscreen intro\nscreen question\n";
    // The plain description has to pass first, so that a refusal below comes from the one thing
    // that was changed in it.
    EXPECT_NO_THROW(parseLevel("unit 1\n" + screens, words));
    for (const std::string& bad : std::vector<std::string>{
             std::string("unit 1\n"),                // screens missing
             screens,                                // unit missing
             "unit 1\nfixed 5 0 \"t\"\n" + screens,  // no such list
             "unit 1\nfixed 2 3 \"t\"\n" + screens,  // past the table
             "unit 1\nrotations 1 2 3\n" + screens,  // 3 would wrap to itself
             "unit 1\n" + screens + "text 1 2 30 bold #ff0000 1 \"宋体\"\n",
             "unit 1\n" + screens + "field nothing 1 2 3 4 \"宋体\" 30 bold #000000\n",
             "unit 1\n" + screens + "label text 1 2 30 bold #000000 1 \"宋体\" \"x\"\n",
             "unit 1\n" + screens + "button next arrow sideways 1 2 3\n",
             "unit 1\n" + screens + "button next hover #00ff00\n",
             "unit 1\n" + screens + "text 1 2 30 heavy #ff0000 1 \"宋体\" \"x\"\n",
             "unit 1\n" + screens + "text 1 2 30 bold red 1 \"宋体\" \"x\"\n",
             "unit 1\n" + screens + "text 1 2 30 bold #ff0000 1 \"宋体 \"x\"\n",
             "unit 1e10\n" + screens,  // past any int
             "unit 1\n" + screens + "text 1e300 2 30 bold #ff0000 1 \"宋体\" \"x\"\n",
             "unit 1\n" + screens + "text nan 2 30 bold #ff0000 1 \"宋体\" \"x\"\n",
             "unit 1\n" + screens + "button next arrow left 1 2 inf\n",
         })
        EXPECT_THROW(parseLevel(bad, words), RecordError) << bad;
}

TEST(LevelDescription, AnUnknownNameIsRefusedWithItsLineAndWhatItShouldName)
{
    const std::vector<Word> words = {{"a", "x"}, {"b", "y"}, {"c", "z"}};
    const std::string screens = "unit 1\nscreen opening\nscreen menu\nscreen word\nscreen intro\nscreen question\n";
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"unit 1\nscreen closing\n", "level description, line 2: unknown screen closing"},
        {screens + "button onward arrow left 1 2 3\n", "level description, line 7: unknown button onward"},
        {screens + "if never text 1 2 30 bold #ff0000 1 \"宋体\" \"x\"\n",
         "level description, line 7: unknown condition never"},
        {screens + "button next arrow sideways 1 2 3\n", "level description, line 7: unknown direction sideways"},
    };
    for (const auto& c : cases) {
        // EXPECT_THROW would not show the message, so the exception is caught by hand; a text that
        // is read without one must then be failed explicitly.
        try {
            parseLevel(c.text, words);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const RecordError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// ---- option lists ----------------------------------------------------------

std::vector<std::vector<std::string>> optionLists(const Level& l)
{
    // buildOptionLists fills the four lists through pointers. Place j in each list belongs to word
    // j, and the first list holds the right glosses.
    std::vector<std::vector<std::string>> lists(4);
    std::vector<std::string>* p[4] = {&lists[0], &lists[1], &lists[2], &lists[3]};
    buildOptionLists(l, p);
    return lists;
}

TEST(OptionLists, EveryQuestionOffersFourDifferentTextsOneOfThemRight)
{
    for (int n : {1, 2}) {
        const Level& l = level(n);
        auto lists = optionLists(l);
        for (std::size_t j = 0; j < l.words.size(); ++j) {
            SCOPED_TRACE("level " + std::to_string(n) + " word " + std::to_string(j));
            // Asserted, not just expected: the lines below index the lists by j and would read
            // past a short one.
            for (const auto& list : lists)
                ASSERT_EQ(list.size(), l.words.size());
            EXPECT_EQ(lists[0][j], l.words[j].gloss);
            // Texts are compared, not word numbers: two words sharing a gloss would leave fewer
            // than four in the set, and the student would see the same option twice.
            std::set<std::string> offered;
            for (const auto& list : lists)
                offered.insert(list[j]);
            EXPECT_EQ(offered.size(), 4u);
            // Already implied by the two checks above, but a failure here tells that a wrong
            // option equals the right one.
            for (int m = 1; m < 4; ++m)
                EXPECT_NE(lists[m][j], l.words[j].gloss);
        }
    }
}

TEST(OptionLists, LevelTwoNeverOffersTheReplacedGlossesAsWrongOptions)
{
    const Level& l = level(2);
    auto lists = optionLists(l);
    for (std::size_t j = 0; j < l.words.size(); ++j)
        for (int m = 1; m < 4; ++m) {
            // These three may still be right answers in the first list, which is why m starts at
            // 1.
            for (int w : {62, 97, 98})
                EXPECT_NE(lists[m][j], l.words[w].gloss) << j;
            // Word 0 is the exception: its fourth option is the gloss of word 3, as the examples
            // below show.
            if (j != 0) {
                EXPECT_NE(lists[m][j], l.words[3].gloss) << j;
            }
        }
}

struct Offer {
    int level;
    int word;
    // In list order, before any shuffling by letter: the right gloss comes first.
    std::vector<std::string> options;  // chineseword1 .. chineseword4
};

TEST(OptionLists, OfferTheExamples)
{
    // The last words show the lists coming round to the table's start: word 104 of level 2 offers
    // the glosses of words 0 and 2 as its second and fourth texts. Words 30 and 31 of level 1
    // stand just before the pair that shares "不再...", and each offers that text once.
    const Offer offers[] = {
        {1, 31, {"n.窗帘", "不再...", "不想", "n.伙伴 合作者"}},
        {1, 30, {"面对面地", "adj.积满灰尘的", "不再...", "回来"}},
        {1, 59, {"n.友谊", "合计", "vt. 使不安 adj.不安的", "vt.忽视"}},
        {2, 0, {"n.地铁", "n.电梯;升降机", "n.＜英＞汽油＜美＞gasoline", "n.汽油;气体;煤气;毒气 "}},
        {2, 2, {"n.＜英＞汽油＜美＞gasoline", "n.海滩", "adj.官方的;正式的;公务的", "n 航行;航海 "}},
        {2, 97, {"n.午夜;子夜", "在白天", "n.火焰;光芒;热情", "在…下面 "}},
        {2, 104, {"n.洞穴;地窖 ", "n.地铁", "n.电梯;升降机", "n.＜英＞汽油＜美＞gasoline"}},
    };
    for (const Offer& o : offers) {
        auto lists = optionLists(level(o.level));
        for (int m = 0; m < 4; ++m)
            EXPECT_EQ(lists[m][o.word], o.options[m]) << o.level << "/" << o.word << " list " << m + 1;
    }
}

// ---- screen flow -----------------------------------------------------------

struct Session {
    explicit Session(int n, std::vector<int> sequence = {0}) : host(std::move(sequence)), rules(level(n), host)
    {
        // A session begins on the opening screen; a test has to tick once to reach the menu, where
        // clicks begin to count.
        rules.start();
    }
    // Members are built in the order they are declared, and rules is built from host, so host has
    // to stay first.
    FakeHost host;
    Rules rules;
};

TEST(Flow, OpeningFrameLastsOneFrameAndIgnoresClicks)
{
    Session run(1);
    EXPECT_EQ(run.rules.screen(), Screen::Opening);
    // These are buttons of four later screens; a click before the first tick must neither act at
    // once nor be kept for the menu.
    for (Button b : {Button::EnterPass, Button::EnterPractice, Button::Next, Button::Start})
        run.rules.click(b);
    EXPECT_EQ(run.rules.screen(), Screen::Opening);
    run.rules.tick();
    EXPECT_EQ(run.rules.screen(), Screen::Menu);
    // Further ticks change nothing: from the menu on, clicks alone move between the screens.
    run.rules.tick();
    EXPECT_EQ(run.rules.screen(), Screen::Menu);
    EXPECT_TRUE(run.host.clips.empty());
}

TEST(Flow, PassWalksForwardToTheLastWordAndBack)
{
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        Session run(n);
        Rules& r = run.rules;
        const int last = r.wordCount() - 1;
        r.tick();
        // Buttons of other screens are dead on the menu.
        for (Button b : {Button::Next, Button::Previous, Button::Again, Button::Start, Button::LetterA, Button::Reset})
            r.click(b);
        EXPECT_EQ(r.screen(), Screen::Menu);

        r.click(Button::EnterPass);
        EXPECT_EQ(r.screen(), Screen::Word);
        EXPECT_EQ(r.i, 0);
        r.click(Button::Previous);  // nothing before word 0
        r.click(Button::Again);     // only on the last word
        EXPECT_EQ(r.i, 0);
        // The one clip is that of word 0, requested on entering; the two dead clicks added none.
        EXPECT_EQ(run.host.clips.size(), 1u);
        for (int step = 1; step <= last; ++step) {
            r.click(Button::Next);
            // Asserted because step also indexes the word table: once the two disagree, the rest
            // of the walk would only repeat the failure.
            ASSERT_EQ(r.i, step);
            EXPECT_EQ(r.eword, level(n).words[step].headword);
            EXPECT_EQ(r.cword, level(n).words[step].gloss);
        }
        r.click(Button::Next);  // gone on the last word
        EXPECT_EQ(r.i, last);
        for (int step = last - 1; step >= 0; --step) {
            r.click(Button::Previous);
            ASSERT_EQ(r.i, step);
        }
        // One clip on entering, then one for each step forward and back: with 60 words last is 59,
        // and 1 + 59 + 59 = 119.
        EXPECT_EQ(r.eword, level(n).words[0].headword);
        // Every word shown requested its clip, the dead clicks none.
        EXPECT_EQ(run.host.clips.size(), static_cast<std::size_t>(2 * last + 1));
        // Walking through the words takes no random numbers; those belong to the quiz.
        EXPECT_TRUE(run.host.draws.empty());

        // Back to the last word, the one place where Again works. It leads to the menu, and
        // entering once more must start at word 0, not where the walk ended.
        for (int step = 0; step < last; ++step)
            r.click(Button::Next);
        r.click(Button::Again);
        EXPECT_EQ(r.screen(), Screen::Menu);
        r.click(Button::EnterPass);
        EXPECT_EQ(r.eword, level(n).words[0].headword);
    }
}

TEST(Flow, IntroLeadsOnlyToTheQuestionScreen)
{
    Session run(1);
    Rules& r = run.rules;
    r.tick();
    r.click(Button::EnterPractice);
    EXPECT_EQ(r.screen(), Screen::Intro);
    for (Button b : {Button::EnterPass, Button::Next, Button::Previous, Button::Again, Button::LetterA, Button::Reset})
        r.click(b);
    EXPECT_EQ(r.screen(), Screen::Intro);
    r.click(Button::Start);
    EXPECT_EQ(r.screen(), Screen::Question);
    // nl counts the words still to be answered, so it is the whole table before the first answer.
    EXPECT_EQ(r.nl, 60);
    r.click(Button::Reset);  // dead while words are left
    r.click(Button::EnterPass);
    EXPECT_EQ(r.screen(), Screen::Question);
    EXPECT_EQ(r.nl, 60);
}

// ---- quiz ------------------------------------------------------------------

TEST(Quiz, OptionsStandAtTheDrawnLetter)
{
    // The first draw picks nnum, the second k.
    for (int k = 0; k < 4; ++k) {
        // Both numbers come through the host's modulo unchanged: 31 % 60 is 31, and k % 4 is k.
        Session run(1, {31, k});
        Rules& r = run.rules;
        r.tick();
        r.click(Button::EnterPractice);
        r.click(Button::Start);
        // The host records the bound of each draw: 60 words to choose from, then 4 letters for the
        // right answer. A draw more, or in another order, would shift the fixed sequences used
        // throughout these tests.
        EXPECT_EQ(run.host.draws, (std::vector<int>{60, 4}));
        ASSERT_EQ(r.nnum, 31);
        EXPECT_EQ(r.question, "curtain");
        EXPECT_EQ(r.k, k);
        const char* expected[4] = {"n.窗帘", "不再...", "不想", "n.伙伴 合作者"};
        // The lists follow one another from letter k and wrap after the fourth. With k = 2 the
        // right gloss stands at C, the second list's text at D, the third's at A and the fourth's
        // at B.
        for (int m = 0; m < 4; ++m)
            EXPECT_EQ(r.answer[(k + m) % 4], expected[m]) << "k " << k;
    }
}

// Answers every question, right on the odd-numbered ones; returns the
// headwords asked, in order.
std::vector<std::string> takeQuiz(Session& run, int* expectedScore)
{
    Rules& r = run.rules;
    const int total = r.wordCount();
    std::vector<std::string> asked;
    *expectedScore = 0;
    for (int q = 0; q < total; ++q) {
        // Holds before each answer: a word is either left, answered right or answered wrong, and q
        // of them have been answered.
        EXPECT_EQ(r.nl + r.score + r.wrong, total);
        EXPECT_EQ(r.score + r.wrong, q);
        // nnum is a place in the list of words left, not in the level's table: the list shrinks
        // with the answers, so the same number can mean another word later.
        EXPECT_EQ(r.question, r.englsiword[static_cast<std::size_t>(r.nnum)]);
        EXPECT_FALSE(r.resetbtActive);
        asked.push_back(r.question);
        // The right letter is found by its text, as a student would find it. A text that is not
        // offered gives 4, one past the last letter, which the next check catches.
        int right = static_cast<int>(std::find(r.answer, r.answer + 4, r.chineseword[static_cast<std::size_t>(r.nnum)])
                                     - r.answer);
        EXPECT_LT(right, 4);
        const bool answerRight = q % 2 == 1;
        *expectedScore += answerRight ? 1 : 0;
        // A wrong answer lies 1 to 3 letters past the right one, so it never lands on it, and q
        // varies which one is taken. With right = 2 and q = 4 it is (2 + 1 + 1) % 4 = 0, letter A.
        // The cast relies on the four letters having consecutive values in Button.
        r.click(
            static_cast<Button>(static_cast<int>(Button::LetterA) + (answerRight ? right : (right + 1 + q % 3) % 4)));
        // An answered word must leave the five gloss lists together with its headword, because
        // nnum indexes them side by side; a list left longer would pair words with the wrong
        // glosses.
        for (const auto* list : {&r.chineseword, &r.chineseword1, &r.chineseword2, &r.chineseword3, &r.chineseword4})
            EXPECT_EQ(list->size(), r.englsiword.size());
    }
    return asked;
}

TEST(Quiz, AsksEveryWordOnceAndCountsAMixedQuiz)
{
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        // The host cycles through these ten numbers and reduces each to the bound asked for, so
        // the draws stay in range as the list of words shrinks.
        Session run(n, {7, 3, 0, 2, 41, 1, 13, 0, 99, 2});
        Rules& r = run.rules;
        const int total = r.wordCount();
        r.tick();
        r.click(Button::EnterPractice);
        r.click(Button::Start);
        int expectedScore = 0;
        auto asked = takeQuiz(run, &expectedScore);
        std::set<std::string> distinct(asked.begin(), asked.end());
        // As many questions as words were asked, so no repeats among them means that none was left
        // out either.
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(total));
        // Odd-numbered questions are answered right, counting from 0: that makes 30 of 60 in level
        // one, and 52 of 105 in level two.
        EXPECT_EQ(r.score, expectedScore);
        EXPECT_EQ(r.wrong, total - expectedScore);
        EXPECT_EQ(r.nl, 0);
        EXPECT_TRUE(r.resetbtActive);

        // The last question stays; letters are dead and play nothing.
        const std::string lastQuestion = r.question;
        const std::string lastA = r.answer[0];
        // Taken before the dead clicks, to show that they request no clip.
        const auto clips = run.host.clips.size();
        for (Button b : {Button::LetterA, Button::LetterB, Button::LetterC, Button::LetterD})
            r.click(b);
        EXPECT_EQ(r.score + r.wrong, total);
        EXPECT_EQ(r.question, lastQuestion);
        EXPECT_EQ(r.answer[0], lastA);
        EXPECT_EQ(run.host.clips.size(), clips);
        EXPECT_EQ(asked.back(), lastQuestion);

        r.click(Button::Reset);
        EXPECT_EQ(r.screen(), Screen::Menu);
        // Reset fills the list of words again at once, before practice is entered.
        EXPECT_EQ(r.englsiword.size(), static_cast<std::size_t>(total));
        r.click(Button::EnterPractice);
        // The counts are already back at zero on the intro screen, before Start draws the first
        // question.
        EXPECT_EQ(r.score, 0);
        EXPECT_EQ(r.wrong, 0);
        r.click(Button::Start);
        EXPECT_EQ(r.nl, total);
    }
}

TEST(Quiz, SameGlossIsRightForEitherWord)
{
    // Words 33 and 34 of level 1 share "不再...": the text decides.
    for (int word : {33, 34}) {
        // The first number picks the word, and the 0 puts its right gloss at letter A.
        Session run(1, {word, 0});
        Rules& r = run.rules;
        r.tick();
        r.click(Button::EnterPractice);
        r.click(Button::Start);
        ASSERT_EQ(r.answer[0], "不再...");
        r.click(Button::LetterA);
        EXPECT_EQ(r.score, 1) << word;
        EXPECT_EQ(r.wrong, 0);
        // One word is gone, not two: the other word with the same gloss stays in the quiz.
        EXPECT_EQ(r.englsiword.size(), 59u);
    }
}

// ---- clips -----------------------------------------------------------------

TEST(Clips, RequestsTheHeadwordsClipOnTheSoundVoice)
{
    struct Case {
        int level;
        int word;
        // As the host records it: the voice, a bar, then the path, in which blanks and apostrophes
        // of the headword stay as they are.
        const char* clip;
    };
    const Case cases[] = {
        {1, 0, "sound|sounds/book1/1/survey.mp3"},
        {1, 5, "sound|sounds/book1/1/calm down.mp3"},
        {1, 8, "sound|sounds/book1/1/be concerned about.mp3"},
        {2, 71, "sound|sounds/book1/2/change one's mind.mp3"},
        {2, 74, "sound|sounds/book1/2/make up one's mind.mp3"},
        {2, 104, "sound|sounds/book1/2/cave.mp3"},
    };
    for (const Case& c : cases) {
        // On the word screen...
        Session pass(c.level);
        pass.rules.tick();
        pass.rules.click(Button::EnterPass);
        for (int s = 0; s < c.word; ++s)
            pass.rules.click(Button::Next);
        // Each word passed on the way requested its own clip, so the last one recorded belongs to
        // the word now shown.
        EXPECT_EQ(pass.host.clips.back(), c.clip);
        // ...and when the word is asked.
        Session quiz(c.level, {c.word, 0});
        quiz.rules.tick();
        quiz.rules.click(Button::EnterPractice);
        quiz.rules.click(Button::Start);
        // The menu and the intro request nothing; the first clip comes with the first question.
        ASSERT_EQ(quiz.host.clips.size(), 1u);
        EXPECT_EQ(quiz.host.clips.back(), c.clip);
    }
}

TEST(Clips, UnsafeHeadwordPlaysNothing)
{
    // A copy, because level() hands out the one object that the other tests read.
    Level l = level(1);
    // Both headwords contain a slash, so as file names they would lead out of the level's folder
    // or into one below it.
    l.words[1].headword = "../../secret";
    l.words[2].headword = "a/b";
    // Session takes its words from level(), so the host and the rules are set up by hand here,
    // start() included.
    FakeHost host;
    Rules r(l, host);
    r.start();
    r.tick();
    r.click(Button::EnterPass);
    r.click(Button::Next);
    r.click(Button::Next);
    r.click(Button::Next);
    // The walk goes on past the two silent words: words 1 and 2 are shown without a clip, and word
    // 3 plays its own again.
    EXPECT_EQ(r.eword, l.words[3].headword);
    EXPECT_EQ(host.clips,
              (std::vector<std::string>{"sound|sounds/book1/1/survey.mp3", "sound|sounds/book1/1/ignore.mp3"}));
}

}  // namespace
}  // namespace lex::acquaintance

// The match's page texts come from its screens record.
#include <string>

#include <gtest/gtest.h>

#include "activities/level1game/Pages.h"
#include "toolkit/Records.h"
#include "tests/level1game/Fixture.h"

namespace lex::level1game {
namespace {

const PageElement* labelOf(const Page& page, Button button)
{
    for (const PageElement& e : page.elements)
        if (e.button == button)
            return &e;
    return nullptr;
}

TEST(Level1Pages, TheRecordGivesEachButtonItsLabelAndHoverColour)
{
    // Kept in a local because the cases below hold pointers to its pages.
    const Pages pages = test::assetPages();
    struct {
        const Page* page;
        Button button;
        const char* text;
    } cases[] = {{&pages.ready, Button::Start, "开始"},
                 {&pages.result, Button::Replay, "再玩一次"},
                 {&pages.result, Button::Leave, "我要离开"}};
    for (const auto& c : cases) {
        const PageElement* label = labelOf(*c.page, c.button);
        // Stops the test before a null label is dereferenced below.
        ASSERT_NE(label, nullptr) << c.text;
        // Only the last run is compared, so a label may carry other runs before its text.
        EXPECT_EQ(label->runs.back().text, c.text);
        EXPECT_EQ(label->colour, 0x000000u) << c.text;
        EXPECT_EQ(label->hoverColour, 0x00ff00u) << c.text;
    }
    EXPECT_EQ(labelOf(pages.play, Button::Start), nullptr);
    // "4.答对一题得1分，答错一题扣1分。": digits and points in Arial.
    const PageElement& rule4 = pages.ready.elements[8];
    // One letter is kept for each run, A for Arial and S for any other face. ASASAS therefore
    // means six runs: "4.", "答对一题得", "1", "分，答错一题扣", "1", "分。".
    std::string text, faces;
    for (const TextRun& run : rule4.runs) {
        text += run.text;
        faces += run.face == "Arial" ? "A" : "S";
    }
    EXPECT_EQ(text, "4.答对一题得1分，答错一题扣1分。");
    EXPECT_EQ(faces, "ASASAS");
    EXPECT_DOUBLE_EQ(pages.panelLeft, 399.15);
}

TEST(Level1Pages, TheRulesLineGivesTheMatchItsTimeScoreCountdownMusicAndThrow)
{
    const GameRules r = test::assetPages().rules;
    // Comparing one vector reports all five values together when any of them is off.
    EXPECT_EQ((std::vector<int>{r.seconds, r.winningScore, r.countdownSeconds, r.musicPlays, r.throwSoundFrame}),
              (std::vector<int>{500, 60, 5, 99, 13}));
}

TEST(Level1Pages, MalformedRecordsNameTheirLine)
{
    // Complete except for its rules line, so by itself it yields "no rules line".
    const std::string head = "screen ready\nscreen play\npanel 1 2 3 4\nscreen result\n";
    const std::string rules = "rules time 500 win 60 countdown 5 plays 99 throw 13\n";
    struct {
        std::string text;
        const char* message;
    } cases[] = {
        {head + "field qz 1 2 3 4 \"Arial\" 24 regular #000000\n", "line 5: unknown field variable qz"},
        {head + "text 1 2 0 regular #000000 1 \"宋体\" \"x\"\n", "line 5: size and stretch must be positive"},
        {head + "fit 5 5 4 9 bold #000000 \"宋体\" \"x\"\n", "line 5: an empty box"},
        {head + "button exit hover #00ff00\n", "line 5: unknown button exit"},
        {head + "button leave arrow left 1 2 3\n", "line 5: a button here is drawn by its labels"},
        {head + "label fit 1 2 3 4 bold #000000 \"宋体\" \"x\"\n", "line 5: a label must follow its button"},
        {head + "button leave hover #00ff00\nrule 1 2 3 4 #000000\nlabel text 1 2 3 regular #000000 1 \"宋体\" \"x\"\n",
         "line 7: a label must follow its button"},
        {head + "button leave hover #00ff00\nlabel rule 1 2 3 4 #000000\n", "line 6: unknown element rule"},
        {head + "rule 1 2 3 4 #00ff0\n", "line 5: not a colour: #00ff0"},
        {head + "text 1 2 3 regular #000000 1 \"宋体\n", "line 5: unterminated quote"},
        {head + "screen play\n", "line 5: screen given twice"},
        {"text 1 2 3 regular #000000 1 \"宋体\" \"x\"\n", "line 1: element before the first screen line"},
        {"screen ready\npanel 1 2 3 4\n", "line 2: the score panel is on the play screen"},
        {"screen ready\nscreen play\npanel 1 2 3 4\n", "a screen is missing"},
        {"screen ready\nscreen play\nscreen result\n", "no score panel"},
        {head, "no rules line"},
        {head + rules + rules, "line 6: rules given twice"},
        {head + "rules time 500 win 60 countdown 501 plays 99 throw 13\n", "line 5: countdown must be from 0 to 500"},
        {head + "rules time 500 win 60 plays 99 countdown 5 throw 13\n", "line 5: the rules line needs countdown here"},
        {head + "rules time 500 win 60 countdown 5 plays 99 throw 15\n", "line 5: throw must be from 1 to 14"},
        {head + "rules time 0 win 60 countdown 0 plays 99 throw 13\n", "line 5: time must be from 1 to 100000"},
    };
    for (const auto& c : cases) {
        try {
            parsePages(c.text);
            // Reached only when parsePages returned normally. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const RecordError& e) {
            // A substring is enough, so the exception may put more text around the message.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The control case: with one valid rules line the same head parses, which pins the errors
    // above on what each case changed.
    EXPECT_NO_THROW(parsePages(head + rules));
}

}  // namespace
}  // namespace lex::level1game

/*
 * Checks the five word sets that the game ships with and the parser that reads such rows. A row
 * holds a headword, a tab and a puzzle line, which repeats the headword with an underscore for one
 * letter, then a space and the gloss. Some rows are compared text for text, all are checked for
 * this form, and broken rows must be refused.
 */
#include <gtest/gtest.h>

#include "toolkit/Records.h"

#include "tests/lettershoot/Fixture.h"

using namespace lex::lettershoot::test;

// These sizes are also the number of turns in a game, as each word gets one turn.
TEST(WordSet, ShippedSetsHaveTheirSizes)
{
    const int sizes[] = {24, 24, 24, 24, 12};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(static_cast<int>(shippedSet(n).size()), sizes[n - 1]) << "set " << n;
}

TEST(WordSet, RowsAreStoredExactly)
{
    struct Case {
        int set;
        int index;
        const char* headword;
        const char* puzzle;
        const char* missing;
    };
    // Indexes count from 0. The missing letter is the headword's character at the underscore: in
    // "finall_" that is place 6, the y of "finally". Its case is kept, so "AD" gives "A".
    const Case cases[] = {
        {1, 0, "finally", "finall_ 最后", "y"},
        {1, 12, "change one's mind", "ch_nge one's mind 改变主意", "a"},
        {1, 23, "schedule", "sched_le 时间表", "u"},
        {2, 11, "play a part in", "pla_ a part in 扮演角色", "y"},
        {3, 8, "enrich", "_nrich 使富裕", "e"},
        {3, 9, "Danish", "Dan_sh 丹麦语（的）", "i"},
        {3, 13, "AD", "_D 公元", "A"},
        {3, 14, "base", "b_se 以...为根据", "a"},
        {3, 18, "gas", "g_s 汽油，气体", "a"},
        {4, 0, "come up", "come _p 走近 提出", "u"},
        {4, 5, "make up one's mind", "make up one's m_nd 下决心", "i"},
        {4, 12, "pace", "p_ce 步子 踱步", "a"},
        {5, 1, "view", "vie_ 看法 观看", "w"},
        {5, 9, "Laotian", "Laot_an 老挝人/的", "i"},
        {5, 11, "cave", "c_ve 洞穴", "a"},
    };
    for (const Case& c : cases) {
        const auto set = shippedSet(c.set);
        const WordEntry& entry = set.at(static_cast<std::size_t>(c.index));
        EXPECT_EQ(entry.headword, c.headword);
        EXPECT_EQ(entry.puzzleLine, c.puzzle);
        EXPECT_EQ(missingCharacter(entry), c.missing) << c.headword;
    }
}

TEST(WordSet, EveryPuzzleLineIsTheHeadwordWithOneLetterOutAndAGloss)
{
    for (int n = 1; n <= 5; ++n)
        for (const WordEntry& entry : shippedSet(n)) {
            auto word = utf8Characters(entry.headword);
            auto puzzle = utf8Characters(entry.puzzleLine);
            // Leaves room for the space and at least one character of gloss, and keeps the index
            // word.size() used below inside the line.
            ASSERT_GT(puzzle.size(), word.size() + 1) << entry.headword;
            std::size_t at = 0;
            while (puzzle[at] != "_")
                ++at;
            // Puts the gap into the headword too, so that one comparison covers the letters on
            // both sides: "pace" becomes p, _, c, e and must equal the first four characters of
            // its puzzle line.
            word[at].assign(1, '_');
            EXPECT_EQ(std::vector<std::string>(puzzle.begin(), puzzle.begin() + static_cast<long>(word.size())), word);
            EXPECT_EQ(puzzle[word.size()], " ") << entry.headword;
        }
}

TEST(WordSet, MalformedRowsAreRefused)
{
    const char* bad[] = {
        "finally finall_ 最后\n",   // no tab
        "finally\tfinally 最后\n",  // no underscore
        "finally\tfinels_ 最后\n",  // text before "_" differs from the headword
        "fin\tfinall_ 最后\n",      // "_" beyond the headword
        "",                         // no word at all
        "yak\ty_k 牦牛\r\n",        // a carriage return
        "yak\ty_k\t牦牛\n",         // three texts
    };
    for (const char* text : bad)
        EXPECT_THROW(parseWordSet(text), lex::RecordError) << text;
    // Two good rows are accepted, and the last one needs no newline at its end.
    EXPECT_EQ(parseWordSet("AD\t_D 公元\nyak\ty_k 牦牛").size(), 2u);
}

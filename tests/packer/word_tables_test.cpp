// The word tables' check: a bad row stops the build with its file, row and
// field; the shipped tables pass.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/Files.h"
#include "tools/packer/WordTables.h"

using lex::words::checkWordTable;
using lex::words::WordTableError;

namespace {

std::string shipped(const std::string& path)
{
    return lex::fixture::fileText(std::string(LEX_SOURCE_DIR) + "/" + path);
}

// `count` good rows of "<prefix><i><TAB><second field>[<TAB>...]".
std::string rows(int count, const std::string& prefix, const std::string& rest)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += prefix + std::to_string(i) + "\t" + rest + "\n";
    return text;
}

// The error message, or "" when the table passes.
std::string errorOf(const std::string& activity, const std::string& table, const std::string& screens = "")
{
    try {
        checkWordTable(activity, "t.tsv", table, screens);
    } catch (const WordTableError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(WordTables, ABadRowIsNamedByFileRowAndField)
{
    const std::string level1 = shipped("assets/acquaintance/level1.screens");
    const std::string good = rows(40, "word", "n.词");
    const std::string shoot = "calm\tc_lm 平静的\n";
    const struct Case {
        const char* name;
        const char* activity;
        std::string table;
        std::string error;
    } cases[] = {
        {"missing gloss", "acquaintance", good + "survey\n", "t.tsv:41: field 2 (gloss) is missing"},
        {"empty gloss", "acquaintance", good + "survey\t\n", "t.tsv:41: field 2 (gloss) is empty"},
        {"empty headword", "acquaintance", "\tn.调查\n" + good, "t.tsv:1: field 1 (headword) is empty"},
        {"a tab too many", "acquaintance", good + "a\tb\tc\n", "t.tsv:41: a tab after field 2 (gloss)"},
        {"headword twice", "acquaintance", good + "word7\tn.词\n", "t.tsv:41: field 1 (headword) \"word7\" is also on row 7"},
        {"headword too wide", "acquaintance", good + "incomprehensibilities-and-more\tn.词\n",
         "t.tsv:41: field 1 (headword) \"incomprehensibilities-and-more\" is too wide for its field eword"},
        {"too few rows for four choices", "acquaintance", rows(3, "w", "n.词"), "t.tsv: 3 rows: the word acquaintance asks each word with 4 choices"},
        {"fewer rows than the level names", "acquaintance", rows(20, "w", "n.词"),
         "t.tsv: 20 rows: the word acquaintance cannot take the table: level description, line 8: fixed entry out of range"},
        {"carriage return", "acquaintance", good + "survey\tn.调查\r\n", "t.tsv:41: a carriage return"},
        {"no line end", "lettershoot", "calm\tc_lm 平静的", "t.tsv: the last row has no line end"},
        {"empty table", "lettershoot", "", "t.tsv: the table has no rows"},
        {"letter not in the word", "lettershoot", shoot + "finally\tfinxll_ 最后\n",
         "t.tsv:2: field 2 (puzzle line) \"finxll_ 最后\" does not leave out a letter of \"finally\""},
        {"no letter left out", "lettershoot", shoot + "finally\tfinally 最后\n",
         "t.tsv:2: field 2 (puzzle line) \"finally 最后\" does not leave out a letter of \"finally\""},
        {"gap past the word", "lettershoot", shoot + "cab\tcab_ 出租车\n",
         "t.tsv:2: field 2 (puzzle line) \"cab_ 出租车\" does not leave out a letter of \"cab\""},
        {"headword too wide for the word line", "lettershoot", shoot + "incomprehensibilities-and-more\tincomprehensibilities-and-mor_ 词\n",
         "t.tsv:2: field 1 (headword) \"incomprehensibilities-and-more\" is too wide for the word line"},
        {"missing clip key", "level1game", rows(59, "w", "w\t词") + "calm\n", "t.tsv:60: field 2 (clip key) is missing"},
        {"unknown activity", "quiz", good, "t.tsv: no word table is known for the activity \"quiz\""},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf(c.activity, c.table, level1);
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.name << ": " << error;
    }
    // The good tables the cases start from pass.
    EXPECT_EQ(errorOf("acquaintance", good, level1), "");
    EXPECT_EQ(errorOf("lettershoot", shoot), "");
    // The match plays as many words as its table has.
    for (int n : {1, 59, 60, 61})
        EXPECT_EQ(errorOf("level1game", rows(n, "w", "w\t词")), "") << n;
}

TEST(WordTables, TheShippedTablesPassAndOnlyLongGlossesWarn)
{
    const struct Case {
        const char* manifest;
        const char* table;
        std::size_t warnings;  // glosses and puzzle lines too wide for their field even condensed, cut off there
    } cases[] = {
        {"FLASH2", "level1.tsv:", 0},       {"FLASH4", "level2.tsv:", 0},       {"FLASH3", "level1game.tsv:", 0},
        {"FLASH5", "lettershoot1.tsv:", 0}, {"FLASH6", "lettershoot2.tsv:", 0}, {"FLASH7", "lettershoot3.tsv:", 0},
        {"FLASH8", "lettershoot4.tsv:", 0}, {"FLASH9", "lettershoot5.tsv:", 0},
    };
    for (const Case& c : cases) {
        const std::string path = std::string(LEX_SOURCE_DIR) + "/assets/movies/" + c.manifest + ".movie";
        std::vector<std::string> warnings;
        EXPECT_NO_THROW(warnings = lex::words::checkManifestWordTables(path)) << c.manifest;
        EXPECT_EQ(warnings.size(), c.warnings) << c.manifest;
        for (const auto& w : warnings)
            EXPECT_NE(w.find(c.table), std::string::npos) << w;
    }
}

// A puzzle line wider than the word line is condensed to fit; only one too
// wide even at the narrowest is cut off, and warned of.
TEST(WordTables, OnlyAPuzzleLineTooWideEvenCondensedWarns)
{
    const struct {
        int characters;  // of the gloss, each 32 px wide in a 381 px line
        std::size_t warnings;
    } cases[] = {{8, 0}, {14, 0}, {22, 1}};
    for (const auto& c : cases) {
        std::string gloss;
        for (int i = 0; i < c.characters; ++i)
            gloss += "平";
        const auto warnings = checkWordTable("lettershoot", "t.tsv", "calm\tc_lm " + gloss + "\n", "");
        ASSERT_EQ(warnings.size(), c.warnings) << c.characters;
        if (c.warnings) {
            EXPECT_NE(warnings[0].find("t.tsv:1: field 2 (puzzle line)"), std::string::npos) << warnings[0];
        }
    }
}

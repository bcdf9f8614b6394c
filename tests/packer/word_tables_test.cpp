// The word tables' check: a bad row stops the build with its file, row and
// column, in the reader's words; the shipped tables pass; the movie packs
// the table as the reader read it.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "movie/MovieFormat.h"
#include "player/MovieDecoder.h"

#include "tests/support/Files.h"
#include "tools/packer/MoviePacker.h"
#include "tools/packer/WordTables.h"

using lex::words::checkWordTable;
using lex::words::WordTableError;

namespace {

// Kept as a path, not as text: checkManifestWordTables takes the place of the level 1 table and is
// not handed its contents.
const std::string kLevel1 = std::string(LEX_SOURCE_DIR) + "/assets/words/level1.tsv";

std::string shipped(const std::string& path)
{
    return lex::fixture::fileText(std::string(LEX_SOURCE_DIR) + "/" + path);
}

// `count` good rows of "<prefix><i><TAB><second field>[<TAB>...]".
std::string rows(int count, const std::string& prefix, const std::string& rest)
{
    std::string text;
    // Numbering starts at 1, so the number in a headword is also its row: "word7" stands on row 7,
    // which the duplicate case relies on.
    for (int i = 1; i <= count; ++i)
        text += prefix + std::to_string(i) + "\t" + rest + "\n";
    return text;
}

// `count` good rows of the match: "w<i><TAB>w<i><TAB>词<i>".
std::string matchRows(int count)
{
    std::string text;
    // Headword and clip key are the same here, so a row is unique in both and names its own clip.
    for (int i = 1; i <= count; ++i)
        text += "w" + std::to_string(i) + "\tw" + std::to_string(i) + "\t词" + std::to_string(i) + "\n";
    return text;
}

// The error message, or "" when the table passes.
std::string errorOf(const std::string& activity, const std::string& table, const std::string& screens = "")
{
    try {
        // The warnings returned are dropped, so a table that only warns counts as passing. Any
        // exception that is not a WordTableError goes through and fails the test.
        checkWordTable(activity, "t.tsv", table, screens);
    } catch (const WordTableError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// Each case adds one fault to a table that otherwise passes, so the message can only come from
// that fault. The row in the message is the line in the file: after 40 good rows the bad one is
// row 41, and a blank line put in front makes it row 42.
TEST(WordTables, ABadRowIsNamedByFileRowAndField)
{
    const std::string level1 = shipped("assets/acquaintance/level1.screens");
    // Forty rows clear both lower limits, the 4 choices of the quiz and the 32 words the screens
    // use, so neither hides the fault under test.
    const std::string good = rows(40, "word", "n.词");
    const std::string shoot = "calm\tc_lm 平静的\n";
    const struct Case {
        const char* name;
        const char* activity;
        std::string table;
        std::string error;
    } cases[] = {
        {"missing gloss", "acquaintance", good + "survey\n", "t.tsv, row 41, gloss: is missing"},
        {"empty gloss", "acquaintance", good + "survey\t\n", "t.tsv, row 41, gloss: is empty"},
        {"empty headword", "acquaintance", "\tn.调查\n" + good, "t.tsv, row 1, headword: is empty"},
        {"a tab too many", "acquaintance", good + "a\tb\tc\n", "t.tsv, row 41: a row has 2 columns (headword, gloss)"},
        {"headword twice", "acquaintance", good + "word7\tn.词\n",
         "t.tsv, row 41, headword: \"word7\" is also on row 7"},
        {"headword too wide", "acquaintance", good + "incomprehensibilities-and-more\tn.词\n",
         "t.tsv, row 41, headword: \"incomprehensibilities-and-more\" is too wide for its box"},
        {"a blank line counts as a line of the file", "acquaintance",
         "\n" + good + "incomprehensibilities-and-more\tn.词\n",
         "t.tsv, row 42, headword: \"incomprehensibilities-and-more\" is too wide for its box"},
        {"too few rows for four choices", "acquaintance", rows(3, "w", "n.词"),
         "t.tsv: the list has 3 words; the quiz asks each word with 4 choices"},
        {"fewer rows than the level names", "acquaintance", rows(31, "w", "n.词"),
         "t.tsv: the list has 31 words; the word acquaintance's screens use word 32, so it needs at least 32"},
        {"empty table", "lettershoot", "", "t.tsv: the list holds no words"},
        {"letter not in the word", "lettershoot", shoot + "finally\tfinxll_ 最后\n",
         "t.tsv, row 2, puzzle line: \"finxll_ 最后\" does not start with \"finally\" with exactly one letter"},
        {"no letter left out", "lettershoot", shoot + "finally\tfinally 最后\n",
         "t.tsv, row 2, puzzle line: \"finally 最后\" does not start with \"finally\" with exactly one letter"},
        {"gap past the word", "lettershoot", shoot + "cab\tcab_ 出租车\n",
         "t.tsv, row 2, puzzle line: \"cab_ 出租车\" does not start with \"cab\" with exactly one letter"},
        {"headword too wide for the word line", "lettershoot",
         shoot + "incomprehensibilities-and-more\tincomprehensibilities-and-mor_ 词\n",
         "t.tsv, row 2, headword: \"incomprehensibilities-and-more\" is too wide for the word line"},
        {"missing clip key", "level1game", matchRows(59) + "calm\n", "t.tsv, row 60, clip key: is missing"},
        {"unknown activity", "quiz", good, "t.tsv: no word table is known for the activity \"quiz\""},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf(c.activity, c.table, level1);
        // Only the start of the message is compared, so a case may leave out how it goes on. A
        // table that wrongly passes gives "", which matches no expected text here.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.name << ": " << error;
    }
    // The good tables the cases start from pass, as teachers' tools save them too.
    EXPECT_EQ(errorOf("acquaintance", good, level1), "");
    // The edge of the limit: 32 rows pass, while the case with 31 above is refused.
    EXPECT_EQ(errorOf("acquaintance", rows(32, "w", "n.词"), level1), "");
    EXPECT_EQ(errorOf("lettershoot", shoot), "");
    // A byte order mark, a header row, CRLF line ends and a last row without a line end, all in
    // one table.
    EXPECT_EQ(errorOf("acquaintance", "\xEF\xBB\xBF单词\t释义\r\n" + good + "survey\tn.调查", level1), "");
    // The gloss is in GBK, not UTF-8, and must still be read as text.
    EXPECT_EQ(errorOf("lettershoot", "calm\tc_lm \xC6\xBD\xBE\xB2\xB5\xC4\r\n"), "");
    // The match plays as many words as its table has.
    for (int n : {1, 59, 60, 61})
        EXPECT_EQ(errorOf("level1game", matchRows(n)), "") << n;
}

TEST(WordTables, TheShippedTablesPassAndOnlyLongGlossesWarn)
{
    const struct Case {
        const char* manifest;
        const char* table;
        // With a count of 0 the table must fit completely; a longer gloss added to a shipped table
        // shows up here first.
        std::size_t warnings;  // glosses and puzzle lines too wide for their field even condensed, cut off there
    } cases[] = {
        {"FLASH2", "level1.tsv, row ", 0},       {"FLASH4", "level2.tsv, row ", 0},
        {"FLASH3", "level1game.tsv, row ", 0},   {"FLASH5", "lettershoot1.tsv, row ", 0},
        {"FLASH6", "lettershoot2.tsv, row ", 0}, {"FLASH7", "lettershoot3.tsv, row ", 0},
        {"FLASH8", "lettershoot4.tsv, row ", 0}, {"FLASH9", "lettershoot5.tsv, row ", 0},
    };
    for (const Case& c : cases) {
        const std::string path = std::string(LEX_SOURCE_DIR) + "/assets/movies/" + c.manifest + ".movie";
        std::vector<std::string> warnings;
        // The assignment sits inside the macro so that the warnings outlive it. If the check
        // throws, the list stays empty and the count of 0 below still matches, so this line alone
        // reports the failure.
        EXPECT_NO_THROW(warnings = lex::words::checkManifestWordTables(path, kLevel1)) << c.manifest;
        EXPECT_EQ(warnings.size(), c.warnings) << c.manifest;
        for (const auto& w : warnings)
            EXPECT_NE(w.find(c.table), std::string::npos) << w;
    }
}

// The two tables are checked as a pair: a match word needs its row in level 1, and its clip key
// must name a clip, case included. The sunrise case expects row 61, so it holds only while the
// shipped match table has 60 rows and ends with a line end; change the number when that table
// grows.
TEST(WordTables, TheMatchIsCheckedAgainstLevel1)
{
    const std::string level1 = shipped("assets/words/level1.tsv");
    const std::string match = shipped("assets/words/level1game.tsv");
    const struct Case {
        const char* name;
        std::string match;
        std::string error;
    } cases[] = {
        {"the shipped tables", match, ""},
        {"a match word without its acquaintance row", match + "sunrise\tsunrise\t日出\n",
         "level1game.tsv, row 61, headword: \"sunrise\" has no row in level1.tsv"},
        {"a misspelt clip key", "survey\tsurvy\t调查\n", "level1game.tsv, row 1, clip key: \"survy\" names no clip"},
        {"a clip key whose case differs from the clip's", "survey\tSurvey\t调查\n",
         "level1game.tsv, row 1, clip key: \"Survey\" names no clip"},
        // Shown otherwise than level 1 spells it, and spoken by its clip: as shipped.
        {"a word shown with its gap", "calm ...down\tcalm down\t（使）平静\n", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        try {
            lex::words::checkLevel1GameAgainstLevel1("level1game.tsv", c.match, "assets/words/level1.tsv", level1);
        } catch (const WordTableError& e) {
            error = e.what();
        }
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.name << ": " << error;
        // An expected "" is the start of any message, so the comparison above cannot fail for the
        // good tables. This one makes sure that they raise no error at all.
        EXPECT_EQ(error.empty(), c.error.empty()) << c.name;
    }
}

// Each table is read twice, once by readWordList directly and once through checkWordTable, and the
// two messages must be equal in full, not just at the start.
TEST(WordTables, TheBuildGivesTheReadersMessage)
{
    // The reader's own refusals reach the build unchanged, Chinese and all.
    for (const std::string& table :
         {std::string("calm\tc_lm 平静的\nblock\tbl_ck街区\n"), std::string("calm\tc_lm 平静的\n\xFF\xFE\x00"),
          std::string("recover\u3000\tr_cover 恢复\n")}) {
        std::string reader;
        try {
            lex::words::readWordList(lex::words::Columns::LetterShoot, "t.tsv", table);
        } catch (const lex::words::WordListError& e) {
            reader = e.what();
        }
        // Were the reader to accept the table, both messages would be "" and the comparison below
        // would pass without testing anything.
        ASSERT_FALSE(reader.empty()) << table;
        EXPECT_EQ(errorOf("lettershoot", table), reader);
    }
}

TEST(WordTables, TheMovieCarriesTheTableAsTheReaderReadIt)
{
    // A letter-shooting table saved by a Chinese Windows editor: GBK, CRLF,
    // a header row, no final line end.
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "packer-gbk";
    std::filesystem::create_directories(dir);
    // Binary mode keeps the CRLF as written on every platform. The stream is a temporary, closed
    // at the end of this statement, so the bytes are on disk before packMovie reads them.
    std::ofstream(dir / "words.tsv", std::ios::binary) << "\xB5\xA5\xB4\xCA\t\xCC\xEE\xBF\xD5\xD0\xD0\r\ncalm\tc_lm "
                                                          "\xC6\xBD\xBE\xB2\xB5\xC4\r\nblock\tbl_ck \xBD\xD6\xC7\xF8";
    lex::pack::Manifest m;
    m.name = "TEST";
    m.file = "test.swf";
    m.activity = "lettershoot";
    m.header.version = 9;
    // The header counts in twips, 20 to a pixel, so the stage is 14400 by 11000.
    m.header.xMaxTwips = 720 * 20;
    m.header.yMaxTwips = 550 * 20;
    // The key given here is the one the decoded movie is asked for below.
    m.data.push_back({"table", dir / "words.tsv"});
    // Packs, reads back and decodes, so the table is seen as the player gets it.
    const auto movie = lex::decodeMovie(lex::swf::readMovie(lex::pack::packMovie(m)));
    // What comes out is UTF-8 with plain line feeds, without the header row and with a line end
    // after the last row.
    EXPECT_EQ(movie.content.data.at("table"), "calm\tc_lm 平静的\nblock\tbl_ck 街区\n");
}

// A puzzle line wider than the word line is condensed to fit; only one too
// wide even at the narrowest is cut off, and warned of.
TEST(WordTables, OnlyAPuzzleLineTooWideEvenCondensedWarns)
{
    // The gloss alone takes 8 * 32 = 256 px, which fits; 14 * 32 = 448 px, which fits once
    // narrowed to about 0.85; and 22 * 32 = 704 px, which would need about 0.54 and is cut off.
    const struct {
        int characters;  // of the gloss, each 32 px wide in a 381 px line
        std::size_t warnings;
    } cases[] = {{8, 0}, {14, 0}, {22, 1}};
    for (const auto& c : cases) {
        std::string gloss;
        for (int i = 0; i < c.characters; ++i)
            gloss += "平";
        const auto warnings = checkWordTable("lettershoot", "t.tsv", "calm\tc_lm " + gloss + "\n", "");
        // Stops the test on a wrong count, because warnings[0] below must exist.
        ASSERT_EQ(warnings.size(), c.warnings) << c.characters;
        if (c.warnings) {
            // A warning has a colon after the row number, where an error has a comma, so this text
            // also tells the two apart.
            EXPECT_NE(warnings[0].find("t.tsv, row 1: puzzle line"), std::string::npos) << warnings[0];
        }
    }
}

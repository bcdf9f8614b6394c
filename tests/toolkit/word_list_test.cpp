// The one reader of word lists: what teachers' tools save reads, and every
// bad list is refused naming its file, row and column, in both languages.
// The fixtures are written here, byte by byte, as the tools would save them.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/Files.h"
#include "toolkit/WordList.h"

using lex::words::Columns;
using lex::words::readWordList;
using lex::words::WordListError;

namespace {

// UTF-16 with its byte-order mark, as a spreadsheet saves "Unicode text".
std::string utf16(std::u16string_view text, bool little)
{
    // The mark is the code unit FEFF in the chosen byte order, so its first byte already tells the
    // two orders apart.
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    // Goes unit by unit without checking pairs, which lets a case below write half a surrogate
    // pair on purpose. "调" is U+8C03 and becomes 03 8C in little-endian order, 8C 03 in
    // big-endian.
    for (char16_t c : text) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        out += little ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

// "调查" and "街区" as a Chinese Windows editor saves them (GBK).
const std::string kGbkSurvey = "\xB5\xF7\xB2\xE9";
// As with the bytes above, the first one cannot begin a character in UTF-8, so a reader that took
// these for UTF-8 would have to fail.
const std::string kGbkBlock = "\xBD\xD6\xC7\xF8";

// Makes rows w1, w2 and so on. The headwords all differ, so a list that is too long is refused for
// its length and not for a duplicate. The gloss may repeat, because the acquaintance list allows
// that.
std::string rowsOf(std::size_t count)
{
    std::string text;
    for (std::size_t i = 1; i <= count; ++i)
        text += "w" + std::to_string(i) + "\tg\n";
    return text;
}

}  // namespace

// Every case goes in as raw bytes and must come out as UTF-8 cells, with the encoding that was
// recognised and the row each word stood on. Several cases mark where a rule stops: "word" with a
// real gloss is a word and not a header, and quotes are taken off only where they enclose a whole
// cell.
TEST(WordList, WhatTeachersToolsSaveReads)
{
    const struct Case {
        const char* name;
        // Chooses the layout: a headword and a gloss for Acquaintance, a clip key between those
        // two for Level1Game, and a headword and its puzzle line for LetterShoot.
        Columns columns;
        // A std::string rather than a C string, because plain letters in UTF-16 each carry a zero
        // byte that would end a C string early.
        std::string bytes;
        const char* encoding;
        // What is left after reading: the header row, blank lines and rows of empty cells are
        // gone, while spaces inside a gloss are kept, even at its ends.
        std::vector<std::vector<std::string>> rows;
        // The row of the file each word came from, counted from 1 with the skipped rows included.
        // In the case with blank lines the words stand on rows 2 and 5, since rows 1, 3 and 4 are
        // empty. Messages can then name the row a teacher sees in the editor.
        std::vector<int> lines;
    } cases[] = {
        {"GBK, CRLF",
         Columns::Acquaintance,
         "survey\tn." + kGbkSurvey + "\r\nblock\t" + kGbkBlock + "\r\n",
         "GB18030",
         {{"survey", "n.调查"}, {"block", "街区"}},
         {1, 2}},
        {"GB 18030's two- and four-byte forms",
         Columns::Acquaintance,
         "caf\xA8\xA6\t\x81\x39\xEF\x30\x95\x32\x82\x36\n",
         "GB18030",
         {{"café", "\xE3\x90\x81\xF0\xA0\x80\x80"}},
         {1}},
        {"UTF-16LE",
         Columns::Acquaintance,
         utf16(u"survey\tn.调查\r\nblock\t街区\r\n", true),
         "UTF-16LE",
         {{"survey", "n.调查"}, {"block", "街区"}},
         {1, 2}},
        {"UTF-16BE, no final line end",
         Columns::Acquaintance,
         utf16(u"survey\tn.调查", false),
         "UTF-16BE",
         {{"survey", "n.调查"}},
         {1}},
        {"byte-order mark",
         Columns::Acquaintance,
         "\xEF\xBB\xBFsurvey\tn.调查\n",
         "UTF-8 with BOM",
         {{"survey", "n.调查"}},
         {1}},
        {"CRLF",
         Columns::Acquaintance,
         "survey\tn.调查\r\nblock\t街区\r\n",
         "UTF-8",
         {{"survey", "n.调查"}, {"block", "街区"}},
         {1, 2}},
        {"no final line end",
         Columns::Acquaintance,
         "survey\tn.调查\nblock\t街区",
         "UTF-8",
         {{"survey", "n.调查"}, {"block", "街区"}},
         {1, 2}},
        {"blank lines, and a spreadsheet's empty row",
         Columns::Acquaintance,
         "\nsurvey\tn.调查\n\n\t\nblock\t街区\n\n",
         "UTF-8",
         {{"survey", "n.调查"}, {"block", "街区"}},
         {2, 5}},
        {"every space in a field kept",
         Columns::Acquaintance,
         "gas\tn.汽油;气体 \nadd up\t 合计\n",
         "UTF-8",
         {{"gas", "n.汽油;气体 "}, {"add up", " 合计"}},
         {1, 2}},
        {"header row, in Chinese",
         Columns::Acquaintance,
         "单词\t释义\nsurvey\tn.调查\n",
         "UTF-8",
         {{"survey", "n.调查"}},
         {2}},
        {"header row, in English",
         Columns::Level1Game,
         "Headword\tClip key\tGloss\ncalm ...down\tcalm down\t平静\n",
         "UTF-8",
         {{"calm ...down", "calm down", "平静"}},
         {2}},
        {"header row as spreadsheets are given one",
         Columns::Acquaintance,
         "Word,Chinese Meaning\r\nsurvey,n.调查\r\n",
         "UTF-8",
         {{"survey", "n.调查"}},
         {2}},
        {"header row as Chinese teachers write one",
         Columns::Acquaintance,
         "英文单词\t中文释义\nsurvey\tn.调查\n",
         "UTF-8",
         {{"survey", "n.调查"}},
         {2}},
        {"a word row that looks like a header is kept",
         Columns::Acquaintance,
         "word\tn.单词\n",
         "UTF-8",
         {{"word", "n.单词"}},
         {1}},
        {"CSV, quoted cells",
         Columns::Acquaintance,
         "headword,gloss\r\nsurvey,\"n.调查,测量\"\r\n\"come up\",\"走近 \"\"提出\"\"\"\r\n",
         "UTF-8",
         {{"survey", "n.调查,测量"}, {"come up", "走近 \"提出\""}},
         {2, 3}},
        {"CSV, a spreadsheet's empty cells past the last column",
         Columns::Acquaintance,
         "survey,n.调查,,\n,,,\n",
         "UTF-8",
         {{"survey", "n.调查"}},
         {1}},
        {"CSV in GBK",
         Columns::Acquaintance,
         "survey,n." + kGbkSurvey + "\r\n",
         "GB18030",
         {{"survey", "n.调查"}},
         {1}},
        {"a gloss with commas in a tab-separated list",
         Columns::Acquaintance,
         "survey\tn.调查,测量\n",
         "UTF-8",
         {{"survey", "n.调查,测量"}},
         {1}},
        {"a good puzzle line",
         Columns::LetterShoot,
         "block\tbl_ck 街区 木块\n",
         "UTF-8",
         {{"block", "bl_ck 街区 木块"}},
         {1}},
        {"a spreadsheet's Unicode text, a cell with quotes quoted",
         Columns::Acquaintance,
         utf16(u"单词\t释义\r\nsay\t\"v.说 \"\"hi\"\"\"\r\nquote\t\"n.\"\"引语\"\"\"", true),
         "UTF-16LE",
         {{"say", "v.说 \"hi\""}, {"quote", "n.\"引语\""}},
         {2, 3}},
        {"quotes typed by hand in tab-separated text",
         Columns::Acquaintance,
         "say\t\"hi\" 你好\nquote\t\"引语\nsaid\t说\"\n",
         "UTF-8",
         {{"say", "\"hi\" 你好"}, {"quote", "\"引语"}, {"said", "说\""}},
         {1, 2, 3}},
        {"trailing dots and inner dots in a headword",
         Columns::Acquaintance,
         "Mr.\t先生\nnot...any longer\t不再\n",
         "UTF-8",
         {{"Mr.", "先生"}, {"not...any longer", "不再"}},
         {1, 2}},
    };
    for (const Case& c : cases) {
        // A list that is refused becomes a failure with the case's name and the reader's own
        // message, and the remaining cases still run.
        try {
            const auto list = readWordList(c.columns, "t.tsv", c.bytes);
            EXPECT_EQ(list.encoding, c.encoding) << c.name;
            EXPECT_EQ(list.rows, c.rows) << c.name;
            EXPECT_EQ(list.lines, c.lines) << c.name;
        } catch (const WordListError& e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
}

// Each list has a fault that must be reported in a fixed place with a fixed reason. Together the
// cases also show which check speaks first: a row with a column too many is reported as such, even
// where its cells would be refused on their own.
TEST(WordList, ABadListIsRefusedNamingFileRowAndColumn)
{
    const struct Case {
        const char* name;
        Columns columns;
        // Where the bytes hold a zero, the length is given as well: "survey", the tab, "n.", the
        // zero and the line end make 11 bytes, and without the length the string would stop at the
        // zero.
        std::string bytes;
        // Counted from 1; 0 means the fault lies in the file as a whole, as with an empty list or
        // one with too many bytes. The picture is refused on row 2 because a line end comes before
        // its control character, and the list with too many rows on row 5001, the first one past
        // the limit. For a duplicate it is the later row, and the reason names the earlier one.
        int row;
        // The English name of the column, or empty where the fault belongs to the row or the file,
        // as with bytes that are no text or a cell too many.
        const char* column;
        // Quoted cells in a reason show a tab as "⇥" and a line end as "↵", so that a character
        // nobody can see in the editor becomes visible in the message.
        const char* reason;  // the start of the English reason
    } cases[] = {
        {"GBK that is not GBK", Columns::Acquaintance, "survey\tn." + kGbkSurvey + "\nblock\t\xBD\x20\n", 2, "",
         "these bytes are no text"},
        {"UTF-16 cut in half", Columns::Acquaintance, utf16(u"survey\tn.调查\n", true) + "s", 2, "",
         "these bytes are no text"},
        {"UTF-16 with half a surrogate pair", Columns::Acquaintance, utf16(u"调\n上\t\xD800\n", true), 2, "",
         "these bytes are no text"},
        {"UTF-8 after a byte-order mark that is not UTF-8", Columns::Acquaintance, "\xEF\xBB\xBFsurvey\t\xFF\n", 1, "",
         "these bytes are no text"},
        {"binary: a zero byte", Columns::Acquaintance, std::string("survey\tn.\0\n", 11), 1, "", "a zero byte"},
        {"binary: a control character", Columns::Acquaintance, "survey\tn.调查\nblock\t\x1B[0m\n", 2, "",
         "a control character (U+001B)"},
        {"binary: a picture", Columns::Acquaintance, "\x89PNG\r\n\x1A\n", 2, "", "a control character (U+001A)"},
        {"puzzle line bl_ack 街区", Columns::LetterShoot, "block\tbl_ack 街区\n", 1, "puzzle line",
         "\"bl_ack 街区\" does not start with \"block\" with exactly one letter replaced by \"_\""},
        {"puzzle line bl__k", Columns::LetterShoot, "block\tbl__k\n", 1, "puzzle line",
         "\"bl__k\" does not start with \"block\" with exactly one letter replaced by \"_\""},
        {"puzzle line bl_k", Columns::LetterShoot, "block\tbl_k\n", 1, "puzzle line",
         "\"bl_k\" does not start with \"block\" with exactly one letter replaced by \"_\""},
        {"puzzle line bl_ck街区", Columns::LetterShoot, "block\tbl_ck街区\n", 1, "puzzle line",
         "\"bl_ck街区\" needs one space between the word and the gloss"},
        {"puzzle line bl_ck", Columns::LetterShoot, "block\tbl_ck\n", 1, "puzzle line", "\"bl_ck\" has no gloss"},
        {"puzzle line with two spaces", Columns::LetterShoot, "block\tbl_ck  街区\n", 1, "puzzle line",
         "\"bl_ck  街区\" needs exactly one space"},
        {"puzzle line leaving out a hyphen", Columns::LetterShoot, "x-ray\tx_ray X光\n", 1, "puzzle line",
         "\"x_ray X光\" does not start with"},
        {"full-width space after a headword", Columns::Acquaintance, "recover\xE3\x80\x80\tv.恢复\n", 1, "headword",
         "\"recover\xE3\x80\x80\" holds a full-width space (U+3000)"},
        {"full-width space in a clip key", Columns::Level1Game, "recover\trecover\xE3\x80\x80\t恢复\n", 1, "clip key",
         "\"recover\xE3\x80\x80\" holds a full-width space"},
        {"tab in a quoted cell of a spreadsheet's Unicode text", Columns::Acquaintance,
         utf16(u"apple\t\"n.苹果\t水果\"\r\n", true), 1, "gloss", "\"n.苹果⇥水果\" holds a tab"},
        {"tab in a CSV headword", Columns::Acquaintance, "\"re\tcover\",v.恢复\n", 1, "headword",
         "\"re⇥cover\" holds a tab"},
        {"duplicate headword", Columns::Acquaintance, "survey\tn.调查\nblock\t街区\nsurvey\tv.调查\n", 3, "headword",
         "\"survey\" is also on row 1"},
        {"duplicate headword but for capitals", Columns::Acquaintance, "May\t五月\nmay\t可以\n", 2, "headword",
         "\"may\" is also on row 1 as \"May\""},
        {"duplicate gloss in the match", Columns::Level1Game, "calm\tcalm\t平静的\nquiet\tquiet\t平静的 \n", 2, "gloss",
         "\"平静的 \" is also on row 1"},
        {"empty gloss", Columns::Acquaintance, "survey\t\n", 1, "gloss", "is empty"},
        {"gloss of spaces", Columns::Acquaintance, "survey\t  \n", 1, "gloss", "holds only spaces"},
        {"missing gloss", Columns::Acquaintance, "survey\tn.调查\nblock\n", 2, "gloss",
         "is missing: put a tab between the headword and the gloss (in a CSV file, a comma)"},
        {"CSV typed with Chinese commas", Columns::Acquaintance, "good，adj.好的\napple，n.苹果\n", 1, "gloss",
         "is missing: the row has a Chinese comma \"，\"; put a tab or an English comma \",\" between the headword "
         "and the gloss"},
        {"empty headword", Columns::Acquaintance, "\tn.调查\n", 1, "headword", "is empty"},
        {"missing clip key", Columns::Level1Game, "calm\n", 1, "clip key", "is missing"},
        {"empty list", Columns::Acquaintance, "\r\n\r\n", 0, "", "the list holds no words"},
        {"a column too many", Columns::Acquaintance, "survey\tn.调查\tunit 1\n", 1, "",
         "a row has 2 columns (headword, gloss); this one has more: \"unit 1\""},
        {"a column of numbers in front", Columns::Acquaintance, "1\tsurvey\tn.调查\n", 1, "",
         "a row has 2 columns (headword, gloss); this one has more: \"n.调查\"; the first cell, \"1\", is a number: "
         "the "
         "headword comes first, so delete the column of numbers"},
        {"a comma in a CSV gloss left unquoted", Columns::Acquaintance, "good,adj.好的,优良的\n", 1, "",
         "a row has 2 columns (headword, gloss); this one has more: \"优良的\"; in a CSV file a cell with a comma in "
         "it "
         "is put in quotes"},
        {"a line end inside a CSV gloss", Columns::Acquaintance, "survey,\"n.调查\n测量\"\n", 1, "gloss",
         "\"n.调查↵测量\" holds a tab or a line end"},
        {"an unclosed CSV quote", Columns::Acquaintance, "survey,n.调查\nblock,\"街区\n", 2, "",
         "a quote (\") opens a cell that is never closed"},
        {"oversize: bytes", Columns::Acquaintance, std::string(lex::words::kMaxListBytes + 1, 'a'), 0, "",
         "the file is larger than 1 MB (1048576 bytes)"},
        {"oversize: rows", Columns::Acquaintance, rowsOf(lex::words::kMaxListRows + 1),
         static_cast<int>(lex::words::kMaxListRows) + 1, "", "more than 5000 words"},
        {"a row of a million cells", Columns::Acquaintance, "survey" + std::string(1000000, '\t') + "\n", 1, "",
         "a row has more than 1000 cells"},
        {"headword with a slash", Columns::Acquaintance, "and/or\t和/或\n", 1, "headword",
         "\"and/or\" holds \"/\", which a file name cannot"},
        {"headword with a backslash", Columns::Acquaintance, "..\\..\\x\t坏\n", 1, "headword",
         "\"..\\..\\x\" holds \"\\\""},
        {"headword Windows forbids", Columns::Acquaintance, "why?\t为什么\n", 1, "headword",
         "\"why?\" holds \"?\", which Windows does not allow in a file name"},
        {"headword that leaves its folder", Columns::Acquaintance, "..\t坏\n", 1, "headword",
         "\"..\" starts with a dot"},
        {"headword Windows keeps for a device", Columns::Acquaintance, "Aux\t辅助\n", 1, "headword",
         "\"Aux\" is a name Windows keeps for a device"},
        {"headword with a leading space", Columns::Acquaintance, " survey\tn.调查\n", 1, "headword",
         "\" survey\" starts with a space"},
        {"headword with a trailing space", Columns::Acquaintance, "survey \tn.调查\n", 1, "headword",
         "\"survey \" ends with a space"},
        {"headword with an invisible space", Columns::Acquaintance, "sur\xE2\x80\x8Bvey\tn.调查\n", 1, "headword",
         "\"sur\xE2\x80\x8Bvey\" holds an invisible character (U+200B)"},
        {"headword too long for a file name", Columns::Acquaintance, std::string(65, 'a') + "\tx\n", 1, "headword",
         "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa…\" is longer than 64 characters"},
        {"headword typed in full-width letters", Columns::Acquaintance, "\xEF\xBD\x81pple\tn.苹果\n", 1, "headword",
         "\"ａpple\" holds the full-width \"ａ\""},
        {"headword with a Chinese full stop", Columns::Acquaintance, "apple。\tn.苹果\n", 1, "headword",
         "\"apple。\" holds the Chinese character or punctuation \"。\""},
        {"columns swapped: the gloss first", Columns::Acquaintance, "苹果\tapple\n", 1, "headword",
         "\"苹果\" holds the Chinese character or punctuation \"苹\""},
        {"underscore in a letter-shooting headword", Columns::LetterShoot, "a_b\ta__ x\n", 1, "headword",
         "\"a_b\" holds \"_\""},
    };
    for (const Case& c : cases) {
        try {
            // The result is not needed: if this returns at all, the bad list was accepted, and the
            // next line reports it.
            readWordList(c.columns, "t.tsv", c.bytes);
            ADD_FAILURE() << c.name << ": read";
        } catch (const WordListError& e) {
            // Refers into the exception, so it may be used only inside this handler.
            const auto& p = e.problem();
            EXPECT_EQ(p.file, "t.tsv") << c.name;
            // The whole message goes along with the failure, since a wrong row or column often
            // means that another check spoke first.
            EXPECT_EQ(p.row, c.row) << c.name << ": " << e.what();
            EXPECT_EQ(p.column, c.column) << c.name << ": " << e.what();
            // Compares only as many bytes as the expected text has, so a case can leave out the
            // advice that follows. A reason shorter than expected still fails, because the cut
            // then returns all of it.
            EXPECT_EQ(p.reason.substr(0, std::string(c.reason).size()), c.reason) << c.name << ": " << e.what();
            // The Chinese wording is not compared here, but it has to be there for every fault.
            EXPECT_FALSE(p.reasonZh.empty()) << c.name;
            // Both languages name a column or neither does, so the two halves of a message cannot
            // point at different places.
            EXPECT_EQ(p.column.empty(), p.columnZh.empty()) << c.name;
        }
    }
}

// Compares whole messages, unlike the test above, because the way the parts are joined matters
// here: English first, then a line end and the Chinese, each half with its own punctuation and no
// line end after the last.
TEST(WordList, TheMessageNamesFileRowAndColumnInBothLanguages)
{
    try {
        // Row 2 has its tab but nothing after it, so the gloss is empty rather than missing. The
        // file name is repeated just as it was given, folder included.
        readWordList(Columns::Acquaintance, "words/level8.tsv", "survey\tn.调查\nblock\t\n");
        // Leaves the test at once, as there is no message to compare when nothing was thrown.
        FAIL() << "read";
    } catch (const WordListError& e) {
        EXPECT_STREQ(e.what(),
                     "words/level8.tsv, row 2, gloss: is empty.\n"
                     "words/level8.tsv，第 2 行，释义：是空的。");
    }
    try {
        // With no bytes at all there is no row and no column to name, so both drop out of the
        // message and the file name is followed directly by the reason.
        readWordList(Columns::Acquaintance, "l.tsv", "");
        FAIL() << "read";
    } catch (const WordListError& e) {
        EXPECT_STREQ(e.what(), "l.tsv: the list holds no words.\nl.tsv：词表中没有单词。");
    }
}

TEST(WordList, AMessageQuotesAShortPrefixOfALongField)
{
    // A gloss of a hundred thousand characters in a bad puzzle line.
    std::string gloss;
    // The character takes 3 bytes in UTF-8, so the gloss comes to 300,000 bytes. That is well
    // under the limit of 1,048,576 bytes, so the file is not refused for its size before the
    // puzzle line is looked at.
    for (int i = 0; i < 100000; ++i)
        gloss += "词";
    try {
        // "bl_ack" has a letter too many for "block", which brings up the message that quotes the
        // whole puzzle line, gloss included.
        readWordList(Columns::LetterShoot, "t.tsv", "block\tbl_ack " + gloss + "\n");
        FAIL() << "read";
    } catch (const WordListError& e) {
        const std::string what = e.what();
        // Counted in bytes and for both languages together. Quoting the field whole would take
        // more than 300,000.
        EXPECT_LT(what.size(), 1000u);
        std::string prefix = "\"bl_ack ";
        // "bl_ack " is 7 characters and 33 more make 40, the length of the quoted part. The
        // opening quote is not counted.
        for (int i = 0; i < 33; ++i)
            prefix += "词";
        // The dots and the closing quote must follow the 40th character directly, so a longer
        // quotation fails as well as a shorter one.
        EXPECT_NE(what.find(prefix + "…\""), std::string::npos) << what;
    }
}

// Reads the tables from the source tree and writes them out again. This ties them to the reader's
// rules: a change to either that makes a table unreadable, or changes a byte of it on the way
// through, fails here.
TEST(WordList, TheShippedTablesReadAsTheyAre)
{
    const struct Case {
        const char* file;
        Columns columns;
        // The number of words, which has to be changed along with the table when words are added
        // or taken out. A row lost in reading would show here first.
        std::size_t rows;
    } cases[] = {
        {"level1.tsv", Columns::Acquaintance, 60},      {"level2.tsv", Columns::Acquaintance, 105},
        {"level1game.tsv", Columns::Level1Game, 60},    {"lettershoot1.tsv", Columns::LetterShoot, 24},
        {"lettershoot2.tsv", Columns::LetterShoot, 24}, {"lettershoot3.tsv", Columns::LetterShoot, 24},
        {"lettershoot4.tsv", Columns::LetterShoot, 24}, {"lettershoot5.tsv", Columns::LetterShoot, 12},
    };
    for (const Case& c : cases) {
        // The bytes are kept for two uses: they are what is read, and what the written table is
        // compared with.
        const std::string bytes = lex::fixture::fileText(std::string(LEX_SOURCE_DIR) + "/assets/words/" + c.file);
        try {
            const auto list = readWordList(c.columns, c.file, bytes);
            EXPECT_EQ(list.rows.size(), c.rows) << c.file;
            // Packed as it was: the tables are already in the form the movies carry.
            EXPECT_EQ(lex::words::toTsv(list), bytes) << c.file;
        } catch (const WordListError& e) {
            // The message already names the file, the row and the column, so no case name is
            // needed, and the other tables are still checked.
            ADD_FAILURE() << e.what();
        }
    }
}

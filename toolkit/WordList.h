#pragma once
// The one reader of word lists: the tables the build packs and the lists a
// teacher puts beside the program are read by the same rules, and refused
// with the same messages, naming the file, the row and the column in the
// words a teacher uses, in Chinese and in English.
//
// A list is outside input.  It is read as a teacher's tools save it:
//  - UTF-8 with or without a byte-order mark; UTF-16 (either order) with a
//    byte-order mark; otherwise GB 18030 (which holds GBK) when the bytes are
//    not UTF-8.  Anything else, and any control character but tab, carriage
//    return and line feed, is not text and is refused.
//  - LF, CRLF or a lone CR ends a line; the last row needs no line end.
//  - Tab-separated, or the CSV a spreadsheet writes: a list whose first
//    non-blank line holds a comma and no tab, outside quotes, is CSV
//    (quoted fields, "" for a quote, commas and line ends inside quotes).
//    Every space inside a field is kept, in CSV too: a spreadsheet writes a
//    cell's spaces as the cell holds them; only spaces after a quoted
//    field's closing quote are dropped.
//  - The first non-blank row is a header, and dropped, when both its first
//    two cells are known names of their columns ("headword"/"word"/"单词",
//    "gloss"/"释义", "puzzle line"/"填空行", "clip key"/"读音名", ...).
//  - Blank lines are skipped.
// Plain C++, no Qt: it runs in the build's check, in the program, and under
// the fuzzer.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lex::words {

// What a list's columns are, in order; the first is always the headword.
enum class Columns {
    Acquaintance,  // headword, gloss ("n.友谊")
    LetterShoot,   // headword, puzzle line ("finall_ 最后")
    Level1Game,    // headword, clip key, gloss
};

// Bounds on a list, so that reading one costs little whatever it holds.
inline constexpr std::size_t kMaxListBytes = 1 << 20;
inline constexpr std::size_t kMaxListRows = 5000;
// A headword becomes a clip's file name: short enough for every file system.
inline constexpr std::size_t kMaxHeadwordCharacters = 64;
// A message quotes at most this many characters of a field, then "…".
inline constexpr std::size_t kQuotedCharacters = 40;

// One refusal, in words a teacher understands, in Chinese and in English.
struct WordListProblem {
    std::string file;      // as the caller named it
    int row = 0;           // 1-based line number in the file as the teacher sees it; 0 = the file as a whole
    std::string column;    // "headword", "gloss", ... ; empty when no column is at fault
    std::string columnZh;  // "单词", "释义", ...
    std::string reason;    // English
    std::string reasonZh;  // Chinese
};

class WordListError : public std::runtime_error {
public:
    explicit WordListError(WordListProblem problem);  // what(): both languages, naming file, row, column
    const WordListProblem& problem() const;

private:
    WordListProblem problem_;
};

struct WordList {
    std::string encoding;                        // what the bytes were read as: "UTF-8", "UTF-16LE", "GB18030", ...
    std::vector<std::vector<std::string>> rows;  // UTF-8 fields, every space kept, header row and blank lines dropped
    std::vector<int> lines;                      // the file line of each row, for messages
};

// Reads a list as a teacher's tools save it (see above). Throws WordListError.
WordList readWordList(Columns columns, const std::string& file, std::string_view bytes);

// The columns' names a teacher sees, English and Chinese: "headword"/"单词", ...
struct ColumnName {
    std::string_view en;
    std::string_view zh;
};
std::vector<ColumnName> columnNames(Columns columns);

// The columns of the word table an activity's movie carries, by the
// activity's name ("acquaintance", "lettershoot", "level1game").
std::optional<Columns> columnsOfActivity(std::string_view activity);

// The rows as tab-separated UTF-8, one row a line each ending in "\n": the
// form a movie's data record carries.
std::string toTsv(const WordList& list);

// The message of a problem, English then Chinese on a line of its own:
//   "<file>, row <n>, <column>: <reason>\n<file>，第 <n> 行，<列>：<原因>"
// (without the row or the column where the problem has none).
std::string describe(const WordListProblem& problem);

// A field as a message quotes it: at most kQuotedCharacters characters, then
// "…"; a tab shown as "⇥", a line end as "↵".
std::string quoteField(std::string_view text);

}  // namespace lex::words

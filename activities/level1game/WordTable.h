#pragma once
// The game's own word table: headword on the ball, clip key, gloss on a door.

#include <string>
#include <string_view>
#include <vector>

namespace lex::level1game {

struct WordRow {
    std::string headword;
    std::string clipKey;
    std::string gloss;
};

constexpr int kWordCount = 60;

// Parses "headword<TAB>clip key<TAB>gloss" lines (UTF-8, index 0 first, every
// space kept).  Throws lex::RecordError unless there are exactly 60 rows of
// three non-empty texts.
std::vector<WordRow> parseWordTable(std::string_view text);

}  // namespace lex::level1game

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

// Parses "headword<TAB>clip key<TAB>gloss" lines (UTF-8, index 0 first, every
// space kept): as many words as rows.  Throws lex::RecordError unless every
// row holds three non-empty texts.
std::vector<WordRow> parseWordTable(std::string_view text);

}  // namespace lex::level1game

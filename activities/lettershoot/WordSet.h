#pragma once
// A letter-shooting word set: headwords and their puzzle lines, as the movie
// stores them (UTF-8, "headword<TAB>puzzle line" per line, in asking order).

#include <string>
#include <string_view>
#include <vector>

namespace lex::lettershoot {

struct WordEntry {
    std::string headword;    // wordsList
    std::string puzzleLine;  // vacantWordsList
};

// Splits UTF-8 text into its characters, one string per code point.
std::vector<std::string> utf8Characters(std::string_view text);

// The character of the headword that the puzzle line leaves out: the one at
// the index of the line's first "_".  Empty when the line has no "_" or the
// headword is shorter.
std::string missingCharacter(const WordEntry& entry);

// Reads a word set.  Throws RecordError naming the line when a row is not
// two texts separated by a tab, or its puzzle line does not leave out one character of the
// headword (no "_", or the text before it differs from the headword).
std::vector<WordEntry> parseWordSet(std::string_view tsv);

}  // namespace lex::lettershoot

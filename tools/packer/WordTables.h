#pragma once
// Checks a movie's word table before it is packed, so that a teacher who
// changes one learns at build time which row and column is wrong, with the
// same messages as the program gives for a list of theirs: the table is
// read by the one reader of word lists (toolkit/WordList.h), then checked
// as the activities read it and the stage draws it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/WordList.h"

namespace lex::words {

// A fault in a table, in the reader's form: file, row, column, reason.
using WordTableError = WordListError;

// `activity` is a manifest's activity name; `screens` its "screens" data
// (the word acquaintance's field boxes; empty for the other activities).
// Throws WordTableError naming `file`, and the row and column where there
// is one; returns the warnings, "<file>, row <n>: ..." each, for what the
// student sees cut off but can still use.
std::vector<std::string> checkWordTable(std::string_view activity, const std::string& file, std::string_view table,
                                        std::string_view screens);

// The rolling-ball match's table against level 1's: every match word has
// its row there, and its clip key names one of the clips made from that
// table's headwords.  Throws WordTableError naming the match's row.
void checkLevel1GameAgainstLevel1(const std::string& level1GameFile, std::string_view level1GameTable,
                                  const std::string& level1File, std::string_view level1Table);

// The checks above for the word table a movie manifest packs, if it packs
// one; a match's table is checked against `level1Table` when one is given.
// Throws WordTableError, or std::runtime_error for a manifest or file it
// cannot read.
std::vector<std::string> checkManifestWordTables(const std::filesystem::path& manifest,
                                                 const std::filesystem::path& level1Table = {});

}  // namespace lex::words

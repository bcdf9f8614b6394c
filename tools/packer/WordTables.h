#pragma once
// Checks a movie's word table before it is packed, so that a teacher who
// changes one learns at build time which row and field is wrong, in the
// words "<file>:<row>: field <n> (<name>) ...", rather than the student
// meeting a refused movie.  Each activity's own reader stays the judge of
// what it accepts; these checks name the place first.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lex::words {

class WordTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `activity` is a manifest's activity name; `screens` its "screens" data
// (the word acquaintance's field boxes; empty for the other activities).
// Throws WordTableError naming `file`, and the row and field where there is
// one; returns the warnings, "<file>:<row>: ..." each, for what the student
// sees cut off but can still use.
std::vector<std::string> checkWordTable(std::string_view activity, const std::string& file, std::string_view table,
                                        std::string_view screens);

// The checks above for the word table a movie manifest packs, if it packs
// one.  Throws WordTableError, or std::runtime_error for a manifest or file
// it cannot read.
std::vector<std::string> checkManifestWordTables(const std::filesystem::path& manifest);

}  // namespace lex::words

/*
 * Turns a word table into checked entries and finds the letter each puzzle line leaves out. Both
 * jobs compare the two texts character by character through utf8Characters(), so an index means
 * the same place in each, even where characters take several bytes.
 */
#include "activities/lettershoot/WordSet.h"

#include "toolkit/Records.h"

namespace lex::lettershoot {

std::vector<std::string> utf8Characters(std::string_view text)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone gives the length; a stray continuation byte counts as one character.
        // Nothing is validated, but every byte lands in exactly one piece.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        // A sequence cut off by the end of the text keeps the bytes it has.
        if (i + length > text.size())
            length = text.size() - i;
        out.emplace_back(text.substr(i, length));
        i += length;
    }
    return out;
}

namespace {
// Index of the first "_" in characters, or -1.
long underscoreIndex(const std::vector<std::string>& characters)
{
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (characters[i] == "_")
            return static_cast<long>(i);
    return -1;
}
}  // namespace

std::string missingCharacter(const WordEntry& entry)
{
    const auto puzzle = utf8Characters(entry.puzzleLine);
    const auto word = utf8Characters(entry.headword);
    const long at = underscoreIndex(puzzle);
    if (at < 0 || static_cast<std::size_t>(at) >= word.size())
        return {};
    return word[static_cast<std::size_t>(at)];
}

std::vector<WordEntry> parseWordSet(std::string_view tsv)
{
    std::vector<WordEntry> words;
    for (auto& cells : readTable(tsv, "word set", 2)) {
        // Each earlier row was either added or ended the read with an error, so the count of
        // entries gives this row's number.
        const int lineNumber = static_cast<int>(words.size()) + 1;
        WordEntry entry{std::move(cells[0]), std::move(cells[1])};

        const auto puzzle = utf8Characters(entry.puzzleLine);
        const auto word = utf8Characters(entry.headword);
        const long at = underscoreIndex(puzzle);
        bool leavesOutOne = at >= 0 && static_cast<std::size_t>(at) < word.size();
        // Stops at the first difference: "c_t" fits "cat", "k_t" does not. Text after the blank is
        // not compared.
        for (long i = 0; leavesOutOne && i < at; ++i)
            leavesOutOne = puzzle[static_cast<std::size_t>(i)] == word[static_cast<std::size_t>(i)];
        if (!leavesOutOne)
            failRecordLine("word set", lineNumber,
                           "does not leave out a letter of \"" + inputPrefix(entry.headword) + "\"");
        words.push_back(std::move(entry));
    }
    return words;
}

}  // namespace lex::lettershoot

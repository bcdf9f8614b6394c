#include "activities/level1game/WordTable.h"

#include "player/MovieError.h"

namespace lex::level1game {

std::vector<WordRow> parseWordTable(std::string_view text)
{
    std::vector<WordRow> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        std::size_t t1 = line.find('\t');
        std::size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string_view::npos || line.find('\t', t2 + 1) != std::string_view::npos)
            throw MovieError("Word table row " + std::to_string(rows.size()) + " does not have three texts");
        WordRow row{std::string(line.substr(0, t1)), std::string(line.substr(t1 + 1, t2 - t1 - 1)),
                    std::string(line.substr(t2 + 1))};
        if (row.headword.empty() || row.clipKey.empty() || row.gloss.empty())
            throw MovieError("Word table row " + std::to_string(rows.size()) + " has an empty text");
        rows.push_back(std::move(row));
    }
    if (rows.size() != kWordCount)
        throw MovieError("The word table has " + std::to_string(rows.size()) + " rows instead of 60");
    return rows;
}

}  // namespace lex::level1game

/*
 * Turns the table's text into rows, moving the three cells out of each split line and stopping at
 * the first empty one.
 */
#include "activities/level1game/WordTable.h"

#include "toolkit/Records.h"

namespace lex::level1game {

std::vector<WordRow> parseWordTable(std::string_view text)
{
    std::vector<WordRow> rows;
    for (auto& cells : readTable(text, "word table", 3)) {
        if (cells[0].empty() || cells[1].empty() || cells[2].empty())
            failRecordLine("word table", static_cast<int>(rows.size()) + 1, "a text is empty");
        rows.push_back({std::move(cells[0]), std::move(cells[1]), std::move(cells[2])});
    }
    return rows;
}

}  // namespace lex::level1game

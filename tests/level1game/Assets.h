#pragma once
// The match's word table, pages and pictures, read from the source
// tree the way FLASH3 carries them: for the tests and the benchmarks.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "activities/level1game/Pages.h"
#include "activities/level1game/Painter.h"
#include "activities/level1game/Rules.h"
#include "activities/level1game/Sprites.h"
#include "tests/support/Files.h"

namespace lex::level1game::test {

inline std::vector<WordRow> assetWords()
{
    return parseWordTable(fixture::fileText(LEX_SOURCE_DIR "/assets/words/level1game.tsv"));
}

inline Pages assetPages()
{
    return parsePages(fixture::fileText(LEX_SOURCE_DIR "/assets/level1game/level1game.screens"));
}

// The pictures' drawings as the movie carries them, by their record names.
inline std::map<std::string, std::string> assetPictures()
{
    std::map<std::string, std::string> records;
    for (const auto& file : std::filesystem::directory_iterator(LEX_SOURCE_DIR "/assets/level1game/pictures"))
        if (file.path().extension() == ".svg")
            records["art." + file.path().stem().string()] = fixture::fileText(file.path().string());
    return records;
}

inline Sprites assetSprites()
{
    return Sprites(assetPictures(), Painter::cellsDrawn());
}

}  // namespace lex::level1game::test

#pragma once
// The match's word table, pages and rendered pictures, read from the source
// tree the way FLASH3 carries them: for the tests and the benchmarks.

#include <map>
#include <string>
#include <vector>

#include <QImage>

#include "activities/level1game/Pages.h"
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
    return parsePages(fixture::fileText(LEX_SOURCE_DIR "/assets/level1game/match.screens"));
}

// The rendered pictures as the movie carries them, by their linkage names.
inline std::map<std::string, QImage> assetBitmaps()
{
    std::map<std::string, QImage> bitmaps;
    for (int i = 0; i < kSheetCount; ++i) {
        const std::string name = shapeOf(Sheet(i)).name;
        const QString folder = LEX_SOURCE_DIR "/assets/level1game/pictures/";
        QImage image(folder + QString::fromStdString(name) + ".png");
        if (image.isNull())
            image = QImage(folder + QString::fromStdString(name) + ".jpg");
        bitmaps[name] = image;
    }
    return bitmaps;
}

inline Sprites assetSprites()
{
    return Sprites(assetBitmaps());
}

}  // namespace lex::level1game::test

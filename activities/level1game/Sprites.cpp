#include "activities/level1game/Sprites.h"

#include <utility>

#include "movie/MovieError.h"

namespace lex::level1game {

namespace {
// The same boxes as the picture sources' table.
const SheetShape kShapes[kSheetCount] = {
    {"scenery", {0, 0, 550, 414}, 1},
    {"board", {-2, -2, 396, 346}, 1},
    {"posterSidesCaught", {0, 0, 104, 414}, 2},
    {"posterEndsCaught", {0, 0, 342, 86}, 2},
    {"posterSidesEscaped", {0, 0, 104, 414}, 2},
    {"posterEndsEscaped", {0, 0, 342, 86}, 2},
    {"grass", {-26, -28, 52, 30}, 36},
    {"monster", {-58, -66, 116, 120}, 12},
    {"monsterThrow", {-64, -72, 128, 134}, 13},
    {"boy", {-34, -56, 68, 116}, 24},
    {"boyShadow", {-24, -6, 48, 12}, 1},
    {"ball", {-34, -34, 68, 68}, 4},
    {"cloud", {-42, -26, 84, 52}, 1},
    {"cloudPressed", {-54, -32, 108, 64}, 1},
    {"ring", {-58, -58, 116, 116}, 1},
    {"sparkle", {-26, -16, 52, 32}, 4},
    {"tick", {-40, -42, 84, 88}, 3},
    {"cross", {-48, -54, 100, 112}, 3},
    {"stake", {-10, -62, 20, 66}, 3},
    {"startRest", {-28, -28, 60, 60}, 1},
    {"startDisc", {-30, -30, 60, 60}, 1},
    {"replayRest", {-18, -18, 40, 40}, 1},
    {"replayDisc", {-20, -20, 40, 40}, 1},
    {"leave", {-32, -32, 64, 64}, 2},
};
}  // namespace

const SheetShape& shapeOf(Sheet sheet)
{
    return kShapes[std::size_t(sheet)];
}

Sprites::Sprites() = default;

std::shared_ptr<const VectorArt> ReadDrawings::read(const std::string& name, const std::string& text, int cells)
{
    std::lock_guard lock(guard_);
    auto& [readFrom, art] = read_[name];
    if (!art || readFrom != text) {
        auto fresh = std::make_shared<const VectorArt>(text);
        if (fresh->cells() < cells)
            throw MovieError("The rolling-ball match's picture \"" + name + "\" lacks some of its cells");
        readFrom = text;
        art = std::move(fresh);
    }
    return art;
}

Sprites::Sprites(const std::map<std::string, std::string>& data)
{
    ReadDrawings once;
    *this = Sprites(data, once);
}

Sprites::Sprites(const std::map<std::string, std::string>& data, ReadDrawings& read)
{
    for (int i = 0; i < kSheetCount; ++i) {
        const std::string name = kShapes[i].name;
        auto found = data.find("art." + name);
        if (found == data.end())
            throw MovieError("The rolling-ball match lacks its picture \"" + name + "\"");
        art_[std::size_t(i)] = read.read(name, found->second, kShapes[i].cells);
    }
}

void Sprites::draw(QPainter& p, Sheet sheet, int cell) const
{
    const std::size_t i = std::size_t(sheet);
    if (cell < 0 || cell >= kShapes[i].cells || !art_[i])
        return;
    art_[i]->drawCell(p, cell);
}

}  // namespace lex::level1game

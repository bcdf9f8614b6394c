/*
 * Resolves cell names to drawable cells ahead of time: the constructor gathers the pictures they
 * belong to, gets each one parsed through ReadDrawings, and stores every cell's index and box, so
 * that box and draw are only map lookups. Parsed drawings are shared by pointer between
 * ReadDrawings and the Sprites built from them. Missing data throws during loading, while an
 * unknown name afterwards gives an empty box or draws nothing.
 */
#include "activities/level1game/Sprites.h"

#include <optional>
#include <utility>

#include "movie/MovieError.h"

namespace lex::level1game {

namespace {
// A cell's picture: its name up to the first dot.
std::string pictureOf(std::string_view cell)
{
    // Without a dot, find gives npos and substr keeps the whole name.
    return std::string(cell.substr(0, cell.find('.')));
}
}  // namespace

std::shared_ptr<const VectorArt> ReadDrawings::read(const std::string& name, const std::string& text)
{
    // Held during parsing too, so a second thread wanting the same picture waits and then shares
    // the result.
    std::lock_guard lock(guard_);
    auto& [readFrom, art] = read_[name];
    if (!art || readFrom != text) {
        // Parsed before the entry changes, so a throw leaves the old text and drawing still
        // matching.
        auto fresh = std::make_shared<const VectorArt>(text, name);
        readFrom = text;
        art = std::move(fresh);
    }
    return art;
}

Sprites::Sprites() = default;

Sprites::Sprites(const std::map<std::string, std::string>& data, const std::vector<std::string>& cells)
{
    ReadDrawings once;
    *this = Sprites(data, cells, once);
}

Sprites::Sprites(const std::map<std::string, std::string>& data, const std::vector<std::string>& cells,
                 ReadDrawings& read)
{
    // Keyed by picture, so boy.cheerOneArm.3 and any other boy cell cost one lookup and one read.
    std::map<std::string, std::shared_ptr<const VectorArt>> pictures;
    for (const std::string& cell : cells)
        pictures[pictureOf(cell)];
    for (auto& [name, picture] : pictures) {
        auto found = data.find("art." + name);
        if (found == data.end())
            throw MovieError("The rolling-ball match lacks its picture \"" + name + "\"");
        picture = read.read(name, found->second);
    }
    for (const std::string& cell : cells) {
        const std::string name = pictureOf(cell);
        const std::shared_ptr<const VectorArt>& art = pictures.at(name);
        // The drawing's ids are full cell names, picture prefix included.
        const int index = art->cellNamed(cell);
        if (index < 0)
            throw MovieError("The rolling-ball match's picture \"" + name + "\" lacks its cell \"" + cell + "\"");
        const std::optional<QRectF> box = art->cellBox(index);
        if (!box)
            throw MovieError("The rolling-ball match's picture \"" + name + "\" gives no box for its cells");
        cells_[cell] = Cell{art, index, *box};
    }
}

QRectF Sprites::box(std::string_view cell) const
{
    auto found = cells_.find(cell);
    return found == cells_.end() ? QRectF() : found->second.box;
}

void Sprites::draw(QPainter& p, std::string_view cell) const
{
    auto found = cells_.find(cell);
    if (found != cells_.end())
        found->second.art->drawCell(p, found->second.index);
}

}  // namespace lex::level1game

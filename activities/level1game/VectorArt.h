#pragma once
// One of the match's pictures as its vector drawing: the SVG that
// assets/level1game/src/level1game.py writes, read once and drawn through a
// QPainter at whatever scale the device asks for.  Only what the source
// writes is read: groups with transforms, clip paths and opacity; paths,
// ellipses, rectangles and lines; flat colours and linear and radial
// gradients in user space.
//
// Why not QSvgRenderer: Debian 12's Qt 6.4 ignores clip paths, and every
// cell is cut to its box by one, and it applies a group's opacity to each
// of the group's elements, so overlapping parts show through one another.  Once the
// distribution's Qt reads clip paths (6.7), each cell, named by its id in
// the drawing (boy.cheerOneArm.3), can be drawn by
// QSvgRenderer::render(painter, id, bounds) and this reader can go.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QRectF>

class QPainter;

namespace lex::level1game {

class VectorArt {
public:
    VectorArt();
    // Throws MovieError, naming the picture when given, when the text is not such a drawing.
    explicit VectorArt(std::string_view svg, std::string_view picture = {});
    ~VectorArt();
    VectorArt(VectorArt&&) noexcept;
    VectorArt& operator=(VectorArt&&) noexcept;

    // The drawing's top-level groups after its definitions: the picture's cells.
    int cells() const;
    // A cell's name: the id its group carries; empty without one.
    const std::string& cellName(int cell) const;
    // The first cell of that name, or -1.
    int cellNamed(std::string_view name) const;
    // A cell's box in its own coordinates: the cells stand side by side in
    // equal shares of the drawing's view box, and each is placed in its share
    // by its group's transform.  None without a view box.
    std::optional<QRectF> cellBox(int cell) const;
    // Draws cell `cell` in the painter's coordinates, without the cell's own
    // placement in the row.
    void drawCell(QPainter& painter, int cell) const;

private:
    struct Drawing;
    std::unique_ptr<Drawing> drawing_;
};

}  // namespace lex::level1game

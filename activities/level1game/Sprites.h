#pragma once
// The match's pictures, drawn by assets/level1game/src/level1game.py and carried
// by the movie as their vector drawings, one data record each, drawn at the
// device's own scale.  Each picture is a row of cells, each named by its id
// in the drawing: the picture's name and, where it has several, what the
// cell shows (boy.cheerOneArm.3).  A cell shows a stage box around an
// anchor point, and is drawn into that box wherever the painter's origin
// stands.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <QPainter>
#include <QRectF>

#include "activities/level1game/VectorArt.h"

namespace lex::level1game {

// The pictures read so far, each by name with the text it was read from,
// so that the idle warm-up's load and the student's read each only once.
class ReadDrawings {
public:
    // The picture `name` read from `text`; throws MovieError naming it when
    // it is malformed.
    std::shared_ptr<const VectorArt> read(const std::string& name, const std::string& text);

private:
    std::mutex guard_;
    std::map<std::string, std::pair<std::string, std::shared_ptr<const VectorArt>>> read_;
};

class Sprites {
public:
    Sprites();
    // Reads the pictures of `cells` from the movie's data records "art." and
    // the picture's name; throws MovieError naming the picture when one is
    // missing or malformed, or lacks one of the cells or their boxes.  A
    // picture `read` holds from the same text (the idle warm-up's, another
    // load's) is not read again; without `read`, each is read afresh.
    Sprites(const std::map<std::string, std::string>& data, const std::vector<std::string>& cells);
    Sprites(const std::map<std::string, std::string>& data, const std::vector<std::string>& cells, ReadDrawings& read);

    // The cell's stage box around its anchor; empty for a cell not read.
    QRectF box(std::string_view cell) const;
    // The cell with its anchor on the painter's origin.
    void draw(QPainter& p, std::string_view cell) const;

private:
    struct Cell {
        std::shared_ptr<const VectorArt> art;
        int index = 0;
        QRectF box;
    };
    std::map<std::string, Cell, std::less<>> cells_;
};

}  // namespace lex::level1game

#pragma once
// The match's pictures, drawn by assets/level1game/src/level1game.py and carried
// by the movie as their vector drawings, one data record each, drawn at the
// device's own scale.  Each picture is a row of equal cells; a cell shows a
// stage box around an anchor point, and is drawn into that box wherever the
// painter's origin stands.

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <QPainter>
#include <QRectF>

#include "activities/level1game/VectorArt.h"

namespace lex::level1game {

enum class Sheet {
    Scenery,
    Board,
    PosterSidesCaught,
    PosterEndsCaught,
    PosterSidesEscaped,
    PosterEndsEscaped,
    Grass,
    Monster,
    MonsterThrow,
    Boy,
    BoyShadow,
    Ball,
    Cloud,
    CloudPressed,
    Ring,
    Sparkle,
    Tick,
    Cross,
    Stake,
    StartRest,
    StartDisc,
    ReplayRest,
    ReplayDisc,
    Leave,
};
constexpr int kSheetCount = int(Sheet::Leave) + 1;

struct SheetShape {
    const char* name;  // the picture's name; its data record is "art." and the name
    QRectF box;        // a cell's stage box around its anchor
    int cells;
};
const SheetShape& shapeOf(Sheet sheet);

// The ball's cells, drawn in this order.
enum BallCell { kBallBands, kBallGloss, kBallShadow, kBallOutline };

// The pictures read so far, each by name with the text it was read from,
// so that the idle warm-up's load and the student's read each only once.
class ReadDrawings {
public:
    // The picture `name` read from `text`; throws MovieError when it is
    // malformed or has fewer than `cells` cells.
    std::shared_ptr<const VectorArt> read(const std::string& name, const std::string& text, int cells);

private:
    std::mutex guard_;
    std::map<std::string, std::pair<std::string, std::shared_ptr<const VectorArt>>> read_;
};

class Sprites {
public:
    Sprites();
    // Reads the pictures from the movie's data records; throws MovieError
    // when one is missing or malformed.  A picture `read` holds from the
    // same text (the idle warm-up's, another load's) is not read again.
    explicit Sprites(const std::map<std::string, std::string>& data);
    Sprites(const std::map<std::string, std::string>& data, ReadDrawings& read);

    // Cell `cell` of `sheet` with its anchor on the painter's origin.
    void draw(QPainter& p, Sheet sheet, int cell = 0) const;

private:
    std::array<std::shared_ptr<const VectorArt>, kSheetCount> art_;
};

}  // namespace lex::level1game

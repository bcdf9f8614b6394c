#pragma once
// The match's pictures, drawn by assets/level1game/src/level1game.py and carried
// by the movie as their vector drawings, one data record each, drawn at the
// device's own scale.  Each picture is a row of equal cells; a cell shows a
// stage box around an anchor point, and is drawn into that box wherever the
// painter's origin stands.

#include <array>
#include <map>
#include <memory>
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

class Sprites {
public:
    Sprites();
    // Reads the pictures from the movie's data records; throws MovieError
    // when one is missing or malformed.  A picture read before from the same
    // text (the idle warm-up's, another load's) is not read again.
    explicit Sprites(const std::map<std::string, std::string>& data);

    // Cell `cell` of `sheet` with its anchor on the painter's origin.
    void draw(QPainter& p, Sheet sheet, int cell = 0) const;

private:
    std::array<std::shared_ptr<const VectorArt>, kSheetCount> art_;
};

}  // namespace lex::level1game

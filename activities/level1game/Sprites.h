#pragma once
// The match's pictures, rendered ahead from assets/level1game/src/match.py and
// carried by the movie as bitmaps.  Each bitmap is a row of equal cells; a
// cell shows a stage box around an anchor point, and is drawn back into that
// box wherever the painter's origin stands.

#include <array>
#include <map>
#include <string>

#include <QImage>
#include <QPainter>
#include <QRectF>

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
    const char* name;  // the bitmap's linkage name
    QRectF box;        // a cell's stage box around its anchor
    int cells;
};
const SheetShape& shapeOf(Sheet sheet);

// The ball's cells, drawn in this order.
enum BallCell { kBallBands, kBallGloss, kBallShadow, kBallOutline };

class Sprites {
public:
    Sprites() = default;
    // Takes the movie's bitmaps; throws MovieError when one is missing or too small for its cells.
    explicit Sprites(const std::map<std::string, QImage>& bitmaps);

    // Cell `cell` of `sheet` with its anchor on the painter's origin, smoothly scaled.
    void draw(QPainter& p, Sheet sheet, int cell = 0) const;
    const QImage& image(Sheet sheet) const { return images_[std::size_t(sheet)]; }

private:
    std::array<QImage, kSheetCount> images_;
};

}  // namespace lex::level1game

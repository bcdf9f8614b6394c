#pragma once
// Draws the rolling-ball match in stage coordinates (550 x 413) from the
// rules' state.  Still scenery and pages are kept in pictures at device
// size and redrawn only when the scale changes.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QRectF>

#include "activities/level1game/Pages.h"
#include "activities/level1game/Rules.h"
#include "activities/level1game/Sprites.h"
#include "toolkit/KeptPictures.h"

namespace lex::level1game {

// A door's gloss set inside its resting cloud's lobed outline: one line, or
// two broken where a word ends where that gives a larger size, at the
// gloss's own pixel size where it fits, else the largest size that does.
struct GlossLayout {
    std::vector<QString> lines;
    double size = 0;
};
GlossLayout layoutGloss(const QString& gloss, double pixelSize);
// Whether the gloss may break into two lines before its character `k`.
bool breaksBetweenWords(const QString& gloss, qsizetype k);
// Each line's baseline start at `pixelSize`, before the layout's scale, around
// the gloss's centre.
std::vector<QPointF> glossOrigins(const GlossLayout& layout, double pixelSize);
// Each line's ink, in stage pixels around the gloss's centre.
std::vector<QRectF> glossInk(const GlossLayout& layout, double pixelSize);
// Whether every stroke of the lines stands inside the cloud's outline.
bool fitsCloud(const GlossLayout& layout, double pixelSize);

// The resting cloud's lobes, as its picture draws them (level1game.py's CLOUD):
// centres around the cloud's centre, and sizes, in stage pixels.
struct CloudLobe {
    double x, y, width, height;
};
extern const CloudLobe kCloudLobes[5];
// Whether a point around the gloss's centre lies inside the cloud's
// outline, at least `margin` px in.
bool insideCloud(QPointF point, double margin);
// The outline's inner edge: its 2.2 px stroke straddles the lobes' edges.
constexpr double kGlossMargin = 1.1;

// The ball's word as drawn: its face and, measured once, its advance.
struct BallWord {
    QString text;
    bool shadowed = false;  // a black copy behind the red one
    QFont font;
    double advance = 0, ascent = 0, descent = 0;
};
BallWord measureBallWord(const std::string& headword);
// The box of the ball's word (its advance from ascent to descent, the black
// copy included), riding above the ball and kept inside the stage.
QRectF ballWordBox(const BallWord& word, const BallPose& pose);

// One picture a frame of the play screen puts up: what it shows, and where.
// Two frames that place a picture alike show the same pixels there.
struct Placed {
    std::string key;
    QPointF at;
    QRectF bounds;  // around `at`, stage pixels
    bool operator==(const Placed&) const = default;
    // The stage pixels it may touch once put on whole device pixels.
    QRectF area() const;
};
using Scene = std::vector<Placed>;
// Whether a screen's frames are drawn from placed pictures alone.
bool placesPictures(Screen screen);

class Painter {
public:
    // `handedDown`: where the ready page's picture is left for the next load.
    Painter(const std::vector<WordRow>& words, Pages pages, Sprites art, KeptPictures* handedDown = nullptr);
    // The drawings' cells it draws, by name: the movie must carry them all.
    static std::vector<std::string> cellsDrawn();
    // Paints the stage.  Where the device is being painted only in part (a
    // widget's exposed region), pictures wholly outside that part are skipped.
    void paint(QPainter& p, const GameState& s) const;
    // What a frame of `s` puts up, for a screen that placesPictures().
    Scene scene(const GameState& s) const;
    // While the ready page shows: the play screen's scenery and the sprites
    // it opens with, drawn ahead, so that 开始 shows it in a frame.
    bool paintsAhead(const GameState& s) const;
    void paintAhead(QPainter& p, const GameState& s) const;

private:
    // A still picture of the whole stage, kept at device size.  The scenery
    // is drawn from the stage's corner, like the sprites over it, so it looks
    // the same wherever the stage sits; a page is drawn with the device's
    // whole transform, so that what is drawn straight over it lines up to
    // the pixel.
    struct Layer {
        const char* name;
        bool fromStageCorner;
        bool seeThrough;
    };
    // Puts up the layer, drawing it first when the device's scale or quality changed.
    void drawLayer(QPainter& p, const Layer& layer, const std::function<void(QPainter&)>& draw) const;
    void drawScenery(QPainter& p) const;
    // A page's elements that label no button (of one kind only, when given);
    // fields show `s`'s variables.
    void drawPage(QPainter& p, const Page& page, const GameState* s,
                  std::optional<PageElement::Kind> only = std::nullopt) const;
    void drawLabels(QPainter& p, const Page& page, Button button, bool hover) const;
    void drawElement(QPainter& p, const PageElement& e, const GameState* s, bool hover) const;
    void drawReadyPage(QPainter& p) const;
    void drawStartButton(QPainter& p, bool hover, int frame) const;
    void drawReady(QPainter& p, const GameState& s) const;
    void drawPlay(QPainter& p, const GameState& s) const;
    void drawGrass(QPainter& p, int tuft, int cell) const;
    void drawResultBoard(QPainter& p, const GameState& s) const;
    void drawResultButtons(QPainter& p, Button hover, int frame) const;
    void drawResult(QPainter& p, const GameState& s) const;
    void drawTopFields(QPainter& p, const GameState& s) const;
    void drawCountdown(QPainter& p, const GameState& s) const;
    // The clouds, or (`glosses`) the glosses on them.
    void drawDoors(QPainter& p, const GameState& s, bool glosses) const;
    void drawGloss(QPainter& p, QPointF cloudCentre, StagePoint door, int answer) const;
    struct SetGloss;
    const SetGloss& setGloss(int answer) const;
    void drawMarkers(QPainter& p, const GameState& s) const;
    // The ball, or (`word`) its word.
    void drawBallAndWord(QPainter& p, const GameState& s, bool word) const;

    // The striped ball at the origin, `diameter` across, its stripes turned clockwise by `angle` degrees.
    void drawBall(QPainter& p, double diameter, double angle, bool shadow, bool mirrored) const;
    // A button's ball at rest, or spinning on its hover disc.
    void drawButton(QPainter& p, QPointF centre, const char* rest, const char* disc, double diameter, bool hover,
                    int frame) const;
    void drawAt(QPainter& p, QPointF at, std::string_view cell) const;
    void drawMonster(QPainter& p, const Monster& m) const;
    void drawBoy(QPainter& p, const Boy& b) const;
    // The door's cloud shrinking as it bursts.
    void drawPuff(QPainter& p, QPointF centre, double w, double h, double opacity) const;

    // Draws a sprite once at the device's scale and copies it up afterwards;
    // `bounds` is its box around `at`, in stage pixels.
    void blit(QPainter& p, const std::string& key, QPointF at, const QRectF& bounds,
              const std::function<void(QPainter&)>& draw) const;
    // A cell of the drawings, kept under its name.
    void blitCell(QPainter& p, const std::string& cell, QPointF at) const;

    std::vector<WordRow> words_;
    Pages pages_;
    Sprites art_;
    // Least recently used sprites go first once they pass the budget.
    mutable KeptPictures sprites_;
    mutable KeptPictures layers_;
    struct SetGloss {
        QFont font;
        GlossLayout layout;
        std::vector<QPointF> origins;  // each line's baseline start, before the scale
        double scale;
        QRectF bounds;  // of its ink, scaled, around the point it is drawn at
    };
    mutable std::map<int, SetGloss> glosses_;    // by word
    mutable std::map<int, BallWord> ballWords_;  // by word
    static constexpr Layer kScenery{"scenery", true, false};
    static constexpr Layer kReadyStill{"ready still", false, false};   // the ready page with its button at rest
    static constexpr Layer kReadyPage{"ready page", false, false};     // the ready page without its button
    static constexpr Layer kResultStill{"result still", false, true};  // the result board with its buttons at rest
    static constexpr Layer kResultBoard{"result board", false, true};  // the result board without its buttons
    mutable std::tuple<std::string, int, int, int> resultKey_;         // what the result board shows
    std::string readyStillName_;  // the ready page's picture among those handed down
    mutable bool paintedAhead_ = false;
    // While a scene is listed, what blit() would put up goes here instead.
    mutable Scene* listing_ = nullptr;
    // While the play screen is painted in part: the painter on the screen
    // and the part to paint, in stage pixels.
    mutable const QPainter* partPainter_ = nullptr;
    mutable std::vector<QRectF> exposed_;
};

}  // namespace lex::level1game

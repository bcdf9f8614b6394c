#include "activities/level1game/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include "toolkit/KeptPictures.h"
#include "toolkit/StageFont.h"
#include "toolkit/TextField.h"

#include "activities/level1game/Characters.h"

namespace lex::level1game {

namespace {

const QRectF kStage(0, 0, 550, 413);
const QPointF kMonsterAt(54.55 + 10, 40.4 + 66);
const QPointF kBoyAt(77.25, 279.25);
constexpr qsizetype kSpriteBudget = 12 * 1024 * 1024;

QFont face(const char* family, double px, bool bold = false)
{
    return stageFont(family, px, bold);
}

QString q(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A drawn label fitted into its box.
void label(QPainter& p, const QRectF& box, const char* family, const QString& text, const QColor& colour, bool bold)
{
    QFont f = face(family, box.height(), bold);
    p.setFont(f);
    p.setPen(colour);
    QFontMetricsF m(f);
    double w = m.horizontalAdvance(text);
    p.save();
    // The baseline stands three tenths of the descent above the box's bottom, so deep tails may
    // hang a little out of it.
    p.translate(box.left(), box.bottom() - m.descent() * 0.3);
    // Stretched sideways only, from the natural width w to the box's: a text 120 wide in a box 90
    // wide is drawn at 0.75 of its width and unchanged height.
    p.scale(box.width() / w, 1);
    p.drawText(QPointF(0, 0), text);
    p.restore();
}

QColor rgb(std::uint32_t c)
{
    // fromRgb ignores the alpha bits; these are zero in a 0xrrggbb value, so reading them would
    // make the colour transparent.
    return QColor::fromRgb(static_cast<QRgb>(c));
}

int fieldValue(const GameState& s, const std::string& variable)
{
    if (variable == "qc")
        return s.qc;
    if (variable == "qt")
        return s.qt;
    if (variable == "qs")
        return s.qs;
    if (variable == "qr")
        return s.qr;
    // The page parser admits five names only, so what is left here is qw.
    return s.qw;
}

// The fourteen grass tufts; the last four are the larger kind.
constexpr int kGrassTufts = 14, kLargeTufts = 10;
const QPointF kTufts[kGrassTufts] = {{18, 206},  {92, 215},  {205, 222}, {318, 250}, {455, 284},
                                     {540, 248}, {520, 312}, {395, 330}, {262, 360}, {160, 375},
                                     {40, 396},  {200, 404}, {350, 402}, {500, 398}};
constexpr int kSwaySteps = 18;

const QRectF kReadyBoardBox(QPointF(77.7, 15.05), QPointF(464.65, 351));
const QRectF kResultBoardBox(QPointF(81, 14.75), QPointF(467.95, 350.7));
// Where the result poster's pieces stand: beside the board, then above and below it.
const QPointF kPosterSides[2] = {{0, 0}, {446, 0}};
const QPointF kPosterEnds[2] = {{104, -48}, {104, 328}};

// The drawings' cells drawn here, by name.
const char* const kStillCells[] = {"scenery", "board",     "boyShadow", "cloud",      "cloudPressed",
                                   "ring",    "startRest", "startDisc", "replayRest", "replayDisc"};
// The ball's parts, laid over each other in this order.
const char* const kBallBands = "ball.bands";
const char* const kBallGloss = "ball.gloss";
const char* const kBallShadow = "ball.shadow";
const char* const kBallOutline = "ball.outline";
constexpr int kSparkleSteps = 4;
const char* const kMarkSteps[3] = {"rest", "first", "second"};  // at rest, grown, overshooting
const char* const kStakeSteps[3] = {"third", "twoThirds", "whole"};

std::string grassCell(int cell)
{
    return cell < kSwaySteps ? "grass.small." + std::to_string(cell)
                             : "grass.large." + std::to_string(cell - kSwaySteps);
}

std::string sparkleCell(int step)
{
    return "sparkle.step." + std::to_string(step);
}

std::string markCell(bool right, int step)
{
    return std::string(right ? "tick." : "cross.") + kMarkSteps[step];
}

std::string stakeCell(int step)
{
    return std::string("stake.") + kStakeSteps[step - 1];
}

// The result page's monster, `caught` or escaped: left and right of the board, or (`ends`) above and below it.
std::string posterCell(bool caught, bool ends, int i)
{
    return std::string(ends ? "posterEnds" : "posterSides") + (caught ? "Caught" : "Escaped")
        + (ends ? (i ? ".below" : ".above") : (i ? ".right" : ".left"));
}

std::string leaveCell(bool lively)
{
    return lively ? "leave.lively" : "leave.rest";
}

}  // namespace

const CloudLobe kCloudLobes[5] = {
    {-22, 6, 34, 30}, {-6, -7, 40, 34}, {16, -2, 36, 30}, {24.5, 9, 28, 22}, {0, 10, 56, 26}};

bool insideCloud(QPointF point, double margin)
{
    // Around the gloss's centre, which stands 0.5 px left of and 2.9 px below the cloud's.
    for (const CloudLobe& lobe : kCloudLobes) {
        // The margin shortens both half axes, and a lobe it uses up drops out. With a margin of 2
        // the last lobe has a = 26 and b = 11; for the gloss's centre, dx is -0.5 and dy is -7.1,
        // giving about 0.42, so that point lies inside.
        const double a = lobe.width / 2 - margin, b = lobe.height / 2 - margin;
        const double dx = point.x() - (lobe.x + 0.5), dy = point.y() - (lobe.y - 2.9);
        if (a > 0 && b > 0 && dx * dx / (a * a) + dy * dy / (b * b) <= 1)
            return true;
    }
    return false;
}

// Says whether a second line may begin at index k. In "苹果，梨" it may at 3, just after the comma,
// but not at 2, where the comma itself would open the line.
bool breaksBetweenWords(const QString& gloss, qsizetype k)
{
    if (k <= 0 || k >= gloss.size())
        return false;
    const QChar before = gloss[k - 1], after = gloss[k];
    // Tested first, so that the refusal wins: a closing bracket after 的 still stays on its line.
    if (after.category() == QChar::Punctuation_Close || after == u'，' || after == u'；' || after == u'.')
        return false;
    // The test k >= 3 keeps the look back at three dots inside the text.
    return before == u'，' || before == u'；' || after == u'（' || before == u'）' || before == u'的'
        || (before == u'.' && k >= 3 && gloss.mid(k - 3, 3) == QStringLiteral("..."));
}

std::vector<QPointF> glossOrigins(const GlossLayout& layout, double pixelSize)
{
    // Each line centred by its ink, not its advance: a line ending in "，"
    // would otherwise stand left of the cloud's middle.
    const QFontMetricsF m(face("宋体", pixelSize));
    const double count = double(layout.lines.size());
    std::vector<QPointF> origins;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const QRectF ink = m.tightBoundingRect(layout.lines[i]);
        const double middle = (double(i) - (count - 1) / 2) * pixelSize;
        origins.emplace_back(-(ink.left() + ink.right()) / 2, middle + (m.ascent() - m.descent()) / 2);
    }
    return origins;
}

std::vector<QRectF> glossInk(const GlossLayout& layout, double pixelSize)
{
    const QFontMetricsF m(face("宋体", pixelSize));
    const double scale = layout.size / pixelSize;
    const std::vector<QPointF> origins = glossOrigins(layout, pixelSize);
    std::vector<QRectF> ink;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const QRectF box = m.tightBoundingRect(layout.lines[i]).translated(origins[i]);
        ink.push_back(QRectF(box.topLeft() * scale, box.bottomRight() * scale));
    }
    return ink;
}

bool fitsCloud(const GlossLayout& layout, double pixelSize)
{
    // The glyphs' own outlines, not their lines' boxes: a box's corners
    // stick out of the rounded cloud where no stroke does.
    const QFont font = face("宋体", pixelSize);
    const double scale = layout.size / pixelSize;
    const std::vector<QPointF> origins = glossOrigins(layout, pixelSize);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        QPainterPath path;
        path.addText(origins[i], font, layout.lines[i]);
        for (const QPolygonF& polygon : path.toFillPolygons()) {
            for (qsizetype k = 0; k + 1 < polygon.size(); ++k) {
                const QPointF from = polygon[k] * scale, to = polygon[k + 1] * scale;
                const int steps = int(std::ceil(QLineF(from, to).length())) + 1;
                for (int j = 0; j < steps; ++j)
                    if (!insideCloud(from + (to - from) * (double(j) / steps), kGlossMargin))
                        return false;
            }
        }
    }
    return true;
}

// Chooses between one line and two by the size each can reach. One line is tried first, and the
// search for a break ends as soon as a layout stands at full size.
GlossLayout layoutGloss(const QString& gloss, double pixelSize)
{
    // The largest size at which the lines stand inside the cloud: their ink
    // shrinks towards the gloss's centre with the size.
    auto fitted = [&](std::vector<QString> lines) {
        GlossLayout layout{std::move(lines), pixelSize};
        if (fitsCloud(layout, pixelSize))
            return layout;
        // low is a size taken to fit, starting from 0 where all ink shrinks into the centre, and
        // high is one that failed. The 24 halvings narrow a gap of 22 px to about a millionth of a
        // pixel.
        double low = 0, high = pixelSize;
        for (int i = 0; i < 24; ++i) {
            layout.size = (low + high) / 2;
            (fitsCloud(layout, pixelSize) ? low : high) = layout.size;
        }
        // The last size tried may have failed; low is the largest that fitted.
        layout.size = low;
        return layout;
    };
    GlossLayout best = fitted({gloss});
    // Two lines only where a word ends: after a comma or a semicolon, at a
    // bracket, after "的" or an ellipsis.
    for (qsizetype k = 1; k < gloss.size() && best.size < pixelSize; ++k)
        if (breaksBetweenWords(gloss, k)) {
            GlossLayout two = fitted({gloss.left(k), gloss.mid(k)});
            // Strictly larger: on a tie one line beats two, and the earlier break beats the later.
            if (two.size > best.size)
                best = two;
        }
    return best;
}

BallWord measureBallWord(const std::string& headword)
{
    // The shadow goes to headwords with a space or three dots in them. Measures are taken at the
    // full size of 22 px, and BallPose::wordSize scales them later.
    BallWord w{q(headword), headword.find(' ') != std::string::npos || headword.find("...") != std::string::npos,
               face("Arial", 22)};
    QFontMetricsF m(w.font);
    w.advance = m.horizontalAdvance(w.text);
    w.ascent = m.ascent();
    w.descent = m.descent();
    return w;
}

QRectF ballWordBox(const BallWord& word, const BallPose& pose)
{
    const double size = pose.wordSize;
    const double shadow = word.shadowed ? 2 : 0;
    const double width = (word.advance + shadow) * size;
    const double height = (word.ascent + word.descent + shadow) * size;
    double left = pose.centre.x - word.advance * size / 2;
    constexpr double kMargin = 4;
    left = std::clamp(left, kMargin, std::max(kMargin, kStage.width() - kMargin - width));
    // Always above the ball: the glosses are drawn over the word, so both stay readable where they meet.
    return QRectF(left, pose.centre.y - pose.wordRise - word.ascent * size, width, height);
}

namespace {
// Everything the ready page shows, written out: two painters with the same
// name draw the same picture.
std::string readyStillName(const Page& ready)
{
    std::string name = "rolling-ball ready still";
    char number[64];
    for (const PageElement& e : ready.elements) {
        std::snprintf(number, sizeof number, "|%d %a %a %a %a %a %d %x %a %d %x ", static_cast<int>(e.kind), e.left,
                      e.top, e.right, e.bottom, e.size, e.bold, e.colour, e.stretch, static_cast<int>(e.button),
                      e.hoverColour);
        name += number;
        name += e.variable;
        for (const TextRun& run : e.runs)
            name += "\x1f" + run.face + "\x1e" + run.text;
    }
    return name;
}
}  // namespace

std::vector<std::string> Painter::cellsDrawn()
{
    std::vector<std::string> cells = characterCells();
    cells.insert(cells.end(), std::begin(kStillCells), std::end(kStillCells));
    cells.insert(cells.end(), {kBallBands, kBallGloss, kBallShadow, kBallOutline, leaveCell(false), leaveCell(true)});
    for (int cell = 0; cell < 2 * kSwaySteps; ++cell)
        cells.push_back(grassCell(cell));
    for (int step = 0; step < kSparkleSteps; ++step)
        cells.push_back(sparkleCell(step));
    for (int step = 0; step < 3; ++step) {
        cells.push_back(markCell(true, step));
        cells.push_back(markCell(false, step));
        cells.push_back(stakeCell(step + 1));
    }
    for (int i = 0; i < 2; ++i)
        for (bool caught : {true, false})
            for (bool ends : {false, true})
                cells.push_back(posterCell(caught, ends, i));
    return cells;
}

Painter::Painter(const std::vector<WordRow>& words, Pages pages, Sprites art, KeptPictures* handedDown)
    : words_(words), pages_(std::move(pages)), art_(std::move(art)), sprites_(kSpriteBudget),
      layers_(KeptPictures::kUnbounded, handedDown), readyStillName_(readyStillName(pages_.ready))
{
}

void Painter::drawBall(QPainter& p, double diameter, double angle, bool shadow, bool mirrored) const
{
    p.save();
    const double s = diameter / kBallDisc;
    p.scale(s, s);
    p.save();
    p.rotate(angle);
    art_.draw(p, kBallBands);
    p.restore();
    art_.draw(p, kBallGloss);
    if (shadow) {
        p.save();
        if (mirrored)
            p.scale(-1, 1);
        art_.draw(p, kBallShadow);
        p.restore();
    }
    art_.draw(p, kBallOutline);
    p.restore();
}

void Painter::drawButton(QPainter& p, QPointF centre, const char* rest, const char* disc, double diameter, bool hover,
                         int frame) const
{
    p.save();
    p.translate(centre);
    if (hover) {
        art_.draw(p, disc);
        drawBall(p, diameter * 0.8, frame * 30 % 360, false, false);
    } else {
        art_.draw(p, rest);
    }
    p.restore();
}

void Painter::drawAt(QPainter& p, QPointF at, std::string_view cell) const
{
    p.save();
    p.translate(at);
    art_.draw(p, cell);
    p.restore();
}

void Painter::drawElement(QPainter& p, const PageElement& e, const GameState* s, bool hover) const
{
    const QColor colour = rgb(hover ? e.hoverColour : e.colour);
    switch (e.kind) {
    case PageElement::Kind::Text: {
        p.save();
        double x = e.left;
        if (e.stretch != 1) {
            // Scaling about the text's own start keeps that start in place; scaled about the stage
            // corner, a text at 100 with a stretch of 0.8 would begin at 80. From here x counts
            // from the start, in unstretched units.
            p.translate(e.left, 0);
            p.scale(e.stretch, 1);
            x = 0;
        }
        p.setPen(colour);
        for (const TextRun& run : e.runs) {
            QFont f = face(run.face.c_str(), e.size, e.bold);
            QString text = q(run.text);
            p.setFont(f);
            p.drawText(QPointF(x, e.top), text);
            // Runs join end to end, each measured in its own face.
            x += QFontMetricsF(f).horizontalAdvance(text);
        }
        p.restore();
        break;
    }
    case PageElement::Kind::Fitted:
        label(p, QRectF(QPointF(e.left, e.top), QPointF(e.right, e.bottom)), e.runs[0].face.c_str(), q(e.runs[0].text),
              colour, e.bold);
        break;
    case PageElement::Kind::Field:
        // Fields need the state; where none is given, as on the ready page, they are left out.
        if (s) {
            // Drawn once for each value it shows: the numbers change far less often than the frames.
            // A variable can have a field on more than one page, each in its own face: the key
            // names the field by its place.
            const int number = fieldValue(*s, e.variable);
            const QString value = QString::number(number);
            const QRectF box(0, 0, e.right - e.left, e.bottom - e.top);
            const std::string key = "field " + e.variable + "@" + std::to_string(e.left) + "," + std::to_string(e.top)
                + "=" + std::to_string(number);
            blit(p, key, QPointF(e.left, e.top), box.adjusted(-box.height(), -4, box.height(), 4), [&](QPainter& sp) {
                paintTextField(sp, box, value, face(e.runs[0].face.c_str(), e.size, e.bold), colour, {.centred = true});
            });
        }
        break;
    case PageElement::Kind::Rule:
        p.setPen(colour);
        p.drawLine(QPointF(e.left, e.top), QPointF(e.right, e.bottom));
        break;
    }
}

// Leaves out the button labels, which drawLabels draws along with their button so that they can
// change colour. With a kind given in only, the rest is skipped: drawTopFields uses this to keep
// the panel's texts in one picture and draw its fields separately.
void Painter::drawPage(QPainter& p, const Page& page, const GameState* s, std::optional<PageElement::Kind> only) const
{
    for (const PageElement& e : page.elements)
        if (e.button == Button::None && (!only || e.kind == *only))
            drawElement(p, e, s, false);
}

// Labels get no game state: the page parser ties buttons to texts and fitted texts, never to
// fields.
void Painter::drawLabels(QPainter& p, const Page& page, Button button, bool hover) const
{
    for (const PageElement& e : page.elements)
        if (e.button == button)
            drawElement(p, e, nullptr, hover);
}

void Painter::drawLayer(QPainter& p, const Layer& layer, const std::function<void(QPainter&)>& draw) const
{
    if (listing_) {
        listing_->push_back({layer.name, {}, kStage});
        return;
    }
    // The match opens on the ready page: the warm-up's picture of it serves the next load.
    layers_.put(p,
                {.name = layer.name,
                 .box = kStage,
                 .grid = layer.fromStageCorner ? PictureGrid::Backdrop : PictureGrid::AsDrawn,
                 // Opaque ones, over the stage's white, go up as plain copies.
                 .fill = layer.seeThrough ? QColor(Qt::transparent) : QColor(Qt::white),
                 .handedDownAs = &layer == &kReadyStill ? readyStillName_ : std::string()},
                draw);
}

void Painter::drawScenery(QPainter& p) const
{
    // Every page starts here or on the ready page, which fills itself: the player leaves the stage to us.
    drawLayer(p, kScenery, [this](QPainter& sp) { art_.draw(sp, "scenery"); });
}

void Painter::blit(QPainter& p, const std::string& key, QPointF at, const QRectF& bounds,
                   const std::function<void(QPainter&)>& draw) const
{
    if (listing_) {
        listing_->push_back({key, p.transform().map(at), p.transform().mapRect(bounds)});
        return;
    }
    if (&p == partPainter_) {
        const QRectF area = Placed{{}, at, bounds}.area();
        if (std::none_of(exposed_.begin(), exposed_.end(), [&](const QRectF& r) { return r.intersects(area); }))
            return;
    }
    p.save();
    p.translate(at);
    sprites_.put(p, {.name = key, .box = bounds}, draw);
    p.restore();
}

void Painter::blitCell(QPainter& p, const std::string& cell, QPointF at) const
{
    blit(p, cell, at, art_.box(cell), [this, &cell](QPainter& sp) { art_.draw(sp, cell); });
}

// The panel's box and texts do not change during the match, so they share one kept picture; the
// numbers are laid over it afterwards, each with a picture of its own.
void Painter::drawTopFields(QPainter& p, const GameState& s) const
{
    const double w = pages_.panelWidth, h = pages_.panelHeight;
    const QPointF panel(pages_.panelLeft, pages_.panelTop);
    blit(p, "panel", panel, QRectF(-2, -2, w + 4, h + 4), [this, w, h, panel](QPainter& sp) {
        sp.setRenderHint(QPainter::Antialiasing);
        sp.setPen(QPen(QColor("#006633"), 3));
        sp.setBrush(QColor("#4eb4d9"));
        // Set in by half of the 3 px pen, so that the border's outer edge falls on the panel's
        // edge.
        sp.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), 6, 6);
        // The play page's texts are in stage coordinates, but here the origin is the panel's
        // corner: with a panel at left 400, a text at 410 has to land on 10.
        sp.translate(-panel);
        drawPage(sp, pages_.play, nullptr, PageElement::Kind::Text);
    });
    drawPage(p, pages_.play, &s, PageElement::Kind::Field);
}

// Shown while ftime is 1 to 5. The digit is drawn as an outline rather than as text, so that each
// one can be scaled to exactly 82 px high whatever its shape.
void Painter::drawCountdown(QPainter& p, const GameState& s) const
{
    if (s.ftime >= 1 && s.ftime <= 5) {
        int n = s.ftime;
        blit(p, "digit" + std::to_string(n), QPointF(275, 46), QRectF(-50, -4, 100, 92), [n](QPainter& sp) {
            QPainterPath digit;
            QFont big = face("Arial", 100, true);
            digit.addText(0, 0, big, QString::number(n));
            QRectF b = digit.boundingRect();
            double k = 82 / b.height();
            QTransform m;
            // Qt applies the later call to the points first: the outline moves until its top
            // middle is the origin, then grows by k. In the other order the shift would stay
            // unscaled and miss. A glyph 70 high gets a k of about 1.17.
            m.scale(k, k);
            m.translate(-b.center().x(), -b.top());
            QPainterPath shape = m.map(digit);
            sp.setRenderHint(QPainter::Antialiasing);
            sp.setPen(Qt::NoPen);
            sp.setBrush(Qt::black);
            sp.drawPath(shape.translated(4, 4));
            sp.setBrush(QColor("#ffcc00"));
            sp.setPen(QPen(QColor("#7a5a00"), 1));
            sp.drawPath(shape);
        });
    }
}

void Painter::drawDoors(QPainter& p, const GameState& s, bool glosses) const
{
    for (int i = 0; i < kDoorCount; ++i) {
        const Door& door = s.doors[i];
        StagePoint pt = doorPoint(i);
        if (door.state == DoorState::Bursting) {
            if (glosses)
                continue;
            // Three puffs shrink and flatten; the third goes first.
            struct {
                double dx, dy, w, life;
            } puffs[3] = {{-22, -27.5, 31, 9}, {8, -42.5, 29, 8}, {23, -2.5, 34, 6}};
            for (auto& f : puffs) {
                if (door.burstFrame >= f.life)
                    continue;
                double t = (door.burstFrame + 1) / f.life;
                drawPuff(p, QPointF(pt.x + f.dx, pt.y + f.dy), f.w * (1 - 0.55 * t), 31 * (1 - 0.75 * t), 1 - 0.4 * t);
            }
            continue;
        }
        bool pressed = door.state == DoorState::Pressed;
        QPointF centre(pt.x - 1.45 + cloudDrift(door.driftFrame), pt.y - 33.5);
        if (glosses) {
            drawGloss(p, centre, pt, door.answer);
            continue;
        }
        if (door.hover || pressed)
            blitCell(p, "ring", centre);
        if (pressed)
            blitCell(p, sparkleCell(s.frameCount % kSparkleSteps), centre + QPointF(0, 34));
        blitCell(p, pressed ? "cloudPressed" : "cloud", centre);
    }
}

const Painter::SetGloss& Painter::setGloss(int answer) const
{
    // Each gloss is measured and broken once, and drawn once into a kept
    // picture: a door shows it on every frame, and shaping and blending its
    // glyphs anew each time was a good part of the frame.
    auto found = glosses_.find(answer);
    if (found == glosses_.end()) {
        const double size = answer <= 10 ? 22 : 26;
        SetGloss set{face("宋体", size), layoutGloss(q(words_[answer].gloss), size), {}, 1, {}};
        QFontMetricsF m(set.font);
        set.scale = set.layout.size / size;
        set.origins = glossOrigins(set.layout, size);
        for (std::size_t i = 0; i < set.layout.lines.size(); ++i) {
            const QRectF ink = m.boundingRect(set.layout.lines[i]).translated(set.origins[i]);
            set.bounds |= QRectF(ink.topLeft() * set.scale, ink.bottomRight() * set.scale);
        }
        // Room for the antialiased edges.
        set.bounds.adjust(-2, -2, 2, 2);
        found = glosses_.emplace(answer, std::move(set)).first;
    }
    return found->second;
}

namespace {
// The gloss follows the cloud sideways. Its height, door.y - 30.6, is 2.9 px below the cloud
// centre's door.y - 33.5; insideCloud builds on these same two offsets, so they have to change
// together.
QPointF glossCentre(QPointF cloudCentre, StagePoint door)
{
    return {cloudCentre.x() - 0.5, door.y - 30.6};
}
}  // namespace

void Painter::drawGloss(QPainter& p, QPointF centre, StagePoint pt, int answer) const
{
    const SetGloss& set = setGloss(answer);
    blit(p, "gloss" + std::to_string(answer), glossCentre(centre, pt), set.bounds, [&set](QPainter& sp) {
        sp.scale(set.scale, set.scale);
        sp.setFont(set.font);
        sp.setPen(Qt::black);
        for (std::size_t i = 0; i < set.layout.lines.size(); ++i)
            sp.drawText(set.origins[i], set.layout.lines[i]);
    });
}

void Painter::drawMarkers(QPainter& p, const GameState& s) const
{
    for (const Marker* m : {&s.right, &s.wrong}) {
        if (!m->showing || m->frame < 1)
            continue;
        StagePoint pt = doorPoint(m->door);
        // Grown on its first frame, overshooting on its second, then at rest.
        const int step = m->frame <= 2 ? m->frame : 0;
        blitCell(p, markCell(m == &s.right, step), QPointF(pt.x, pt.y));
    }
}

void Painter::drawBallAndWord(QPainter& p, const GameState& s, bool word) const
{
    const Ball& ball = s.ball;
    if (!ball.onCourse && ball.vanishFrame == 0)
        return;
    BallPose pose = ballPose(ball.frame);
    QPointF c(pose.centre.x, pose.centre.y);
    auto ballSprite = [&](double diameter, double angle, bool shadow) {
        double half = diameter / 2 * 1.42 + 3;
        char key[64];
        std::snprintf(key, sizeof key, "ball%.2f/%.0f/%d%d", diameter, angle, shadow, shadow && pose.mirrored);
        bool mirrored = pose.mirrored;
        blit(p, key, c, QRectF(-half, -half, 2 * half, 2 * half),
             [=, this](QPainter& sp) { drawBall(sp, diameter, angle, shadow, mirrored); });
    };
    if (ball.vanishFrame > 0) {
        if (word || !pose.visible)
            return;
        double shrink = ball.vanishFrame <= 9 ? 1 : 1 - (ball.vanishFrame - 9) * 0.12;
        ballSprite(kBallDisc * pose.scale * shrink, 0, false);
        return;
    }
    if (!word) {
        if (pose.visible)
            ballSprite(kBallDisc * pose.scale, pose.angle, true);
        return;
    }
    if (pose.wordVisible && ball.quest >= 0) {
        auto found = ballWords_.find(ball.quest);
        if (found == ballWords_.end())
            found = ballWords_.emplace(ball.quest, measureBallWord(words_[ball.quest].headword)).first;
        const BallWord& w = found->second;
        const QRectF box = ballWordBox(w, pose);
        const double size = pose.wordSize;
        // Drawn once for each size it takes while it rides the ball.
        char key[48];
        std::snprintf(key, sizeof key, "word%d/%a", ball.quest, size);
        blit(p, key, QPointF(box.left(), box.top() + w.ascent * size),
             QRectF(-2, -w.ascent * size - 2, box.width() + 4, box.height() + 4), [&w, size](QPainter& sp) {
                 sp.scale(size, size);
                 sp.setFont(w.font);
                 if (w.shadowed) {
                     sp.setPen(Qt::black);
                     sp.drawText(QPointF(2, 2), w.text);
                 }
                 sp.setPen(QColor("#ff0000"));
                 sp.drawText(QPointF(0, 0), w.text);
             });
    }
}

void Painter::drawReadyPage(QPainter& p) const
{
    p.fillRect(kStage, Qt::white);
    drawAt(p, kReadyBoardBox.topLeft(), "board");
    drawPage(p, pages_.ready, nullptr);
}

void Painter::drawStartButton(QPainter& p, bool hover, int frame) const
{
    drawButton(p, QPointF(kStartButton.x, kStartButton.y), "startRest", "startDisc", 48.6, hover, frame);
    drawLabels(p, pages_.ready, Button::Start, hover);
}

void Painter::drawReady(QPainter& p, const GameState& s) const
{
    // The page is still: it goes up whole, and the button spins over it only
    // while the pointer is on it.
    bool hover = s.hover == Button::Start;
    if (!hover) {
        drawLayer(p, kReadyStill, [this](QPainter& sp) {
            drawReadyPage(sp);
            drawStartButton(sp, false, 0);
        });
        return;
    }
    // This picture is without the button; over the still one, the resting button would show behind
    // the spinning one.
    drawLayer(p, kReadyPage, [this](QPainter& sp) { drawReadyPage(sp); });
    drawStartButton(p, hover, s.frameCount);
}

void Painter::drawMonster(QPainter& p, const Monster& m) const
{
    const MonsterPose pose = monsterPose(m);
    blit(p, pose.name, kMonsterAt, art_.box(pose.cell).marginsAdded(pose.reach), [this, &pose](QPainter& sp) {
        sp.translate(0, pose.drop);
        sp.rotate(pose.turn);
        art_.draw(sp, pose.cell);
        if (pose.held) {
            sp.rotate(-pose.held->tilt);
            sp.translate(pose.held->at);
            drawBall(sp, 30, 0, true, false);
        }
    });
}

void Painter::drawBoy(QPainter& p, const Boy& b) const
{
    const BoyPose pose = boyPose(b);
    blit(p, pose.name, kBoyAt, QRectF(-36, -76, 72, 142), [this, &pose](QPainter& sp) {
        sp.save();
        sp.translate(0, 58);
        sp.scale((22 + pose.lift * 0.5) / 22, 1);
        art_.draw(sp, "boyShadow");
        sp.restore();
        sp.translate(0, pose.lift);
        art_.draw(sp, pose.cell);
    });
}

void Painter::drawPuff(QPainter& p, QPointF centre, double w, double h, double opacity) const
{
    char key[48];
    std::snprintf(key, sizeof key, "puff%.2f/%.2f/%.2f", w, h, opacity);
    blit(p, key, centre, QRectF(-w * 0.56, -h * 0.58, w * 1.12, h * 1.16), [this, w, h, opacity](QPainter& sp) {
        sp.setOpacity(opacity);
        sp.scale(w / 79, h / 47);
        art_.draw(sp, "cloud");
    });
}

void Painter::drawGrass(QPainter& p, int tuft, int cell) const
{
    blitCell(p, grassCell(cell), kTufts[tuft]);
}

void Painter::drawPlay(QPainter& p, const GameState& s) const
{
    drawScenery(p);
    for (int i = 0; i < kGrassTufts; ++i)
        drawGrass(p, i, (s.frameCount + i * 5) % kSwaySteps + (i >= kLargeTufts ? kSwaySteps : 0));
    drawMonster(p, s.monster);
    drawBoy(p, s.boy);
    if (s.screen == Screen::End) {
        // Stakes rise in front of the monster when the student wins.
        if (s.monster.state == MonsterState::Win)
            for (const Stake& stake : winStakes(s.monster.frame))
                blitCell(p, stakeCell(stake.step), kMonsterAt + stake.offset);
    }
    // The ball rolls behind the clouds; its word passes over them but under
    // their glosses, so that both stay readable where they meet.
    if (s.screen != Screen::Result)
        drawBallAndWord(p, s, false);
    if (s.screen == Screen::Play)
        drawDoors(p, s, false);
    if (s.screen != Screen::Result)
        drawBallAndWord(p, s, true);
    // The last seconds' digit stands over the clouds but under their glosses:
    // a door can still be answered while it counts.
    drawCountdown(p, s);
    if (s.screen == Screen::Play)
        drawDoors(p, s, true);
    if (s.screen == Screen::Play)
        drawMarkers(p, s);
    if (s.screen == Screen::End) {
        static const QPointF groups[4] = {{254.45, 118}, {444.7, 166.25}, {313.7, 231.25}, {198.2, 263.75}};
        struct {
            double dx, dy, w, life;
        } puffs[3] = {{0, 0, 31, 10}, {30, -15, 29, 8}, {45, 25, 34, 6}};
        for (const QPointF& g : groups)
            for (auto& f : puffs)
                if (s.endFrame <= f.life) {
                    double t = s.endFrame / f.life;
                    drawPuff(p, g + QPointF(f.dx, f.dy), f.w * (1 - 0.55 * t), 31 * (1 - 0.75 * t), 1 - 0.4 * t);
                }
    }
}

void Painter::drawResultBoard(QPainter& p, const GameState& s) const
{
    // The monster behind the board: only its pieces beside, above and below it are kept.
    bool won = s.finalN == "win";
    for (int i = 0; i < 2; ++i) {
        drawAt(p, kPosterSides[i], posterCell(won, false, i));
        drawAt(p, kPosterEnds[i], posterCell(won, true, i));
    }
    drawAt(p, kResultBoardBox.topLeft(), "board");
    drawPage(p, pages_.result, &s);
}

void Painter::drawResultButtons(QPainter& p, Button hover, int frame) const
{
    bool replayHover = hover == Button::Replay, leaveHover = hover == Button::Leave;
    drawButton(p, QPointF(kReplayButton.x, kReplayButton.y), "replayRest", "replayDisc", 32.4, replayHover, frame);
    drawLabels(p, pages_.result, Button::Replay, replayHover);
    drawAt(p, QPointF(406.85, 152.75), leaveCell(leaveHover));
    drawLabels(p, pages_.result, Button::Leave, leaveHover);
}

void Painter::drawResult(QPainter& p, const GameState& s) const
{
    drawPlay(p, s);
    // About half white, 128 of 255. The board, buttons and top fields are drawn after it and keep
    // their full strength.
    p.fillRect(kStage, QColor(255, 255, 255, 128));
    // The board is still over the veiled match: it goes up whole, and the
    // buttons are drawn over it only while one is under the pointer.
    GameState board = s;
    board.hover = Button::None;
    // These pictures have fixed names, so a changed outcome or score has to drop them explicitly.
    // A further value shown on the result board must join this tuple, or the old number would stay
    // on show.
    if (resultKey_ != std::tuple(s.finalN, s.qr, s.qw, s.qs)) {
        layers_.forget(kResultStill.name);
        layers_.forget(kResultBoard.name);
        resultKey_ = std::tuple(s.finalN, s.qr, s.qw, s.qs);
    }
    if (s.hover == Button::None) {
        drawLayer(p, kResultStill, [this, &board](QPainter& sp) {
            drawResultBoard(sp, board);
            drawResultButtons(sp, Button::None, 0);
        });
    } else {
        drawLayer(p, kResultBoard, [this, &board](QPainter& sp) { drawResultBoard(sp, board); });
        drawResultButtons(p, s.hover, s.frameCount);
    }
    drawTopFields(p, s);
}

bool Painter::paintsAhead(const GameState& s) const
{
    return s.screen == Screen::Ready && !paintedAhead_;
}

void Painter::paintAhead(QPainter& p, const GameState& s) const
{
    if (!paintsAhead(s))
        return;
    paintedAhead_ = true;
    // The play screen as 开始 opens it, its doors not yet drawn (their words
    // are drawn at the press); then a door's cloud and every step of the grass.
    GameState play = s;
    play.screen = Screen::Play;
    play.hover = Button::None;
    for (Door& door : play.doors)
        door = Door{.state = DoorState::Bursting, .burstFrame = 1000};
    drawPlay(p, play);
    drawTopFields(p, play);
    const StagePoint door = doorPoint(0);
    blitCell(p, "cloud", QPointF(door.x, door.y));
    for (int cell = 0; cell < 2 * kSwaySteps; ++cell)
        drawGrass(p, cell < kSwaySteps ? 0 : kLargeTufts, cell);
}

QRectF Placed::area() const
{
    // A sprite goes up with its origin on the nearest device pixel, in a
    // picture of whole device pixels: up to one and a half past its box,
    // never a stage pixel at any scale the player shows.
    return bounds.translated(at).adjusted(-1, -1, 1, 1);
}

bool placesPictures(Screen screen)
{
    return screen == Screen::Play || screen == Screen::End;
}

Scene Painter::scene(const GameState& s) const
{
    Scene listed;
    if (!placesPictures(s.screen))
        return listed;
    // Nothing is drawn: each picture is listed where it would go up.
    QImage nowhere(1, 1, QImage::Format_RGB32);
    QPainter p(&nowhere);
    listing_ = &listed;
    drawPlay(p, s);
    drawTopFields(p, s);
    listing_ = nullptr;
    return listed;
}

namespace {
// The parts of the stage a painter paints, in stage pixels: its clip, and
// on a widget only what the window repaints.
std::vector<QRectF> exposedStage(const QPainter& p)
{
    const QRectF clip = p.hasClipping() ? p.clipBoundingRect() : kStage;
    const QPaintEngine* engine = p.paintEngine();
    bool invertible = false;
    const QTransform toStage = p.deviceTransform().inverted(&invertible);
    if (!engine || engine->systemClip().isEmpty() || !invertible || toStage.type() > QTransform::TxScale)
        return {clip};
    std::vector<QRectF> exposed;
    for (const QRect& r : engine->systemClip())
        if (const QRectF part = toStage.mapRect(QRectF(r)) & clip; !part.isEmpty())
            exposed.push_back(part);
    return exposed;
}

// Stops skipping when the painting ends, thrown out of or not.
class PartPainted {
public:
    PartPainted(const QPainter*& painter, const QPainter& p) : painter_(painter) { painter_ = &p; }
    ~PartPainted() { painter_ = nullptr; }
    PartPainted(const PartPainted&) = delete;
    PartPainted& operator=(const PartPainted&) = delete;

private:
    const QPainter*& painter_;
};
}  // namespace

void Painter::paint(QPainter& p, const GameState& s) const
{
    // Pages not on show give their pictures back.
    if (s.screen != Screen::Ready) {
        layers_.forget(kReadyStill.name);
        layers_.forget(kReadyPage.name);
    }
    if (s.screen != Screen::Result) {
        layers_.forget(kResultStill.name);
        layers_.forget(kResultBoard.name);
    }
    switch (s.screen) {
    case Screen::Ready:
        drawReady(p, s);
        break;
    case Screen::Play:
    case Screen::End: {
        // The player repaints what changed: pictures nowhere near it are not put up.
        exposed_ = exposedStage(p);
        const PartPainted part(partPainter_, p);
        drawPlay(p, s);
        drawTopFields(p, s);
        break;
    }
    case Screen::Result:
        drawResult(p, s);
        break;
    }
}

}  // namespace lex::level1game

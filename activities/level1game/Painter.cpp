#include "activities/level1game/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "activities/level1game/Drawings.h"
#include "player/StageFont.h"
#include "player/TextField.h"
#include "player/Activity.h"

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
    p.translate(box.left(), box.bottom() - m.descent() * 0.3);
    p.scale(box.width() / w, 1);
    p.drawText(QPointF(0, 0), text);
    p.restore();
}

// Pictures placed on whole device pixels look the same unfiltered, and only
// then does the raster engine copy them straight instead of handing the
// spans of every frame to its helper threads.
void unfiltered(QPainter& p)
{
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

QColor rgb(std::uint32_t c)
{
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
    return s.qw;
}

}  // namespace

GlossLayout layoutGloss(const QString& gloss, double pixelSize)
{
    QFontMetricsF m(face("宋体", pixelSize));
    auto sizeFor = [&](double widest, int lines) {
        return std::min({pixelSize, pixelSize * kGlossRoomWidth / widest, kGlossRoomHeight / lines});
    };
    GlossLayout one{{gloss}, sizeFor(m.horizontalAdvance(gloss), 1)};
    if (one.size >= pixelSize || gloss.size() < 2)
        return one;
    // Two lines, broken where the longer of them is shortest.
    GlossLayout two;
    double best = 1e9;
    for (qsizetype k = 1; k < gloss.size(); ++k) {
        if (gloss[k].isLowSurrogate())
            continue;
        double widest = std::max(m.horizontalAdvance(gloss.left(k)), m.horizontalAdvance(gloss.mid(k)));
        if (widest < best) {
            best = widest;
            two = {{gloss.left(k), gloss.mid(k)}, sizeFor(widest, 2)};
        }
    }
    return two.size > one.size ? two : one;
}

QRectF ballWordBox(const QString& word, bool shadowed, const BallPose& pose)
{
    QFontMetricsF m(face("Arial", 22));
    const double size = pose.wordSize;
    const double width = (m.horizontalAdvance(word) + (shadowed ? 2 : 0)) * size;
    const double height = (m.ascent() + m.descent() + (shadowed ? 2 : 0)) * size;
    const double baseline = pose.centre.y - pose.wordRise;
    double left = pose.centre.x - m.horizontalAdvance(word) * size / 2;
    constexpr double kMargin = 4;
    left = std::clamp(left, kMargin, std::max(kMargin, kStage.width() - kMargin - width));
    return {left, baseline - m.ascent() * size, width, height};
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
        for (const PageRun& run : e.runs)
            name += "\x1f" + run.face + "\x1e" + run.text;
    }
    return name;
}
}  // namespace

Painter::Painter(const std::vector<WordRow>& words, Pages pages)
    : words_(words), pages_(std::move(pages)), sprites_(kSpriteBudget), readyStillName_(readyStillName(pages_.ready))
{
}

void Painter::drawElement(QPainter& p, const PageElement& e, const GameState* s, bool hover)
{
    const QColor colour = rgb(hover ? e.hoverColour : e.colour);
    switch (e.kind) {
    case PageElement::Kind::Text: {
        p.save();
        double x = e.left;
        if (e.stretch != 1) {
            p.translate(e.left, 0);
            p.scale(e.stretch, 1);
            x = 0;
        }
        p.setPen(colour);
        for (const PageRun& run : e.runs) {
            QFont f = face(run.face.c_str(), e.size, e.bold);
            QString text = q(run.text);
            p.setFont(f);
            p.drawText(QPointF(x, e.top), text);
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
        if (s)
            paintTextField(p, QRectF(QPointF(e.left, e.top), QPointF(e.right, e.bottom)),
                           QString::number(fieldValue(*s, e.variable)), face(e.runs[0].face.c_str(), e.size, e.bold),
                           colour, {.centred = true});
        break;
    case PageElement::Kind::Rule:
        p.setPen(colour);
        p.drawLine(QPointF(e.left, e.top), QPointF(e.right, e.bottom));
        break;
    }
}

void Painter::drawPage(QPainter& p, const Page& page, const GameState* s, std::optional<PageElement::Kind> only) const
{
    for (const PageElement& e : page.elements)
        if (e.button == Button::None && (!only || e.kind == *only))
            drawElement(p, e, s, false);
}

void Painter::drawLabels(QPainter& p, const Page& page, Button button, bool hover) const
{
    for (const PageElement& e : page.elements)
        if (e.button == button)
            drawElement(p, e, nullptr, hover);
}

bool Painter::drawLayer(QPainter& p, const Layer& layer, const std::function<void(QPainter&)>& draw) const
{
    QTransform t = p.combinedTransform();
    if (t.type() > QTransform::TxScale)
        return false;
    QRect stage = t.mapRect(kStage).toAlignedRect();
    QTransform drawn = layer.fromStageCorner ? QTransform::fromScale(t.m11(), t.m22()) : t;
    QPoint corner = layer.fromStageCorner ? QPoint(0, 0) : stage.topLeft();
    if (!keepsPicture(p, drawn.mapRect(kStage).size()))
        return false;
    // Opaque ones, over the stage's white, go up as plain copies.
    QRect box = drawn.mapRect(kStage).toAlignedRect();
    QSize size(box.right() + 1, box.bottom() + 1);
    const KeptPictures::Key key{layer.name, t, size, p.device()->devicePixelRatioF(),
                                static_cast<std::uint64_t>(p.renderHints().toInt())};
    auto make = [&] {
        QImage made(size, layer.seeThrough ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        made.fill(layer.seeThrough ? Qt::transparent : Qt::white);
        QPainter sp(&made);
        sp.setRenderHints(p.renderHints());
        sp.setTransform(drawn);
        draw(sp);
        sp.end();
        return KeptPicture{made, {}};
    };
    // The match opens on the ready page: the warm-up's picture of it serves the next load.
    const bool opening = &layer == &kReadyStill;
    const QImage& image = layers_
                              .get(key,
                                   [&] {
                                       if (!opening)
                                           return make();
                                       KeptPictures::Key shared = key;
                                       shared.name = readyStillName_;
                                       return handedDown(shared, make);
                                   })
                              .image;
    p.save();
    p.resetTransform();
    unfiltered(p);
    if (!layer.seeThrough)
        p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(stage.topLeft(), image, QRect(corner, stage.size()));
    p.restore();
    return true;
}

void Painter::drawScenery(QPainter& p) const
{
    if (!drawLayer(p, kScenery, [](QPainter& sp) { draw::scenery(sp); }))
        draw::scenery(p);
}

void Painter::blit(QPainter& p, const std::string& key, QPointF at, const QRectF& bounds,
                   const std::function<void(QPainter&)>& draw) const
{
    QTransform t = p.combinedTransform();
    if (t.type() > QTransform::TxScale || std::abs(t.m11() - t.m22()) > 1e-9
        || !keepsPicture(p, t.mapRect(bounds).size())) {
        p.save();
        p.translate(at);
        draw(p);
        p.restore();
        return;
    }
    double k = t.m11();
    if (k != spriteScale_) {
        sprites_.clear();
        spriteScale_ = k;
    }
    QRect box = QRectF(bounds.x() * k, bounds.y() * k, bounds.width() * k, bounds.height() * k).toAlignedRect();
    const KeptPicture& sprite = sprites_.get({key, QTransform::fromScale(k, k), box.size(), 1, 0}, [&] {
        QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter sp(&image);
        sp.translate(-box.topLeft());
        sp.scale(k, k);
        draw(sp);
        sp.end();
        return KeptPicture{image, box.topLeft()};
    });
    QPointF device = t.map(at);
    p.save();
    p.resetTransform();
    unfiltered(p);
    p.drawImage(QPoint(static_cast<int>(std::lround(device.x())) + sprite.offset.x(),
                       static_cast<int>(std::lround(device.y())) + sprite.offset.y()),
                sprite.image);
    p.restore();
}

void Painter::drawTopFields(QPainter& p, const GameState& s) const
{
    const double w = pages_.panelWidth, h = pages_.panelHeight;
    const QPointF panel(pages_.panelLeft, pages_.panelTop);
    blit(p, "panel", panel, QRectF(-2, -2, w + 4, h + 4), [this, w, h, panel](QPainter& sp) {
        sp.setRenderHint(QPainter::Antialiasing);
        sp.setPen(QPen(QColor("#006633"), 3));
        sp.setBrush(QColor("#4eb4d9"));
        sp.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), 6, 6);
        sp.translate(-panel);
        drawPage(sp, pages_.play, nullptr, PageElement::Kind::Text);
    });
    drawPage(p, pages_.play, &s, PageElement::Kind::Field);
    if (s.ftime >= 1 && s.ftime <= 5) {
        int n = s.ftime;
        blit(p, "digit" + std::to_string(n), QPointF(275, 46), QRectF(-50, -4, 100, 92), [n](QPainter& sp) {
            QPainterPath digit;
            QFont big = face("Arial", 100, true);
            digit.addText(0, 0, big, QString::number(n));
            QRectF b = digit.boundingRect();
            double k = 82 / b.height();
            QTransform m;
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
                draw::puff(p, QPointF(pt.x + f.dx, pt.y + f.dy), f.w * (1 - 0.55 * t), 31 * (1 - 0.75 * t),
                           1 - 0.4 * t);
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
            blit(p, "ring", centre, QRectF(-57, -57, 114, 114), [](QPainter& sp) { draw::ring(sp, {0, 0}, 113); });
        if (pressed) {
            int k = s.frameCount % 4;
            blit(p, "sparkle" + std::to_string(k), centre + QPointF(0, 34), QRectF(-26, -16, 52, 32),
                 [k](QPainter& sp) {
                     draw::sparkle(sp, {0, 0}, k);
                 });
        }
        blit(p, pressed ? "cloudPressed" : "cloud", centre, QRectF(-53, -32, 106, 64), [pressed](QPainter& sp) {
            draw::cloud(sp, {0, 0}, pressed ? 103 : 79, pressed ? 61 : 47);
        });
    }
}

void Painter::drawGloss(QPainter& p, QPointF centre, StagePoint pt, int answer) const
{
    const double size = answer <= 10 ? 22 : 26;
    QFont f = face("宋体", size);
    QFontMetricsF m(f);
    GlossLayout layout = layoutGloss(q(words_[answer].gloss), size);
    const double fit = layout.size / size;
    p.save();
    p.translate(centre.x() - 0.5, pt.y - 30.6);
    p.scale(fit, fit);
    p.setFont(f);
    p.setPen(Qt::black);
    const double count = double(layout.lines.size());
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const double middle = (double(i) - (count - 1) / 2) * size;
        const QString& line = layout.lines[i];
        p.drawText(QPointF(-m.horizontalAdvance(line) / 2, middle + (m.ascent() - m.descent()) / 2), line);
    }
    p.restore();
}

void Painter::drawMarkers(QPainter& p, const GameState& s) const
{
    for (const Marker* m : {&s.right, &s.wrong}) {
        if (!m->showing || m->frame < 1)
            continue;
        StagePoint pt = doorPoint(m->door);
        double grow = m->frame == 1 ? 0.7 : m->frame == 2 ? 1.1 : 1.0;
        bool right = m == &s.right;
        blit(p, std::string(right ? "tick" : "cross") + std::to_string(m->frame <= 2 ? m->frame : 0),
             QPointF(pt.x, pt.y), QRectF(-62, -62, 124, 124), [right, grow](QPainter& sp) {
                 if (right)
                     draw::tickMark(sp, {0, 0}, grow);
                 else
                     draw::crossMark(sp, {0, 0}, grow);
             });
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
        blit(p, key, c, QRectF(-half, -half, 2 * half, 2 * half), [=](QPainter& sp) {
            draw::ball(sp, {0, 0}, diameter, angle, shadow, mirrored);
        });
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
        const WordRow& row = words_[ball.quest];
        QString text = q(row.headword);
        bool shadowed = row.headword.find(' ') != std::string::npos || row.headword.find("...") != std::string::npos;
        QRectF box = ballWordBox(text, shadowed, pose);
        QFont f = face("Arial", 22);
        QFontMetricsF m(f);
        double size = pose.wordSize;
        p.save();
        p.translate(box.left(), box.top() + m.ascent() * size);
        p.scale(size, size);
        p.setFont(f);
        if (shadowed) {
            p.setPen(Qt::black);
            p.drawText(QPointF(2, 2), text);
        }
        p.setPen(QColor("#ff0000"));
        p.drawText(QPointF(0, 0), text);
        p.restore();
    }
}

void Painter::drawReadyPage(QPainter& p) const
{
    p.fillRect(kStage, Qt::white);
    draw::board(p, QRectF(QPointF(77.7, 15.05), QPointF(464.65, 351)));
    draw::boyFace(p, QPointF(275.5, 74.55), 46, 51);
    drawPage(p, pages_.ready, nullptr);
}

void Painter::drawStartButton(QPainter& p, bool hover, int frame) const
{
    draw::buttonBall(p, QPointF(kStartButton.x, kStartButton.y), 48.6, 56.7, hover, frame);
    drawLabels(p, pages_.ready, Button::Start, hover);
}

void Painter::drawReady(QPainter& p, const GameState& s) const
{
    // The page is still: it goes up whole, and the button spins over it only
    // while the pointer is on it.
    bool hover = s.hover == Button::Start;
    if (!hover && drawLayer(p, kReadyStill, [this](QPainter& sp) {
            drawReadyPage(sp);
            drawStartButton(sp, false, 0);
        }))
        return;
    if (!drawLayer(p, kReadyPage, [this](QPainter& sp) { drawReadyPage(sp); }))
        drawReadyPage(p);
    drawStartButton(p, hover, s.frameCount);
}

void Painter::drawPlay(QPainter& p, const GameState& s) const
{
    drawScenery(p);
    for (int i = 0; i < draw::kGrassTufts; ++i) {
        int sway = draw::grassSway(i, s.frameCount);
        std::string key = std::string(i >= 10 ? "grassL" : "grassS") + std::to_string(sway);
        blit(p, key, draw::grassPlace(i), QRectF(-26, -34, 52, 38),
             [i, sway](QPainter& sp) { draw::grassTuft(sp, i, sway); });
    }
    // Frames that look alike share one picture.
    Monster monster = s.monster;
    if (monster.state == MonsterState::Nomal)
        monster.frame = (monster.frame - 1) / 2 * 2 + 1;
    QRectF monsterBox = monster.state == MonsterState::Throw ? QRectF(-58, -150, 146, 206)
        : monster.state == MonsterState::Lose                ? QRectF(-82, -118, 164, 200)
                                                             : QRectF(-56, -64, 112, 120);
    blit(p, "monster" + std::to_string(int(monster.state)) + "/" + std::to_string(monster.frame), kMonsterAt,
         monsterBox, [monster](QPainter& sp) {
             draw::monster(sp, monster, {0, 0});
         });
    Boy boy = s.boy;
    switch (boy.state) {
    case BoyState::Nomal:
        boy.frame = (boy.frame - 1) / 2 * 2 + 1;
        break;
    case BoyState::Right:
    case BoyState::Win:
        boy.frame = (boy.frame - 1) % 6 + 1;
        break;
    case BoyState::Wrong:
    case BoyState::Lose:
        boy.frame = (boy.frame - 1) / 2 % 2 * 2 + 1;
        break;
    }
    blit(p,
         "boy" + std::to_string(int(boy.state)) + "/" + std::to_string(boy.variant) + "/" + std::to_string(boy.frame),
         kBoyAt, QRectF(-36, -76, 72, 142), [boy](QPainter& sp) {
             draw::boy(sp, boy, {0, 0});
         });
    if (s.screen == Screen::End) {
        // Stakes rise in front of the monster when the student wins.
        if (s.monster.state == MonsterState::Win) {
            int f = s.monster.frame;
            int risen = std::min(4, (f + 2) / 3);
            double last = std::min(1.0, ((f - 1) % 3 + 1) / 3.0);
            if (f >= 12)
                last = 1;
            draw::stakes(p, kMonsterAt + QPointF(0, 56), 1, risen, last);
        }
    }
    // The ball rolls behind the clouds; its word passes over them but under
    // their glosses, so that both stay readable where they meet.
    if (s.screen != Screen::Result)
        drawBallAndWord(p, s, false);
    if (s.screen == Screen::Play)
        drawDoors(p, s, false);
    if (s.screen != Screen::Result)
        drawBallAndWord(p, s, true);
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
                    draw::puff(p, g + QPointF(f.dx, f.dy), f.w * (1 - 0.55 * t), 31 * (1 - 0.75 * t), 1 - 0.4 * t);
                }
    }
}

void Painter::drawResultBoard(QPainter& p, const GameState& s) const
{
    bool won = s.finalN == "win";
    draw::monsterPoster(p, QPointF(275, 206.5), 3.2, won);
    QRectF boardBox(QPointF(81, 14.75), QPointF(467.95, 350.7));
    draw::board(p, boardBox);
    draw::boyFace(p, QPointF(boardBox.center().x() + 4.3, boardBox.top() + 59.5), 46, 51);
    drawPage(p, pages_.result, &s);
}

void Painter::drawResultButtons(QPainter& p, Button hover, int frame) const
{
    bool replayHover = hover == Button::Replay, leaveHover = hover == Button::Leave;
    draw::buttonBall(p, QPointF(kReplayButton.x, kReplayButton.y), 32.4, 38.9, replayHover, frame);
    drawLabels(p, pages_.result, Button::Replay, replayHover);
    draw::monsterIcon(p, QPointF(406.85, 152.75), 50, leaveHover);
    drawLabels(p, pages_.result, Button::Leave, leaveHover);
}

void Painter::drawResult(QPainter& p, const GameState& s) const
{
    drawPlay(p, s);
    p.fillRect(kStage, QColor(255, 255, 255, 128));
    // The board is still over the veiled match: it goes up whole, and the
    // buttons are drawn over it only while one is under the pointer.
    GameState board = s;
    board.hover = Button::None;
    if (resultKey_ != std::tuple(s.finalN, s.qr, s.qw, s.qs)) {
        layers_.forget(kResultStill.name);
        layers_.forget(kResultBoard.name);
        resultKey_ = std::tuple(s.finalN, s.qr, s.qw, s.qs);
    }
    if (s.hover == Button::None) {
        if (!drawLayer(p, kResultStill, [this, &board](QPainter& sp) {
                drawResultBoard(sp, board);
                drawResultButtons(sp, Button::None, 0);
            })) {
            drawResultBoard(p, s);
            drawResultButtons(p, s.hover, s.frameCount);
        }
    } else {
        if (!drawLayer(p, kResultBoard, [this, &board](QPainter& sp) { drawResultBoard(sp, board); }))
            drawResultBoard(p, s);
        drawResultButtons(p, s.hover, s.frameCount);
    }
    drawTopFields(p, s);
}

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
    case Screen::End:
        drawPlay(p, s);
        drawTopFields(p, s);
        break;
    case Screen::Result:
        drawResult(p, s);
        break;
    }
}

}  // namespace lex::level1game

#include "activities/level1game/Painter.h"

#include <cmath>
#include <cstdio>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "activities/level1game/Drawings.h"

namespace lex::level1game {

namespace {

const QRectF kStage(0, 0, 550, 413);
const QPointF kMonsterAt(54.55 + 10, 40.4 + 66);
const QPointF kBoyAt(77.25, 279.25);
constexpr double kGlossWidth = 120;
constexpr qsizetype kSpriteBudget = 12 * 1024 * 1024;

QFont face(const char* family, double px, bool bold = false)
{
    QFont f(QString::fromUtf8(family));
    f.setPixelSize(static_cast<int>(std::lround(px)));
    f.setBold(bold);
    if (QString::fromUtf8(family) == "_sans") {
        f.setFamily("sans-serif");
        f.setStyleHint(QFont::SansSerif);
    }
    return f;
}

QString q(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Texts placed by the left end of the baseline; runs of digits, "." and
// Latin letters in Arial, the rest in 宋体.
void mixedText(QPainter& p, QPointF at, const QString& text, double px, const QColor& colour)
{
    QFont song = face("宋体", px), arial = face("Arial", px);
    p.setPen(colour);
    double x = at.x();
    int i = 0;
    while (i < text.size()) {
        bool latin = text[i].unicode() < 128;
        int j = i;
        while (j < text.size() && (text[j].unicode() < 128) == latin)
            ++j;
        QString run = text.mid(i, j - i);
        p.setFont(latin ? arial : song);
        p.drawText(QPointF(x, at.y()), run);
        x += QFontMetricsF(latin ? arial : song).horizontalAdvance(run);
        i = j;
    }
}

void field(QPainter& p, const QRectF& r, const QString& text, const QFont& f, const QColor& colour)
{
    p.save();
    p.setClipRect(r);  // one line, cut off at its edges
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text);
    p.restore();
}

// A drawn label fitted into its box.
void label(QPainter& p, const QRectF& box, const QString& text, const QColor& colour, bool bold = true)
{
    QFont f = face("宋体", box.height(), bold);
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

}  // namespace

Painter::Painter(const std::vector<WordRow>& words) : words_(words) {}

bool Painter::drawLayer(QPainter& p, Layer& layer, const std::function<void(QPainter&)>& draw) const
{
    QTransform t = p.combinedTransform();
    if (t.type() > QTransform::TxScale)
        return false;
    QRect stage = t.mapRect(kStage).toAlignedRect();
    QTransform drawn = layer.fromStageCorner ? QTransform::fromScale(t.m11(), t.m22()) : t;
    QPoint corner = layer.fromStageCorner ? QPoint(0, 0) : stage.topLeft();
    if (layer.image.isNull() || t != layer.transform || p.renderHints() != layer.hints) {
        // Opaque ones, over the stage's white, go up as plain copies.
        QRect box = drawn.mapRect(kStage).toAlignedRect();
        layer.image = QImage(box.right() + 1, box.bottom() + 1,
                             layer.seeThrough ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        layer.image.fill(layer.seeThrough ? Qt::transparent : Qt::white);
        QPainter sp(&layer.image);
        sp.setRenderHints(p.renderHints());
        sp.setTransform(drawn);
        draw(sp);
        layer.transform = t;
        layer.hints = p.renderHints();
    }
    p.save();
    p.resetTransform();
    unfiltered(p);
    if (!layer.seeThrough)
        p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(stage.topLeft(), layer.image, QRect(corner, stage.size()));
    p.restore();
    return true;
}

void Painter::drawScenery(QPainter& p) const
{
    if (!drawLayer(p, scenery_, [](QPainter& sp) { draw::scenery(sp); }))
        draw::scenery(p);
}

void Painter::blit(QPainter& p, const std::string& key, QPointF at, const QRectF& bounds,
                   const std::function<void(QPainter&)>& draw) const
{
    QTransform t = p.combinedTransform();
    if (t.type() > QTransform::TxScale || std::abs(t.m11() - t.m22()) > 1e-9) {
        p.save();
        p.translate(at);
        draw(p);
        p.restore();
        return;
    }
    double k = t.m11();
    if (k != spriteScale_) {
        sprites_.clear();
        spriteUse_.clear();
        spriteBytes_ = 0;
        spriteScale_ = k;
    }
    auto it = sprites_.find(key);
    if (it != sprites_.end()) {
        spriteUse_.splice(spriteUse_.begin(), spriteUse_, it->second.use);
    } else {
        QRect box = QRectF(bounds.x() * k, bounds.y() * k, bounds.width() * k, bounds.height() * k).toAlignedRect();
        QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter sp(&image);
        sp.translate(-box.topLeft());
        sp.scale(k, k);
        draw(sp);
        sp.end();
        while (spriteBytes_ + image.sizeInBytes() > kSpriteBudget && !spriteUse_.empty()) {
            auto last = sprites_.find(spriteUse_.back());
            spriteBytes_ -= last->second.image.sizeInBytes();
            sprites_.erase(last);
            spriteUse_.pop_back();
        }
        spriteBytes_ += image.sizeInBytes();
        spriteUse_.push_front(key);
        it = sprites_.emplace(key, Sprite{std::move(image), box.topLeft(), spriteUse_.begin()}).first;
    }
    QPointF device = t.map(at);
    p.save();
    p.resetTransform();
    unfiltered(p);
    p.drawImage(QPoint(static_cast<int>(std::lround(device.x())) + it->second.offset.x(),
                       static_cast<int>(std::lround(device.y())) + it->second.offset.y()),
                it->second.image);
    p.restore();
}

void Painter::drawTopFields(QPainter& p, const GameState& s) const
{
    QFont arial = face("Arial", 24);
    field(p, QRectF(159.15, 15.25, 63.5, 38.2), QString::number(s.qc), arial, Qt::black);
    field(p, QRectF(323.8, 12.95, 63.5, 38.2), QString::number(s.qt), arial, Qt::black);
    blit(p, "panel", QPointF(399.15, 9.5), QRectF(-2, -2, 142, 52), [](QPainter& sp) {
        sp.setRenderHint(QPainter::Antialiasing);
        sp.setPen(QPen(QColor("#006633"), 3));
        sp.setBrush(QColor("#4eb4d9"));
        sp.drawRoundedRect(QRectF(1.5, 1.5, 138.35 - 3, 48 - 3), 6, 6);
        sp.setFont(face("宋体", 22, true));
        sp.setPen(Qt::black);
        sp.drawText(QPointF(7.85, 32.5), QString::fromUtf8("分数："));
    });
    field(p, QRectF(470.85, 18.95, 63.5, 38.2), QString::number(s.qs), face("_sans", 24), QColor("#ff0000"));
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

void Painter::drawDoors(QPainter& p, const GameState& s) const
{
    for (int i = 0; i < kDoorCount; ++i) {
        const Door& door = s.doors[i];
        Point pt = doorPoint(i);
        if (door.state == DoorState::Bursting) {
            // Three puffs shrink and flatten; the third goes first.
            struct {
                double dx, dy, w, life;
            } puffs[3] = {{-22, -27.5, 31, 9}, {8, -42.5, 29, 8}, {23, -2.5, 34, 6}};
            for (auto& f : puffs) {
                if (door.burstFrame >= f.life)
                    continue;
                double t = (door.burstFrame + 1) / f.life;
                draw::puff(p, QPointF(pt.x + f.dx, pt.y + f.dy), f.w * (1 - 0.55 * t), 31 * (1 - 0.75 * t), 1 - 0.4 * t);
            }
            continue;
        }
        bool pressed = door.state == DoorState::Pressed;
        QPointF centre(pt.x - 1.45 + cloudDrift(door.driftFrame), pt.y - 33.5);
        if (door.hover || pressed)
            blit(p, "ring", centre, QRectF(-57, -57, 114, 114), [](QPainter& sp) { draw::ring(sp, {0, 0}, 113); });
        if (pressed) {
            int k = s.frameCount % 4;
            blit(p, "sparkle" + std::to_string(k), centre + QPointF(0, 34), QRectF(-26, -16, 52, 32),
                 [k](QPainter& sp) { draw::sparkle(sp, {0, 0}, k); });
        }
        blit(p, pressed ? "cloudPressed" : "cloud", centre, QRectF(-53, -32, 106, 64),
             [pressed](QPainter& sp) { draw::cloud(sp, {0, 0}, pressed ? 103 : 79, pressed ? 61 : 47); });
        QFont f = face("宋体", door.answer <= 10 ? 22 : 26);
        QFontMetricsF m(f);
        QString text = q(words_[door.answer].gloss);
        double w = m.horizontalAdvance(text);
        // Long glosses are scaled down to stay on their cloud and readable.
        double fit = std::min(1.0, kGlossWidth / w);
        p.save();
        p.translate(centre.x() - 0.5, pt.y - 30.6);
        p.scale(fit, fit);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QPointF(-w / 2, (m.ascent() - m.descent()) / 2), text);
        p.restore();
    }
}

void Painter::drawMarkers(QPainter& p, const GameState& s) const
{
    for (const Marker* m : {&s.right, &s.wrong}) {
        if (!m->showing || m->frame < 1)
            continue;
        Point pt = doorPoint(m->door);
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

void Painter::drawBallAndWord(QPainter& p, const GameState& s) const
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
        if (!pose.visible)
            return;
        double shrink = ball.vanishFrame <= 9 ? 1 : 1 - (ball.vanishFrame - 9) * 0.12;
        ballSprite(kBallDisc * pose.scale * shrink, 0, false);
        return;
    }
    if (pose.visible)
        ballSprite(kBallDisc * pose.scale, pose.angle, true);
    if (pose.wordVisible && ball.quest >= 0) {
        const WordRow& row = words_[ball.quest];
        QFont f = face("Arial", 22);
        QFontMetricsF m(f);
        QString text = q(row.headword);
        double size = pose.wordSize;
        double w = m.horizontalAdvance(text) * size;
        bool shadowed = row.headword.find(' ') != std::string::npos || row.headword.find("...") != std::string::npos;
        p.save();
        p.translate(c.x(), c.y() - pose.wordRise - 10);
        p.scale(size, size);
        p.setFont(f);
        double x = -w / size / 2;
        if (shadowed) {
            p.setPen(Qt::black);
            p.drawText(QPointF(x + 2, 2), text);
        }
        p.setPen(QColor("#ff0000"));
        p.drawText(QPointF(x, 0), text);
        p.restore();
    }
}

void Painter::drawReadyPage(QPainter& p)
{
    p.fillRect(kStage, Qt::white);
    draw::board(p, QRectF(QPointF(77.7, 15.05), QPointF(464.65, 351)));
    draw::boyFace(p, QPointF(275.5, 74.55), 46, 51);

    const QColor violet("#3300ff"), red("#ff0000");
    p.setFont(face("宋体", 20));
    p.setPen(violet);
    p.drawText(QPointF(138.1, 132.5), QString::fromUtf8("词汇挑战"));
    p.setPen(red);
    p.drawText(QPointF(218.3, 132.5), QString::fromUtf8("第一关"));
    p.setPen(violet);
    p.drawText(QPointF(284, 132.5), QString::fromUtf8("滚球对对碰"));
    mixedText(p, QPointF(199.1, 154.5), QString::fromUtf8("（60个词汇）"), 20, violet);

    static const char* const lines[] = {"游戏方法", "1.点开始按钮。", "2.根据滚球上的英语单词选择对应的中文。",
                                        "3.当滚球经过正确中文答案时，用鼠标点击答案。",
                                        "4.答对一题得1分，答错一题扣1分。", "5.游戏时间为500秒。"};
    for (int i = 0; i < 6; ++i)
        mixedText(p, QPointF(95.4, 167.7 + 19 * i), QString::fromUtf8(lines[i]), 17, Qt::black);
    p.setFont(face("宋体", 18));
    p.setPen(red);
    p.drawText(QPointF(105.4, 301.7), QString::fromUtf8("（提示：若你对这单词不熟悉，"));
    p.drawText(QPointF(125.4, 321.7), QString::fromUtf8("请先去识记本关的词汇。）"));
}

void Painter::drawStartButton(QPainter& p, bool hover, int frame)
{
    draw::buttonBall(p, QPointF(kStartButton.x, kStartButton.y), 48.6, 56.7, hover, frame);
    p.setFont(face("宋体", 17));
    p.setPen(hover ? QColor("#00ff00") : QColor(Qt::black));
    p.drawText(QPointF(400, 340.45), QString::fromUtf8("开始"));
}

void Painter::drawReady(QPainter& p, const GameState& s) const
{
    // The page is still: it goes up whole, and the button spins over it only
    // while the pointer is on it.
    bool hover = s.hover == Button::Start;
    if (!hover && drawLayer(p, readyStill_, [](QPainter& sp) {
            drawReadyPage(sp);
            drawStartButton(sp, false, 0);
        }))
        return;
    if (!drawLayer(p, readyPage_, [](QPainter& sp) { drawReadyPage(sp); }))
        drawReadyPage(p);
    drawStartButton(p, hover, s.frameCount);
}

void Painter::drawPlay(QPainter& p, const GameState& s) const
{
    drawScenery(p);
    for (int i = 0; i < draw::kGrassTufts; ++i) {
        int sway = draw::grassSway(i, s.frameCount);
        std::string key = std::string(i >= 10 ? "grassL" : "grassS") + std::to_string(sway);
        blit(p, key, draw::grassPlace(i), QRectF(-26, -34, 52, 38), [i, sway](QPainter& sp) {
            draw::grassTuft(sp, i, sway);
        });
    }
    // Frames that look alike share one picture.
    Monster monster = s.monster;
    if (monster.state == MonsterState::Nomal)
        monster.frame = (monster.frame - 1) / 2 * 2 + 1;
    QRectF monsterBox = monster.state == MonsterState::Throw ? QRectF(-58, -150, 146, 206)
                        : monster.state == MonsterState::Lose  ? QRectF(-82, -118, 164, 200)
                                                               : QRectF(-56, -64, 112, 120);
    blit(p, "monster" + std::to_string(int(monster.state)) + "/" + std::to_string(monster.frame), kMonsterAt,
         monsterBox, [monster](QPainter& sp) { draw::monster(sp, monster, {0, 0}); });
    Boy boy = s.boy;
    switch (boy.state) {
    case BoyState::Nomal: boy.frame = (boy.frame - 1) / 2 * 2 + 1; break;
    case BoyState::Right:
    case BoyState::Win: boy.frame = (boy.frame - 1) % 6 + 1; break;
    case BoyState::Wrong:
    case BoyState::Lose: boy.frame = (boy.frame - 1) / 2 % 2 * 2 + 1; break;
    }
    blit(p, "boy" + std::to_string(int(boy.state)) + "/" + std::to_string(boy.variant) + "/" + std::to_string(boy.frame),
         kBoyAt, QRectF(-36, -76, 72, 142), [boy](QPainter& sp) { draw::boy(sp, boy, {0, 0}); });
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
    if (s.screen == Screen::Play)
        drawDoors(p, s);
    // The ball and its word pass in front of the clouds so the word stays readable.
    if (s.screen != Screen::Result)
        drawBallAndWord(p, s);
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

void Painter::drawResultBoard(QPainter& p, const GameState& s)
{
    bool won = s.finalN == "win";
    draw::monsterPoster(p, QPointF(275, 206.5), 3.2, won);
    QRectF boardBox(QPointF(81, 14.75), QPointF(467.95, 350.7));
    draw::board(p, boardBox);
    draw::boyFace(p, QPointF(boardBox.center().x() + 4.3, boardBox.top() + 59.5), 46, 51);

    label(p, QRectF(232, 132.5, 90, 19.5), QString::fromUtf8("荣 誉 榜"), QColor("#330099"));
    p.setFont(face("宋体", 20, true));
    p.setPen(Qt::black);
    const double rows[3] = {159.5, 202.5, 244.5};
    const char* const names[3][2] = {{"答对", "题"}, {"答错", "题"}, {"分数", "分"}};
    for (int i = 0; i < 3; ++i) {
        double base = rows[i] + 22;
        p.drawText(QPointF(221, base), QString::fromUtf8(names[i][0]));
        p.drawText(QPointF(314, base), QString::fromUtf8(names[i][1]));
        p.drawLine(QPointF(266, base + 3), QPointF(312, base + 3));
    }
    QFont sans = face("_sans", 21);
    field(p, QRectF(270.3, 159.5, 41.2, 27.5), QString::number(s.qr), sans, QColor("#ff0000"));
    field(p, QRectF(271.3, 202.5, 39, 27.5), QString::number(s.qw), sans, QColor("#ff0000"));
    field(p, QRectF(271.3, 244.5, 39, 27.5), QString::number(s.qs), sans, QColor("#ff0000"));
}

void Painter::drawResultButtons(QPainter& p, Button hover, int frame)
{
    bool replayHover = hover == Button::Replay, leaveHover = hover == Button::Leave;
    draw::buttonBall(p, QPointF(kReplayButton.x, kReplayButton.y), 32.4, 38.9, replayHover, frame);
    label(p, QRectF(QPointF(372.6, 278.45), QPointF(444.5, 293.45)), QString::fromUtf8("再玩一次"),
          replayHover ? QColor("#00ff00") : QColor(Qt::black));
    draw::monsterIcon(p, QPointF(406.85, 152.75), 50, leaveHover);
    label(p, QRectF(QPointF(377.15, 180.95), QPointF(448.95, 196.1)), QString::fromUtf8("我要离开"),
          leaveHover ? QColor("#00ff00") : QColor(Qt::black));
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
        resultStill_.image = QImage();
        resultBoard_.image = QImage();
        resultKey_ = std::tuple(s.finalN, s.qr, s.qw, s.qs);
    }
    if (s.hover == Button::None) {
        if (!drawLayer(p, resultStill_, [&board](QPainter& sp) {
                drawResultBoard(sp, board);
                drawResultButtons(sp, Button::None, 0);
            })) {
            drawResultBoard(p, s);
            drawResultButtons(p, s.hover, s.frameCount);
        }
    } else {
        if (!drawLayer(p, resultBoard_, [&board](QPainter& sp) { drawResultBoard(sp, board); }))
            drawResultBoard(p, s);
        drawResultButtons(p, s.hover, s.frameCount);
    }
    drawTopFields(p, s);
}

void Painter::paint(QPainter& p, const GameState& s) const
{
    // Pages not on show give their pictures back.
    if (s.screen != Screen::Ready) {
        readyStill_.image = QImage();
        readyPage_.image = QImage();
    }
    if (s.screen != Screen::Result) {
        resultStill_.image = QImage();
        resultBoard_.image = QImage();
    }
    switch (s.screen) {
    case Screen::Ready: drawReady(p, s); break;
    case Screen::Play:
    case Screen::End:
        drawPlay(p, s);
        drawTopFields(p, s);
        break;
    case Screen::Result: drawResult(p, s); break;
    }
}

}  // namespace lex::level1game

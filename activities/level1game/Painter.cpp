#include "activities/level1game/Painter.h"

#include <QPainter>

namespace lex::level1game {

Painter::Painter(const std::vector<WordRow>& words) : words_(words) {}

void Painter::drawScenery(QPainter& p) const
{
    p.fillRect(QRectF(0, 0, 550, 413), QColor("#66ccff"));
}

void Painter::drawTopFields(QPainter& p, const GameState& s) const
{
    QFont arial("Arial");
    arial.setPixelSize(24);
    p.setFont(arial);
    p.setPen(Qt::black);
    p.drawText(QRectF(159.15, 15.25, 63.5, 38.2), Qt::AlignCenter, QString::number(s.qc));
    p.drawText(QRectF(323.8, 12.95, 63.5, 38.2), Qt::AlignCenter, QString::number(s.qt));
    p.setPen(Qt::red);
    p.drawText(QRectF(470.85, 18.95, 63.5, 38.2), Qt::AlignCenter, QString::number(s.qs));
}

void Painter::drawDoors(QPainter& p, const GameState& s) const
{
    QFont song("宋体");
    for (int i = 0; i < kDoorCount; ++i) {
        const Door& door = s.doors[i];
        if (door.state == DoorState::Bursting)
            continue;
        Point pt = doorPoint(i);
        QRectF cloud(pt.x - 1.45 - 39.5 + cloudDrift(door.driftFrame), pt.y - 33.5 - 23.5, 79, 47);
        p.setPen(Qt::blue);
        p.setBrush(Qt::white);
        p.drawEllipse(cloud);
        song.setPixelSize(door.answer <= 10 ? 22 : 26);
        p.setFont(song);
        p.setPen(Qt::black);
        p.drawText(cloud, Qt::AlignCenter, QString::fromStdString(words_[door.answer].gloss));
    }
}

void Painter::drawBallAndWord(QPainter& p, const GameState& s) const
{
    const Ball& ball = s.ball;
    if (!ball.onCourse && ball.vanishFrame == 0)
        return;
    BallPose pose = ballPose(ball.frame);
    if (pose.visible) {
        double r = kBallDisc / 2 * pose.scale;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#3366cc"));
        p.drawEllipse(QPointF(pose.centre.x, pose.centre.y), r, r);
    }
    if (pose.wordVisible && ball.vanishFrame == 0 && ball.quest >= 0) {
        QFont arial("Arial");
        arial.setPixelSize(22);
        p.setFont(arial);
        p.setPen(Qt::red);
        p.drawText(QPointF(pose.centre.x, pose.centre.y - pose.wordRise - 10),
                   QString::fromStdString(words_[ball.quest].headword));
    }
}

void Painter::drawReady(QPainter& p, const GameState&) const
{
    p.fillRect(QRectF(0, 0, 550, 413), Qt::white);
    p.fillRect(QRectF(77.7, 15.05, 387, 336), QColor("#339999"));
}

void Painter::drawPlay(QPainter& p, const GameState& s) const
{
    drawScenery(p);
    drawBallAndWord(p, s);
    if (s.screen == Screen::Play)
        drawDoors(p, s);
    drawTopFields(p, s);
}

void Painter::drawResult(QPainter& p, const GameState& s) const
{
    drawPlay(p, s);
    p.fillRect(QRectF(0, 0, 550, 413), QColor(255, 255, 255, 128));
    p.fillRect(QRectF(81, 14.75, 387, 336), QColor("#339999"));
}

void Painter::paint(QPainter& p, const GameState& s) const
{
    switch (s.screen) {
    case Screen::Ready: drawReady(p, s); break;
    case Screen::Play:
    case Screen::End: drawPlay(p, s); break;
    case Screen::Result: drawResult(p, s); break;
    }
}

}  // namespace lex::level1game

#pragma once
// The pictures of the rolling-ball match, drawn with paths and gradients in
// stage coordinates.  Each takes the painter as it finds it and leaves it so.

#include <QPainter>
#include <QPointF>
#include <QRectF>

#include "activities/level1game/Rules.h"

namespace lex::level1game::draw {

// Sky, mountains, the winding path and the cave openings: never changes.
void scenery(QPainter& p);
// The fourteen grass tufts sway in an 18-frame loop.
constexpr int kGrassTufts = 14;
QPointF grassPlace(int i);
int grassSway(int i, int frame);
// One tuft at the origin, at a sway step 0 to 17.
void grassTuft(QPainter& p, int i, int sway);

void monster(QPainter& p, const Monster& m, QPointF at, double scale = 1);
// The leave button's small monster; `lively` is its hover pose.
void monsterIcon(QPainter& p, QPointF centre, double size, bool lively);
// The result screen's large still monster.
void monsterPoster(QPainter& p, QPointF centre, double scale, bool caught);
void boy(QPainter& p, const Boy& b, QPointF at);
void boyFace(QPainter& p, QPointF centre, double w, double h);

void cloud(QPainter& p, QPointF centre, double w, double h);
void ring(QPainter& p, QPointF centre, double diameter);
void sparkle(QPainter& p, QPointF centre, int frame);
void puff(QPainter& p, QPointF centre, double w, double h, double opacity);

// The striped ball, `diameter` across, turned clockwise by `angle` degrees.
void ball(QPainter& p, QPointF centre, double diameter, double angle, bool shadow, bool mirrored);
// A button's ball: striped with a dark shadow, or on its hover disc.
void buttonBall(QPainter& p, QPointF centre, double diameter, double hoverDisc, bool hover, int frame);

void tickMark(QPainter& p, QPointF centre, double grow);
void crossMark(QPainter& p, QPointF centre, double grow);
void board(QPainter& p, const QRectF& r);
void stakes(QPainter& p, QPointF base, double scale, int risen, double lastRise);

}  // namespace lex::level1game::draw

#pragma once
// Draws the rolling-ball match in stage coordinates (550 x 413) from the
// rules' state.  The still scenery is kept in a picture at device size and
// redrawn only when the scale changes.

#include <vector>

#include <QImage>
#include <QTransform>

#include "activities/level1game/Rules.h"

class QPainter;

namespace lex::level1game {

class Painter {
public:
    explicit Painter(const std::vector<WordRow>& words);
    void paint(QPainter& p, const GameState& s) const;

private:
    void drawScenery(QPainter& p) const;
    void drawReady(QPainter& p, const GameState& s) const;
    void drawPlay(QPainter& p, const GameState& s) const;
    void drawResult(QPainter& p, const GameState& s) const;
    void drawTopFields(QPainter& p, const GameState& s) const;
    void drawDoors(QPainter& p, const GameState& s) const;
    void drawMarkers(QPainter& p, const GameState& s) const;
    void drawBallAndWord(QPainter& p, const GameState& s) const;

    std::vector<WordRow> words_;
    mutable QImage scenery_;
    mutable QTransform sceneryTransform_;
};

}  // namespace lex::level1game

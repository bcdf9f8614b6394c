#pragma once
// Draws the word acquaintance screens in stage coordinates and finds the
// button under a stage point.  Each screen's fonts and texts are prepared
// once, when it is first drawn or clicked.

#include <map>
#include <vector>

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "activities/acquaintance/Level.h"
#include "activities/acquaintance/Rules.h"

class QPainter;

namespace lex::acquaintance {

class Painter {
public:
    // Keeps a reference to `level`.
    explicit Painter(const Level& level);

    void paint(QPainter& painter, const Rules& rules) const;

    // The topmost button drawn on the current screen whose clickable area
    // holds the point: an arrow button's disc; a disc with its labels.
    Button buttonAt(QPointF stagePoint, const Rules& rules) const;

private:
    struct PreparedRun {
        QFont font;
        QString text;
        double offset = 0;  // from the text's x, before stretching
    };
    struct PreparedText {
        const StaticText* source = nullptr;
        std::vector<PreparedRun> runs;
        QRectF ink;  // stage rectangle covered by the glyphs
    };
    struct PreparedElement {
        const Element* source = nullptr;
        PreparedText text;                 // Kind::Text
        std::vector<PreparedText> labels;  // Kind::Button
        QFont fieldFont;                   // Kind::Field
        double fieldAscent = 0;
    };

    static PreparedText prepareText(const StaticText& text);
    // The screen's elements, prepared on first use; null for a screen the level lacks.
    const std::vector<PreparedElement>* prepared(Screen screen) const;
    static void drawText(QPainter& painter, const PreparedText& text);
    static void drawButton(QPainter& painter, const ButtonItem& button);

    const Level& level_;
    mutable std::map<Screen, std::vector<PreparedElement>> screens_;
};

// The font for a face, pixel size and weight as the activity draws it.
QFont makeFont(const std::string& face, double pixelSize, bool bold);

}  // namespace lex::acquaintance

#pragma once
// A one-line text field on the stage.  A text wider than the field is
// condensed to fit, as far as kNarrowestField; past that it is cut off at
// the field's edges.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace lex {

// A field's text starts this far inside its box, on the left and at the top.
constexpr double kFieldGutter = 2;

// Glyphs narrower than this share of their width are no longer read at a glance.
constexpr double kNarrowestField = 0.6;

// The horizontal scale that fits a text `advance` wide into `room`: 1 where it
// fits, never below kNarrowestField.
double fieldCondensing(double advance, double room);

struct FieldLayout {
    bool centred = false;  // centred both ways, instead of from the corner
    double ascent = -1;  // from the corner: the baseline this far below the gutter; the font's own ascent when below 0
    double scale = 1;    // from the corner: the glyphs enlarged about the baseline's start
};

void paintTextField(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
                    const FieldLayout& layout = {});

}  // namespace lex

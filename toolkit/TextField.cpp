/*
 * Draws one line of text clipped to its box, either centred or from a baseline near the top left
 * corner, with fieldCondensing choosing how far to squeeze it horizontally.
 */
#include "toolkit/TextField.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace lex {

// In a room of 100, an advance of 120 gives 0.83; one of 200 would need 0.5 and gets 0.6, leaving
// the rest to the clip. The test for advance <= 0 also avoids dividing by zero.
double fieldCondensing(double advance, double room)
{
    if (advance <= room || advance <= 0)
        return 1;
    return std::max(kNarrowestField, room / advance);
}

void paintTextField(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
                    const FieldLayout& layout)
{
    if (text.isEmpty())
        return;
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(colour);
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    if (layout.centred) {
        const double narrow = fieldCondensing(advance, box.width());
        // About the field's middle, in a box wide enough for the whole text.
        const double middle = box.center().x(), half = std::max(box.width(), advance) / 2;
        // Only x moves, so box.top() still holds for the vertical placing.
        painter.translate(middle, 0);
        painter.scale(narrow, 1);
        painter.drawText(QRectF(-half, box.top(), 2 * half, box.height()),
                         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text);
    } else {
        const double ascent = layout.ascent < 0 ? QFontMetricsF(font).ascent() : layout.ascent;
        const QPointF baseline(box.left() + kFieldGutter, box.top() + kFieldGutter + ascent);
        const double narrow = fieldCondensing(advance * layout.scale, box.width() - kFieldGutter);
        if (layout.scale == 1 && narrow == 1) {
            painter.drawText(baseline, text);
        } else {
            // Moving the origin to the baseline first makes the scaling leave the text's start in
            // place. Condensing affects the width alone.
            painter.translate(baseline);
            painter.scale(layout.scale * narrow, layout.scale);
            painter.drawText(QPointF(0, 0), text);
        }
    }
    painter.restore();
}

}  // namespace lex

/*
 * Draws one line of text clipped to its box, either centred or from a baseline worked out from the
 * gutter and the ascent.
 */
#include "toolkit/TextField.h"

#include <QFontMetricsF>
#include <QPainter>

namespace lex {

void paintTextField(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
                    const FieldLayout& layout)
{
    if (text.isEmpty())
        return;
    painter.save();
    // Intersecting keeps a clip the caller has already set; restore() brings that one back.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(colour);
    if (layout.centred) {
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text);
    } else {
        const double ascent = layout.ascent < 0 ? QFontMetricsF(font).ascent() : layout.ascent;
        const QPointF baseline(box.left() + kFieldGutter, box.top() + kFieldGutter + ascent);
        if (layout.scale == 1) {
            painter.drawText(baseline, text);
        } else {
            // Moving the origin to the baseline's start before scaling leaves the gutter and
            // ascent at their own size.
            painter.translate(baseline);
            painter.scale(layout.scale, layout.scale);
            painter.drawText(QPointF(0, 0), text);
        }
    }
    painter.restore();
}

}  // namespace lex

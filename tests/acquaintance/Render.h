#pragma once
// Draws an activity the way the player does: the stage scaled uniformly into
// the player area, centred, filled with the movie's background colour.

#include <algorithm>

#include <QImage>
#include <QPainter>

#include "toolkit/Activity.h"

namespace lex::acquaintance::test {

inline QImage render(const Activity& activity, int width = 720, int height = 550,
                     QColor background = QColor(0x3d, 0x76, 0xb6))
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    const double scale = std::min(width / 720.0, height / 550.0);
    p.translate((width - 720 * scale) / 2, (height - 550 * scale) / 2);
    p.scale(scale, scale);
    p.setClipRect(QRectF(0, 0, 720, 550));
    p.fillRect(QRectF(0, 0, 720, 550), background);
    activity.paint(p);
    p.end();
    return image;
}

}  // namespace lex::acquaintance::test

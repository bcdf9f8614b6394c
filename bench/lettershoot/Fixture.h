/*
 * Builds the letter-shooting painter from pictures in the source tree and maps its 640 x 480 stage
 * onto a target of another size, so the benchmarks that include it draw the same scene at the same
 * scale.
 */
#pragma once
#include <string>

#include <QFont>
#include <QImage>

#include "platform/Fonts.h"
#include "activities/lettershoot/Rules.h"
#include "activities/lettershoot/Painter.h"
#include "bench/support/SeededHost.h"
#include "tests/lettershoot/Fixture.h"

namespace lettershoot_bench {

using namespace lex::lettershoot;

using lex::lettershoot::test::shippedSet;

inline Painter makePainter()
{
    lex::installFontSubstitutions();
    return Painter(QImage(QString(LEX_SOURCE_DIR) + "/assets/lettershoot/scene.jpg"),
                   QImage(QString(LEX_SOURCE_DIR) + "/assets/lettershoot/trees.png"));
}

// The player's fit: the whole stage scaled uniformly into the area and centred.
inline void fitStage(QPainter& p, double width, double height)
{
    // At 833 x 665 the width decides: min(1.302, 1.385) makes the stage 625 pixels high, which
    // leaves about 20 above and below.
    const double scale = std::min(width / 640, height / 480);
    p.translate((width - 640 * scale) / 2, (height - 480 * scale) / 2);
    p.scale(scale, scale);
    p.setClipRect(QRectF(0, 0, 640, 480));
}

}  // namespace lettershoot_bench

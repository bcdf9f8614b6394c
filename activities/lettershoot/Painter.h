#pragma once
// Draws the letter-shooting game in stage coordinates: scene, cards, word
// line, hit rate, label, trees and gun-sight, or the closing screen.

#include <QFont>
#include <QImage>
#include <QTransform>

#include "activities/lettershoot/Rules.h"

class QPainter;

namespace lex::lettershoot {

class Painter {
public:
    // Either picture may be null; it is then left out.
    Painter(QImage scene, QImage trees);

    void paint(QPainter& painter, const Rules& game) const;

    static void paintCard(QPainter& painter, int card, StagePoint at, const QString& letter, const QFont& font);
    static void paintGunSight(QPainter& painter, StagePoint centre);

private:
    // A picture kept ready at the size the device shows it, so a frame only copies pixels.
    struct Prepared {
        explicit Prepared(QImage image) : source(std::move(image)) {}
        QImage source;
        mutable QTransform transform;
        mutable QImage scaled;
        mutable bool valid = false;
    };
    static void drawPicture(QPainter& painter, const Prepared& picture, const QRectF& box);

    Prepared scene_;
    Prepared trees_;
    QFont wordFont_;    // Arial Black 32
    QFont ratioFont_;   // Arial Black 24
    QFont prizeFont_;   // Arial 32
    QFont labelFont_;   // 宋体 32
    QFont colonFont_;   // Arial 32
    QFont captionFont_; // 宋体 24
};

}  // namespace lex::lettershoot

#pragma once
// Draws the letter-shooting game in stage coordinates: scene, cards, word
// line, hit rate, label, trees and gun-sight, or the closing screen.

#include <cstdint>

#include <QFont>
#include <QImage>
#include <string>

#include "activities/lettershoot/Rules.h"
#include "toolkit/KeptPictures.h"

class QPainter;

namespace lex::lettershoot {

class Painter {
public:
    // Either picture may be null; it is then left out.  A stamp tells the
    // pictures apart (equal stamps, equal pixels); 0: their pixels do.
    // `handedDown`: where the scaled pictures are left for the next load.
    Painter(QImage scene, QImage trees, std::uint64_t sceneStamp = 0, std::uint64_t treesStamp = 0,
            KeptPictures* handedDown = nullptr);

    void paint(QPainter& painter, const Rules& game) const;

    static void paintCard(QPainter& painter, int card, StagePoint at, const QString& letter, const QFont& font);
    // The face of the word line (kWordField): the puzzle line, then the headword.
    static QFont wordLineFont();
    static void paintGunSight(QPainter& painter, StagePoint centre);

private:
    // The pictures are kept ready at the size the device shows them, so a frame only copies pixels.
    void drawPicture(QPainter& painter, const std::string& name, const QImage& source, std::uint64_t stamp,
                     const QRectF& box) const;

    QImage scene_;
    QImage trees_;
    std::uint64_t sceneStamp_;
    std::uint64_t treesStamp_;
    mutable KeptPictures kept_;
    QFont wordFont_;     // Arial Black 32
    QFont ratioFont_;    // Arial Black 24
    QFont prizeFont_;    // Arial 32
    QFont labelFont_;    // 宋体 32
    QFont colonFont_;    // Arial 32
    QFont captionFont_;  // 宋体 24
};

}  // namespace lex::lettershoot

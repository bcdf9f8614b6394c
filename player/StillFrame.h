#pragma once
// A still picture movie's first frame, drawn ahead of time for one player area.

#include <QImage>
#include <QSize>

namespace lex {

struct DecodedMovie;

// A still picture movie's whole player area, drawn ahead of its first frame
// in the device pixels of a screen of pixel ratio `ratio`.
struct StillFrame {
    QImage image;
    QSize area;
    bool showAll = true;
    bool highQuality = true;
    qreal ratio = 1;
    bool fits(QSize a, bool all, bool quality, qreal r) const
    {
        return !image.isNull() && area == a && showAll == all && highQuality == quality && ratio == r;
    }
};

// The player area as MoviePlayer::render() draws it for this movie on a
// device of pixel ratio `ratio`; a null image when one of that size cannot be had.
StillFrame drawStillFrame(const DecodedMovie& movie, QSize area, bool showAll, bool highQuality, qreal ratio = 1);

}  // namespace lex

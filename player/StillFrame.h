#pragma once
// A still picture movie's first frame, drawn ahead of time for one player area.

#include <QImage>
#include <QSize>

namespace lex {

struct DecodedMovie;

// A still picture movie's whole player area, drawn ahead of its first frame.
struct StillFrame {
    QImage image;
    QSize area;
    bool showAll = true;
    bool highQuality = true;
    bool fits(QSize a, bool all, bool quality) const
    {
        return !image.isNull() && area == a && showAll == all && highQuality == quality;
    }
};

// The player area as MoviePlayer::render() draws it for this movie; a null
// image when one of that size cannot be had.
StillFrame drawStillFrame(const DecodedMovie& movie, QSize area, bool showAll, bool highQuality);

}  // namespace lex

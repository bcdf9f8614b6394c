#pragma once
// Movies decoded ahead of the setMovie() that will want them, so that the
// student's pick shows without waiting for its decoding.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <QSize>

#include "player/MovieDecoder.h"
#include "player/StillFrame.h"

namespace lex {

// Decodes a movie ahead of time, on any thread, so that the first setMovie()
// of a file with exactly these bytes need not decode it again.  Start-up
// uses it to decode the introduction while the display connection opens.
// Decoding errors are left for setMovie() to report.
void prefetchMovie(std::span<const std::uint8_t> file);
// The same while the program waits (on the next turn of this thread's
// event loop), for a movie the student is about to pick; a still picture's
// first frame is drawn too, for a player area of `area` on a screen of pixel
// ratio `ratio`.  The latest wish
// replaces one not yet begun; the next setMovie() of other bytes drops it.
void prefetchMovieWhenIdle(std::span<const std::uint8_t> file, QSize area, bool showAll, bool highQuality,
                           qreal ratio = 1);

// What was decoded ahead for exactly these bytes, taken once; empty when
// nothing was.  A take of other bytes drops the wishes and what they decoded.
struct Ahead {
    std::unique_ptr<DecodedMovie> movie;
    StillFrame still;
};

Ahead takePrefetched(const std::vector<std::uint8_t>& file);

}  // namespace lex

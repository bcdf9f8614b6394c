#pragma once
// Movies decoded ahead of the setMovie() that will want them, so that the
// student's pick shows without waiting for its decoding.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include <QObject>
#include <QSize>

#include "player/MovieDecoder.h"
#include "player/StillFrame.h"
#include "toolkit/KeptPictures.h"

namespace lex {

// What was decoded ahead for one movie's bytes.
struct Ahead {
    std::unique_ptr<DecodedMovie> movie;
    StillFrame still;
};

// One movie decoded ahead.  Only start-up's prefetch() runs on another
// thread, and it ends before the event loop starts; the wishes are decoded
// on the event loop's own thread, the one this lives on.
class Prefetcher final : public QObject {
public:
    // Decodes a movie ahead of time, on any thread, so that the first take()
    // of a file with exactly these bytes need not decode it again.  Start-up
    // uses it to decode the introduction while the display connection opens.
    // Decoding errors are left for setMovie() to report.
    void prefetch(std::span<const std::uint8_t> file);
    // The same while the program waits (on the next turn of this thread's
    // event loop), for a movie the student is about to pick; a still
    // picture's first frame is drawn too, for a player area of `area` on a
    // screen of pixel ratio `ratio`.  The latest wish replaces one not yet
    // begun; the next take() of other bytes drops it.
    void prefetchWhenIdle(std::span<const std::uint8_t> file, QSize area, bool showAll, bool highQuality,
                          qreal ratio = 1);
    // What was decoded ahead for exactly these bytes, taken once; empty when
    // nothing was.  A take of other bytes drops the wishes and what they decoded.
    Ahead take(const std::vector<std::uint8_t>& file);

private:
    struct Request {
        std::vector<std::uint8_t> file;
        QSize area;
        bool showAll = true;
        bool highQuality = true;
        qreal ratio = 1;
    };
    void runWish();

    std::mutex mutex_;
    std::vector<std::uint8_t> file_;  // what `movie_` was decoded from
    std::unique_ptr<DecodedMovie> movie_;
    StillFrame still_;
    std::optional<Request> queued_;  // the latest wish, for the next turn of the event loop
    bool turnAsked_ = false;
};

// What one program's players share, each thing once: the movies decoded
// ahead of a pick, and the pictures the warm-up's players draw of first
// frames for the student's player to put up.
struct WorkAhead {
    Prefetcher movies;
    HandedDownPictures pictures;
};

}  // namespace lex

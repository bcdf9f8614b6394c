#include "player/Prefetch.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

#include <QTimer>

#include "movie/MovieFormat.h"
#include "player/MovieDecoder.h"

namespace lex {

namespace {

struct PrefetchRequest {
    std::vector<std::uint8_t> file;
    QSize area;
    bool showAll = true;
    bool highQuality = true;
    qreal ratio = 1;
};

// One movie decoded ahead.  Only start-up's prefetchMovie() runs on another
// thread, and it ends before the event loop starts; the wishes are decoded
// on the event loop's own thread.
struct Prefetched {
    std::mutex mutex;
    std::vector<std::uint8_t> file;  // what `movie` was decoded from
    std::unique_ptr<DecodedMovie> movie;
    StillFrame still;
    std::optional<PrefetchRequest> queued;  // the latest wish, for the next turn of the event loop
    bool turnAsked = false;
};

Prefetched& prefetched()
{
    static Prefetched p;
    return p;
}

bool sameBytes(const std::vector<std::uint8_t>& a, std::span<const std::uint8_t> b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace

Ahead takePrefetched(const std::vector<std::uint8_t>& file)
{
    Prefetched& p = prefetched();
    std::lock_guard lock(p.mutex);
    if (p.movie && sameBytes(p.file, file)) {
        p.file.clear();
        return {std::move(p.movie), std::move(p.still)};
    }
    // This load ends the wishes: what they decoded, or would, goes.
    p.queued.reset();
    p.movie.reset();
    p.still = {};
    p.file.clear();
    return {};
}

namespace {

void runPrefetches()
{
    Prefetched& p = prefetched();
    std::lock_guard lock(p.mutex);
    p.turnAsked = false;
    if (!p.queued)
        return;
    PrefetchRequest request = std::move(*p.queued);
    p.queued.reset();
    p.movie.reset();
    p.still = {};
    try {
        p.movie = std::make_unique<DecodedMovie>(decodeMovie(swf::readMovie(request.file)));
        if (p.movie->content.activityKind.empty())
            p.still = drawStillFrame(*p.movie, request.area, request.showAll, request.highQuality, request.ratio);
    } catch (const std::exception&) {
        p.movie.reset();  // setMovie() decodes it again and reports what is wrong
        p.still = {};
    }
    p.file = std::move(request.file);
}

}  // namespace

void prefetchMovie(std::span<const std::uint8_t> file)
{
    try {
        auto movie = std::make_unique<DecodedMovie>(decodeMovie(swf::readMovie(file)));
        Prefetched& p = prefetched();
        std::lock_guard lock(p.mutex);
        p.file.assign(file.begin(), file.end());
        p.movie = std::move(movie);
        p.still = {};
    } catch (const std::exception&) {
        // setMovie() decodes it again and reports what is wrong.
    }
}

void prefetchMovieWhenIdle(std::span<const std::uint8_t> file, QSize area, bool showAll, bool highQuality, qreal ratio)
{
    Prefetched& p = prefetched();
    {
        std::lock_guard lock(p.mutex);
        if (p.movie && sameBytes(p.file, file))
            return;  // there already
        p.queued =
            PrefetchRequest{std::vector<std::uint8_t>(file.begin(), file.end()), area, showAll, highQuality, ratio};
        if (p.turnAsked)
            return;  // the turn already asked for takes the latest wish
        p.turnAsked = true;
    }
    // On this thread, once the events waiting now are handled: a worker's
    // allocations would stay with its own heap after the movie is gone.
    QTimer::singleShot(0, runPrefetches);
}

}  // namespace lex

#include "player/Prefetch.h"

#include <algorithm>
#include <utility>

#include <QTimer>

#include "movie/MovieFormat.h"

namespace lex {

namespace {
bool sameBytes(const std::vector<std::uint8_t>& a, std::span<const std::uint8_t> b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
}  // namespace

Ahead Prefetcher::take(const std::vector<std::uint8_t>& file)
{
    std::lock_guard lock(mutex_);
    if (movie_ && sameBytes(file_, file)) {
        file_.clear();
        return {std::move(movie_), std::move(still_)};
    }
    // This load ends the wishes: what they decoded, or would, goes.
    queued_.reset();
    movie_.reset();
    still_ = {};
    file_.clear();
    return {};
}

void Prefetcher::runWish()
{
    std::lock_guard lock(mutex_);
    turnAsked_ = false;
    if (!queued_)
        return;
    Request request = std::move(*queued_);
    queued_.reset();
    movie_.reset();
    still_ = {};
    try {
        movie_ = std::make_unique<DecodedMovie>(decodeMovie(swf::readMovie(request.file)));
        if (movie_->content.activityKind.empty())
            still_ = drawStillFrame(*movie_, request.area, request.showAll, request.highQuality, request.ratio);
    } catch (const std::exception&) {
        movie_.reset();  // setMovie() decodes it again and reports what is wrong
        still_ = {};
    }
    file_ = std::move(request.file);
}

void Prefetcher::prefetch(std::span<const std::uint8_t> file)
{
    try {
        auto movie = std::make_unique<DecodedMovie>(decodeMovie(swf::readMovie(file)));
        std::lock_guard lock(mutex_);
        file_.assign(file.begin(), file.end());
        movie_ = std::move(movie);
        still_ = {};
    } catch (const std::exception&) {
        // setMovie() decodes it again and reports what is wrong.
    }
}

void Prefetcher::prefetchWhenIdle(std::span<const std::uint8_t> file, QSize area, bool showAll, bool highQuality,
                                  qreal ratio)
{
    {
        std::lock_guard lock(mutex_);
        if (movie_ && sameBytes(file_, file))
            return;  // there already
        queued_ = Request{std::vector<std::uint8_t>(file.begin(), file.end()), area, showAll, highQuality, ratio};
        if (turnAsked_)
            return;  // the turn already asked for takes the latest wish
        turnAsked_ = true;
    }
    // On this thread, once the events waiting now are handled: a worker's
    // allocations would stay with its own heap after the movie is gone.
    QTimer::singleShot(0, this, [this] { runWish(); });
}

}  // namespace lex

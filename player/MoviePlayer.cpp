/*
 * Holds at most one movie on show, runs it frame by frame and passes the mouse and the painter on
 * to its activity. setLoaded() parks a decoded movie in `pending_`; play() moves it into
 * `current_`, and the movie it replaces waits in `replaced_` until releaseReplaced(). Ticks, mouse
 * events and painting reach the activity through callActivity(), which turns a throw into a
 * stopped activity and a MovieError. What the activity reports as changed gathers in `stageDirty_`
 * and `dirtyParts_` until the tick or mouse event is over, then goes out in one callback. Mouse
 * points and changed boxes are mapped with `area_`, while drawing uses the size its caller passes,
 * so the two must agree.
 */
#include "player/MoviePlayer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <utility>

#include <QPainter>
#include <QRegion>

#include "player/Prefetch.h"
#include "toolkit/Activity.h"
#include "toolkit/Clips.h"
#include "toolkit/KeptPictures.h"
#include "toolkit/Records.h"
#include "movie/MovieError.h"
#include "movie/MovieFormat.h"

namespace lex {

namespace {

// A 400 x 300 stage in an 833 x 665 area gets the smaller scale, 833 / 400 = 2.0825, so it
// measures 833 x 624.75 and starts at (0, floor(20.125)) = (0, 20).
QRectF stageRectIn(const MovieContent* c, QSize area, bool showAll)
{
    // No movie or an empty stage: the whole area stands in, and the divisions below are not
    // reached.
    if (!c || c->stageWidth <= 0 || c->stageHeight <= 0)
        return QRectF(0, 0, area.width(), area.height());
    // At its own size a stage larger than the area starts at a negative origin and is cut on both
    // sides: 1000 wide in 833 starts at floor(-83.5) = -84.
    double scale =
        showAll ? std::min(double(area.width()) / c->stageWidth, double(area.height()) / c->stageHeight) : 1.0;
    double w = c->stageWidth * scale, h = c->stageHeight * scale;
    // A whole-pixel origin lets pictures cached at the screen's scale go up as plain copies.
    return QRectF(std::floor((area.width() - w) / 2), std::floor((area.height() - h) / 2), w, h);
}

// The device pixels lying wholly inside `r`.
QRect innerPixels(const QRectF& r)
{
    // Near edges round up and far edges down, so a pixel row covered only in part is left out: a
    // stage from y 20 to 644.75 yields rows 20 to 643.
    const QPoint topLeft(int(std::ceil(r.left())), int(std::ceil(r.top())));
    const QPoint end(int(std::floor(r.right())), int(std::floor(r.bottom())));
    // A rectangle thinner than a pixel can end before it starts; the max turns that into an empty
    // size.
    return QRect(topLeft, QSize(std::max(0, end.x() - topLeft.x()), std::max(0, end.y() - topLeft.y())));
}

// The background, then the stage's pictures; the painter is left clipped
// and scaled to the stage.  When `stageCovered`, what comes next paints every
// stage pixel, so only the margins and the stage's partly covered edge pixels
// are filled.
// Sets the painter up as the stage's drawing is: its hints, clipped and scaled to the stage.
void enterStage(QPainter& painter, const MovieContent& c, const QRectF& stage, bool highQuality)
{
    painter.setRenderHint(QPainter::Antialiasing, highQuality);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, highQuality);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Intersecting keeps a clip the caller has set, such as the single part in renderParts(). The
    // clip comes before the transform because `stage` is in player area coordinates.
    painter.setClipRect(stage, Qt::IntersectClip);
    // Qt applies the transform added last to a point first, so stage points are scaled and then
    // shifted by the unscaled origin.
    painter.translate(stage.topLeft());
    painter.scale(stage.width() / c.stageWidth, stage.height() / c.stageHeight);
}

void drawStage(QPainter& painter, const DecodedMovie& movie, QSize area, bool showAll, bool highQuality,
               bool stageCovered = false)
{
    const MovieContent& c = movie.content;
    QRectF stage = stageRectIn(&c, area, showAll);
    QRegion background(QRect(QPoint(0, 0), area));
    if (stageCovered)
        background -= innerPixels(stage);
    // Filled before enterStage(), while the painter still works in player area coordinates and is
    // not yet clipped to the stage.
    for (const QRect& part : background)
        painter.fillRect(part, c.background);
    enterStage(painter, c, stage, highQuality);
    // The source rectangle has the target's size, so one image pixel fills one stage unit; an
    // image larger than its target is cut, not shrunk.
    for (const PlacedPicture& picture : movie.pictures)
        painter.drawImage(picture.target, picture.image, QRectF(QPointF(0, 0), picture.target.size()));
}

// The painter's origin on a whole device pixel, scaled by `ratio` alone.
std::optional<QPoint> wholePixelOrigin(const QPainter& painter, qreal ratio)
{
    // Types above TxScale rotate, shear or project. The comparisons are exact on purpose: an
    // offset of 30.5 would need resampling, so it gives nullopt and render() draws the movie the
    // long way.
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != ratio || t.m22() != ratio || t.dx() != std::floor(t.dx())
        || t.dy() != std::floor(t.dy()))
        return std::nullopt;
    return QPoint(int(t.dx()), int(t.dy()));
}

qreal pixelRatio(const QPainter& painter)
{
    return painter.device() ? painter.device()->devicePixelRatioF() : 1;
}

}  // namespace

StillFrame drawStillFrame(const DecodedMovie& movie, QSize area, bool showAll, bool highQuality, qreal ratio)
{
    // Written as a negated range so that NaN is refused too; the upper bound also limits how large
    // the image can get.
    if (!(ratio > 0 && ratio <= 8))
        return {};
    // In device pixels, through the scale the screen's painter would have.
    const QSize pixels = QSizeF(area.width() * ratio, area.height() * ratio).toSize();
    // A new QImage has undefined pixels, which is why drawStage() below is left to fill the whole
    // background. Sizes are rounded: 833 x 665 at ratio 1.25 gives 1041 x 831. The area, flags and
    // ratio are stored with the image so that render() can tell whether it still fits.
    StillFrame still{QImage(pixels, QImage::Format_RGB32), area, showAll, highQuality, ratio};
    if (still.image.isNull())
        return {};
    QPainter painter(&still.image);
    painter.setTransform(QTransform::fromScale(ratio, ratio));
    drawStage(painter, movie, area, showAll, highQuality);
    return still;
}

// One movie with all that belongs to it, so that play() can swap it in, or put the old one back,
// by moving a single pointer. Members are destroyed in reverse order, so the activity goes before
// the movie content it was created from.
struct MoviePlayer::Loaded {
    DecodedMovie movie;
    // Moved out of `movie.sounds` by setLoaded(), which leaves that map without them; read the
    // sounds from here.
    std::shared_ptr<const std::map<std::string, EmbeddedSound>> sounds;
    std::filesystem::path folder;
    std::unique_ptr<Activity> activity;
    // Filled only from work done ahead; otherwise it stays empty and render() draws the pictures
    // each time.
    StillFrame still;
    std::shared_ptr<SpokenWords> words;
};

namespace {

// The painter's state as it was, again when the drawing ends, thrown out of or not.
class SavedPainter {
public:
    // callActivity() may throw in the middle of painting; the destructor then restores the painter
    // while the exception passes. The painter must outlive this object.
    explicit SavedPainter(QPainter& painter) : painter_(painter) { painter_.save(); }
    ~SavedPainter() { painter_.restore(); }
    // A copy would restore a second time for one save.
    SavedPainter(const SavedPainter&) = delete;
    SavedPainter& operator=(const SavedPainter&) = delete;

private:
    QPainter& painter_;
};

// The steady clock does not jump when the system time is set. Its values mean something only as
// differences, as in milliseconds().
std::int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

std::vector<std::uint8_t> readMovieFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw MovieError("The movie \"" + file.string() + "\" cannot be opened: " + std::strerror(errno));
    in.seekg(0, std::ios::end);
    // tellg() gives -1 on failure, which the check for a negative size catches. The limit is
    // tested before the buffer is allocated.
    auto size = static_cast<std::streamoff>(in.tellg());
    if (size < 0 || size > std::streamoff(swf::kMaxExpandedBytes))
        throw MovieError("The movie \"" + file.string() + "\" is too large");
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // Reading fewer than `size` bytes sets the fail bit, so a file that shrank since it was
    // measured is refused rather than padded with zeros. An empty file passes and returns no
    // bytes.
    if (!in)
        throw MovieError("The movie \"" + file.string() + "\" cannot be read");
    return bytes;
}

MoviePlayer::MoviePlayer(const ActivityRegistry& registry, SoundOutput& sound, std::uint32_t seed, WorkAhead* ahead)
    : registry_(registry), sound_(sound), ahead_(ahead), random_(seed)
{
}

// Defined here because the unique_ptr members need the complete type Loaded to delete it.
MoviePlayer::~MoviePlayer() = default;

// Null until a play() has succeeded; a movie that is only set does not show up here.
const MovieContent* MoviePlayer::content() const
{
    return current_ ? &current_->movie.content : nullptr;
}

void MoviePlayer::setMovie(const std::filesystem::path& file, std::shared_ptr<SpokenWords> words)
{
    // The folder is made absolute now, so clips are still found if the working directory changes
    // later.
    setMovieData(readMovieFile(file), std::filesystem::absolute(file).parent_path(), std::move(words));
}

void MoviePlayer::setMovieData(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& folder,
                               std::shared_ptr<SpokenWords> words)
{
    setLoaded(bytes, folder, true, std::move(words));
}

void MoviePlayer::setMovieDataAside(const std::vector<std::uint8_t>& bytes)
{
    setLoaded(bytes, {}, false, nullptr);
}

// Everything is built in a local object and `pending_` is assigned last, so a throw leaves both
// the movie shown and one already waiting untouched. Setting a second movie before play() replaces
// the first.
void MoviePlayer::setLoaded(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& folder, bool takeAhead,
                            std::shared_ptr<SpokenWords> words)
{
    auto loaded = std::make_unique<Loaded>();
    // take() also drops work done ahead for other bytes, so it is skipped altogether when
    // `takeAhead` is false.
    if (Ahead ahead = takeAhead && ahead_ ? ahead_->movies.take(bytes) : Ahead{}; ahead.movie) {
        loaded->movie = std::move(*ahead.movie);
        loaded->still = std::move(ahead.still);
    } else {
        loaded->movie = decodeMovie(swf::readMovie(bytes));
    }
    const std::string& kind = loaded->movie.content.activityKind;
    // Checked here so that an unknown kind is refused when the movie is set, before play() stops
    // the sounds of the one shown.
    if (!kind.empty() && !registry_.has(kind))
        throw MovieError("The movie asks for an unknown activity \"" + inputPrefix(kind) + "\"");
    loaded->sounds = std::make_shared<const std::map<std::string, EmbeddedSound>>(std::move(loaded->movie.sounds));
    loaded->folder = folder;
    loaded->words = std::move(words);
    pending_ = std::move(loaded);
}

void MoviePlayer::play()
{
    if (!pending_)
        return;  // nothing new: the movie shown plays on
    std::unique_ptr<Loaded> next = std::move(pending_);
    std::unique_ptr<Loaded> previous = std::move(current_);
    // A refused movie leaves the one shown as it was: its frame, its clock, its pointer.
    const int previousFrame = frame_;
    const std::int64_t previousFramesPlayed = framesPlayed_;
    const std::int64_t previousStartedAtMs = startedAtMs_;
    const bool previousPointerHidden = pointerHidden_;
    // The new movie must be current before its activity is created: the activity gets this player
    // as its host and may ask for the time or a clip during start(), and both read this state.
    current_ = std::move(next);
    frame_ = 1;
    framesPlayed_ = 0;
    startedAtMs_ = clock_ ? clock_() : steadyMilliseconds();
    sound_.stopAll();
    sound_.useMovieSounds(current_->sounds);
    setSystemPointerHidden(false);
    try {
        if (!current_->movie.content.activityKind.empty()) {
            sound_.prepare();
            current_->activity = registry_.create(current_->movie.content, *this);
            current_->activity->start();
        }
    } catch (...) {
        // Assigning destroys the failed movie with its activity. The old movie goes on, but the
        // sounds stopped above are not started again, and since `pending_` is already empty
        // another play() does nothing until a movie is set.
        current_ = std::move(previous);
        frame_ = previousFrame;
        framesPlayed_ = previousFramesPlayed;
        startedAtMs_ = previousStartedAtMs;
        if (current_)
            sound_.useMovieSounds(current_->sounds);
        setSystemPointerHidden(previousPointerHidden);
        throw;
    }
    // The words of the movie replaced say nothing more.
    if (previous && previous->words)
        previous->words->hush();
    if (current_->words)
        current_->words->start(sound_);
    replaced_ = std::move(previous);
    // Whatever the activity reported while starting is dropped, since changed() below repaints the
    // whole area anyway.
    stageDirty_ = false;
    dirtyParts_.clear();
    pointerPending_ = pointerSource_ && current_->activity;
    pointerOnStage_ = true;
    changed();
}

void MoviePlayer::releaseReplaced()
{
    replaced_.reset();
}

void MoviePlayer::locatePointer()
{
    // The flag is cleared before the source is asked, so each play() leads to one question at
    // most, even if the answer is empty.
    if (!std::exchange(pointerPending_, false))
        return;
    if (auto pointer = pointerSource_())
        mouseMove(*pointer);
}

// Needs a current movie with an activity; the callers check this first.
template <typename Call>
void MoviePlayer::callActivity(Call&& call)
{
    std::string why;
    try {
        call(*current_->activity);
        return;
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
        why = "an unknown error";
    }
    const std::string kind = current_->movie.content.activityKind;
    // The stage keeps its background; nothing of the activity plays on.
    current_->activity.reset();
    sound_.stopAll();
    setSystemPointerHidden(false);
    changed();
    throw MovieError("The activity \"" + inputPrefix(kind) + "\" stopped: " + why);
}

void MoviePlayer::advance()
{
    if (!current_)
        return;
    releaseReplaced();
    // The activity hears where the pointer is before its first tick.
    locatePointer();
    ++framesPlayed_;
    if (current_->activity) {
        // Frames count from 1 and wrap: with three frames, 1 becomes 2, 2 becomes 3, and 3 % 3 + 1
        // is 1 again. The number moves on before the tick, so currentFrame() already gives the new
        // one during it.
        frame_ = frame_ % current_->movie.content.frameCount + 1;
        callActivity([](Activity& a) { a.tick(); });
        reportStageChanges();
    } else if (!current_->movie.stopsOnFirstFrame) {
        // Picture movies place everything on their first frame: the
        // timeline moves on, the picture stays.
        frame_ = frame_ % current_->movie.content.frameCount + 1;
    }
}

int MoviePlayer::quietFrames() const
{
    if (current_ && current_->activity)
        return current_->activity->quietFrames();
    return kUntilInput;
}

void MoviePlayer::changed()
{
    if (changed_)
        changed_({QRect(QPoint(0, 0), area_)});
}

void MoviePlayer::stageChanged()
{
    stageDirty_ = true;
}

void MoviePlayer::stageAreaChanged(const StageBox& area)
{
    const MovieContent* c = content();
    // Once the whole stage is due, single boxes add nothing; without a usable stage size a box
    // cannot be mapped, so the whole stage is marked instead.
    if (stageDirty_ || !c || c->stageWidth <= 0) {
        stageDirty_ = true;
        return;
    }
    QRectF stage = stageRect(area_);
    double scale = stage.width() / c->stageWidth;
    // On the 400 x 300 stage in 833 x 665, a 20 x 20 box at (10, 10) covers x 20.825 to 62.475.
    // Aligned outwards that is 20 to 63, and 19 to 64 with the extra pixel.
    QRectF r(stage.left() + area.left * scale, stage.top() + area.top * scale, area.width() * scale,
             area.height() * scale);
    // A pixel more each side for antialiased edges.
    const QRect part = r.toAlignedRect().adjusted(-1, -1, 1, 1) & stage.toAlignedRect();
    // Cutting to the stage leaves nothing of a box that lies wholly outside it.
    if (!part.isEmpty())
        dirtyParts_.push_back(part);
}

void MoviePlayer::reportStageChanges()
{
    if (stageDirty_) {
        stageDirty_ = false;
        dirtyParts_.clear();
        changed();
    } else if (!dirtyParts_.empty()) {
        // The list is emptied before the callback runs, so anything reported during it starts a
        // fresh list instead of altering the one being read.
        std::vector<QRect> parts = std::exchange(dirtyParts_, {});
        if (changed_)
            changed_(parts);
    }
}

std::vector<QRect> fewParts(std::vector<QRect> parts, std::size_t most)
{
    auto area = [](const QRect& r) { return std::int64_t(r.width()) * r.height(); };
    // What joining two adds: the pixels their bounding box takes that neither did.
    auto waste = [&](const QRect& a, const QRect& b) { return area(a | b) - area(a) - area(b) + area(a & b); };
    // First what overlaps: a picture's place before and after a move, mostly.
    for (bool joined = true; joined;) {
        joined = false;
        std::vector<QRect> apart;
        for (const QRect& part : parts) {
            auto into = std::find_if(apart.begin(), apart.end(), [&](const QRect& a) { return a.intersects(part); });
            if (into == apart.end()) {
                apart.push_back(part);
            } else {
                *into |= part;
                joined = true;
            }
        }
        parts = std::move(apart);
    }
    // Now the cheapest pair is joined each time round, the first found winning a tie. Joining goes
    // on below `most` as long as it costs nothing, and one rectangle is left even when `most` is
    // 0.
    while (parts.size() > 1) {
        std::size_t bestI = 0, bestJ = 1;
        std::int64_t best = waste(parts[0], parts[1]);
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                if (const std::int64_t w = waste(parts[i], parts[j]); w < best) {
                    best = w;
                    bestI = i;
                    bestJ = j;
                }
        // Joined for nothing, or because there are too many.
        if (best > 0 && parts.size() <= most)
            break;
        parts[bestI] |= parts[bestJ];
        // `bestJ` is always greater than `bestI`, so erasing it does not move the rectangle just
        // enlarged.
        parts.erase(parts.begin() + std::ptrdiff_t(bestJ));
    }
    return parts;
}

QRectF MoviePlayer::stageRect(QSize area) const
{
    return stageRectIn(content(), area, showAll_);
}

// The reverse of the mapping in stageAreaChanged(): with the 400 x 300 stage in 833 x 665, (416.5,
// 332.375) becomes (200, 150). Points in the margins are not clamped, so they come out negative or
// beyond the stage size, which mouseMove() relies on.
QPointF MoviePlayer::toStage(QPointF p, QSize area) const
{
    const MovieContent* c = content();
    if (!c)
        return p;
    QRectF stage = stageRect(area);
    double scale = stage.width() / c->stageWidth;
    return QPointF((p.x() - stage.left()) / scale, (p.y() - stage.top()) / scale);
}

void MoviePlayer::render(QPainter& painter, QSize area, bool highQuality)
{
    if (!current_) {
        painter.fillRect(QRect(QPoint(0, 0), area), Qt::white);
        return;
    }
    // The ready image serves only if it was drawn for the same area, scaling, quality and pixel
    // ratio, and lands on whole device pixels; otherwise the movie is drawn afresh.
    if (const qreal ratio = pixelRatio(painter); current_->still.fits(area, showAll_, highQuality, ratio)) {
        if (auto origin = wholePixelOrigin(painter, ratio)) {
            drawAtDevicePixel(painter, *origin, current_->still.image);
            return;
        }
    }
    const SavedPainter saved(painter);
    drawStage(painter, current_->movie, area, showAll_, highQuality,
              current_->activity && current_->activity->coversStage());
    // The painter is still clipped and scaled by drawStage(), so the activity paints in stage
    // coordinates, over the background and pictures.
    if (current_->activity)
        callActivity([&painter](Activity& a) { a.paint(painter); });
}

void MoviePlayer::renderParts(QPainter& painter, QSize area, const std::vector<QRect>& parts, bool highQuality)
{
    for (const QRect& part : parts) {
        const SavedPainter saved(painter);
        // A clip given in real numbers has its corners rounded to device
        // pixels as the window rounds the region it repaints.
        painter.setClipRect(QRectF(part));
        // The full `area` is passed, not the part's size, so the stage keeps its place and scale
        // and only the clip narrows. Each part gets its own save and restore, so the stage
        // transform does not add up from one to the next.
        render(painter, area, highQuality);
    }
}

bool MoviePlayer::paintsAhead() const
{
    return current_ && current_->activity && current_->activity->paintsAhead();
}

void MoviePlayer::paintAhead(QPainter& painter, QSize area, bool highQuality)
{
    if (!paintsAhead())
        return;
    const SavedPainter saved(painter);
    // Only the stage's hints, clip and scale are set up, so what the activity draws meets the same
    // scale as in render(); no background or pictures are drawn.
    enterStage(painter, current_->movie.content, stageRect(area), highQuality);
    callActivity([&painter](Activity& a) { a.paintAhead(painter); });
}

void MoviePlayer::mousePress(QPointF p)
{
    mouseButton(p, &Activity::mousePress);
}

void MoviePlayer::mouseRelease(QPointF p)
{
    mouseButton(p, &Activity::mouseRelease);
}

void MoviePlayer::mouseButton(QPointF p, void (Activity::*handler)(StagePoint))
{
    // A first press may come before any move or frame, so the resting pointer is reported ahead of
    // it.
    locatePointer();
    if (current_ && current_->activity) {
        const QPointF s = toStage(p, area_);
        callActivity([&s, handler](Activity& a) { (a.*handler)({s.x(), s.y()}); });
        reportStageChanges();
    }
}

void MoviePlayer::mouseMove(QPointF p)
{
    pointerPending_ = false;  // this is where it is
    if (current_ && current_->activity) {
        const QPointF s = toStage(p, area_);
        const MovieContent& c = *content();
        // The far edges are outside: on a 400 wide stage x runs from 0 up to but not including
        // 400.
        if (s.x() < 0 || s.y() < 0 || s.x() >= c.stageWidth || s.y() >= c.stageHeight) {
            mouseLeave();
            return;
        }
        pointerOnStage_ = true;
        callActivity([&s](Activity& a) { a.mouseMove({s.x(), s.y()}); });
        reportStageChanges();
    }
}

void MoviePlayer::mouseLeave()
{
    pointerPending_ = false;
    // The flag lets a leave through once; further moves in the margin stay silent until the
    // pointer is back on the stage.
    if (!std::exchange(pointerOnStage_, false) || !current_ || !current_->activity)
        return;
    callActivity([](Activity& a) { a.mouseLeave(); });
    reportStageChanges();
}

int MoviePlayer::random(int n)
{
    // The distribution is undefined for an upper bound below its lower one. Returning early also
    // takes no draw, so the sequence for a given seed is not shifted.
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(random_);
}

std::int64_t MoviePlayer::milliseconds()
{
    // `startedAtMs_` was read from the clock in use at play(), so a clock replaced while a movie
    // runs gives times that do not match it.
    return (clock_ ? clock_() : steadyMilliseconds()) - startedAtMs_;
}

void MoviePlayer::startSound(std::string_view name, int plays)
{
    if (observer_)
        observer_->soundStarted(std::string(name), plays);
    sound_.startSound(std::string(name), plays);
}

void MoviePlayer::stopAllSounds()
{
    if (observer_)
        observer_->allSoundsStopped();
    // Spoken words are hushed as well as the sound output being stopped.
    if (current_ && current_->words)
        current_->words->hush();
    sound_.stopAll();
}

void MoviePlayer::playClip(std::string_view voice, std::string_view relativePath)
{
    // Words come first: a path the word list speaks is never looked up as a file, and the observer
    // is told it was opened.
    if (current_ && current_->words && current_->words->speaks(relativePath)) {
        if (observer_)
            observer_->clipRequested(std::string(voice), std::string(relativePath), true);
        current_->words->speak(std::string(voice), relativePath);
        return;
    }
    bool safe = current_ && isSafeClipPath(relativePath);
    if (observer_)
        observer_->clipRequested(std::string(voice), std::string(relativePath), safe);
    // A refused path still reaches the observer, marked as not opened, but not the sound output.
    // Going through u8string makes the path's bytes count as UTF-8 whatever the system's own
    // narrow encoding.
    if (safe)
        sound_.playClip(std::string(voice),
                        current_->folder
                            / std::filesystem::path(std::u8string(relativePath.begin(), relativePath.end())));
}

void MoviePlayer::hostCommand(std::string_view command, std::string_view args)
{
    if (observer_)
        observer_->hostCommand(std::string(command), std::string(args));
    if (hostCommandCallback_)
        hostCommandCallback_(std::string(command), std::string(args));
}

void MoviePlayer::setSystemPointerHidden(bool hidden)
{
    // Only a real change fires the callback, so play() and callActivity() can ask for the pointer
    // back without checking first.
    if (pointerHidden_ == hidden)
        return;
    pointerHidden_ = hidden;
    if (pointerChanged_)
        pointerChanged_(hidden);
}

KeptPictures* MoviePlayer::handedDownPictures()
{
    return ahead_ ? &ahead_->pictures : nullptr;
}

}  // namespace lex

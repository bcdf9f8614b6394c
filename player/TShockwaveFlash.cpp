#include "player/TShockwaveFlash.h"

#include <cmath>
#include <filesystem>
#include <random>
#include <utility>

#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/ErrorDisplay.h"
#include "player/Prefetch.h"

namespace lex {

namespace {
// What changed between two paints is painted in so many rectangles at most,
// each on its own.
constexpr std::size_t kPaintedParts = 6;
}  // namespace

TShockwaveFlash::TShockwaveFlash(const ActivityRegistry& registry, WorkAhead& ahead,
                                 std::span<const std::uint8_t> controlData, QWidget* parent)
    : TShockwaveFlash(registry, nullptr, &ahead, controlData, parent)
{
}

TShockwaveFlash::TShockwaveFlash(const ActivityRegistry& registry, std::span<const std::uint8_t> controlData,
                                 QWidget* parent)
    : TShockwaveFlash(registry, std::make_unique<WorkAhead>(), nullptr, controlData, parent)
{
}

TShockwaveFlash::TShockwaveFlash(const ActivityRegistry& registry, std::unique_ptr<WorkAhead> own, WorkAhead* shared,
                                 std::span<const std::uint8_t> controlData, QWidget* parent)
    : QWidget(parent), settings_(readControlData(controlData)), ownAhead_(std::move(own)),
      ahead_(shared ? *shared : *ownAhead_), sound_(makeSdlSoundOutput())
{
    player_ = std::make_unique<MoviePlayer>(registry, *sound_, std::random_device{}(), &ahead_);
    highQuality_ = settings_.highQuality();
    playing_ = settings_.playing();
    player_->setShowAll(settings_.showAll());
    player_->setArea(size());
    player_->setChangedCallback([this](const std::vector<QRect>& parts) {
        parts_.insert(parts_.end(), parts.begin(), parts.end());
        parts_ = fewParts(std::move(parts_), kPaintedParts);
        QRegion area;
        for (const QRect& part : parts_)
            area += part;
        update(area);
    });
    player_->setPointerHiddenCallback([this](bool) { showPointerAt(mapFromGlobal(QCursor::pos())); });
    // A movie loaded from the keyboard starts with the pointer where it rests:
    // no move need come before it sees it.
    player_->setPointerSource([this]() -> std::optional<QPointF> {
        const QPoint pointer = mapFromGlobal(QCursor::pos());
        if (rect().contains(pointer))
            return QPointF(pointer);
        return std::nullopt;
    });
    player_->setHostCommandCallback([this](const std::string& command, const std::string& args) {
        emit FSCommand(QString::fromStdString(command), QString::fromStdString(args));
    });
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TShockwaveFlash::wake);
    clock_.start();
}

TShockwaveFlash::~TShockwaveFlash() = default;

void TShockwaveFlash::setMovie(const std::wstring& path)
{
    player_->setMovie(std::filesystem::path(path));
}

void TShockwaveFlash::setMovie(const std::wstring& path, std::shared_ptr<SpokenWords> words)
{
    player_->setMovie(std::filesystem::path(path), std::move(words));
}

void TShockwaveFlash::Play()
{
    // The clock is read after play() returns, so the time the start took lies before the restart
    // point.
    player_->play();
    if (playing_)
        frames_.restart(nowMs());
    scheduleNext();
}

void TShockwaveFlash::scheduleNext()
{
    if (!playing_ || !player_->content()) {
        timer_.stop();
        return;
    }
    // Rounded up because the timer takes whole milliseconds: 3.2 becomes 4, where 3 would wake
    // before the frame is due. With no value from plan() the timer stays off until input, Play()
    // or the task posted by a paint schedules again.
    if (auto sleepMs = frames_.plan(nowMs(), player_->quietFrames()))
        timer_.start(int(std::ceil(*sleepMs)));
    else
        timer_.stop();
}

void TShockwaveFlash::wake()
{
    catchUp();
    scheduleNext();
}

void TShockwaveFlash::catchUp()
{
    if (playing_)
        guarded([&] { frames_.catchUp(nowMs(), [this] { player_->advance(); }); });
}

void TShockwaveFlash::paintEvent(QPaintEvent* e)
{
    std::exception_ptr failure;
    // What the movie reported, unless the window asks for more (an expose).
    const std::vector<QRect> parts = std::exchange(parts_, {});
    QRegion reported;
    for (const QRect& part : parts)
        reported += part;
    try {
        QPainter painter(this);
        if ((e->region() - reported).isEmpty())
            player_->renderParts(painter, size(), parts, highQuality_);
        else
            player_->render(painter, size(), highQuality_);
    } catch (...) {
        failure = std::current_exception();
    }
    // Shown once this paint is over: a message box opened inside it would paint over an active painter.
    if (failure)
        QTimer::singleShot(0, this, [failure] { guarded([&] { std::rethrow_exception(failure); }); });
    // A new movie's first frame is on its way to the screen: now the old
    // one may be freed and the pointer asked for.
    else {
        if (player_->pointerPending() || player_->holdsReplaced())
            QTimer::singleShot(0, this, [this] {
                player_->releaseReplaced();
                catchUp();
                guarded([this] { player_->locatePointer(); });
                scheduleNext();
            });
        // With this frame shown, what the next screen wants is drawn ahead.
        if (player_->paintsAhead())
            QTimer::singleShot(0, this, [this] { paintAhead(); });
    }
}

void TShockwaveFlash::paintAhead()
{
    if (!player_->paintsAhead())
        return;
    // A device like the screen's that is never shown: only what the
    // activity keeps of it counts.
    const qreal ratio = devicePixelRatioF();
    QImage unseen(QSizeF(width() * ratio, height() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (unseen.isNull())
        return;
    unseen.setDevicePixelRatio(ratio);
    QPainter painter(&unseen);
    guarded([&] { player_->paintAhead(painter, size(), highQuality_); });
}

void TShockwaveFlash::prefetch(std::span<const std::uint8_t> movie)
{
    ahead_.movies.prefetchWhenIdle(movie, size(), player_->showAll(), highQuality_, devicePixelRatioF());
}

void TShockwaveFlash::resizeEvent(QResizeEvent*)
{
    player_->setArea(size());
    // A resize can move the stage's edge past a resting pointer without any mouse event.
    showPointerAt(mapFromGlobal(QCursor::pos()));
}

void TShockwaveFlash::showPointerAt(QPointF at)
{
    // An activity that draws its own pointer draws it on the stage only: over
    // the strips beside the stage the system's pointer stays.
    const bool blank = player_->systemPointerHidden() && player_->stageRect(size()).contains(at);
    if (blank == pointerBlank_)
        return;
    pointerBlank_ = blank;
    if (blank)
        setCursor(Qt::BlankCursor);
    else
        unsetCursor();
}

void TShockwaveFlash::mousePressEvent(QMouseEvent* e)
{
    leftButton(e, &MoviePlayer::mousePress);
}

void TShockwaveFlash::mouseReleaseEvent(QMouseEvent* e)
{
    leftButton(e, &MoviePlayer::mouseRelease);
}

void TShockwaveFlash::leftButton(QMouseEvent* e, void (MoviePlayer::*handler)(QPointF))
{
    if (e->button() != Qt::LeftButton)
        return;
    catchUp();
    guarded([&] { (player_.get()->*handler)(e->position()); });
    scheduleNext();
}

void TShockwaveFlash::mouseMoveEvent(QMouseEvent* e)
{
    catchUp();
    guarded([&] { player_->mouseMove(e->position()); });
    showPointerAt(e->position());
    scheduleNext();
}

void TShockwaveFlash::leaveEvent(QEvent*)
{
    catchUp();
    guarded([&] { player_->mouseLeave(); });
    scheduleNext();
}

void TShockwaveFlash::hideEvent(QHideEvent*)
{
    guarded([&] { player_->mouseLeave(); });
}

void TShockwaveFlash::contextMenuEvent(QContextMenuEvent* e)
{
    guarded([&] { showContextMenu(e->globalPos()); });
}

void TShockwaveFlash::showContextMenu(QPoint at)
{
    if (!settings_.menu())
        return;
    QMenu menu(this);
    QAction* quality = menu.addAction(QStringLiteral("高画质"));
    quality->setCheckable(true);
    quality->setChecked(highQuality_);
    QAction* showAll = menu.addAction(QStringLiteral("显示全部"));
    showAll->setCheckable(true);
    showAll->setChecked(player_->showAll());
    // Null when the menu is dismissed, which matches neither action. Quality is kept here and
    // passed to render() at each paint, so changing it takes a repaint; the scaling mode is the
    // player's own.
    QAction* chosen = menu.exec(at);
    if (chosen == quality) {
        highQuality_ = !highQuality_;
        update();
    } else if (chosen == showAll) {
        player_->setShowAll(!player_->showAll());
    }
}

}  // namespace lex

#pragma once
// The movie player control hosted on the game window.  It keeps the two
// operations the program uses, `Movie` and `Play`, runs the movie at 12
// frames a second on a timer that does not drift, and keeps running while
// hidden.  It repaints only what the movie reports changed and does not
// wake for frames the movie calls quiet.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "player/ControlData.h"
#include "player/FrameClock.h"
#include "player/MoviePlayer.h"
#include "player/Prefetch.h"

namespace lex {

class TShockwaveFlash : public QWidget {
    Q_OBJECT
public:
    // `controlData` is the stored settings block; a malformed one throws.
    // `ahead` is shared with the program's other players (the warm-up's);
    // a player made without one keeps its own.
    TShockwaveFlash(const ActivityRegistry& registry, WorkAhead& ahead, std::span<const std::uint8_t> controlData,
                    QWidget* parent = nullptr);
    TShockwaveFlash(const ActivityRegistry& registry, std::span<const std::uint8_t> controlData,
                    QWidget* parent = nullptr);
    ~TShockwaveFlash() override;

    // The `Movie` property: the full path of a movie file.  Reads the whole
    // file; throws MovieError naming what is wrong, keeping the movie shown.
    void setMovie(const std::wstring& path);
    // The same for a level whose words come from a teacher's list: `words`
    // makes their clips.
    void setMovie(const std::wstring& path, std::shared_ptr<SpokenWords> words);
    // Starts the movie set last at its first frame.
    void Play();
    // Decodes a movie the student is about to load while the program waits,
    // ready for setMovie() of a file with these bytes.
    void prefetch(std::span<const std::uint8_t> movie);

    MoviePlayer& player() { return *player_; }
    // Replaces the monotonic clock the frame timer keeps time by (milliseconds).
    void setClock(std::function<double()> nowMs) { now_ = std::move(nowMs); }
    const ControlData& settings() const { return settings_; }
    bool highQuality() const { return highQuality_; }

    // Runs the frames due and sets the timer for the next one that can
    // change anything (what the timer calls).
    void wake();
    bool timerSet() const { return timer_.isActive(); }

signals:
    // A command the movie sends to its host ("quit").
    void FSCommand(const QString& command, const QString& args);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    // The pointer left the player, or the window went: no hover look stays.
    void leaveEvent(QEvent*) override;
    void hideEvent(QHideEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;

private:
    TShockwaveFlash(const ActivityRegistry& registry, std::unique_ptr<WorkAhead> own, WorkAhead* shared,
                    std::span<const std::uint8_t> controlData, QWidget* parent);
    // Every event handler runs its work through guarded(): nothing it throws reaches Qt.
    void showContextMenu(QPoint at);
    // The system pointer, blank where the movie draws its own.
    void showPointerAt(QPointF at);
    void paintAhead();
    // Input finds the movie where its clock says it is.
    void catchUp();
    // A press or a release of the left button, passed to the player.
    void leftButton(QMouseEvent* e, void (MoviePlayer::*handler)(QPointF));
    void scheduleNext();
    double nowMs() const { return now_ ? now_() : double(clock_.nsecsElapsed()) / 1e6; }

    ControlData settings_;
    std::unique_ptr<WorkAhead> ownAhead_;
    WorkAhead& ahead_;
    std::unique_ptr<SoundOutput> sound_;
    std::unique_ptr<MoviePlayer> player_;
    QTimer timer_;
    QElapsedTimer clock_;
    std::function<double()> now_;
    FrameClock frames_;
    bool highQuality_ = true;
    bool playing_ = true;
    bool pointerBlank_ = false;
    std::vector<QRect> parts_;  // reported since the last paint
};

}  // namespace lex

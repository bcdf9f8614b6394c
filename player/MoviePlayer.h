#pragma once
// The movie player without a window: loads a movie file, runs its activity
// (or shows its still picture) frame by frame, maps the player area to the
// stage, routes the mouse and the activity's requests for sound.
// The widget TShockwaveFlash and the stage runner both drive one.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QRectF>
#include <QSize>

#include "toolkit/ActivityHost.h"
#include "toolkit/ActivityRegistry.h"
#include "player/MovieDecoder.h"
#include "player/SoundOutput.h"
#include "player/SpokenWords.h"

class QPainter;

namespace lex {

// What an activity asked for, as it happened; the stage runner logs it.
class PlayerObserver {
public:
    virtual ~PlayerObserver() = default;
    virtual void soundStarted(const std::string& /*name*/, int /*plays*/) { }
    virtual void clipRequested(const std::string& /*voice*/, const std::string& /*relativePath*/, bool /*opened*/) { }
    virtual void allSoundsStopped() { }
    virtual void hostCommand(const std::string& /*command*/, const std::string& /*args*/) { }
};

struct WorkAhead;

class MoviePlayer final : private ActivityHost {
public:
    // `ahead`, where given, is what this player shares with the program's
    // others: it takes the movies decoded there, and its activities hand
    // their first frames' pictures down through it.
    MoviePlayer(const ActivityRegistry& registry, SoundOutput& sound, std::uint32_t seed, WorkAhead* ahead = nullptr);
    ~MoviePlayer() override;

    // Starts the random draws afresh, so a run can be replayed exactly.
    void reseed(std::uint32_t seed) { random_.seed(seed); }

    // Reads, checks and decodes the whole file, so it may be deleted right
    // after Play.  Throws MovieError (the current movie keeps playing).
    // `words`, for a level whose words come from a teacher's list, makes
    // the clips of its words.
    void setMovie(const std::filesystem::path& file, std::shared_ptr<SpokenWords> words = nullptr);
    // The same for a movie's bytes; clips are found in `folder`.
    void setMovieData(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& folder,
                      std::shared_ptr<SpokenWords> words = nullptr);
    // The same, decoding it here, and leaving what was decoded ahead for the
    // player that will show it (the warm-up's own players).
    void setMovieDataAside(const std::vector<std::uint8_t>& bytes);
    // Starts the movie last set at frame 1, replacing the one shown.
    void play();

    const MovieContent* content() const;
    int currentFrame() const { return frame_; }
    // Frames run since play(); the clock of the stage runner.
    std::int64_t framesPlayed() const { return framesPlayed_; }

    // One frame of the timeline.
    // An activity that throws from a tick, a mouse event or its painting is
    // stopped (its stage shows the background, its sounds stop) and the call
    // throws MovieError naming the activity and why.
    void advance();
    // Frames to come that change nothing unless input comes first
    // (kUntilInput when only input can change anything).
    int quietFrames() const;

    void mousePress(QPointF areaPoint);
    void mouseRelease(QPointF areaPoint);
    // A move off the stage tells the activity the pointer left it.
    void mouseMove(QPointF areaPoint);
    // The pointer left the player area, or its window was hidden.
    void mouseLeave();

    // Draws the player area of the given size: the movie's background
    // colour, then the stage scaled with proportions kept and centred.
    void render(QPainter& painter, QSize area, bool highQuality = true);
    // Whether the activity has pictures to draw ahead (Activity::paintsAhead).
    bool paintsAhead() const;
    // Lets it draw them on `painter`, a device of the player area's size
    // and the screen's pixel ratio that nothing shows.
    void paintAhead(QPainter& painter, QSize area, bool highQuality = true);
    // The stage's rectangle inside the player area.
    QRectF stageRect(QSize area) const;
    QPointF toStage(QPointF areaPoint, QSize area) const;

    void setArea(QSize area) { area_ = area; }
    // Show all (the whole stage scaled into the area) or the stage at its own size, centred.
    void setShowAll(bool showAll)
    {
        showAll_ = showAll;
        changed();
    }
    bool showAll() const { return showAll_; }
    bool systemPointerHidden() const { return pointerHidden_; }

    void setObserver(PlayerObserver* observer) { observer_ = observer; }
    // Replaces the real-time clock (the stage runner uses frame time).
    void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
    // Fires with the parts of the player area that need a repaint: the
    // boxes of what changed, which may overlap.
    void setChangedCallback(std::function<void(const std::vector<QRect>&)> cb) { changed_ = std::move(cb); }
    // Draws `parts` of the player area only, one after another, each
    // clipped to itself: on a painter clipped to a plain rectangle Qt
    // copies and blends straight, where a clip of many rectangles sends
    // every picture down its span by span path and its worker threads.
    void renderParts(QPainter& painter, QSize area, const std::vector<QRect>& parts, bool highQuality = true);
    void setPointerHiddenCallback(std::function<void(bool)> cb) { pointerChanged_ = std::move(cb); }
    // Where the pointer rests in the player area, if it does.  A new movie
    // asks for it only before its first frame runs or its first input (a
    // round trip to the display server need not delay the first picture).
    void setPointerSource(std::function<std::optional<QPointF>()> source) { pointerSource_ = std::move(source); }
    // Tells the movie where the pointer rests, once after play().
    void locatePointer();
    bool pointerPending() const { return pointerPending_; }
    // The movie play() replaced is let go here (or at the next frame), not
    // before the new one's first picture: freeing it takes a while.
    void releaseReplaced();
    bool holdsReplaced() const { return bool(replaced_); }
    void setHostCommandCallback(std::function<void(const std::string&, const std::string&)> cb)
    {
        hostCommandCallback_ = std::move(cb);
    }

private:
    struct Loaded;

    // ActivityHost
    int random(int n) override;
    std::int64_t milliseconds() override;
    void startSound(std::string_view linkageName, int plays) override;
    void stopAllSounds() override;
    void playClip(std::string_view voice, std::string_view relativePath) override;
    void hostCommand(std::string_view command, std::string_view args) override;
    void setSystemPointerHidden(bool hidden) override;
    KeptPictures* handedDownPictures() override;

    template <typename Call>
    void callActivity(Call&& call);
    // A press or a release, handed to the activity at its stage point.
    void mouseButton(QPointF areaPoint, void (Activity::*handler)(StagePoint));
    void setLoaded(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& folder, bool takeAhead,
                   std::shared_ptr<SpokenWords> words);

    void stageChanged() override;
    void stageAreaChanged(const StageBox& area) override;
    // The whole player area changed.
    void changed();
    // Passes on what the activity reported since the last call.
    void reportStageChanges();

    const ActivityRegistry& registry_;
    SoundOutput& sound_;
    WorkAhead* ahead_;
    std::mt19937 random_;
    std::unique_ptr<Loaded> pending_;
    std::unique_ptr<Loaded> current_;
    std::unique_ptr<Loaded> replaced_;
    int frame_ = 0;
    std::int64_t framesPlayed_ = 0;
    std::int64_t startedAtMs_ = 0;
    QSize area_{833, 665};
    bool pointerHidden_ = false;
    bool showAll_ = true;
    PlayerObserver* observer_ = nullptr;
    std::function<std::int64_t()> clock_;
    std::function<void(const std::vector<QRect>&)> changed_;
    bool stageDirty_ = false;        // the whole stage
    std::vector<QRect> dirtyParts_;  // parts of the player area
    std::function<void(bool)> pointerChanged_;
    std::function<std::optional<QPointF>()> pointerSource_;
    bool pointerPending_ = false;
    // Until told otherwise, a new activity may think the pointer over its stage.
    bool pointerOnStage_ = true;
    std::function<void(const std::string&, const std::string&)> hostCommandCallback_;
};

// At most `most` rectangles that cover `parts`: those that overlap or lie
// close are joined first, so that little is drawn that did not change.
std::vector<QRect> fewParts(std::vector<QRect> parts, std::size_t most);

// Reads a whole file; throws MovieError with the system's reason.
std::vector<std::uint8_t> readMovieFile(const std::filesystem::path& file);

}  // namespace lex

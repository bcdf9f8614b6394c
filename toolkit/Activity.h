#pragma once
// The contract between the movie player and the activities it runs.
//
// The player knows no particular activity: a movie names its activity kind,
// the player asks the ActivityRegistry for a factory of that kind and hands it
// the movie's content and a host.  From then on the player calls start() once
// (the movie enters frame 1), tick() once per frame (12 a second), forwards
// left-button presses, releases and pointer moves in stage coordinates, and
// calls paint() whenever the player area is redrawn.
//
// The player repaints only what an activity reports through
// ActivityHost::stageChanged(), and it may sleep through frames that the
// activity calls quiet, running their ticks late, together, when it wakes.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QColor>
#include <QImage>
#include <QSizeF>

#include "toolkit/ActivityHost.h"
#include "toolkit/StageGeometry.h"

class QPainter;

namespace lex {

// Everything a movie carries, decoded.
struct MovieContent {
    int version = 0;
    int stageWidth = 0;   // pixels
    int stageHeight = 0;  // pixels
    int frameCount = 1;
    double frameRate = 12;
    QColor background = Qt::white;
    std::string activityKind;                 // empty for a still picture movie
    std::map<std::string, std::string> data;  // data records by export name (UTF-8 bytes)
    std::map<std::string, QImage> bitmaps;    // exported bitmaps by linkage name
    // A hash of each exported bitmap's record: equal stamps, equal pixels,
    // so instances can share what they draw from them without comparing pixels.
    std::map<std::string, std::uint64_t> bitmapStamps;
    std::vector<std::string> soundNames;  // exported sounds by linkage name
};

class Activity {
public:
    Activity() = default;
    // An activity holds references to its host and to its own parts.
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;
    virtual ~Activity() = default;
    // The movie enters frame 1.  Called once, right after construction.
    virtual void start() = 0;
    // Advances one frame.
    virtual void tick() = 0;
    // Left mouse button only; positions in stage pixels (may lie outside the stage).
    virtual void mousePress(StagePoint) { }
    virtual void mouseRelease(StagePoint) { }
    virtual void mouseMove(StagePoint) { }
    // Draws the stage in stage coordinates.  The player has already filled
    // the stage with the background colour and clips to the stage.
    virtual void paint(QPainter& painter) const = 0;
    // True when paint covers every stage pixel with opaque paint, filling
    // first itself wherever it may not: the player then fills only around
    // the stage, a frame's worth of pixels less at 12 frames a second.
    virtual bool coversStage() const { return false; }

    static constexpr int kUntilInput = std::numeric_limits<int>::max();
    // How many coming ticks will neither change the stage nor do anything
    // outside the activity (sounds, clips, commands) unless input comes
    // first; kUntilInput when only input can change anything.
    virtual int quietFrames() const { return 0; }
};

// Whether an activity should keep a picture of `deviceSize` device pixels
// (a page, its scenery, a sprite) to copy up on later frames.  Never one
// much larger than the device it is drawn on, which clips the rest away: a
// tiny stage blown up to fill the player is drawn straight instead.
bool keepsPicture(const QPainter& painter, QSizeF deviceSize);

using ActivityFactory = std::function<std::unique_ptr<Activity>(const MovieContent& content, ActivityHost& host)>;

class ActivityRegistry {
public:
    void add(const std::string& kind, ActivityFactory factory);
    bool has(const std::string& kind) const;
    // Throws MovieError when the kind is unknown or the activity refuses the content.
    std::unique_ptr<Activity> create(const MovieContent& content, ActivityHost& host) const;

private:
    std::map<std::string, ActivityFactory> factories_;
};

}  // namespace lex

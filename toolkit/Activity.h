#pragma once
// The contract between the movie player and the activities it runs.
//
// The player knows no particular activity: a movie names its activity kind,
// the player asks the ActivityRegistry (toolkit/ActivityRegistry.h) for a
// factory of that kind and hands it the movie's content
// (toolkit/MovieContent.h) and a host.  From then on the player calls
// start() once (the movie enters frame 1), tick() once per frame (12 a
// second), forwards left-button presses, releases and pointer moves over the
// stage in stage coordinates, tells it when the pointer leaves the stage, and
// calls paint() whenever the player area is redrawn.
//
// The player repaints only what an activity reports through
// ActivityHost::stageChanged(), and it may sleep through frames that the
// activity calls quiet, running their ticks late, together, when it wakes.

#include "toolkit/ActivityHost.h"
#include "toolkit/QuietFrames.h"
#include "toolkit/StageGeometry.h"

class QPainter;

namespace lex {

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
    // The pointer left the stage, the player or its window, or the window
    // was hidden: nothing is under it until the next move.
    virtual void mouseLeave() { }
    // Draws the stage in stage coordinates.  The player has already filled
    // the stage with the background colour and clips to the stage.
    virtual void paint(QPainter& painter) const = 0;
    // True when paint covers every stage pixel with opaque paint, filling
    // first itself wherever it may not: the player then fills only around
    // the stage, a frame's worth of pixels less at 12 frames a second.
    virtual bool coversStage() const { return false; }
    // Whether pictures a coming screen will want could be drawn now, while
    // the program waits, so that the press that opens it shows it at once.
    virtual bool paintsAhead() const { return false; }
    // Draws them (in stage coordinates, on a painter like paint()'s that no
    // screen shows) and keeps them.
    virtual void paintAhead(QPainter&) const { }

    // How many coming ticks will neither change the stage nor do anything
    // outside the activity (sounds, clips, commands) unless input comes
    // first; kUntilInput when only input can change anything.
    virtual int quietFrames() const { return 0; }
};

}  // namespace lex

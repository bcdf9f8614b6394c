#pragma once
// The first use of a face, a text layout or a drawing path is slow.  After
// start-up, while the program waits for the student, each stored activity's
// first frames are drawn once off the screen, a movie per turn of the event
// loop, so that the first chooser change to it finds them warm.

#include <QObject>
#include <QSize>

#include "player/Prefetch.h"
#include "toolkit/ActivityRegistry.h"

namespace lex {

// Draws the first frames of the stored movie `resource` off the screen, as
// the player would on a screen of pixel ratio `ratio`, leaving their
// pictures in `ahead`; false when it holds no activity.
bool warmUpActivity(const ActivityRegistry& registry, WorkAhead& ahead, const char* resource, QSize area,
                    bool highQuality, qreal ratio = 1);

// The game window's warm-ups, on the event loop's turns while it waits.
class WarmUp final : public QObject {
public:
    WarmUp(const ActivityRegistry& registry, WorkAhead& ahead, QObject* parent = nullptr);

    // Every stored movie after the introduction, one a turn.  `ratio` is the
    // pixel ratio of the screen the player shows on: pictures drawn for
    // another ratio would serve nothing.
    void activitiesWhenIdle(QSize area, bool highQuality, qreal ratio = 1);

    // One stored movie, the chooser entry under the pointer or the keys, on
    // the next turn of the event loop: the pictures its first frames are put
    // up from are then the latest handed down, whatever came between.  The
    // latest wish replaces one not yet begun.
    void activityWhenIdle(const char* resource, QSize area, bool highQuality, qreal ratio);

private:
    void fromRow(std::size_t row, QSize area, bool highQuality, qreal ratio);

    struct Wish {
        const char* resource = nullptr;
        QSize area;
        bool highQuality = true;
        qreal ratio = 1;
    };
    const ActivityRegistry& registry_;
    WorkAhead& ahead_;
    Wish wish_;
    bool turnAsked_ = false;
};

// Hands the heap a replaced movie or the warm-up freed back to the system,
// a moment after the change, so it never delays the new movie's first frame.
void giveBackFreedMemorySoon();

}  // namespace lex

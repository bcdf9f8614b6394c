#pragma once
// The first use of a face, a text layout or a drawing path is slow.  After
// start-up, while the program waits for the student, each stored activity's
// first frames are drawn once off the screen, a movie per turn of the event
// loop, so that the first chooser change to it finds them warm.

#include <QSize>

#include "toolkit/ActivityRegistry.h"

namespace lex {

// `ratio` is the pixel ratio of the screen the player shows on: pictures
// drawn for another ratio would serve nothing.
void warmUpActivitiesWhenIdle(const ActivityRegistry& registry, QSize area, bool highQuality, qreal ratio = 1);

// The same for one stored movie, the chooser entry under the pointer or the
// keys, on the next turn of the event loop: the pictures its first frames
// are put up from are then the latest handed down, whatever came between.
// The latest wish replaces one not yet begun.
void warmUpActivityWhenIdle(const ActivityRegistry& registry, const char* resource, QSize area, bool highQuality,
                            qreal ratio);

// Draws the first frames of the stored movie `resource` off the screen, as
// the player would on a screen of pixel ratio `ratio`; false when it holds
// no activity.
bool warmUpActivity(const ActivityRegistry& registry, const char* resource, QSize area, bool highQuality,
                    qreal ratio = 1);

// Hands the heap a replaced movie or the warm-up freed back to the system,
// a moment after the change, so it never delays the new movie's first frame.
void giveBackFreedMemorySoon();

}  // namespace lex

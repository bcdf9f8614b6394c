#pragma once
// The player's services to a running activity.

#include <cstdint>
#include <string_view>

#include "toolkit/StageGeometry.h"

namespace lex {

class KeptPictures;

// What an activity may ask of the player that runs it.  Plain C++: the
// activities' rules take it as it is, and tests drive them with a fake.
class ActivityHost {
public:
    virtual ~ActivityHost() = default;

    // Uniform integer from 0 to n - 1; 0 when n <= 0.  Seeded by the player,
    // so a fixed seed replays a run exactly.
    virtual int random(int n) = 0;

    // Milliseconds since the movie started (monotonic; virtual frame time in
    // the stage runner).
    virtual std::int64_t milliseconds() = 0;

    // Starts one of the movie's embedded sounds, by its linkage name, `plays`
    // times in a row.  Several sounds may play at once; a sound started again
    // while playing overlaps itself.  Long sounds (music) are streamed.
    virtual void startSound(std::string_view linkageName, int plays = 1) = 0;

    // Stops every sound at once: embedded sounds, music and clips.
    virtual void stopAllSounds() = 0;

    // Starts a pronunciation clip, given relative to the playing movie's
    // folder ("sounds/book1/1/calm down.mp3").  Loads in the background and
    // never blocks.  `voice` names the activity's clip player: a new clip on a
    // voice cuts off the one that voice played before.  Missing or broken
    // files play nothing, silently.
    virtual void playClip(std::string_view voice, std::string_view relativePath) = 0;

    // A command for the host program (e.g. "quit").  The game window does not act on it.
    virtual void hostCommand(std::string_view command, std::string_view args) = 0;

    // Hides the system pointer while it is over the stage (the activity draws its own there).
    virtual void setSystemPointerHidden(bool hidden) = 0;

    // The stage no longer looks as it was last painted: the whole of it, or
    // only `area` (stage pixels).  Nothing unreported is repainted.
    virtual void stageChanged() { }
    virtual void stageAreaChanged(const StageBox& /*area*/) { stageChanged(); }

    // Where an activity leaves the pictures of its first frames for the next
    // load of the same movie (the warm-up's for the student's), and takes
    // them from; none where nothing is drawn ahead.
    virtual KeptPictures* handedDownPictures() { return nullptr; }
};

}  // namespace lex

#pragma once
// The player's 12-a-second clock.  Frame n is due n frame times after the
// movie started, counted on a monotonic clock, so the movie keeps time
// however late the timer fires.  Frames the movie calls quiet are not woken
// for: they run late, together, on the next wake-up (the timer at the end
// of the quiet stretch, or input), so the count of frames stays exact.

#include <functional>
#include <limits>
#include <optional>

namespace lex {

class FrameClock {
public:
    static constexpr double kFrameMs = 1000.0 / 12.0;
    // Frames run late at most, beyond the quiet ones; further behind, the
    // count starts afresh rather than racing through a backlog.
    static constexpr int kMostFramesCaughtUp = 6;

    // The movie shows its first frame at `nowMs`.
    void restart(double nowMs);
    // Runs `advance` once for every frame due by `nowMs`; returns how many ran.
    int catchUp(double nowMs, const std::function<void()>& advance);
    // Given how many coming frames are quiet (kUntilInput for all
    // of them), how long from `nowMs` to sleep; nullopt: until input.
    std::optional<double> plan(double nowMs, int quietFrames);

private:
    // Due times are counted from a base, not summed, so they never drift.
    double nextDueMs() const { return baseMs_ + double(framesSinceBase_ + 1) * kFrameMs; }

    double baseMs_ = 0;
    long long framesSinceBase_ = 0;
    // Frames due before this are quiet ones the timer sleeps through.
    double quietUntilMs_ = 0;
};

}  // namespace lex

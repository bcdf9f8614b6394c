#include "player/FrameClock.h"

#include <algorithm>

#include "toolkit/QuietFrames.h"

namespace lex {

namespace {
// Half a millisecond's slack: a timer that fires a hair early still runs its frame.
constexpr double kSlackMs = 0.5;
}  // namespace

void FrameClock::restart(double nowMs)
{
    baseMs_ = nowMs;
    framesSinceBase_ = 0;
    quietUntilMs_ = nowMs;
}

int FrameClock::catchUp(double nowMs, const std::function<void()>& advance)
{
    int ran = 0, late = 0;
    while (nowMs >= nextDueMs() - kSlackMs) {
        const bool quiet = nextDueMs() < quietUntilMs_ - kSlackMs;
        if (!quiet && late == kMostFramesCaughtUp) {
            baseMs_ = nowMs;  // hopelessly behind: count afresh
            framesSinceBase_ = 0;
            break;
        }
        if (!quiet)
            ++late;
        ++framesSinceBase_;
        ++ran;
        advance();
    }
    return ran;
}

std::optional<double> FrameClock::plan(double nowMs, int quietFrames)
{
    if (quietFrames == kUntilInput) {
        quietUntilMs_ = std::numeric_limits<double>::infinity();
        return std::nullopt;
    }
    quietUntilMs_ = nextDueMs() + std::max(0, quietFrames) * kFrameMs;
    return std::max(0.0, quietUntilMs_ - nowMs);
}

}  // namespace lex

/*
 * Runs the frame clock on made-up times, without waiting, and checks how many frames each wake
 * runs and how long the next sleep is. A test first calls restart, which sets the zero point; plan
 * takes the time and the number of quiet frames ahead and gives the sleep, and catchUp runs what
 * has fallen due by a wake.
 */
#include <optional>

#include <gtest/gtest.h>

#include "toolkit/QuietFrames.h"
#include "player/FrameClock.h"

using lex::FrameClock;
using lex::kUntilInput;

namespace {

constexpr double F = FrameClock::kFrameMs;

struct WakeCase {
    const char* name;
    int quietFrames;        // as the movie says after frame 1
    double wakeAtMs;        // when the timer (or input) wakes the player
    int framesRun;          // on that wake
    double nextDueAfterMs;  // sleep planned after the wake, with nothing quiet
};

class FrameClockWakes : public testing::TestWithParam<WakeCase> { };

}  // namespace

TEST_P(FrameClockWakes, RunEveryFrameDueAndDropOnlyAHopelessBacklog)
{
    const WakeCase& c = GetParam();
    FrameClock clock;
    clock.restart(0);
    clock.plan(0, c.quietFrames);
    int ran = clock.catchUp(c.wakeAtMs, [] {});
    EXPECT_EQ(ran, c.framesRun);
    std::optional<double> sleep = clock.plan(c.wakeAtMs, 0);
    ASSERT_TRUE(sleep.has_value());
    EXPECT_NEAR(*sleep, c.nextDueAfterMs, 1e-6);
}

// Due times stay on the grid set by restart: waking at F - 0.3 runs frame one, and the next is
// still due at 2F, F + 0.3 away. Past the limit the count begins again from the wake. Quiet frames
// do not use up the limit, so at 11F all eleven run.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameClockWakes,
    testing::Values(WakeCase{"OnTime", 0, F, 1, F}, WakeCase{"AHairEarly", 0, F - 0.3, 1, F + 0.3},
                    WakeCase{"ThreeFramesLate", 0, 4 * F, 4, F},
                    WakeCase{"HopelesslyLateCountsAfresh", 0, 20 * F, FrameClock::kMostFramesCaughtUp, F},
                    WakeCase{"QuietFramesAllRun", 10, 11 * F, 11, F},
                    WakeCase{"InputEarlyInAQuietStretch", 10, 5.5 * F, 5, F / 2},
                    WakeCase{"LateAfterAQuietStretch", 10, 30 * F, 10 + FrameClock::kMostFramesCaughtUp, F},
                    WakeCase{"UntilInputAnHourLater", kUntilInput, 3600000 + F / 2, 43200, F / 2}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FrameClock, SleepsThroughQuietFramesAndNotAtAllUntilInput)
{
    FrameClock clock;
    clock.restart(1000);
    EXPECT_NEAR(*clock.plan(1000, 0), F, 1e-9);
    EXPECT_NEAR(*clock.plan(1000, 5), 6 * F, 1e-9);
    EXPECT_FALSE(clock.plan(1000, kUntilInput).has_value());
}

/*
 * Runs mostMp3Seconds over a table of byte strings and compares the seconds it returns with a sum
 * worked out by hand. Small builders make a frame and filler bytes, and join strings them
 * together, so that a row's expected time follows from its parts. Three junk bytes before a frame,
 * for instance, give 0.003 + 0.024 = 0.027 s.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "movie/Mp3Frames.h"

using lex::swf::mostMp3Seconds;

namespace {

// An MPEG-2 Layer III frame, mono, 24,000 Hz at 8 kbit/s: 24 bytes, 576 samples.
std::vector<std::uint8_t> frame()
{
    // These four bytes are the whole header; the length follows from its rates: 72 * 8000 / 24000
    // = 24 bytes.
    std::vector<std::uint8_t> f{0xFF, 0xF3, 0x14, 0xC4};
    f.resize(24);
    return f;
}
constexpr double kFrameSeconds = 576.0 / 24000;

std::vector<std::uint8_t> junk(std::size_t n)
{
    // A frame header starts with 0xFF, so a run of 0x55 can never be taken for one.
    return std::vector<std::uint8_t>(n, 0x55);
}

std::vector<std::uint8_t> join(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct Weighed {
    std::string name;
    std::vector<std::uint8_t> bytes;
    double seconds;
};

class MostMp3Seconds : public ::testing::TestWithParam<Weighed> { };

TEST_P(MostMp3Seconds, CountsEveryFrameAndAMillisecondForEachOtherByte)
{
    EXPECT_NEAR(mostMp3Seconds(GetParam().bytes), GetParam().seconds, 1e-9);
}

// The FrameCutShort row holds a header alone and still expects the full 0.024 s, not 0.004 for
// four stray bytes. Row names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Table, MostMp3Seconds,
                         ::testing::Values(Weighed{"Nothing", {}, 0}, Weighed{"OneFrame", frame(), kFrameSeconds},
                                           Weighed{"TwoFrames", join({frame(), frame()}), 2 * kFrameSeconds},
                                           Weighed{"JunkFirst", join({junk(3), frame()}), 0.003 + kFrameSeconds},
                                           Weighed{"FramesPastJunk", join({frame(), junk(5), frame()}),
                                                   2 * kFrameSeconds + 0.005},
                                           Weighed{"FrameCutShort", {0xFF, 0xF3, 0x14, 0xC4}, kFrameSeconds},
                                           Weighed{"OnlyJunk", junk(1000), 1.0}),
                         [](const auto& row) { return row.param.name; });

}  // namespace

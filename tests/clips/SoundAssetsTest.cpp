// The games' shipped sound files have the forms, rates and lengths that the
// movies declare for them.

#include "tests/clips/Mp3Frames.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The other fields can be relied on only while error is empty. A frame here is one sample for
// every channel.
struct WavInfo {
    std::string error;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::uint32_t frames = 0;
};

// Walks the chunks until a data chunk follows a usable fmt chunk, and returns there without
// looking at the rest. Failures come back as text in error, not as exceptions.
WavInfo readWav(const fs::path& file)
{
    const std::vector<std::uint8_t> b = lex::fixture::fileBytes(file);
    // Bytes are little-endian: 0x88 0x15 reads as 0x1588, which is 5512. Neither reader checks
    // bounds, so callers must do so first.
    auto u16 = [&](std::size_t i) { return std::uint32_t(b[i] | b[i + 1] << 8); };
    auto u32 = [&](std::size_t i) { return u16(i) | u16(i + 2) << 16; };
    WavInfo info;
    // The length test comes first, since the comparisons after it read up to byte 11.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF"
        || std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        info.error = "not a RIFF WAVE file";
        return info;
    }
    int blockAlign = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const std::uint32_t size = u32(at + 4);
        // This check also covers the fmt fields: the last one ends at byte at + 23, inside a chunk
        // of at least 16 bytes.
        if (at + 8 + size > b.size()) {
            info.error = "chunk " + id + " runs past the end";
            return info;
        }
        if (id == "fmt " && size >= 16) {
            info.format = u16(at + 8);
            info.channels = u16(at + 10);
            info.rate = u32(at + 12);
            blockAlign = u16(at + 20);
            info.bits = u16(at + 22);
        } else if (id == "data" && blockAlign > 0) {
            info.frames = size / blockAlign;
            return info;
        }
        // RIFF pads chunks to an even length without counting the pad byte in size, so a chunk of
        // 7 bytes advances by 8 + 7 + 1 = 16.
        at += 8 + size + (size & 1);
    }
    info.error = "no fmt and data chunks";
    return info;
}

struct Sound {
    const char* file;  // under assets/
    int rate;
    int channels;
    double seconds;  // the sound's own length
};

void PrintTo(const Sound& sound, std::ostream* os)
{
    *os << sound.file;
}

class SoundAsset : public testing::TestWithParam<Sound> { };

TEST_P(SoundAsset, HasItsFormRateAndLength)
{
    const Sound s = GetParam();
    const fs::path path = fs::path(LEX_SOURCE_DIR) / "assets" / s.file;
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    if (path.extension() == ".wav") {
        const WavInfo w = readWav(path);
        ASSERT_EQ(w.error, "");
        EXPECT_EQ(w.format, 1);  // PCM
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.channels, s.channels);
        EXPECT_EQ(w.rate, s.rate);
        // The tolerance is one frame, as the table rounds its lengths: 0.43 s at 5512 Hz is
        // 2370.16 frames, so 2370 and 2371 both pass.
        EXPECT_NEAR(double(w.frames) / w.rate, s.seconds, 1.0 / w.rate);
    } else {
        const lextest::StreamInfo m = lextest::readMp3(path);
        ASSERT_EQ(m.error, "");
        EXPECT_EQ(m.sampleRate, s.rate);
        // The two flags are not opposites. A stream that mixes mono and stereo frames fails either
        // branch.
        if (s.channels == 1)
            EXPECT_TRUE(m.allMono);
        else
            EXPECT_FALSE(m.anyMono);
        // The frames hold the sound plus the encoder's delay and padding:
        // its tag frame and at most a few frames more.
        const double frame = 576.0 / s.rate;
        EXPECT_GE(m.seconds, s.seconds);
        EXPECT_LE(m.seconds, s.seconds + 5 * frame);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, SoundAsset,
                         testing::Values(Sound{"lettershoot/sounds/outCard.mp3", 22050, 1, 0.27},
                                         Sound{"lettershoot/sounds/hit.mp3", 22050, 1, 1.42},
                                         Sound{"lettershoot/sounds/notHit.mp3", 22050, 1, 0.57},
                                         Sound{"lettershoot/sounds/back.mp3", 22050, 1, 0.25},
                                         Sound{"level1game/sounds/bg.mp3", 22050, 2, 195.66},
                                         Sound{"level1game/sounds/throw.wav", 5512, 1, 0.43},
                                         Sound{"level1game/sounds/tick.wav", 5512, 1, 0.57},
                                         Sound{"level1game/sounds/click.mp3", 11025, 1, 0.02},
                                         Sound{"level1game/sounds/door.mp3", 11025, 1, 1.15},
                                         Sound{"level1game/sounds/right.wav", 5512, 1, 1.64}),
                         [](const auto& test) {
                             std::string name = fs::path(test.param.file).stem().string();
                             // The game's folder goes in front, so lettershoot/sounds/hit.mp3
                             // becomes lettershoot_hit and equal file names in two games would not
                             // clash.
                             return fs::path(test.param.file).parent_path().parent_path().string() + "_" + name;
                         });

// The music streams in the background of a whole game: kept small.
TEST(SoundAsset, MusicStaysSmall)
{
    // Over the 195.66 s listed above, this limit allows an average of about 32.7 kbit/s.
    EXPECT_LT(fs::file_size(fs::path(LEX_SOURCE_DIR) / "assets/level1game/sounds/bg.mp3"), 800u * 1000u);
}

}  // namespace

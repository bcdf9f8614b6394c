// The build puts one pronunciation clip per headword of each level table
// under sounds/book1/<unit>/ in the program folder, named by the clip key,
// and each is a mono MPEG Layer III stream.

#include "player/Clips.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> clipKeys(const fs::path& table)
{
    std::ifstream in(table, std::ios::binary);
    std::vector<std::string> keys;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            keys.push_back(line.substr(0, line.find('\t')));
    }
    return keys;
}

struct StreamInfo {
    std::string error;  // empty when every frame parsed
    int frames = 0;
    int sampleRate = 0;
    bool allMono = true;
    double seconds = 0;
};

// Walks the MP3 frame chain from the first frame to the end of the file.
StreamInfo readMp3(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), {});
    StreamInfo info;
    std::size_t at = 0;
    if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
        at = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
    static const int kbpsV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kbpsV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int rates[3] = {44100, 48000, 32000};
    while (at + 4 <= b.size()) {
        if (b[at] == 'T' && b[at + 1] == 'A' && b[at + 2] == 'G' && b.size() - at == 128)
            break;  // trailing ID3v1 tag
        if (b[at] != 0xff || (b[at + 1] & 0xe0) != 0xe0) {
            info.error = "no frame sync at byte " + std::to_string(at);
            return info;
        }
        int version = (b[at + 1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
        int layer = (b[at + 1] >> 1) & 3;    // 1: Layer III
        int bitrateIndex = b[at + 2] >> 4;
        int rateIndex = (b[at + 2] >> 2) & 3;
        int padding = (b[at + 2] >> 1) & 1;
        int channelMode = b[at + 3] >> 6;  // 3: single channel
        if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
            info.error = "bad frame header at byte " + std::to_string(at);
            return info;
        }
        int rate = rates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
        int kbps = (version == 3 ? kbpsV1 : kbpsV2)[bitrateIndex];
        int samples = version == 3 ? 1152 : 576;
        std::size_t length = samples / 8 * kbps * 1000 / rate + padding;
        if (info.frames == 0)
            info.sampleRate = rate;
        else if (rate != info.sampleRate) {
            info.error = "sample rate changes at byte " + std::to_string(at);
            return info;
        }
        info.allMono = info.allMono && channelMode == 3;
        info.frames += 1;
        info.seconds += double(samples) / rate;
        at += length;
    }
    if (info.frames == 0)
        info.error = "no frames";
    else if (at > b.size())
        info.error = "last frame cut short";
    return info;
}

struct Level {
    int unit;
    const char* table;
    std::size_t words;
};

void PrintTo(const Level& level, std::ostream* os)
{
    *os << level.table;
}

class ClipFiles : public testing::TestWithParam<Level> {};

TEST_P(ClipFiles, OneMonoClipPerHeadwordNamedByItsKey)
{
    const Level level = GetParam();
    const auto keys = clipKeys(fs::path(LEX_SOURCE_DIR) / "assets/words" / level.table);
    ASSERT_EQ(keys.size(), level.words);

    std::set<fs::path> expected;
    for (const auto& key : keys) {
        auto relative = lex::pronunciationClipPath(level.unit, key);
        if (!relative)
            continue;  // the player would never ask for it
        const fs::path clip = fs::path(LEX_PROGRAM_DIR) / *relative;
        expected.insert(clip);
        ASSERT_TRUE(fs::is_regular_file(clip)) << clip;
        const StreamInfo info = readMp3(clip);
        EXPECT_EQ(info.error, "") << clip;
        EXPECT_TRUE(info.allMono) << clip;
        EXPECT_EQ(info.sampleRate, 22050) << clip;
        // A spoken word or short phrase, with its edges trimmed.
        EXPECT_GT(info.seconds, 0.25) << clip;
        EXPECT_LT(info.seconds, 4.0) << clip;
    }

    std::set<fs::path> present;
    const fs::path folder = fs::path(LEX_PROGRAM_DIR) / "sounds/book1" / std::to_string(level.unit);
    for (const auto& entry : fs::directory_iterator(folder))
        present.insert(entry.path());
    EXPECT_EQ(present, expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, ClipFiles,
                         testing::Values(Level{1, "level1.tsv", 60}, Level{2, "level2.tsv", 105}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.unit); });

}  // namespace

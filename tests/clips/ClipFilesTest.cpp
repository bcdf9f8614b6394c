// The build puts one pronunciation clip per headword of each level table
// under sounds/book1/<unit>/ in the program folder, named by the clip key,
// and each is a mono MPEG Layer III stream.

#include "toolkit/Clips.h"
#include "tests/clips/Mp3Frames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

struct Level {
    int unit;
    const char* table;
    std::size_t words;
};

void PrintTo(const Level& level, std::ostream* os)
{
    *os << level.table;
}

class ClipFiles : public testing::TestWithParam<Level> { };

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
        const lextest::StreamInfo info = lextest::readMp3(clip);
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

INSTANTIATE_TEST_SUITE_P(Levels, ClipFiles, testing::Values(Level{1, "level1.tsv", 60}, Level{2, "level2.tsv", 105}),
                         [](const auto& test) { return "Level" + std::to_string(test.param.unit); });

}  // namespace

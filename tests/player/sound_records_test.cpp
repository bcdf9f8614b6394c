// What any reader of the published format sees in the packed movies' sound
// records: the form, rate and channels, and the sound's own length (sample
// count over rate), with the MP3 encoder's delay as the seek samples.
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>

#include <gtest/gtest.h>

#include "player/MovieDecoder.h"
#include "movie/MovieFormat.h"
#include "tests/support/Files.h"

using namespace lex;

namespace {

struct SoundRecord {
    int format = -1, rate = 0, channels = 0;
    std::uint32_t sampleCount = 0;
    int seekSamples = 0;
};

std::map<std::string, SoundRecord> soundRecords(const std::string& movieFile)
{
    swf::Movie movie = swf::readMovie(fixture::fileBytes(std::string(LEX_MOVIE_DIR) + "/" + movieFile));
    std::map<std::uint16_t, SoundRecord> byId;
    std::map<std::string, SoundRecord> byName;
    for (const swf::TagView& tag : movie.tags) {
        swf::ByteReader r(tag.body);
        if (tag.code == swf::TagDefineSound) {
            std::uint16_t id = r.u16();
            std::uint8_t flags = r.u8();
            SoundRecord s;
            s.format = flags >> 4;
            s.rate = (flags >> 2 & 3) == 0 ? 5512 : 11025 << ((flags >> 2 & 3) - 1);
            s.channels = flags & 1 ? 2 : 1;
            s.sampleCount = r.u32();
            if (s.format == 2)
                s.seekSamples = r.s16();
            byId[id] = s;
        } else if (tag.code == swf::TagExportAssets) {
            for (int n = r.u16(); n > 0; --n) {
                std::uint16_t id = r.u16();
                std::string name = r.cstring();
                if (byId.count(id))
                    byName[name] = byId[id];
            }
        }
    }
    return byName;
}

struct Expected {
    const char* movie;
    const char* name;
    int format;  // 1 ADPCM, 2 MP3
    int rate;
    int channels;
    double seconds;
};

void PrintTo(const Expected& e, std::ostream* os)
{
    *os << e.movie << " " << e.name;
}

class SoundRecords : public testing::TestWithParam<Expected> { };

TEST_P(SoundRecords, CarryTheSoundsOwnLength)
{
    const Expected e = GetParam();
    auto records = soundRecords(e.movie);
    ASSERT_TRUE(records.count(e.name));
    const SoundRecord s = records.at(e.name);
    EXPECT_EQ(s.format, e.format);
    EXPECT_EQ(s.rate, e.rate);
    // Mixed at its own rate or above: nothing of it is lost.
    EXPECT_LE(s.rate, kMixerRate);
    EXPECT_EQ(s.channels, e.channels);
    // The lengths are given to a hundredth of a second.
    EXPECT_NEAR(double(s.sampleCount) / s.rate, e.seconds, 0.005);
    // Every MP3 here comes from the same encoder, which delays by 576 samples.
    EXPECT_EQ(s.seekSamples, e.format == 2 ? 576 : 0);
}

INSTANTIATE_TEST_SUITE_P(PackedMovies, SoundRecords,
                         testing::Values(Expected{"FLASH3.swf", "bg", 2, 22050, 2, 195.66},
                                         Expected{"FLASH3.swf", "throw", 1, 5512, 1, 0.43},
                                         Expected{"FLASH3.swf", "tick", 1, 5512, 1, 0.57},
                                         Expected{"FLASH3.swf", "click", 2, 11025, 1, 0.02},
                                         Expected{"FLASH3.swf", "door", 2, 11025, 1, 1.15},
                                         Expected{"FLASH3.swf", "right", 1, 5512, 1, 1.64},
                                         Expected{"FLASH5.swf", "outCard", 2, 22050, 1, 0.27},
                                         Expected{"FLASH5.swf", "hit", 2, 22050, 1, 1.42},
                                         Expected{"FLASH5.swf", "notHit", 2, 22050, 1, 0.57},
                                         Expected{"FLASH9.swf", "back", 2, 22050, 1, 0.25}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

/*
 * Checks how movies are read and refused, mostly on small ones built in memory. swf::readMovie
 * takes the container apart into a header and tags, and decodeMovie turns those into pictures,
 * stage data and the flag for stopping on the first frame. A refusal must be an exception whose
 * text holds a given phrase, so these tests fail when nothing is thrown. Two tests instead read
 * stored movies through findResource and pin what they hold.
 */
#include <random>

#include <gtest/gtest.h>

#include "player/MovieDecoder.h"
#include "movie/MovieError.h"
#include "movie/MovieFormat.h"
#include "platform/Resources.h"
#include "tools/packer/MoviePacker.h"

using namespace lex;

namespace {

std::vector<std::uint8_t> incompressible(std::size_t n)
{
    std::mt19937 rng(7);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v)
        b = static_cast<std::uint8_t>(rng());
    return v;
}

swf::Header stage(int w, int h, int version = 6)
{
    // Twips are twentieths of a pixel, so 640 pixels become 12800. The frame rate is left at the
    // header's own default, which the first test expects to be 12.
    swf::Header header;
    header.version = version;
    header.xMaxTwips = w * 20;
    header.yMaxTwips = h * 20;
    header.frameCount = 1;
    return header;
}

// A small valid movie whose data record is incompressible, so that any
// flipped byte in its compressed stream is caught by zlib.
std::vector<std::uint8_t> sampleMovie()
{
    // Character id, a reserved zero, then the data: 2 + 4 + 2000 = 2006 bytes, the body size the
    // first test checks.
    swf::ByteWriter data;
    data.u16(1);
    data.u32(0);
    data.raw(incompressible(2000));
    return swf::writeMovie(stage(640, 480), {swf::Tag{swf::TagDefineBinaryData, data.bytes}});
}

// Writes the header's length field, little-endian in bytes 4 to 7 after the signature and version:
// 2200 (0x898) becomes 98 08 00 00. The file must already hold those eight bytes.
void setLength(std::vector<std::uint8_t>& file, std::uint32_t length)
{
    for (int i = 0; i < 4; ++i)
        file[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
}

}  // namespace

TEST(MovieFormat, WritesAndReadsBackTheHeaderAndRecords)
{
    auto file = sampleMovie();
    ASSERT_EQ(std::string(file.begin(), file.begin() + 3), "CWS");
    swf::Movie movie = swf::readMovie(file);
    EXPECT_EQ(movie.header.version, 6);
    EXPECT_EQ(movie.header.xMaxTwips, 640 * 20);
    EXPECT_EQ(movie.header.yMaxTwips, 480 * 20);
    EXPECT_DOUBLE_EQ(movie.header.frameRate, 12.0);
    ASSERT_EQ(movie.tags.size(), 1u);
    EXPECT_EQ(movie.tags[0].code, swf::TagDefineBinaryData);
    EXPECT_EQ(movie.tags[0].body.size(), 2006u);
}

struct Malformed {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* message;  // a part of the error text
};

void PrintTo(const Malformed& m, std::ostream* os)
{
    *os << m.name;
}

class MalformedMovie : public testing::TestWithParam<Malformed> { };

TEST_P(MalformedMovie, IsRefusedWithAClearMessage)
{
    auto file = sampleMovie();
    GetParam().damage(file);
    try {
        // Both steps stand inside the try, since either may be the one that refuses.
        auto movie = swf::readMovie(file);
        decodeMovie(movie);
        FAIL() << "accepted";
    } catch (const MovieError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// The sample unpacks to little more than 2006 bytes, so an announced 2200 is too long and 1000 too
// short. A first letter Z gives ZWS, the signature of LZMA movies. The middle byte lies inside the
// compressed stream, and 5 bytes do not fill the eight-byte header.
INSTANTIATE_TEST_SUITE_P(Table, MalformedMovie,
                         testing::Values(Malformed{"signature", [](auto& f) { f[0] = 'X'; }, "wrong signature"},
                                         Malformed{"lzma", [](auto& f) { f[0] = 'Z'; }, "LZMA"},
                                         Malformed{"version0", [](auto& f) { f[3] = 0; }, "unknown version"},
                                         Malformed{"version99", [](auto& f) { f[3] = 99; }, "unknown version"},
                                         Malformed{"claimsGigabytes", [](auto& f) { setLength(f, 0xF0000000u); },
                                                   "more than this player accepts"},
                                         Malformed{"lengthTooLong", [](auto& f) { setLength(f, 2200); }, "ends early"},
                                         Malformed{"lengthTooShort", [](auto& f) { setLength(f, 1000); },
                                                   "more bytes than its header announces"},
                                         Malformed{"corruptStream", [](auto& f) { f[f.size() / 2] ^= 0x55; },
                                                   "corrupt"},
                                         Malformed{"cutShort", [](auto& f) { f.resize(f.size() / 2); }, "ends early"},
                                         Malformed{"tiny", [](auto& f) { f.resize(5); }, "too short"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(MovieFormat, RefusesATruncatedRecord)
{
    // A plain movie whose one record announces 5000 bytes and holds 4.
    swf::ByteWriter w;
    // FWS marks an uncompressed movie. The four length bytes stay zero until setLength fills them
    // in below, once the size is known.
    w.raw(std::vector<std::uint8_t>{'F', 'W', 'S', 6, 0, 0, 0, 0});
    w.rect(0, 200, 0, 200);
    w.u16(12 << 8);
    w.u16(1);
    // A record head holds the code in its upper ten bits and the length in the lower six; 0x3f
    // there means that a 32-bit length follows.
    w.u16(swf::TagDefineBinaryData << 6 | 0x3f);
    w.u32(5000);
    w.u32(0);
    // The header must be right about the file's size, or the movie could be refused for that and
    // not for its record.
    setLength(w.bytes, static_cast<std::uint32_t>(w.bytes.size()));
    try {
        swf::readMovie(w.bytes);
        FAIL() << "accepted";
    } catch (const MovieError& e) {
        EXPECT_NE(std::string(e.what()).find("truncated"), std::string::npos) << e.what();
    }
}

TEST(MovieFormat, RefusesABitmapThatDoesNotDecode)
{
    // Twenty bytes: the start marker and one complete JFIF segment, then nothing, so it begins
    // like a JPEG but holds no image.
    std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F',
                                      0,    1,    1,    0,    0,    1,    0,   1,   0,   0};
    swf::ByteWriter w;
    w.u16(1);
    w.raw(jpeg);
    // Reading must succeed, so it stands outside the try: the container is sound, and the bad
    // picture comes to light in decodeMovie.
    auto movie = swf::readMovie(swf::writeMovie(stage(100, 100), {swf::Tag{swf::TagDefineBitsJPEG2, w.bytes}}));
    try {
        decodeMovie(movie);
        FAIL();
    } catch (const MovieError& e) {
        EXPECT_NE(std::string(e.what()).find("Bitmap 1"), std::string::npos) << e.what();
    }
}

TEST(MovieFormat, PackerRefusesAPictureWithoutAFrameHeader)
{
    // The same bytes as above, refused while packing. They lack the frame header, where a JPEG
    // states its width and height.
    const std::vector<std::uint8_t> headerOnly = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F',
                                                  0,    1,    1,    0,    0,    1,    0,   1,   0,   0};
    try {
        pack::pictureRecords(0xFFFFFF, headerOnly);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("JPEG does not read"), std::string::npos) << e.what();
    }
}

TEST(MovieFormat, PictureMovieCarriesItsJpegInAClippedBitmapFill)
{
    auto bytes = findResource("SWF", "FLASH12");
    ASSERT_FALSE(bytes.empty());
    swf::Movie movie = swf::readMovie(bytes);
    EXPECT_EQ(movie.header.version, 9);
    EXPECT_EQ(movie.header.xMaxTwips, 800 * 20);
    EXPECT_EQ(movie.header.yMaxTwips, 700 * 20);
    EXPECT_EQ(movie.header.frameCount, 1);
    std::vector<std::uint16_t> codes;
    for (const auto& t : movie.tags)
        codes.push_back(t.code);
    // Order counts too: the picture is defined before the shape filled with it, the shape before
    // it is placed, and the action comes before ShowFrame, which puts it in the first frame.
    EXPECT_EQ(codes,
              (std::vector<std::uint16_t>{swf::TagSetBackgroundColor, swf::TagDefineBitsJPEG2, swf::TagDefineShape,
                                          swf::TagPlaceObject2, swf::TagDoAction, swf::TagShowFrame}));
    DecodedMovie decoded = decodeMovie(movie);
    EXPECT_TRUE(decoded.stopsOnFirstFrame);
    EXPECT_EQ(decoded.content.background, QColor(Qt::white));
    ASSERT_EQ(decoded.pictures.size(), 1u);
    // Target and image have the same size, so the picture is not scaled; at 871 pixels it is 71
    // wider than the stage.
    EXPECT_EQ(decoded.pictures[0].target, QRectF(0, 0, 871, 637));
    EXPECT_EQ(decoded.pictures[0].image.size(), QSize(871, 637));
}

struct MovieRowExpectation {
    const char* name;
    int version, width, height, frames;
    const char* kind;
};

TEST(MovieFormat, StoredMoviesHaveTheirVersionsStagesAndFrames)
{
    const MovieRowExpectation rows[] = {
        {"FLASH1", 9, 801, 643, 1, ""},
        {"FLASH2", 9, 720, 550, 65, "acquaintance"},
        {"FLASH3", 6, 550, 413, 28, "level1game"},
        {"FLASH4", 9, 720, 550, 110, "acquaintance"},
        {"FLASH5", 6, 640, 480, 20, "lettershoot"},
        {"FLASH9", 6, 640, 480, 20, "lettershoot"},
        {"FLASH10", 9, 800, 700, 1, ""},
        {"FLASH17", 9, 800, 700, 1, ""},
    };
    for (const auto& row : rows) {
        swf::Movie movie = swf::readMovie(findResource("swf", row.name));
        DecodedMovie decoded = decodeMovie(movie);
        EXPECT_EQ(decoded.content.version, row.version) << row.name;
        EXPECT_EQ(decoded.content.stageWidth, row.width) << row.name;
        EXPECT_EQ(decoded.content.stageHeight, row.height) << row.name;
        EXPECT_EQ(decoded.content.frameCount, row.frames) << row.name;
        EXPECT_EQ(decoded.content.activityKind, row.kind) << row.name;
    }
}

struct FirstFrameActions {
    const char* name;
    std::vector<std::uint8_t> actions;  // the DoAction record's body
    bool stops;
};

void PrintTo(const FirstFrameActions& a, std::ostream* os)
{
    *os << a.name;
}

class FirstFrameStop : public testing::TestWithParam<FirstFrameActions> { };

// Looking for a byte 0x07 is not enough, as it may be an operand. Codes from 0x80 up carry a
// two-byte little-endian length, which has to be skipped: in gotoFrameSeven, 81 02 00 takes 07 00
// with it, leaving play and the end, so no stop. An action after the 0x00 end does not count, nor
// does anything behind a length that is cut short or runs past the record.
TEST_P(FirstFrameStop, IsTheStopActionItself)
{
    auto file = swf::writeMovie(stage(100, 100), {swf::Tag{swf::TagDoAction, GetParam().actions}});
    EXPECT_EQ(decodeMovie(swf::readMovie(file)).stopsOnFirstFrame, GetParam().stops);
}

// 0x06 play, 0x07 stop, 0x81 go to frame (2-byte operand), 0x83 get URL
// (two strings), 0x96 push (typed values).
INSTANTIATE_TEST_SUITE_P(
    Table, FirstFrameStop,
    testing::Values(FirstFrameActions{"stop", {0x07, 0x00}, true},
                    FirstFrameActions{"playThenStop", {0x06, 0x07, 0x00}, true},
                    FirstFrameActions{"stopWithoutEnd", {0x07}, true}, FirstFrameActions{"play", {0x06, 0x00}, false},
                    FirstFrameActions{"empty", {}, false},
                    FirstFrameActions{"gotoFrameSeven", {0x81, 0x02, 0x00, 0x07, 0x00, 0x06, 0x00}, false},
                    FirstFrameActions{"pushSeven", {0x96, 0x05, 0x00, 0x07, 0x07, 0x00, 0x00, 0x00, 0x00}, false},
                    FirstFrameActions{"getUrlHoldingSeven", {0x83, 0x04, 0x00, 'a', 0x07, 0x00, 0x00, 0x00}, false},
                    FirstFrameActions{"stopAfterAnOperand", {0x81, 0x02, 0x00, 0x07, 0x00, 0x07, 0x00}, true},
                    FirstFrameActions{"stopAfterTheEnd", {0x06, 0x00, 0x07}, false},
                    FirstFrameActions{"lengthPastTheRecord", {0x81, 0x09, 0x00, 0x07}, false},
                    FirstFrameActions{"lengthCutShort", {0x81, 0x07}, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(MovieFormat, StopsOnlyForActionsOfTheFirstFrame)
{
    const swf::Tag stop{swf::TagDoAction, {0x07, 0x00}};
    const swf::Tag showFrame{swf::TagShowFrame, {}};
    EXPECT_TRUE(decodeMovie(swf::readMovie(swf::writeMovie(stage(100, 100), {stop, showFrame}))).stopsOnFirstFrame);
    // ShowFrame closes the first frame, so a stop after it belongs to the next one.
    EXPECT_FALSE(decodeMovie(swf::readMovie(swf::writeMovie(stage(100, 100), {showFrame, stop}))).stopsOnFirstFrame);
}

// Movies that would cost more than the player's budget, or show a stage it
// cannot scale, are refused from their headers with a message naming the fault.

#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "player/MovieDecoder.h"
#include "movie/MovieError.h"
#include "movie/MovieFormat.h"
#include "tests/support/Files.h"

using namespace lex;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A real picture from the source tree, so the marker segments that jpegClaiming walks are those of
// a genuine file.
Bytes shippedJpeg()
{
    return fixture::fileBytes(std::string(LEX_SOURCE_DIR) + "/assets/pictures/level8.jpg");
}

// The shipped picture with its frame header claiming another size.
Bytes jpegClaiming(int width, int height)
{
    Bytes jpeg = shippedJpeg();
    // Starts after the two-byte start marker. The bound keeps the size bytes, up to offset 8,
    // inside the data.
    for (std::size_t at = 2; at + 9 < jpeg.size();) {
        std::uint8_t marker = jpeg[at + 1];
        // C0 opens a baseline frame header and C2 a progressive one.
        if (marker == 0xC0 || marker == 0xC2) {
            // Marker, length and precision take five bytes; then come height and width, high byte
            // first. 20000 is 0x4E20 and is written as 4E, 20.
            jpeg[at + 5] = std::uint8_t(height >> 8);
            jpeg[at + 6] = std::uint8_t(height);
            jpeg[at + 7] = std::uint8_t(width >> 8);
            jpeg[at + 8] = std::uint8_t(width);
            return jpeg;
        }
        // A segment's length counts its own two bytes but not the marker's two, which are added
        // here.
        at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

swf::Tag jpegRecord(std::uint16_t id, const Bytes& jpeg)
{
    swf::ByteWriter w;
    w.u16(id);
    w.raw(jpeg);
    return {swf::TagDefineBitsJPEG2, w.bytes};
}

// Pixels that do not inflate: a budget check must refuse before trying.
swf::Tag losslessRecord(std::uint16_t id, int width, int height)
{
    swf::ByteWriter w;
    w.u16(id);
    // Format 5 has 32 bits per pixel, so a picture costs width x height x 4 bytes once decoded.
    w.u8(5);
    w.u16(std::uint16_t(width));
    w.u16(std::uint16_t(height));
    w.raw(Bytes(64, 0x5a));
    return {swf::TagDefineBitsLossless2, w.bytes};
}

// Uncompressed 16-bit mono sound at 5.5 kHz: the mixer holds it 16 times over.
swf::Tag pcmSound(std::uint16_t id, std::size_t bytes)
{
    swf::ByteWriter w;
    w.u16(id);
    // Format 3 is uncompressed little-endian, rate 0 is 5.5 kHz, and the 2 sets 16-bit samples;
    // the clear lowest bit means mono.
    w.u8(3 << 4 | 0 << 2 | 2);
    // Two bytes a sample, so this count is honest. The table's 8 MB of data grows 16-fold to 128
    // MB in the mixer.
    w.u32(std::uint32_t(bytes / 2));
    w.raw(Bytes(bytes, 0));
    return {swf::TagDefineSound, w.bytes};
}

// An MP3 sound claiming one sample but holding minutes of 8 kbit/s frames.
swf::Tag mp3SoundHidingItsLength(std::uint16_t id, int frames)
{
    swf::ByteWriter w;
    w.u16(id);
    w.u8(2 << 4 | 3 << 2 | 2);
    // The false count. Only the frames themselves show the length: 12000 frames of 576 samples at
    // 8000 Hz last 864 seconds.
    w.u32(1);
    w.u16(0);
    for (int f = 0; f < frames; ++f) {
        Bytes frame(72, 0);  // MPEG-2.5 Layer III, 8 kbit/s, 8 kHz: 576 / 8 * 8000 / 8000 bytes
        frame[0] = 0xFF;
        frame[1] = 0xE2;
        frame[2] = 0x18;
        frame[3] = 0xC0;
        w.raw(frame);
    }
    return {swf::TagDefineSound, w.bytes};
}

// Sizes are given in pixels and stored in twips, 20 to a pixel.
swf::Header stage(int width, int height)
{
    swf::Header header;
    header.version = 6;
    header.xMaxTwips = width * 20;
    header.yMaxTwips = height * 20;
    return header;
}

// The movie is a function, so its bytes are built inside the running test and not while the table
// is being set up; a missing frame header is then reported by the test it belongs to.
struct Crafted {
    const char* name;
    std::function<Bytes()> movie;
    const char* message;  // a part of the refusal
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Crafted.
void PrintTo(const Crafted& c, std::ostream* os)
{
    *os << c.name;
}

class CraftedMovie : public testing::TestWithParam<Crafted> { };

// Reading and decoding both happen inside the try, so a refusal from either step counts as long as
// its text contains the expected part.
TEST_P(CraftedMovie, IsRefusedNamingTheFault)
{
    try {
        decodeMovie(swf::readMovie(GetParam().movie()));
        FAIL() << "accepted";
    } catch (const MovieError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

Bytes movieOf(swf::Header header, std::vector<swf::Tag> tags)
{
    return swf::writeMovie(header, tags);
}

// Each row pairs a movie with a part of its refusal, and its name becomes the test's name, so
// names must be unique and made of letters, digits or underscores. Where a row expects a bitmap
// number, it is the id given to the record.
INSTANTIATE_TEST_SUITE_P(
    Table, CraftedMovie,
    testing::Values(Crafted{"jpegClaimingHugeSize",
                            [] { return movieOf(stage(640, 480), {jpegRecord(1, jpegClaiming(20000, 20000))}); },
                            "Bitmap 1 of the movie is too large: 20000 x 20000 pixels"},
                    Crafted{"jpegClaimingLargestSize",
                            [] { return movieOf(stage(640, 480), {jpegRecord(2, jpegClaiming(65500, 65500))}); },
                            "Bitmap 2 of the movie is too large"},
                    Crafted{"losslessTooLarge",
                            [] { return movieOf(stage(640, 480), {losslessRecord(3, 4096, 4096)}); },
                            "Bitmap 3 of the movie is too large: 4096 x 4096"},
                    Crafted{"losslessEmpty", [] { return movieOf(stage(640, 480), {losslessRecord(4, 0, 10)}); },
                            "Bitmap 4 of the movie is empty"},
                    Crafted{"manyPicturesEachAllowed",
                            [] {
                                // Each picture takes 2048 x 2048 x 4 bytes = 16 MB and passes
                                // alone, but eight come to 128 MB. Only a running total can refuse
                                // them.
                                std::vector<swf::Tag> tags;
                                for (std::uint16_t id = 1; id <= 8; ++id)
                                    tags.push_back(losslessRecord(id, 2048, 2048));
                                return movieOf(stage(640, 480), tags);
                            },
                            "MB once decoded, more than the 64 MB"},
                    Crafted{"longUncompressedSound", [] { return movieOf(stage(640, 480), {pcmSound(5, 8 << 20)}); },
                            "MB once decoded"},
                    Crafted{"mp3HidingItsLength",
                            [] { return movieOf(stage(640, 480), {mp3SoundHidingItsLength(6, 12000)}); },
                            "MB once decoded"},
                    Crafted{"zeroHeightStage",
                            [] {
                                swf::Header h = stage(720, 0);
                                // 10 twips are less than the 20 of one pixel, so the height is not
                                // zero in the file yet comes to 0 whole pixels.
                                h.yMaxTwips = 10;  // half a pixel
                                return movieOf(h, {});
                            },
                            "stage of 720 x 0 pixels"},
                    Crafted{"zeroWidthStage",
                            [] {
                                swf::Header h = stage(0, 413);
                                h.xMaxTwips = 10;  // half a pixel
                                return movieOf(h, {});
                            },
                            "stage of 0 x 413 pixels"},
                    Crafted{"tinyStage", [] { return movieOf(stage(14, 1), {}); }, "stage of 14 x 1 pixels"},
                    Crafted{"hugeStage", [] { return movieOf(stage(20000, 400), {}); }, "stage of 20000 x 400 pixels"}),
    [](const auto& test) { return std::string(test.param.name); });

// Marks the allowed side of the size limit. The pixels are still unreadable, so the movie is
// refused, and the text of the refusal shows how far decoding got.
TEST(DecodingBudget, APictureOfTheLargestAllowedSizeDecodes)
{
    Bytes movie = movieOf(stage(640, 480), {losslessRecord(1, 2048, 2048)});
    // Within the budget the decoder goes on to the pixels themselves.
    try {
        decodeMovie(swf::readMovie(movie));
        FAIL() << "accepted pixels that do not inflate";
    } catch (const MovieError& e) {
        // A complaint about inflating proves that the size check let the picture through; a
        // message about its size would fail here.
        EXPECT_NE(std::string(e.what()).find("do not inflate"), std::string::npos) << e.what();
    }
}

}  // namespace

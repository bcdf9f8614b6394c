// The shipped pictures and the program icon: their file formats, sizes and
// what the picture movies carry.

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include "movie/MovieFormat.h"
#include "tests/support/Files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string picturePath(const std::string& name)
{
    return std::string(LEX_SOURCE_DIR) + "/assets/pictures/" + name;
}

// JPEG stores its numbers high byte first, the icon file low byte first, hence the two families of
// readers. None of them checks its range: the caller makes sure that the bytes from `at` on exist.
unsigned be16(const Bytes& b, std::size_t at)
{
    return unsigned(b[at]) << 8 | b[at + 1];
}
unsigned le16(const Bytes& b, std::size_t at)
{
    return b[at] | unsigned(b[at + 1]) << 8;
}
std::uint32_t le32(const Bytes& b, std::size_t at)
{
    // The second half is widened before the shift, so that the top byte lands in an unsigned
    // 32-bit value.
    return le16(b, at) | std::uint32_t(le16(b, at + 2)) << 16;
}

// What scanMarkers found before the first scan. Everything stays zero, empty or false for data
// that does not begin as a JPEG, and the sizes are those of the last start-of-frame met.
struct Frame {
    std::vector<unsigned> sofMarkers;  // every start-of-frame marker met
    unsigned width = 0, height = 0, components = 0, precision = 0;
    bool endsWithEoi = false;
    bool reachedScan = false;
};

// Walks the marker segments up to the first scan.
Frame scanMarkers(const Bytes& jpeg)
{
    Frame frame;
    if (jpeg.size() < 4 || be16(jpeg, 0) != 0xFFD8)
        return frame;
    // Looks at the last two bytes only, so a file with anything after its end marker counts as not
    // ending with one.
    frame.endsWithEoi = be16(jpeg, jpeg.size() - 2) == 0xFFD9;
    std::size_t at = 2;
    // Four bytes must be left, two for the marker and two for the segment's length; a shorter rest
    // ends the walk without a scan.
    while (at + 4 <= jpeg.size()) {
        if (jpeg[at] != 0xFF)
            break;
        const unsigned marker = be16(jpeg, at);
        const unsigned length = be16(jpeg, at + 2);
        // The range C0 to CF holds the start-of-frame markers except for three: C4 defines Huffman
        // tables, C8 is reserved and CC sets arithmetic coding conditions.
        if (marker >= 0xFFC0 && marker <= 0xFFCF && marker != 0xFFC4 && marker != 0xFFC8 && marker != 0xFFCC) {
            frame.sofMarkers.push_back(marker);
            // After marker and length come one byte of precision, the height, the width and the
            // number of components. The height stands before the width.
            if (at + 10 <= jpeg.size()) {
                frame.precision = jpeg[at + 4];
                frame.height = be16(jpeg, at + 5);
                frame.width = be16(jpeg, at + 7);
                frame.components = jpeg[at + 9];
            }
        }
        // Compressed data follows the scan header and carries no length, so the walk by segments
        // cannot go on past it.
        if (marker == 0xFFDA) {
            frame.reachedScan = true;
            break;
        }
        // The length counts its own two bytes but not the marker's. A segment at 2 with length
        // 0x11 therefore ends at 2 + 2 + 17 = 21, where the next marker must stand.
        at += 2 + length;
    }
    return frame;
}

// libjpeg hands its callbacks a pointer to mgr, which they cast back to the whole struct to reach
// the jump buffer. That cast holds only while mgr is the first member.
struct JpegFailure {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// Runs libjpeg over every scanline into `row`, which lives in the caller's
// frame: nothing here that a longjmp skips owns memory.
bool decodeScanlines(const Bytes& jpeg, std::vector<JSAMPLE>& row, unsigned& width, unsigned& height)
{
    jpeg_decompress_struct info{};
    JpegFailure failure{};
    // The error manager has to be in place before jpeg_create_decompress, which can already report
    // a failure through it.
    info.err = jpeg_std_error(&failure.mgr);
    // libjpeg's own error_exit ends the process, and a replacement must not return to the library.
    // The jump goes back to the setjmp below.
    failure.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegFailure*>(c->err)->jump, 1); };
    // Levels of 0 and above are trace messages and are dropped. A file cut short gives only a
    // warning, since libjpeg supplies an end marker of its own, so without this jump it would
    // count as decoded.
    failure.mgr.emit_message = [](j_common_ptr c, int level) {
        if (level < 0)  // a warning: corrupt data that libjpeg would paper over
            std::longjmp(reinterpret_cast<JpegFailure*>(c->err)->jump, 1);
    };
    // setjmp gives 0 the first time and 1 when a callback jumps back here. It stands before the
    // first libjpeg call that can fail, because a jump to a buffer not yet filled is undefined.
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    // The output size is known only after jpeg_start_decompress. One row is enough, as each
    // scanline overwrites the one before and the pixels are not looked at.
    row.resize(std::size_t(info.output_width) * info.output_components);
    // jpeg_read_scanlines moves output_scanline forward, which is what ends this loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    // Set before jpeg_finish_decompress, which can still fail, so the sizes mean something only
    // when the result is true.
    width = info.output_width;
    height = info.output_height;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Decodes every scanline with libjpeg, as the main window does; false when
// the data is damaged or cut short.
bool decodesCompletely(const Bytes& jpeg, unsigned& width, unsigned& height)
{
    std::vector<JSAMPLE> row;
    return decodeScanlines(jpeg, row, width, height);
}

struct Picture {
    const char* file;
    const char* movie;  // the picture movie that shows it, or nullptr
    unsigned width, height;
    std::size_t minBytes, maxBytes;
};

// Both picture suites draw their rows from this table. The part of a file name before the dot
// becomes a test name and has to be unique.
const Picture kPictures[] = {
    {"title.jpg", nullptr, 453, 628, 45'000, 56'000},      {"intro.jpg", "FLASH1", 801, 643, 20'000, 160'000},
    {"level3.jpg", "FLASH10", 1003, 615, 20'000, 160'000}, {"level4.jpg", "FLASH11", 890, 627, 20'000, 160'000},
    {"level5.jpg", "FLASH12", 871, 637, 20'000, 160'000},  {"level6.jpg", "FLASH13", 895, 636, 20'000, 160'000},
    {"level7.jpg", "FLASH14", 951, 632, 20'000, 160'000},  {"level8.jpg", "FLASH15", 742, 576, 20'000, 160'000},
    {"level9.jpg", "FLASH16", 977, 617, 20'000, 160'000},  {"level10.jpg", "FLASH17", 789, 630, 20'000, 160'000},
};

// googletest finds this overload through the namespace of Picture, so the two must stay together.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Picture& p, std::ostream* os)
{
    *os << p.file;
}

class ShippedPicture : public testing::TestWithParam<Picture> { };

TEST_P(ShippedPicture, IsABaselineColourJpegOfItsSize)
{
    const Picture& p = GetParam();
    const Bytes jpeg = lex::fixture::fileBytes(picturePath(p.file));
    ASSERT_FALSE(jpeg.empty()) << p.file;
    EXPECT_GE(jpeg.size(), p.minBytes);
    EXPECT_LE(jpeg.size(), p.maxBytes);

    const Frame frame = scanMarkers(jpeg);
    ASSERT_TRUE(frame.reachedScan);
    EXPECT_TRUE(frame.endsWithEoi);
    // Comparing the whole list also refuses a second frame header, not just a marker of another
    // kind.
    ASSERT_EQ(frame.sofMarkers, std::vector<unsigned>{0xFFC0u}) << "one baseline frame, nothing progressive";
    EXPECT_EQ(frame.precision, 8u);
    EXPECT_EQ(frame.components, 3u);
    EXPECT_EQ(frame.width, p.width);
    EXPECT_EQ(frame.height, p.height);

    unsigned width = 0, height = 0;
    // The headers alone say nothing about the image data. Decoding every line shows that the data
    // is complete, and its size must agree with the header's.
    ASSERT_TRUE(decodesCompletely(jpeg, width, height));
    EXPECT_EQ(width, p.width);
    EXPECT_EQ(height, p.height);
}

INSTANTIATE_TEST_SUITE_P(All, ShippedPicture, testing::ValuesIn(kPictures), [](const auto& test) {
    std::string n = test.param.file;
    // googletest allows no dot in a test name, so title.jpg runs as title.
    return n.substr(0, n.find('.'));
});

TEST(MarkerScan, TellsProgressiveAndDamagedFilesApart)
{
    // A start marker, then a progressive frame header of length 0x11: 8 bits, height 0x0010 = 16,
    // width 0x0020 = 32, 3 components.
    Bytes progressive = {0xFF, 0xD8, 0xFF, 0xC2, 0x00, 0x11, 0x08, 0x00, 0x10, 0x00, 0x20, 0x03};
    // Pads the frame segment with zeros to the 21 bytes its length promises, so that the scan
    // marker added next stands exactly where the walk looks for it.
    progressive.resize(2 + 2 + 0x11, 0);
    for (std::uint8_t b : {0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xD9})
        progressive.push_back(b);
    const Frame frame = scanMarkers(progressive);
    EXPECT_EQ(frame.sofMarkers, std::vector<unsigned>{0xFFC2u});
    EXPECT_EQ(frame.width, 32u);
    EXPECT_EQ(frame.height, 16u);

    Bytes cut = lex::fixture::fileBytes(picturePath("level8.jpg"));
    ASSERT_GT(cut.size(), 2000u);
    // Half the file loses its end marker and part of its image data, which both checks must
    // notice.
    cut.resize(cut.size() / 2);
    unsigned w = 0, h = 0;
    EXPECT_FALSE(decodesCompletely(cut, w, h));
    EXPECT_FALSE(scanMarkers(cut).endsWithEoi);
}

// The standard 16-colour palette, in palette order.
const std::uint32_t kVga[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

std::string iconPath(const char* file)
{
    return std::string(LEX_SOURCE_DIR) + "/assets/icon/" + file;
}

TEST(ProgramIcon, Is16By16FourBitImageWithMaskThenTheLargerSizesAsPng)
{
    const Bytes ico = lex::fixture::fileBytes(iconPath("lexarbor.ico"));
    // The least the first image needs: directory, one entry, bitmap header, palette of 16 colours,
    // pixels and mask, 318 bytes together. The fixed offsets read below lie within it.
    ASSERT_GE(ico.size(), 6u + 16u + 40u + 64u + 128u + 64u);
    EXPECT_EQ(le16(ico, 0), 0u);
    EXPECT_EQ(le16(ico, 2), 1u) << "icon, not cursor";
    const std::size_t count = le16(ico, 4);
    ASSERT_EQ(count, 8u);
    EXPECT_EQ(ico[6], 16);  // width
    EXPECT_EQ(ico[7], 16);  // height
    EXPECT_EQ(ico[8], 16);  // colours
    EXPECT_EQ(le16(ico, 10), 1u);
    EXPECT_EQ(le16(ico, 12), 4u);
    const std::uint32_t size = le32(ico, 14), offset = le32(ico, 18);
    // The first image starts right behind the directory, at 6 + 16 * 8 = 134.
    ASSERT_EQ(offset, 6 + 16 * count);

    // The desktop's sizes follow, each a PNG image of the size its entry gives.
    std::size_t end = offset + size;
    // The sides in the order of the directory, from its second entry on: entry i has sides[i - 1].
    const int sides[] = {22, 24, 32, 48, 64, 128, 256};
    for (std::size_t i = 1; i < count; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const int side = sides[i - 1];
        // An entry has one byte for each side, and 256 does not fit, so it is stored as 0. The
        // remainder leaves the smaller sides as they are.
        EXPECT_EQ(ico[entry], side % 256) << side;
        EXPECT_EQ(ico[entry + 1], side % 256) << side;
        EXPECT_EQ(le16(ico, entry + 6), 32u) << side;
        const std::uint32_t at = le32(ico, entry + 12), length = le32(ico, entry + 8);
        // Each image must begin where the one before ends. Together with the last check on `end`,
        // this leaves no gap, overlap or trailing bytes in the file.
        ASSERT_EQ(at, end) << side;
        // Stops the test before fromData would read past the end of the buffer.
        ASSERT_LE(at + length, ico.size());
        const QImage png = QImage::fromData(ico.data() + at, int(length), "PNG");
        EXPECT_EQ(png.size(), QSize(side, side));
        end = at + length;
    }
    EXPECT_EQ(end, ico.size());

    // Back to the first image, which is a bitmap without a file header: 40 bytes of information
    // header, then palette, pixels and mask.
    const std::size_t h = offset;
    EXPECT_EQ(le32(ico, h), 40u);
    EXPECT_EQ(le32(ico, h + 4), 16u);
    EXPECT_EQ(le32(ico, h + 8), 32u) << "height counts the XOR and the AND bitmap";
    EXPECT_EQ(le16(ico, h + 12), 1u);
    EXPECT_EQ(le16(ico, h + 14), 4u);
    EXPECT_EQ(le32(ico, h + 16), 0u) << "uncompressed";
    // A row of 16 pixels at 4 bits takes 8 bytes. A mask row needs 2 bytes but is padded to 4, as
    // bitmap rows are, so the whole comes to 296.
    ASSERT_EQ(size, 40u + 64u + 16u * 8u + 16u * 4u);

    for (int i = 0; i < 16; ++i) {
        const std::size_t at = h + 40 + 4 * i;  // blue, green, red, reserved
        const std::uint32_t rgb = std::uint32_t(ico[at + 2]) << 16 | ico[at + 1] << 8 | ico[at];
        EXPECT_EQ(rgb, kVga[i]) << "palette entry " << i;
    }

    const std::size_t xorAt = h + 40 + 64, andAt = xorAt + 128;
    int transparent = 0;
    for (int row = 0; row < 16; ++row)
        for (int x = 0; x < 16; ++x) {
            // The mask has one bit for each pixel, the leftmost in the highest bit. For x = 10
            // that is byte 1 of the row, shifted right by 5.
            const bool clear = ico[andAt + row * 4 + x / 8] >> (7 - x % 8) & 1;
            // Two pixels share a byte, the left one in the upper half: x = 4 reads byte 2 shifted
            // by 4, x = 5 the same byte unshifted.
            const int index = ico[xorAt + row * 8 + x / 2] >> (x % 2 ? 0 : 4) & 0xF;
            if (clear) {
                ++transparent;
                // The colour is combined by XOR with the screen where the mask is set, so an index
                // other than 0 would tint the background there.
                EXPECT_EQ(index, 0) << "a masked pixel must be black to stay invisible";
            }
        }
    EXPECT_GT(transparent, 16);
    EXPECT_LT(transparent, 16 * 16 / 2);
}

TEST(ProgramIcon, ShowsTheHouseInItsColours)
{
    QImage icon;
    ASSERT_TRUE(icon.load(QString::fromStdString(iconPath("lexarbor.ico"))));
    // The file holds eight images and load returns one of them; the comparisons below need it to
    // be the 16 by 16 one.
    ASSERT_EQ(icon.size(), QSize(16, 16));
    // Both images are brought to the same format, so that their pixels can be compared as plain
    // numbers.
    icon = icon.convertToFormat(QImage::Format_ARGB32);
    QImage png;
    ASSERT_TRUE(png.load(QString::fromStdString(iconPath("lexarbor.png"))));
    png = png.convertToFormat(QImage::Format_ARGB32);

    int cyan = 0, yellow = 0, darkYellow = 0, red = 0, black = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb p = icon.pixel(x, y);
            // Transparency must agree in every pixel, but colours are compared only where
            // something shows: a fully transparent pixel may carry any colour.
            EXPECT_EQ(qAlpha(p) == 0, qAlpha(png.pixel(x, y)) == 0) << x << "," << y;
            if (qAlpha(p) == 0)
                continue;
            EXPECT_EQ(p, png.pixel(x, y)) << x << "," << y;
            // The mask drops the alpha byte and leaves red, green and blue for the cases.
            switch (p & 0xFFFFFF) {
            case 0x00FFFF:
                ++cyan;
                break;
            case 0xFFFF00:
                ++yellow;
                break;
            case 0x808000:
                ++darkYellow;
                break;
            case 0xFF0000:
                ++red;
                break;
            case 0x000000:
                ++black;
                break;
            default:
                ADD_FAILURE() << "unexpected colour at " << x << "," << y;
            }
        }
    EXPECT_GT(cyan, 20);        // the wall
    EXPECT_GT(yellow, 10);      // the roof's edge and the door
    EXPECT_GT(darkYellow, 10);  // the roof
    EXPECT_GE(red, 3);          // the chimney
    EXPECT_GT(black, 30);       // outlines
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(15, 15)), 0);
}

// Leaves out the row without a movie, title.jpg. The suite's test names are made from the movie
// pointer, which must therefore not be null.
std::vector<Picture> moviePictures()
{
    std::vector<Picture> out;
    for (const Picture& p : kPictures)
        if (p.movie)
            out.push_back(p);
    return out;
}

class PictureMovie : public testing::TestWithParam<Picture> { };

TEST_P(PictureMovie, CarriesExactlyThisPicture)
{
    const Picture& p = GetParam();
    const Bytes file = lex::fixture::fileBytes(std::string(LEX_MOVIE_DIR) + "/" + p.movie + ".swf");
    ASSERT_FALSE(file.empty()) << p.movie;
    const lex::swf::Movie movie = lex::swf::readMovie(file);
    std::vector<Bytes> jpegs;
    for (const lex::swf::TagView& tag : movie.tags)
        if (tag.code == lex::swf::TagDefineBitsJPEG2)
            jpegs.emplace_back(tag.body.begin(), tag.body.end());
    // A second picture in the movie fails here, even if the first is the right one.
    ASSERT_EQ(jpegs.size(), 1u) << p.movie;
    ASSERT_GT(jpegs[0].size(), 2u);
    // What is left after the two bytes of the id must be the shipped file byte for byte, so a
    // picture that was encoded again fails although it may look the same.
    const Bytes carried(jpegs[0].begin() + 2, jpegs[0].end());  // after the character id
    EXPECT_TRUE(carried == lex::fixture::fileBytes(picturePath(p.file))) << p.movie << " does not carry " << p.file;
    EXPECT_EQ(movie.header.frameCount, 1);
}

INSTANTIATE_TEST_SUITE_P(All, PictureMovie, testing::ValuesIn(moviePictures()),
                         [](const auto& test) { return std::string(test.param.movie); });

}  // namespace

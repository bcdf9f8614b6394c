#pragma once
// The movie file: the published SWF container, compressed ("CWS") or plain
// ("FWS").  One reader and one writer, shared by the player and the packer.
// Neither knows what the records mean beyond their framing; MovieContent
// decodes the subset the player understands.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lex::swf {

enum TagCode : std::uint16_t {
    TagEnd = 0,
    TagShowFrame = 1,
    TagDefineShape = 2,
    TagSetBackgroundColor = 9,
    TagDoAction = 12,
    TagDefineSound = 14,
    TagDefineBitsJPEG2 = 21,
    TagPlaceObject2 = 26,
    TagDefineBitsLossless2 = 36,
    TagExportAssets = 56,
    TagFileAttributes = 69,
    TagDefineBinaryData = 87,
};

// Expanded movies larger than this are refused before anything is allocated.
inline constexpr std::uint32_t kMaxExpandedBytes = 32u * 1024 * 1024;
inline constexpr int kMinVersion = 1;
inline constexpr int kMaxVersion = 10;

struct Header {
    int version = 9;
    std::int32_t xMinTwips = 0, xMaxTwips = 0, yMinTwips = 0, yMaxTwips = 0;
    double frameRate = 12;  // stored as 8.8 fixed point
    int frameCount = 1;
};

struct Tag {
    std::uint16_t code = 0;
    std::vector<std::uint8_t> body;
};

// A record inside an expanded movie; `body` points into Movie::expanded.
struct TagView {
    std::uint16_t code = 0;
    std::span<const std::uint8_t> body;
};

struct Movie {
    Header header;
    std::vector<std::uint8_t> expanded;  // the whole file as if uncompressed
    std::vector<TagView> tags;           // up to and excluding End
};

// Reads and checks the framing of a whole movie file.  Throws lex::MovieError
// naming what is wrong: signature, version, length, compressed stream,
// truncated record.
Movie readMovie(std::span<const std::uint8_t> file);

// Writes a compressed ("CWS") movie; an End record is appended.
std::vector<std::uint8_t> writeMovie(const Header& header, const std::vector<Tag>& tags);

// Little-endian building blocks for record bodies.
class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void raw(std::span<const std::uint8_t> data) { bytes.insert(bytes.end(), data.begin(), data.end()); }
    void cstring(const std::string& s);
    // Bit fields, most significant bit first, as RECT and MATRIX use them.
    void bits(std::uint32_t value, int count);
    void signedBits(std::int32_t value, int count);
    void alignBits();
    void rect(std::int32_t xMin, std::int32_t xMax, std::int32_t yMin, std::int32_t yMax);
    // Translation-and-scale matrix; scale 1.0 is 1 << 16.
    void matrix(double scaleX, double scaleY, std::int32_t translateXTwips, std::int32_t translateYTwips);
    std::vector<std::uint8_t> bytes;

private:
    std::uint32_t bitBuffer_ = 0;
    int bitCount_ = 0;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) { }
    std::uint8_t u8();
    std::uint16_t u16();
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32();
    std::string cstring();
    std::span<const std::uint8_t> take(std::size_t n);
    std::span<const std::uint8_t> rest();
    std::uint32_t bits(int count);
    std::int32_t signedBits(int count);
    void alignBits() { bitCount_ = 0; }
    void rect(std::int32_t& xMin, std::int32_t& xMax, std::int32_t& yMin, std::int32_t& yMax);
    void matrix(double& scaleX, double& scaleY, std::int32_t& translateX, std::int32_t& translateY);
    std::size_t remaining() const { return data_.size() - pos_; }
    std::size_t position() const { return pos_; }

private:
    void need(std::size_t n) const;
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::uint8_t bitByte_ = 0;
    int bitCount_ = 0;
};

}  // namespace lex::swf

/*
 * Reads and writes the movie container. Reading checks the eight-byte file header, rebuilds the
 * expanded file in one buffer and cuts it into records that are views into that buffer. Writing
 * goes the other way: it lays out header and records uncompressed, notes which stretches are
 * packed already, and deflates the whole as one stream with changing levels. Both sides rest on
 * ByteReader and ByteWriter, which mix whole little-endian bytes with bit fields, so bit runs have
 * to be closed before bytes follow.
 */
#include "movie/MovieFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <zlib.h>

#include "movie/MovieError.h"

namespace lex::swf {

namespace {

constexpr std::size_t kFileHeaderBytes = 8;  // signature, version, expanded length

// Succeeds only when the stream ends and has filled the output exactly; every other result is
// sorted into an error message.
void inflateExact(std::span<const std::uint8_t> in, std::uint8_t* out, std::size_t outSize)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        throw MovieError("The movie's compressed data cannot be read (zlib could not start)");
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out;
    zs.avail_out = static_cast<uInt>(outSize);
    int rc = inflate(&zs, Z_FINISH);
    // Taken before the probe below replaces avail_out.
    std::size_t produced = outSize - zs.avail_out;
    bool moreOutput = false;
    if (rc == Z_BUF_ERROR && zs.avail_out == 0) {
        // The stream wants to produce more than the header announced.
        std::uint8_t probe;
        zs.next_out = &probe;
        zs.avail_out = 1;
        // One spare byte tells the two cases apart: a stream that is too long fills it, one whose
        // input has run out does not.
        int rc2 = inflate(&zs, Z_FINISH);
        moreOutput = zs.avail_out == 0 || rc2 == Z_OK;
    }
    // Freed ahead of the throws below, so that no error path leaks zlib's state.
    inflateEnd(&zs);
    if (rc == Z_STREAM_END && produced == outSize)
        return;
    if (moreOutput)
        throw MovieError("The movie expands to more bytes than its header announces");
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_MEM_ERROR)
        throw MovieError("The movie's compressed data is corrupt");
    // Both counts leave out the file header, so it is added back to match the length field.
    throw MovieError("The movie's compressed data ends early: it expands to "
                     + std::to_string(produced + kFileHeaderBytes) + " bytes, not the "
                     + std::to_string(outSize + kFileHeaderBytes) + " its header announces");
}

}  // namespace

// Refuses a bad signature, version or length before allocating, then expands the file and splits
// it into records.
Movie readMovie(std::span<const std::uint8_t> file)
{
    if (file.size() < kFileHeaderBytes)
        throw MovieError("The file is too short to be a movie");
    bool compressed = file[0] == 'C' && file[1] == 'W' && file[2] == 'S';
    bool plain = file[0] == 'F' && file[1] == 'W' && file[2] == 'S';
    if (!compressed && !plain) {
        if (file[0] == 'Z' && file[1] == 'W' && file[2] == 'S')
            throw MovieError("The movie uses LZMA compression, which this player does not read");
        throw MovieError("The file is not a movie (wrong signature)");
    }
    Movie movie;
    movie.header.version = file[3];
    if (movie.header.version < kMinVersion || movie.header.version > kMaxVersion)
        throw MovieError("The movie has an unknown version (" + std::to_string(movie.header.version) + ")");
    std::uint32_t expandedLength = std::uint32_t(file[4]) | std::uint32_t(file[5]) << 8 | std::uint32_t(file[6]) << 16
        | std::uint32_t(file[7]) << 24;
    // Bounds the allocation below, since the length comes from the file itself.
    if (expandedLength > kMaxExpandedBytes)
        throw MovieError("The movie claims " + std::to_string(expandedLength)
                         + " bytes, more than this player accepts");
    // The smallest body header takes 5 bytes: one for a rectangle of zero-width fields, two for
    // the frame rate and two for the frame count.
    if (expandedLength < kFileHeaderBytes + 5)
        throw MovieError("The movie's length field (" + std::to_string(expandedLength) + ") is too small");
    // A plain file must match exactly, or the copy below could read past its end. For a compressed
    // one the length is checked by inflateExact.
    if (plain && expandedLength != file.size())
        throw MovieError("The movie's length field does not match the file's size");

    // Sized once and not resized afterwards, because the records point into this buffer. Moving
    // the Movie keeps them valid; a copy's records would still point into the original.
    movie.expanded.resize(expandedLength);
    std::memcpy(movie.expanded.data(), file.data(), kFileHeaderBytes);
    if (compressed)
        inflateExact(file.subspan(kFileHeaderBytes), movie.expanded.data() + kFileHeaderBytes,
                     expandedLength - kFileHeaderBytes);
    else
        std::memcpy(movie.expanded.data() + kFileHeaderBytes, file.data() + kFileHeaderBytes,
                    expandedLength - kFileHeaderBytes);

    ByteReader in(std::span<const std::uint8_t>(movie.expanded).subspan(kFileHeaderBytes));
    try {
        in.rect(movie.header.xMinTwips, movie.header.xMaxTwips, movie.header.yMinTwips, movie.header.yMaxTwips);
        // 8.8 fixed point: 0x0C00 is 3072, which gives 12 frames a second.
        movie.header.frameRate = in.u16() / 256.0;
        movie.header.frameCount = in.u16();
    } catch (const TruncatedRecord&) {
        throw MovieError("The movie's header is truncated");
    }
    if (movie.header.xMaxTwips <= movie.header.xMinTwips || movie.header.yMaxTwips <= movie.header.yMinTwips)
        throw MovieError("The movie's stage is empty");

    bool ended = false;
    while (in.remaining() > 0) {
        // The reader starts after the file header, so its size is added to report offsets from the
        // start of the expanded file.
        std::size_t at = in.position() + kFileHeaderBytes;
        if (in.remaining() < 2)
            throw MovieError("The movie is truncated in the record at byte " + std::to_string(at));
        std::uint16_t codeAndLength = in.u16();
        // The upper ten bits are the code and the lower six the length: 0x0243 is code 9 with 3
        // bytes.
        std::uint16_t code = codeAndLength >> 6;
        std::uint32_t length = codeAndLength & 0x3f;
        // 0x3f is no length but a mark that a 32-bit length follows.
        if (length == 0x3f) {
            if (in.remaining() < 4)
                throw MovieError("The movie is truncated in the record at byte " + std::to_string(at));
            length = in.u32();
        }
        // Checked here, ahead of take(), so that the message can name the record and its place.
        if (length > in.remaining())
            throw MovieError("The movie is truncated: record " + std::to_string(code) + " at byte " + std::to_string(at)
                             + " runs past the end");
        auto body = in.take(length);
        // Whatever follows the end record is ignored.
        if (code == TagEnd) {
            ended = true;
            break;
        }
        movie.tags.push_back({code, body});
    }
    // Reached without an end record when the data stops exactly between two records.
    if (!ended)
        throw MovieError("The movie is truncated: it has no end record");
    return movie;
}

// The version is written as given, and the length field counts the file header as well. Throws
// MovieError when zlib fails.
std::vector<std::uint8_t> writeMovie(const Header& header, const std::vector<Tag>& tags)
{
    ByteWriter body;
    body.rect(header.xMinTwips, header.xMaxTwips, header.yMinTwips, header.yMaxTwips);
    body.u16(static_cast<std::uint16_t>(std::lround(header.frameRate * 256)));
    body.u16(static_cast<std::uint16_t>(header.frameCount));
    // Pictures and sounds are compressed already: they go into the stream as
    // stored blocks, which the player inflates at the speed of a copy.
    std::vector<std::pair<std::size_t, bool>> spans;  // start offset, stored
    auto appendTag = [&](std::uint16_t code, std::span<const std::uint8_t> data) {
        // Bitmaps and sounds always take the long form, as authoring tools write them.
        bool packed = code == TagDefineBitsJPEG2 || code == TagDefineBitsLossless2 || code == TagDefineSound;
        bool longForm = data.size() >= 0x3f || packed;
        body.u16(static_cast<std::uint16_t>(code << 6 | (longForm ? 0x3f : data.size())));
        if (longForm)
            body.u32(static_cast<std::uint32_t>(data.size()));
        // The stored stretch starts after the record's own code and length, which stay in the
        // compressed stretch before it.
        if (packed)
            spans.emplace_back(body.bytes.size(), true);
        body.raw(data);
        if (packed)
            spans.emplace_back(body.bytes.size(), false);
    };
    // Must come before the first record: each span runs to the start of the next, so the offsets
    // have to be in order.
    spans.emplace_back(0, false);
    for (const Tag& tag : tags)
        appendTag(tag.code, tag.body);
    appendTag(TagEnd, {});

    std::uint32_t expandedLength = static_cast<std::uint32_t>(body.bytes.size() + kFileHeaderBytes);
    std::vector<std::uint8_t> file(kFileHeaderBytes);
    // Only a reservation to save regrowth; the inserts below still grow the file if needed.
    file.reserve(kFileHeaderBytes + compressBound(static_cast<uLong>(body.bytes.size())) + 64 * spans.size());
    file[0] = 'C';
    file[1] = 'W';
    file[2] = 'S';
    file[3] = static_cast<std::uint8_t>(header.version);
    for (int i = 0; i < 4; ++i)
        file[4 + i] = static_cast<std::uint8_t>(expandedLength >> (8 * i));

    z_stream zs{};
    if (deflateInit(&zs, Z_BEST_COMPRESSION) != Z_OK)
        throw MovieError("The movie could not be compressed");
    std::vector<std::uint8_t> out(64 * 1024);
    auto drain = [&](int flush) {
        do {
            zs.next_out = out.data();
            zs.avail_out = static_cast<uInt>(out.size());
            int rc = deflate(&zs, flush);
            // A call that finds nothing left to do also returns an error code, Z_BUF_ERROR, but
            // that one is harmless and is let pass.
            if (rc == Z_STREAM_ERROR)
                throw MovieError("The movie could not be compressed");
            file.insert(file.end(), out.data(), out.data() + (out.size() - zs.avail_out));
        } while (zs.avail_out == 0 || (flush == Z_FINISH && zs.avail_in > 0));
    };
    for (std::size_t i = 0; i < spans.size(); ++i) {
        std::size_t start = spans[i].first;
        std::size_t end = i + 1 < spans.size() ? spans[i + 1].first : body.bytes.size();
        // Changing the level ends the current block.
        zs.next_in = nullptr;
        // With no input set, whatever deflateParams pushes out belongs to the previous span.
        zs.avail_in = 0;
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(out.size());
        deflateParams(&zs, spans[i].second ? Z_NO_COMPRESSION : Z_BEST_COMPRESSION, Z_DEFAULT_STRATEGY);
        file.insert(file.end(), out.data(), out.data() + (out.size() - zs.avail_out));
        zs.next_in = body.bytes.data() + start;
        zs.avail_in = static_cast<uInt>(end - start);
        drain(Z_NO_FLUSH);
    }
    int rc;
    // Z_OK means that the stream needs another buffer, Z_STREAM_END that it is complete.
    do {
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(out.size());
        rc = deflate(&zs, Z_FINISH);
        file.insert(file.end(), out.data(), out.data() + (out.size() - zs.avail_out));
    } while (rc == Z_OK);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        throw MovieError("The movie could not be compressed");
    return file;
}

// ---- ByteWriter

void ByteWriter::u16(std::uint16_t v)
{
    u8(static_cast<std::uint8_t>(v));
    u8(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::u32(std::uint32_t v)
{
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
}

// A zero byte inside the text would end it early for ByteReader::cstring().
void ByteWriter::cstring(const std::string& s)
{
    bytes.insert(bytes.end(), s.begin(), s.end());
    u8(0);
}

// Collects bits until a byte is full and appends it; bits of the value above count are ignored. A
// partly filled byte stays pending, and u8() and raw() do not flush it, so alignBits() has to come
// before them.
void ByteWriter::bits(std::uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        bitBuffer_ = (bitBuffer_ << 1) | ((value >> i) & 1u);
        if (++bitCount_ == 8) {
            u8(static_cast<std::uint8_t>(bitBuffer_));
            bitBuffer_ = 0;
            bitCount_ = 0;
        }
    }
}

// Keeps the low bits of the two's complement form: -3 in three bits is 101.
void ByteWriter::signedBits(std::int32_t value, int count)
{
    bits(static_cast<std::uint32_t>(value), count);
}

void ByteWriter::alignBits()
{
    // Pads with zeros on the right: after 3 pending bits, 5 more complete the byte.
    if (bitCount_ > 0)
        bits(0, 8 - bitCount_);
}

namespace {
// The smallest width, sign bit included, that holds v: 0 needs 1 bit, -4 needs 3 and 4 needs 4.
int signedBitsNeeded(std::int32_t v)
{
    int n = 1;
    while (v < -(1 << (n - 1)) || v >= (1 << (n - 1)))
        ++n;
    return n;
}
}  // namespace

// All four fields share the width of the widest. For 0, 11000, 0, 8000 that is 15 bits, so 5 + 60
// = 65 bits fill 9 bytes. Must start on a byte boundary, as it only aligns at its end.
void ByteWriter::rect(std::int32_t xMin, std::int32_t xMax, std::int32_t yMin, std::int32_t yMax)
{
    int n = std::max({signedBitsNeeded(xMin), signedBitsNeeded(xMax), signedBitsNeeded(yMin), signedBitsNeeded(yMax)});
    // The width itself has five bits, so no value may need more than 31.
    bits(static_cast<std::uint32_t>(n), 5);
    signedBits(xMin, n);
    signedBits(xMax, n);
    signedBits(yMin, n);
    signedBits(yMax, n);
    alignBits();
}

void ByteWriter::matrix(double scaleX, double scaleY, std::int32_t tx, std::int32_t ty)
{
    // One flag covers both scales, so both are written as soon as either differs from 1. A scale
    // of 0.5 becomes 32768, which takes 17 bits.
    bool hasScale = scaleX != 1.0 || scaleY != 1.0;
    bits(hasScale ? 1 : 0, 1);
    if (hasScale) {
        auto sx = static_cast<std::int32_t>(std::lround(scaleX * 65536));
        auto sy = static_cast<std::int32_t>(std::lround(scaleY * 65536));
        int n = std::max(signedBitsNeeded(sx), signedBitsNeeded(sy));
        bits(static_cast<std::uint32_t>(n), 5);
        signedBits(sx, n);
        signedBits(sy, n);
    }
    bits(0, 1);  // no rotation
    // No translation is stored as width 0 without fields, so an identity matrix is 1 + 1 + 5 bits,
    // padded to one byte.
    int n = (tx == 0 && ty == 0) ? 0 : std::max(signedBitsNeeded(tx), signedBitsNeeded(ty));
    bits(static_cast<std::uint32_t>(n), 5);
    if (n > 0) {
        signedBits(tx, n);
        signedBits(ty, n);
    }
    alignBits();
}

// ---- ByteReader

void ByteReader::need(std::size_t n) const
{
    // Compared by subtraction because pos_ never passes the end, while pos_ + n could wrap for a
    // huge n.
    if (n > data_.size() - pos_)
        throw TruncatedRecord();
}

std::uint8_t ByteReader::u8()
{
    need(1);
    // Drops the unread bits of a byte begun by bits(); pos_ already stands behind that byte.
    bitCount_ = 0;
    return data_[pos_++];
}

std::uint16_t ByteReader::u16()
{
    need(2);
    bitCount_ = 0;
    std::uint16_t v = static_cast<std::uint16_t>(data_[pos_] | data_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
}

std::uint32_t ByteReader::u32()
{
    // The low half is read in a statement of its own, because the operands of | have no fixed
    // order of evaluation.
    std::uint32_t lo = u16();
    return lo | std::uint32_t(u16()) << 16;
}

// Consumes the terminator but does not return it. A missing one raises a plain MovieError, not
// TruncatedRecord, so handlers of the latter do not see it.
std::string ByteReader::cstring()
{
    std::size_t end = pos_;
    while (end < data_.size() && data_[end] != 0)
        ++end;
    if (end == data_.size())
        throw MovieError("A text in the movie is not terminated");
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), end - pos_);
    pos_ = end + 1;
    bitCount_ = 0;
    return s;
}

// Returns a view without copying, valid only as long as the data under the reader.
std::span<const std::uint8_t> ByteReader::take(std::size_t n)
{
    need(n);
    bitCount_ = 0;
    auto s = data_.subspan(pos_, n);
    pos_ += n;
    return s;
}

std::span<const std::uint8_t> ByteReader::rest()
{
    return take(remaining());
}

// Takes the highest bit first and keeps what is left of the byte for the next call: from 0xB4,
// three bits give 5 and the next five give 20. A count of 0 reads nothing.
std::uint32_t ByteReader::bits(int count)
{
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) {
        if (bitCount_ == 0) {
            need(1);
            bitByte_ = data_[pos_++];
            bitCount_ = 8;
        }
        --bitCount_;
        v = (v << 1) | ((bitByte_ >> bitCount_) & 1u);
    }
    return v;
}

std::int32_t ByteReader::signedBits(int count)
{
    if (count == 0)
        return 0;
    std::uint32_t v = bits(count);
    // Copies the sign bit upwards, so 101 in three bits becomes -3. A full 32 bits need no
    // extension, and shifting by 32 would be undefined.
    if (count < 32 && (v & (1u << (count - 1))))
        v |= ~0u << count;
    return static_cast<std::int32_t>(v);
}

void ByteReader::rect(std::int32_t& xMin, std::int32_t& xMax, std::int32_t& yMin, std::int32_t& yMax)
{
    bitCount_ = 0;
    // A width of 0 makes all four edges 0, which readMovie() refuses as an empty stage.
    int n = static_cast<int>(bits(5));
    xMin = signedBits(n);
    xMax = signedBits(n);
    yMin = signedBits(n);
    yMax = signedBits(n);
    bitCount_ = 0;
}

void ByteReader::matrix(double& scaleX, double& scaleY, std::int32_t& tx, std::int32_t& ty)
{
    bitCount_ = 0;
    // A matrix without the scale flag leaves these at 1.
    scaleX = scaleY = 1.0;
    if (bits(1)) {
        int n = static_cast<int>(bits(5));
        scaleX = signedBits(n) / 65536.0;
        scaleY = signedBits(n) / 65536.0;
    }
    if (bits(1)) {
        int n = static_cast<int>(bits(5));
        // The two values are dropped but must be read, or the translation would start at the wrong
        // bit.
        signedBits(n);  // rotation is not used by these movies
        signedBits(n);
    }
    int n = static_cast<int>(bits(5));
    tx = signedBits(n);
    ty = signedBits(n);
    bitCount_ = 0;
}

}  // namespace lex::swf

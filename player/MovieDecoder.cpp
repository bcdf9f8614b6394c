/*
 * Turns a parsed movie into what the player shows and plays: pictures placed on the first frame,
 * sounds, named data and the stage's settings. decodeMovie checks the stage, weighs the records
 * with decodedBytes, and only then decodes them. RecordReading takes the records in movie order
 * and keeps what they define by character id, so a placement can find only shapes and bitmaps that
 * came before it. Exported names are resolved at the end, by nameExports. Broken or oversized
 * records surface as MovieError.
 */
#include "player/MovieDecoder.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <zlib.h>

#include "movie/Adpcm.h"
#include "movie/Jpeg.h"
#include "movie/MovieError.h"
#include "movie/Mp3Frames.h"

namespace lex {

namespace {

constexpr std::uint8_t kActionEnd = 0x00;
constexpr std::uint8_t kActionStop = 0x07;
constexpr std::uint8_t kActionWithLength = 0x80;
constexpr std::uint8_t kFillClippedBitmap = 0x41;
constexpr std::uint8_t kFillRepeatingBitmap = 0x40;
constexpr std::uint8_t kFillNonSmoothedClipped = 0x43;
constexpr std::uint8_t kFillNonSmoothedRepeating = 0x42;

// What placeObject needs of a shape: its first bitmap fill and its outline. The bounds are in
// pixels, while tx and ty stay in twips; a bitmapId of 0 means no bitmap fill has been found yet.
struct BitmapFillShape {
    std::uint16_t bitmapId = 0;
    double scaleX = 1, scaleY = 1;
    std::int32_t tx = 0, ty = 0;
    QRectF bounds;
};

constexpr std::int64_t kMixerBytesPerSecond = std::int64_t(kMixerRate) * 2 * 2;  // what the mixer holds: 16-bit stereo

std::string bitmapName(std::uint16_t id)
{
    return "Bitmap " + std::to_string(id) + " of the movie";
}

// Both the weighing in decodedBytes and the decoding go through here, so they look at the same
// JPEG. At most one pair is dropped.
std::span<const std::uint8_t> jpegOfRecord(std::span<const std::uint8_t> data)
{
    // Some writers put an empty EOI/SOI pair in front of the picture.
    if (data.size() >= 4 && data[0] == 0xFF && data[1] == 0xD9 && data[2] == 0xFF && data[3] == 0xD8)
        data = data.subspan(4);
    return data;
}

// The bytes a picture of this size takes; throws when it is empty or too large.
std::int64_t pictureBytes(std::uint16_t id, std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0)
        throw MovieError(bitmapName(id) + " is empty (" + std::to_string(width) + " x " + std::to_string(height)
                         + " pixels)");
    // The limit itself is allowed: 2048 x 2048 is exactly 4,194,304 pixels and costs 16 MB at four
    // bytes each. The 64-bit parameters keep the product from overflowing for sides read from
    // 16-bit fields.
    if (width * height > kMostPicturePixels)
        throw MovieError(bitmapName(id) + " is too large: " + std::to_string(width) + " x " + std::to_string(height)
                         + " pixels, more than the " + std::to_string(kMostPicturePixels) + " this player decodes");
    return width * height * 4;
}

// The record's kind and bytes after its character id, hashed.
std::uint64_t recordStamp(std::uint16_t code, std::span<const std::uint8_t> body)
{
    // The record code seeds the hash, so equal bytes in a JPEG and in a lossless record do not
    // count as the same picture.
    const auto bits = qHashBits(body.data(), body.size(), code);
    return (std::uint64_t(bits) << 16) ^ std::uint64_t(body.size());
}

QImage decodeJpegRecord(std::span<const std::uint8_t> data, std::uint16_t id)
{
    std::string why;
    QImage image = decodeJpeg(jpegOfRecord(data), &why, kMostPicturePixels);
    if (image.isNull())
        throw MovieError(bitmapName(id) + " is broken: " + why);
    return image;
}

// Expects the reader just past the character id. The pixels are inflated whole into a buffer
// first, then copied row by row into the image.
QImage decodeLosslessRecord(swf::ByteReader& in, std::uint16_t id)
{
    std::uint8_t format = in.u8();
    int width = in.u16();
    int height = in.u16();
    if (format != 5)
        throw MovieError("Bitmap " + std::to_string(id) + " uses a lossless format this player does not read");
    // Called for its checks alone: an empty or oversized picture must be refused before the buffer
    // below is allocated.
    pictureBytes(id, width, height);
    auto packed = in.rest();
    std::vector<std::uint8_t> argb(std::size_t(width) * height * 4);
    uLongf size = static_cast<uLongf>(argb.size());
    // The inflated size must match exactly. Too much data makes uncompress fail, since the buffer
    // is full; too little still returns Z_OK but with a smaller size. A 3 x 2 picture has to yield
    // 24 bytes.
    if (uncompress(argb.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK || size != argb.size())
        throw MovieError("Bitmap " + std::to_string(id) + " of the movie is broken: its pixels do not inflate");
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw MovieError(bitmapName(id) + " does not fit in memory");
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Rows in the inflated data follow one another without padding, so row y starts at y *
        // width * 4; the image's own rows are reached through scanLine.
        const std::uint8_t* p = argb.data() + std::size_t(y) * width * 4;
        for (int x = 0; x < width; ++x, p += 4)
            line[x] = qRgba(p[1], p[2], p[3], p[0]);  // stored premultiplied, alpha first
    }
    return image;
}

// Reads only as far as the fill styles; the edges that follow are not needed, as a picture is
// drawn as a rectangle.
BitmapFillShape decodeShape(swf::ByteReader& in)
{
    BitmapFillShape shape;
    std::int32_t x0, x1, y0, y1;
    in.rect(x0, x1, y0, y1);
    // Twips to pixels, 20 to one: an x0 of 100 and an x1 of 2100 give a left of 5 and a width of
    // 100.
    shape.bounds = QRectF(x0 / 20.0, y0 / 20.0, (x1 - x0) / 20.0, (y1 - y0) / 20.0);
    int fillCount = in.u8();
    // A count byte of 0xFF means the real count follows in 16 bits.
    if (fillCount == 0xFF)
        fillCount = in.u16();
    for (int i = 0; i < fillCount; ++i) {
        std::uint8_t type = in.u8();
        if (type == 0x00) {
            // A solid fill's colour is stepped over so that the next style is read from its own
            // first byte.
            in.take(3);
        } else if (type == kFillClippedBitmap || type == kFillRepeatingBitmap || type == kFillNonSmoothedClipped
                   || type == kFillNonSmoothedRepeating) {
            std::uint16_t id = in.u16();
            double sx, sy;
            std::int32_t tx, ty;
            in.matrix(sx, sy, tx, ty);
            // The first bitmap fill wins. Later ones are still read in full, to keep the reader in
            // step.
            if (shape.bitmapId == 0) {
                shape.bitmapId = id;
                shape.scaleX = sx;
                shape.scaleY = sy;
                shape.tx = tx;
                shape.ty = ty;
            }
        } else {
            break;  // gradients are not used by these movies; the bounds are enough
        }
    }
    return shape;
}

// The header every sound record starts with, after its id.
struct SoundHeader {
    enum Coding { Adpcm = 1, Mp3 = 2, Pcm = 3 };
    Coding coding = Mp3;
    int rate = 22050;
    int channels = 1;
    std::uint32_t sampleCount = 0;  // what the record claims, not what its data holds
    int seekSamples = 0;
};

// Leaves the reader at the first byte of sound data, so callers can take the rest of the record as
// it is. One flags byte packs the format: 0x2A gives coding 2 (MP3), rate index 2 (22050), the
// 16-bit flag set and one channel.
SoundHeader readSoundHeader(std::uint16_t id, swf::ByteReader& in)
{
    static const int rates[] = {5512, 11025, 22050, 44100};
    std::uint8_t flags = in.u8();
    SoundHeader header;
    header.rate = rates[(flags >> 2) & 3];
    header.channels = (flags & 1) ? 2 : 1;
    header.sampleCount = in.u32();
    const int coding = flags >> 4;
    const bool sixteenBit = flags & 2;
    if (coding == SoundHeader::Mp3) {
        header.coding = SoundHeader::Mp3;
        // Only MP3 records carry this field, so it must be read here or its two bytes would be
        // taken for sound data. A negative value counts as no skip.
        header.seekSamples = std::max<int>(0, in.s16());
    } else if ((coding == SoundHeader::Pcm || coding == SoundHeader::Adpcm) && sixteenBit) {
        header.coding = SoundHeader::Coding(coding);
    } else {
        throw MovieError("Sound " + std::to_string(id) + " uses a format this player does not play");
    }
    return header;
}

// Bytes a sound takes once the mixer has decoded it.
std::int64_t soundBytes(std::uint16_t id, swf::ByteReader& in)
{
    const SoundHeader header = readSoundHeader(id, in);
    const auto rest = in.rest();
    const auto data = std::int64_t(rest.size());
    switch (header.coding) {
    case SoundHeader::Mp3: {
        EmbeddedSound claimed;
        claimed.rate = header.rate;
        claimed.sampleCount = header.sampleCount;
        // A streamed sound is decoded as it plays, so only its compressed bytes count: 441,000
        // samples at 22,050 Hz last 20 seconds, above the limit of 10.
        if (claimed.streamed())
            return data;
        // The conversion drops the fraction of a byte, and the 1 added makes up for it.
        return std::int64_t(swf::mostMp3Seconds(rest) * kMixerBytesPerSecond) + 1;
    }
    case SoundHeader::Pcm:
        // Samples per channel, scaled to the mixer's rate, at 4 bytes each: 44,100 bytes of mono
        // at 11,025 Hz are 22,050 samples, which become 44,100 in the mixer and take 176,400
        // bytes.
        return data / (2 * header.channels) * kMixerRate / header.rate * 4;
    case SoundHeader::Adpcm: {
        // At least 2 bits a sample; held as 16-bit samples, and again by the mixer.
        auto samples = std::min<std::int64_t>(header.sampleCount, data * 4 / header.channels);
        // For 1,000 bytes of mono at 22,050 Hz the data can hold at most 4,000 samples, whatever
        // larger count the header claims: 8,000 bytes decoded plus 16,000 in the mixer.
        return samples * header.channels * 2 + samples * kMixerRate / header.rate * 4;
    }
    }
    return 0;
}

EmbeddedSound decodeSound(std::uint16_t id, swf::ByteReader& in)
{
    const SoundHeader header = readSoundHeader(id, in);
    EmbeddedSound sound;
    // ADPCM is reported as Pcm because it is unpacked below; the player then has just two formats
    // to handle.
    sound.format = header.coding == SoundHeader::Mp3 ? EmbeddedSound::Mp3 : EmbeddedSound::Pcm;
    sound.rate = header.rate;
    sound.channels = header.channels;
    sound.sampleCount = header.sampleCount;
    sound.seekSamples = header.seekSamples;
    auto data = in.rest();
    // MP3 and PCM data are kept as stored; only ADPCM goes on to be decoded.
    if (header.coding != SoundHeader::Adpcm) {
        sound.data.assign(data.begin(), data.end());
        return sound;
    }
    std::vector<std::int16_t> pcm;
    try {
        pcm = swf::decodeAdpcm(data, sound.channels, sound.sampleCount);
    } catch (const MovieError& e) {
        throw MovieError("Sound " + std::to_string(id) + " of the movie is broken: " + e.what());
    }
    // Samples are split into bytes low byte first, whatever the host's byte order, to match the
    // PCM kept as stored. A sample of -2 is 0xFFFE and becomes FE, FF.
    sound.data.resize(pcm.size() * 2);
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        sound.data[2 * i] = static_cast<std::uint8_t>(pcm[i]);
        sound.data[2 * i + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(pcm[i]) >> 8);
    }
    return sound;
}

// Whether a DoAction record's actions hold a stop.  Actions from 0x80 up
// carry a 16-bit length, and their operands may hold any byte; 0 ends them.
bool actionsStop(std::span<const std::uint8_t> body)
{
    std::size_t pos = 0;
    while (pos < body.size()) {
        const std::uint8_t code = body[pos++];
        if (code == kActionEnd)
            return false;
        if (code == kActionStop)
            return true;
        if (code >= kActionWithLength) {
            // The length needs two more bytes; without them the actions end here and no stop was
            // found. pos is at most body.size(), so the subtraction cannot wrap.
            if (body.size() - pos < 2)
                return false;
            // Steps over the length and the operands, so an operand byte of 0x07 is not taken for
            // a stop. In 81 02 00 07 07 00, pos goes from 1 to 5 and the next action read is the
            // closing 0. A length running past the end just ends the loop.
            pos += 2 + (std::size_t(body[pos]) | std::size_t(body[pos + 1]) << 8);
        }
    }
    return false;
}

// Widening to 64 bits before subtracting keeps extreme corners from overflowing. A stage of 11000
// x 8000 twips becomes 550 x 400 pixels; a leftover part of a pixel is dropped.
void checkStage(const swf::Header& header, MovieContent& content)
{
    std::int64_t width = (std::int64_t(header.xMaxTwips) - header.xMinTwips) / 20;
    std::int64_t height = (std::int64_t(header.yMaxTwips) - header.yMinTwips) / 20;
    auto fits = [](std::int64_t side) { return side >= kLeastStageSide && side <= kMostStageSide; };
    if (!fits(width) || !fits(height))
        throw MovieError("The movie's stage of " + std::to_string(width) + " x " + std::to_string(height)
                         + " pixels is outside what this player shows (" + std::to_string(kLeastStageSide) + " to "
                         + std::to_string(kMostStageSide) + " pixels a side)");
    content.stageWidth = static_cast<int>(width);
    content.stageHeight = static_cast<int>(height);
}

}  // namespace

// Walks the records as decodeMovie does later but reads only what gives their size. A character id
// defined twice is counted twice.
std::int64_t decodedBytes(const swf::Movie& movie)
{
    std::int64_t total = 0;
    for (const swf::TagView& tag : movie.tags) {
        swf::ByteReader in(tag.body);
        try {
            switch (tag.code) {
            case swf::TagDefineBitsJPEG2: {
                std::uint16_t id = in.u16();
                std::string why;
                // Takes the size from the JPEG's header without decoding its pixels.
                QSize size = jpegSize(jpegOfRecord(in.rest()), &why);
                if (size.isEmpty())
                    throw MovieError(bitmapName(id) + " is broken: " + why);
                total += pictureBytes(id, size.width(), size.height());
                break;
            }
            case swf::TagDefineBitsLossless2: {
                std::uint16_t id = in.u16();
                in.u8();  // format
                // The width is read in a statement of its own: the order in which function
                // arguments are evaluated is unspecified, and two reads in one call could swap the
                // sides.
                int width = in.u16();
                total += pictureBytes(id, width, in.u16());
                break;
            }
            case swf::TagDefineSound: {
                std::uint16_t id = in.u16();
                total += soundBytes(id, in);
                break;
            }
            case swf::TagDefineBinaryData:
                // Counts the whole record, with its id and reserved field, so slightly more than
                // readBinary keeps.
                total += std::int64_t(tag.body.size());
                break;
            default:
                break;
            }
        } catch (const TruncatedRecord&) {
            throw MovieError("Record " + std::to_string(tag.code) + " of the movie is truncated");
        }
    }
    return total;
}

namespace {

// What the records define, by character id, as the movie is read in order.
class RecordReading {
public:
    explicit RecordReading(DecodedMovie& out) : out_(out) { }
    void read(const swf::TagView& tag);
    void nameExports();

private:
    // These helpers take a reader at the start of the record's body and read the id themselves.
    void readBitmap(const swf::TagView& tag, swf::ByteReader& in);
    void placeObject(swf::ByteReader& in);
    void readBinary(swf::ByteReader& in);
    void readExports(swf::ByteReader& in);

    // Refers to the caller's DecodedMovie, which has to outlive this object.
    DecodedMovie& out_;
    std::map<std::uint16_t, QImage> bitmaps_;
    std::map<std::uint16_t, std::uint64_t> stamps_;
    std::map<std::uint16_t, BitmapFillShape> shapes_;
    std::map<std::uint16_t, std::string> binaries_;
    std::map<std::uint16_t, EmbeddedSound> sounds_;
    std::map<std::uint16_t, std::string> exportNames_;
    // The frame being built, counted from 1: records before the first ShowFrame belong to frame 1.
    int frame_ = 1;
};

void RecordReading::read(const swf::TagView& tag)
{
    swf::ByteReader in(tag.body);
    switch (tag.code) {
    case swf::TagShowFrame:
        ++frame_;
        break;
    case swf::TagSetBackgroundColor: {
        // Separate declarators are initialised in order, so the three bytes come out as red,
        // green, blue.
        int r = in.u8(), g = in.u8(), b = in.u8();
        out_.content.background = QColor(r, g, b);
        break;
    }
    case swf::TagDefineBitsJPEG2:
    case swf::TagDefineBitsLossless2:
        readBitmap(tag, in);
        break;
    case swf::TagDefineShape: {
        std::uint16_t id = in.u16();
        shapes_[id] = decodeShape(in);
        break;
    }
    case swf::TagPlaceObject2:
        placeObject(in);
        break;
    case swf::TagDoAction:
        // Only a stop before the first ShowFrame matters here; actions on later frames are not
        // looked at.
        if (frame_ == 1 && actionsStop(tag.body))
            out_.stopsOnFirstFrame = true;
        break;
    case swf::TagDefineSound: {
        std::uint16_t id = in.u16();
        sounds_[id] = decodeSound(id, in);
        break;
    }
    case swf::TagDefineBinaryData:
        readBinary(in);
        break;
    case swf::TagExportAssets:
        readExports(in);
        break;
    default:
        break;
    }
}

void RecordReading::readBitmap(const swf::TagView& tag, swf::ByteReader& in)
{
    std::uint16_t id = in.u16();
    // The id has just been read, so the body holds at least the two bytes skipped here. The id
    // stays out of the stamp, so the same picture under another id gets the same stamp.
    stamps_[id] = recordStamp(tag.code, tag.body.subspan(2));
    bitmaps_[id] = tag.code == swf::TagDefineBitsJPEG2 ? decodeJpegRecord(in.rest(), id) : decodeLosslessRecord(in, id);
}

void RecordReading::placeObject(swf::ByteReader& in)
{
    std::uint8_t flags = in.u8();
    int depth = in.u16();
    // Bit 0x02 says a character id follows. Without it the record changes something already
    // placed, and its next bytes are not an id.
    if (!(flags & 0x02) || frame_ != 1)
        return;  // only first-frame placements of a character are shown
    std::uint16_t id = in.u16();
    double sx = 1, sy = 1;
    std::int32_t tx = 0, ty = 0;
    // Without bit 0x04 no matrix is stored, and the placement keeps scale 1 and no offset.
    if (flags & 0x04)
        in.matrix(sx, sy, tx, ty);
    auto shape = shapes_.find(id);
    // A placement of something that is not a shape, or of a shape with no bitmap read so far, is
    // passed over without an error.
    if (shape == shapes_.end() || !bitmaps_.count(shape->second.bitmapId))
        return;
    const BitmapFillShape& s = shape->second;
    const QImage& image = bitmaps_[s.bitmapId];
    // A bitmap fill matrix maps texels to twips: 20 is one pixel per texel.
    double w = image.width() * s.scaleX / 20.0 * sx;
    // Width and height are computed alike: 100 texels at a fill scale of 20 and a placement scale
    // of 0.5 make 100 * 20 / 20 * 0.5 = 50 pixels.
    double h = image.height() * s.scaleY / 20.0 * sy;
    // The fill's offset lies inside the shape, so the placement scales it before adding its own:
    // tx 200, a fill offset of 100 and sx 2 give (200 + 200) / 20 = 20 pixels.
    double left = (tx + s.tx * sx) / 20.0;
    double top = (ty + s.ty * sy) / 20.0;
    QRectF target(left, top, w, h);
    out_.pictures.push_back({depth, image,
                             target.intersected(QRectF(left + s.bounds.left() * sx, top + s.bounds.top() * sy,
                                                       s.bounds.width() * sx, s.bounds.height() * sy))});
}

void RecordReading::readBinary(swf::ByteReader& in)
{
    std::uint16_t id = in.u16();
    in.u32();  // reserved
    auto data = in.rest();
    // Built with an explicit length, so zero bytes in the data are kept.
    binaries_[id] = std::string(reinterpret_cast<const char*>(data.data()), data.size());
}

void RecordReading::readExports(swf::ByteReader& in)
{
    int count = in.u16();
    for (int i = 0; i < count; ++i) {
        std::uint16_t id = in.u16();
        // Keyed by id, so a character exported twice keeps its last name.
        exportNames_[id] = in.cstring();
    }
}

// Call once, after the last record: sounds are moved out of sounds_, and a character defined after
// its export is found only then. An exported id that is no data record, bitmap or sound is
// ignored.
void RecordReading::nameExports()
{
    MovieContent& content = out_.content;
    for (const auto& [id, name] : exportNames_) {
        if (auto b = binaries_.find(id); b != binaries_.end()) {
            // The name "activity" is set apart: its text becomes activityKind and does not appear
            // in content.data.
            if (name == "activity")
                content.activityKind = b->second;
            else
                content.data[name] = b->second;
        } else if (auto bm = bitmaps_.find(id); bm != bitmaps_.end()) {
            content.bitmaps[name] = bm->second;
            content.bitmapStamps[name] = stamps_[id];
        } else if (auto s = sounds_.find(id); s != sounds_.end()) {
            // Exports are visited in id order, so the names are listed by character id, not in the
            // order of the export records.
            content.soundNames.push_back(name);
            out_.sounds[name] = std::move(s->second);
        }
    }
}

}  // namespace

DecodedMovie decodeMovie(const swf::Movie& movie)
{
    DecodedMovie out;
    MovieContent& content = out.content;
    content.version = movie.header.version;
    checkStage(movie.header, content);
    // Must come before any decoding, since it keeps an oversized movie from being allocated. The
    // budget itself is allowed: four 2048 x 2048 pictures come to exactly 64 MB.
    if (std::int64_t bytes = decodedBytes(movie); bytes > kMostDecodedBytes)
        throw MovieError("The movie takes " + std::to_string(bytes >> 20) + " MB once decoded, more than the "
                         + std::to_string(kMostDecodedBytes >> 20) + " MB this player allows");
    // A header claiming no frames still yields one, so later code can rely on a count of at least
    // 1.
    content.frameCount = std::max(1, movie.header.frameCount);
    content.frameRate = movie.header.frameRate;

    RecordReading reading(out);
    for (const swf::TagView& tag : movie.tags) {
        try {
            reading.read(tag);
        } catch (const TruncatedRecord&) {
            // Adds which record failed and turns the reader's exception into the MovieError that
            // callers expect; running out of memory is treated the same way below.
            throw MovieError("Record " + std::to_string(tag.code) + " of the movie is truncated");
        } catch (const std::bad_alloc&) {
            throw MovieError("Record " + std::to_string(tag.code) + " of the movie does not fit in memory");
        }
    }
    reading.nameExports();
    // Stable, so pictures at the same depth stay in the order they were placed.
    std::stable_sort(out.pictures.begin(), out.pictures.end(),
                     [](const PlacedPicture& a, const PlacedPicture& b) { return a.depth < b.depth; });
    return out;
}

}  // namespace lex

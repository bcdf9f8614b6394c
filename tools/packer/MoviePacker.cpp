/*
 * Turns a small text manifest into the bytes of a SWF movie. readManifest parses the text into a
 * Manifest, and packMovie builds from it a list of tags that swf::writeMovie serialises with the
 * header. A picture movie goes through pictureRecords, which draws one JPEG as a filled rectangle.
 * An activity movie stores its data, bitmaps and sounds as numbered records and ends with an
 * export list that gives each number a name. Input that a step refuses ends the build with an
 * exception, so packMovie returns no partial movie.
 */
#include "tools/packer/MoviePacker.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <QImage>
#include <zlib.h>

#include "movie/Jpeg.h"
#include "movie/Mp3Frames.h"
#include "tools/packer/AdpcmEncoder.h"
#include "toolkit/WordList.h"

namespace lex::pack {

namespace fs = std::filesystem;
using swf::ByteWriter;
using swf::Tag;

// Opens in binary mode so that no newline translation alters the bytes. An empty file gives an
// empty vector, not an error.
std::vector<std::uint8_t> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Lists the files named in the manifest, the picture first and then data, bitmaps and sounds in
// manifest order. The activity is a name, not a file, so it is left out.
std::vector<fs::path> Manifest::inputs() const
{
    std::vector<fs::path> all;
    if (!picture.empty())
        all.push_back(picture);
    for (const auto* list : {&data, &bitmaps, &sounds})
        for (const auto& e : *list)
            all.push_back(e.path);
    return all;
}

// Reads one keyword and its values a line, split at whitespace, so names and file names cannot
// hold spaces. Keywords may come in any order, because the checks that need several of them wait
// until the whole file is read. A repeated data, bitmap or sound line adds an entry; other
// repeated keywords overwrite the earlier value.
Manifest readManifest(const fs::path& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    Manifest m;
    // File names are joined to the manifest's own folder, not the working directory. An absolute
    // name replaces the folder.
    fs::path folder = path.parent_path();
    std::string line;
    int number = 0;
    int width = 0, height = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        // Captures the line counter by reference, so the message names the line being read when it
        // is called.
        auto fail = [&](const std::string& why) {
            throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": " + why);
        };
        auto entry = [&]() {
            Manifest::Entry e;
            std::string file;
            if (!(words >> e.name >> file))
                fail("expected a name and a file");
            e.path = folder / file;
            return e;
        };
        if (key == "name") {
            words >> m.name;
        } else if (key == "file") {
            words >> m.file;
        } else if (key == "version") {
            words >> m.header.version;
        } else if (key == "stage") {
            words >> width >> height;
        } else if (key == "frames") {
            words >> m.header.frameCount;
        } else if (key == "background") {
            std::string colour;
            words >> colour;
            if (colour.size() != 7 || colour[0] != '#')
                fail("background must be #rrggbb");
            // The digits become 0xRRGGBB: "#ff8000" gives 0xff8000, which backgroundRecord splits
            // back into ff, 80 and 00.
            m.background = static_cast<std::uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
        } else if (key == "picture") {
            std::string file;
            words >> file;
            m.picture = folder / file;
        } else if (key == "activity") {
            words >> m.activity;
        } else if (key == "data") {
            m.data.push_back(entry());
        } else if (key == "bitmap") {
            m.bitmaps.push_back(entry());
        } else if (key == "sound") {
            m.sounds.push_back(entry());
        } else {
            fail("unknown keyword " + key);
        }
        // Catches a missing or non-numeric value for the keywords that read straight into the
        // manifest. Reaching the end of the line after a good value does not count as failure.
        if (words.fail())
            fail("bad value");
    }
    if (m.name.empty() || m.file.empty() || width <= 0 || height <= 0)
        throw std::runtime_error(path.string() + ": name, file and stage are required");
    // The two sides are equal when both are given or neither is, and both cases are refused.
    // packMovie relies on this when it chooses its branch by the picture alone.
    if (m.picture.empty() == m.activity.empty())
        throw std::runtime_error(path.string() + ": a movie is either a picture or an activity");
    // Twips are twentieths of a pixel: a stage 550 wide gives 11000.
    m.header.xMaxTwips = width * 20;
    m.header.yMaxTwips = height * 20;
    m.header.frameRate = 12;
    return m;
}

namespace {

// Moves the bytes out of the writer, which must not be used afterwards.
Tag tag(std::uint16_t code, ByteWriter&& w)
{
    return Tag{code, std::move(w.bytes)};
}

Tag backgroundRecord(std::uint32_t rgb)
{
    ByteWriter w;
    w.u8(static_cast<std::uint8_t>(rgb >> 16));
    w.u8(static_cast<std::uint8_t>(rgb >> 8));
    w.u8(static_cast<std::uint8_t>(rgb));
    return tag(swf::TagSetBackgroundColor, std::move(w));
}

Tag jpegRecord(std::uint16_t id, const std::vector<std::uint8_t>& jpeg)
{
    ByteWriter w;
    w.u16(id);
    w.raw(jpeg);
    return tag(swf::TagDefineBitsJPEG2, std::move(w));
}

// Stores a PNG as zlib-packed pixels, which keeps its transparency.
Tag losslessRecord(std::uint16_t id, const fs::path& png)
{
    QImage image(QString::fromStdString(png.string()));
    if (image.isNull())
        throw std::runtime_error("cannot decode " + png.string());
    // This tag expects colours already multiplied by alpha, and the fixed format also lets the
    // loop below read every row as QRgb whatever the PNG held.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<std::uint8_t> argb;
    argb.reserve(std::size_t(image.width()) * image.height() * 4);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Pushed one by one so that the order is A, R, G, B in the file whatever the machine's
            // byte order.
            argb.push_back(static_cast<std::uint8_t>(qAlpha(line[x])));
            argb.push_back(static_cast<std::uint8_t>(qRed(line[x])));
            argb.push_back(static_cast<std::uint8_t>(qGreen(line[x])));
            argb.push_back(static_cast<std::uint8_t>(qBlue(line[x])));
        }
    }
    // compressBound gives the worst case for the buffer; compress2 then sets size to the length
    // really used, and the resize cuts off the rest.
    uLongf size = compressBound(static_cast<uLong>(argb.size()));
    std::vector<std::uint8_t> packed(size);
    compress2(packed.data(), &size, argb.data(), static_cast<uLong>(argb.size()), Z_BEST_COMPRESSION);
    packed.resize(size);
    ByteWriter w;
    w.u16(id);
    w.u8(5);
    w.u16(static_cast<std::uint16_t>(image.width()));
    w.u16(static_cast<std::uint16_t>(image.height()));
    w.raw(packed);
    return tag(swf::TagDefineBitsLossless2, std::move(w));
}

// The format has two bits for the rate, hence four codes. The lowest rate is really 5512.5, so
// both roundings are taken; others, such as 48000, are refused rather than played at the wrong
// speed.
int swfRateCode(int rate)
{
    switch (rate) {
    case 5512:
    case 5513:
        return 0;
    case 11025:
        return 1;
    case 22050:
        return 2;
    case 44100:
        return 3;
    default:
        throw std::runtime_error("sound rate " + std::to_string(rate) + " cannot be stored");
    }
}

// MPEG audio without its ID3 and encoder tags.  The record counts the
// sound's own samples, the frames' less the encoder's delay and padding, and
// carries the delay as its seek samples, the decoder output a player skips.
Tag mp3Record(std::uint16_t id, const std::vector<std::uint8_t>& mp3, const fs::path& path)
{
    const swf::Mp3Stream stream = swf::scanMp3(mp3);
    if (stream.frames == 0)
        throw std::runtime_error(path.string() + " holds no MP3 frames");
    // Keeps the subtraction below from going under zero, and the delay within the positive range
    // of the signed 16-bit seek field.
    if (stream.delay + stream.padding > stream.samples() || stream.delay > 0x7fff)
        throw std::runtime_error(path.string() + ": its encoder tag claims more delay and padding than it has samples");
    ByteWriter w;
    w.u16(id);
    // Codec, rate, 16-bit flag and stereo flag share one byte: 44100 stereo is 0x20 | 0x0c | 0x02
    // | 0x01 = 0x2f.
    w.u8(static_cast<std::uint8_t>(2 << 4 | swfRateCode(stream.rate) << 2 | 1 << 1 | (stream.channels == 2 ? 1 : 0)));
    // With 115200 samples, a delay of 576 and padding of 1000, the count is 113624.
    w.u32(stream.samples() - stream.delay - stream.padding);
    w.u16(static_cast<std::uint16_t>(stream.delay));  // seek samples
    w.raw(std::span(mp3).subspan(stream.start, stream.end - stream.start));
    return tag(swf::TagDefineSound, std::move(w));
}

// 16-bit PCM from a WAV file, stored as 4-bit ADPCM.
Tag wavRecord(std::uint16_t id, const std::vector<std::uint8_t>& wav, const fs::path& path)
{
    // WAV numbers are little-endian. The result is widened to unsigned 32 bits so that u32at can
    // shift the upper half by 16 without touching a sign bit.
    auto u16at = [&](std::size_t i) { return std::uint32_t(wav[i] | wav[i + 1] << 8); };
    auto u32at = [&](std::size_t i) { return u16at(i) | u16at(i + 2) << 16; };
    if (wav.size() < 12 || std::string(wav.begin(), wav.begin() + 4) != "RIFF")
        throw std::runtime_error(path.string() + " is not a WAV file");
    std::size_t pos = 12;
    int channels = 0, rate = 0, bitsPerSample = 0;
    std::span<const std::uint8_t> pcm;
    while (pos + 8 <= wav.size()) {
        std::string chunk(wav.begin() + pos, wav.begin() + pos + 4);
        std::size_t size = u32at(pos + 4);
        // A data size that runs past the end of the file is cut to the bytes left, so a truncated
        // recording keeps what it has.
        if (pos + 8 + size > wav.size())
            size = wav.size() - pos - 8;
        if (chunk == "fmt ") {
            if (u16at(pos + 8) != 1)
                throw std::runtime_error(path.string() + " is not 16-bit PCM");
            channels = static_cast<int>(u16at(pos + 10));
            rate = static_cast<int>(u32at(pos + 12));
            bitsPerSample = static_cast<int>(u16at(pos + 22));
        } else if (chunk == "data") {
            pcm = std::span(wav).subspan(pos + 8, size);
        }
        // Chunks are padded to even length and the pad byte is not in the size: a 5-byte chunk
        // advances 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    // Checked after the loop, so a missing "fmt " chunk, which leaves the zeros, and a missing
    // "data" chunk are both caught here.
    if (bitsPerSample != 16 || channels < 1 || channels > 2 || pcm.empty())
        throw std::runtime_error(path.string() + " is not 16-bit mono or stereo PCM");
    std::vector<std::int16_t> samples(pcm.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(pcm[2 * i] | pcm[2 * i + 1] << 8);
    // Drops an incomplete last stereo pair: 7 values become 7 / 2 * 2 = 6.
    samples.resize(samples.size() / channels * channels);
    ByteWriter w;
    w.u16(id);
    w.u8(static_cast<std::uint8_t>(1 << 4 | swfRateCode(rate) << 2 | 1 << 1 | (channels == 2 ? 1 : 0)));
    // Counts samples per channel, so 6 interleaved stereo values are written as 3.
    w.u32(static_cast<std::uint32_t>(samples.size() / channels));
    w.raw(encodeAdpcm(samples, channels, 4));
    return tag(swf::TagDefineSound, std::move(w));
}

Tag binaryRecord(std::uint16_t id, const std::vector<std::uint8_t>& bytes)
{
    ByteWriter w;
    w.u16(id);
    // The format reserves these four bytes between the id and the data.
    w.u32(0);
    w.raw(bytes);
    return tag(swf::TagDefineBinaryData, std::move(w));
}

Tag showFrame()
{
    return Tag{swf::TagShowFrame, {}};
}

}  // namespace

// The JPEG takes id 1 and the shape id 2, and the fill and the placement refer to them by those
// numbers. Both are defined before they are placed, and everything comes before the ShowFrame that
// displays it.
std::vector<Tag> pictureRecords(std::uint32_t background, const std::vector<std::uint8_t>& jpeg)
{
    std::string why;
    const QSize size = jpegSize(jpeg, &why);
    if (size.isEmpty())
        throw std::runtime_error("the JPEG does not read: " + why);
    const int width = size.width(), height = size.height();
    std::vector<Tag> tags;
    tags.push_back(backgroundRecord(background));
    tags.push_back(jpegRecord(1, jpeg));

    ByteWriter shape;
    shape.u16(2);
    shape.rect(0, width * 20, 0, height * 20);
    shape.u8(1);     // one fill style
    shape.u8(0x41);  // clipped bitmap
    shape.u16(1);
    // Shape coordinates are in twips, so a scale of 20 makes one bitmap pixel cover one stage
    // pixel.
    shape.matrix(20.0, 20.0, 0, 0);  // one texel per pixel
    shape.u8(0);                     // no line styles
    shape.bits(1, 4);                // fill index bits
    shape.bits(0, 4);                // line index bits
    // Style change: move to (0, 0), fill style 1.
    shape.bits(0, 1);
    shape.bits(0b00011, 5);  // StateFillStyle0 | StateMoveTo
    // Gives the width of the two move values that follow, one bit each, enough for zero.
    shape.bits(1, 5);        // move bits
    shape.signedBits(0, 1);
    shape.signedBits(0, 1);
    shape.bits(1, 1);  // fill style 0 = 1
    auto edge = [&](bool vertical, std::int32_t delta) {
        shape.bits(1, 1);   // edge record
        shape.bits(1, 1);   // straight
        // The width is stored less two, so 14 means 16 bits. As signed twips these reach 32767, a
        // side of 1638 pixels.
        shape.bits(14, 4);  // 16-bit deltas
        shape.bits(0, 1);   // not a general line
        shape.bits(vertical ? 1 : 0, 1);
        shape.signedBits(delta, 16);
    };
    // Right, down, left and up must add up to zero to close the outline: 400 by 300 gives 8000,
    // 6000, -8000 and -6000.
    edge(false, width * 20);
    edge(true, height * 20);
    edge(false, -width * 20);
    edge(true, -height * 20);
    // A non-edge record with all five flags clear ends the shape.
    shape.bits(0, 6);  // end of shape
    shape.alignBits();
    tags.push_back(tag(swf::TagDefineShape, std::move(shape)));

    ByteWriter place;
    place.u8(0x06);  // has character, has matrix
    place.u16(1);    // depth
    place.u16(2);    // the shape
    place.matrix(1.0, 1.0, 0, 0);
    tags.push_back(tag(swf::TagPlaceObject2, std::move(place)));

    tags.push_back(Tag{swf::TagDoAction, {0x07, 0x00}});  // stop; end of actions
    tags.push_back(showFrame());
    return tags;
}

std::vector<std::uint8_t> packMovie(const Manifest& m)
{
    std::vector<Tag> tags;
    if (!m.picture.empty()) {
        tags = pictureRecords(m.background, readFile(m.picture));
    } else {
        tags.push_back(backgroundRecord(m.background));
        std::uint16_t nextId = 1;
        std::vector<std::pair<std::uint16_t, std::string>> exports;
        // The caller builds the record with nextId before this runs, and only then is the id
        // advanced, so the record and its export share a number. The activity gets 1, the first
        // data entry 2.
        auto add = [&](Tag t, const std::string& name) {
            tags.push_back(std::move(t));
            exports.emplace_back(nextId, name);
            ++nextId;
        };
        add(binaryRecord(nextId, std::vector<std::uint8_t>(m.activity.begin(), m.activity.end())), "activity");
        for (const auto& e : m.data) {
            std::vector<std::uint8_t> bytes = readFile(e.path);
            // A word table goes in as the reader of word lists reads it, so
            // that a table a teacher saved in GBK, or with CRLF, plays right.
            const auto columns = words::columnsOfActivity(m.activity);
            // Only the entry called "table" is rewritten, and only for an activity with known
            // columns; other data is packed byte for byte.
            if (e.name == "table" && columns) {
                const std::string tsv = words::toTsv(
                    words::readWordList(*columns, e.path.lexically_normal().string(),
                                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
                bytes.assign(tsv.begin(), tsv.end());
            }
            add(binaryRecord(nextId, bytes), e.name);
        }
        for (const auto& e : m.bitmaps) {
            std::string ext = e.path.extension().string();
            // The match is exact, so any extension but ".png" is stored as JPEG bytes without
            // decoding.
            add(ext == ".png" ? losslessRecord(nextId, e.path) : jpegRecord(nextId, readFile(e.path)), e.name);
        }
        for (const auto& e : m.sounds) {
            std::string ext = e.path.extension().string();
            // Anything not ".wav" is scanned as MP3, and mp3Record refuses it if no frames are
            // found.
            add(ext == ".wav" ? wavRecord(nextId, readFile(e.path), e.path)
                              : mp3Record(nextId, readFile(e.path), e.path),
                e.name);
        }
        ByteWriter w;
        w.u16(static_cast<std::uint16_t>(exports.size()));
        for (const auto& [id, name] : exports) {
            w.u16(id);
            w.cstring(name);
        }
        tags.push_back(tag(swf::TagExportAssets, std::move(w)));
        // Writes at least one frame, even for a count of zero.
        for (int i = 0; i < std::max(1, m.header.frameCount); ++i)
            tags.push_back(showFrame());
    }
    return swf::writeMovie(m.header, tags);
}

}  // namespace lex::pack

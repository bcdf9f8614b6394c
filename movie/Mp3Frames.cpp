/*
 * Walks chains of MPEG Layer III frames by their four-byte headers, without decoding any sound,
 * and builds blank frames of the same kind. The header parser gives each frame's length, which
 * carries the scan and the length estimate from one frame to the next. The scan also reads a
 * leading encoder tag for its delay and padding. The tag writer lays those fields out where the
 * tag reader looks for them, so the two must change together.
 */
#include "movie/Mp3Frames.h"

#include <algorithm>
#include <cstring>

namespace lex::swf {

namespace {

// First row MPEG1, second row MPEG2 and 2.5, in kbit/s. The zeros at both ends belong to indexes
// that readHeader refuses.
constexpr int kBitrates[2][16] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
                                  {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};
constexpr int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
constexpr int kHighestBitrateIndex = 14;

struct FrameHeader {
    bool valid = false;
    bool mpeg1 = false, mono = false, crc = false;
    int rate = 0, samples = 0;
    std::size_t length = 0;
};

// Reads four bytes unchecked, so callers make sure that many remain. A valid result has a length
// of at least 24 bytes, which keeps the walking loops moving forward.
FrameHeader readHeader(const std::uint8_t* h)
{
    FrameHeader f;
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return f;
    int versionBits = (h[1] >> 3) & 3;  // 3 = MPEG1, 2 = MPEG2, 0 = MPEG2.5
    int layer = (h[1] >> 1) & 3;
    int bitrateIndex = h[2] >> 4;
    int rateIndex = (h[2] >> 2) & 3;
    if (versionBits == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return f;
    f.valid = true;
    f.mpeg1 = versionBits == 3;
    f.mono = (h[3] >> 6) == 3;
    f.crc = !(h[1] & 1);
    f.rate = kRates[f.mpeg1 ? 0 : versionBits == 2 ? 1 : 2][rateIndex];
    f.samples = f.mpeg1 ? 1152 : 576;
    int kbps = kBitrates[f.mpeg1 ? 0 : 1][bitrateIndex];
    // The division rounds down, then the padding bit adds a byte: 1152 samples at 128 kbit/s and
    // 44100 Hz give 144 * 128000 / 44100 = 417, or 418 when padded.
    f.length = std::size_t(f.samples / 8) * kbps * 1000 / f.rate + ((h[2] >> 1) & 1);
    return f;
}

// Where a tag frame's "Xing" or "Info" stands: after the side information.
std::size_t tagOffset(const FrameHeader& f)
{
    return 4 + (f.crc ? 2 : 0) + (f.mpeg1 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17));
}

constexpr std::uint8_t kFramesField = 1, kBytesField = 2, kTocField = 4, kQualityField = 8;
constexpr std::size_t kDelayInExtension = 21;  // the extension opens with a 9-byte encoder name

bool readEncoderTag(std::span<const std::uint8_t> frame, const FrameHeader& f, Mp3Stream& s)
{
    std::size_t at = tagOffset(f);
    if (at + 8 > frame.size())
        return false;
    if (std::memcmp(frame.data() + at, "Xing", 4) != 0 && std::memcmp(frame.data() + at, "Info", 4) != 0)
        return false;
    s.hasEncoderTag = true;
    std::uint8_t fields = frame[at + 7];
    std::size_t extension = at + 8 + (fields & kFramesField ? 4 : 0) + (fields & kBytesField ? 4 : 0)
        + (fields & kTocField ? 100 : 0) + (fields & kQualityField ? 4 : 0);
    // A zero first byte means no extension follows; delay and padding then stay 0, but the frame
    // still counts as a tag.
    if (extension + kDelayInExtension + 3 <= frame.size() && frame[extension] != 0) {
        const std::uint8_t* d = frame.data() + extension + kDelayInExtension;
        // Two 12-bit values share three bytes: 24 04 51 in hex gives delay 0x240 = 576 and padding
        // 0x451 = 1105.
        s.delay = std::uint32_t(d[0]) << 4 | d[1] >> 4;
        s.padding = std::uint32_t(d[1] & 0x0f) << 8 | d[2];
    }
    return true;
}

}  // namespace

Mp3Stream scanMp3(std::span<const std::uint8_t> mp3)
{
    Mp3Stream s;
    std::size_t pos = 0;
    // The tag's size is stored seven bits to a byte and leaves out its own 10-byte header: size
    // bytes 0 0 2 1 mean 257, so the scan starts at 267.
    if (mp3.size() > 10 && mp3[0] == 'I' && mp3[1] == 'D' && mp3[2] == '3')
        pos = 10 + ((mp3[6] & 0x7f) << 21 | (mp3[7] & 0x7f) << 14 | (mp3[8] & 0x7f) << 7 | (mp3[9] & 0x7f));
    bool started = false;
    while (pos + 4 <= mp3.size()) {
        FrameHeader f = readHeader(mp3.data() + pos);
        if (!f.valid) {
            if (started)
                break;  // trailing tag or junk
            ++pos;
            ++s.skipped;  // before the tag frame or after it: either way no frame of the sound
            continue;
        }
        if (!started) {
            s.rate = f.rate;
            s.channels = f.mono ? 1 : 2;
            s.samplesPerFrame = f.samples;
            auto frame = mp3.subspan(pos, std::min(f.length, mp3.size() - pos));
            if (!s.hasEncoderTag && readEncoderTag(frame, f, s)) {
                // `started` stays false, so the next valid frame sets rate, channels and start
                // afresh.
                pos += f.length;  // the tag frame holds no sound
                continue;
            }
            started = true;
            s.start = pos;
        }
        ++s.frames;
        s.seconds += double(f.samples) / f.rate;  // each frame at its own rate, whatever the first one's
        pos += f.length;
        // A last frame cut short still counts in full above, but the end stays inside the data.
        s.end = std::min(pos, mp3.size());
    }
    return s;
}

// Unlike scanMp3, this neither skips an ID3 tag nor stops at junk after the first frame.
double mostMp3Seconds(std::span<const std::uint8_t> bytes)
{
    double seconds = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (at + 4 <= bytes.size()) {
            if (FrameHeader f = readHeader(bytes.data() + at); f.valid) {
                seconds += double(f.samples) / f.rate;
                at += f.length;
                continue;
            }
        }
        seconds += 0.001;
        ++at;
    }
    return seconds;
}

namespace {

// A frame like `firstFrame` with no CRC and no padding byte, its side
// information and data all zero: it decodes to silence.
std::vector<std::uint8_t> blankFrame(std::span<const std::uint8_t> firstFrame, int bitrateIndex, FrameHeader& f)
{
    if (firstFrame.size() < 4)
        return {};
    std::uint8_t header[4] = {firstFrame[0], firstFrame[1], firstFrame[2], firstFrame[3]};
    // Keeps the sample rate bits and clears the padding bit: 0x92 with index 14 becomes 0xE0.
    header[2] = static_cast<std::uint8_t>((header[2] & 0x0c) | bitrateIndex << 4);
    header[1] |= 1;  // no CRC
    f = readHeader(header);
    if (!f.valid)
        return {};
    std::vector<std::uint8_t> frame(f.length);
    std::memcpy(frame.data(), header, 4);
    return frame;
}

}  // namespace

std::vector<std::uint8_t> silentFrame(std::span<const std::uint8_t> firstFrame)
{
    FrameHeader f;
    return blankFrame(firstFrame, firstFrame.size() >= 3 ? firstFrame[2] >> 4 : 0, f);
}

std::vector<std::uint8_t> encoderTagFrame(std::span<const std::uint8_t> firstFrame, std::uint32_t frames,
                                          std::uint32_t delay, std::uint32_t padding)
{
    // The largest frame of this kind, so the tag has room.
    FrameHeader f;
    std::vector<std::uint8_t> frame = blankFrame(firstFrame, kHighestBitrateIndex, f);
    if (frame.empty())
        return frame;
    std::size_t at = tagOffset(f);
    std::memcpy(frame.data() + at, "Info", 4);
    frame[at + 7] = kFramesField;
    for (int i = 0; i < 4; ++i)
        frame[at + 8 + i] = static_cast<std::uint8_t>(frames >> (24 - 8 * i));
    std::size_t extension = at + 12;
    std::memcpy(frame.data() + extension, "Lexarbor", 8);
    std::uint8_t* d = frame.data() + extension + kDelayInExtension;
    // Larger values would not fit 12 bits, and excess padding bits would spill into the delay's
    // low four.
    delay = std::min<std::uint32_t>(delay, 0xfff);
    padding = std::min<std::uint32_t>(padding, 0xfff);
    d[0] = static_cast<std::uint8_t>(delay >> 4);
    d[1] = static_cast<std::uint8_t>((delay & 0x0f) << 4 | padding >> 8);
    d[2] = static_cast<std::uint8_t>(padding);
    return frame;
}

}  // namespace lex::swf

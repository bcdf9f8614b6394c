#pragma once
// MPEG audio Layer III frame chains as sound records carry them, and the
// encoder's tag frame (Xing or Info, with the LAME extension) that tells a
// decoder how many samples at the start (delay) and end (padding) are not
// part of the sound.

#include <cstdint>
#include <span>
#include <vector>

namespace lex::swf {

struct Mp3Stream {
    int rate = 0;
    int channels = 0;
    int samplesPerFrame = 0;
    std::size_t skipped = 0;  // bytes that are no frame between the ID3 tag (or the start) and the first frame, the tag
                              // frame aside
    std::size_t start = 0, end = 0;  // the sound's frames, the tag frame excluded
    std::uint32_t frames = 0;
    double seconds = 0;  // the frames' length, each at its own rate
    bool hasEncoderTag = false;
    std::uint32_t delay = 0, padding = 0;
    std::uint32_t samples() const { return frames * static_cast<std::uint32_t>(samplesPerFrame); }
};

// Skips an ID3v2 tag, then walks the frames up to trailing junk or a tag.
// `frames` is 0 when there are none.
Mp3Stream scanMp3(std::span<const std::uint8_t> bytes);

// Seconds of sound a decoder could find in `bytes`, to weigh a sound before
// decoding it: every frame counts wherever it stands, and each byte that is
// no frame counts as the slowest stream (8 kbit/s, a millisecond a byte), so
// a sound cannot hide its length.
double mostMp3Seconds(std::span<const std::uint8_t> bytes);

// A tag frame for the stream beginning with `firstFrame`: it tells a decoder
// that reads it to drop `delay` samples (plus its own latency) and to end
// after `samples`.
std::vector<std::uint8_t> encoderTagFrame(std::span<const std::uint8_t> firstFrame, std::uint32_t frames,
                                          std::uint32_t delay, std::uint32_t padding);

// A frame of silence of the same kind as `firstFrame`.
std::vector<std::uint8_t> silentFrame(std::span<const std::uint8_t> firstFrame);

}  // namespace lex::swf

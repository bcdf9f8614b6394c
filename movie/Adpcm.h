#pragma once
// The ADPCM sound data of DefineSound records: a two-bit code size (2 to 5
// bits a sample), then packets of 4096 samples per channel, each opening with
// the first sample and a step index for every channel, the codes after it
// interleaved left then right.  The bits run on across packets; only the
// stream as a whole is padded to a byte.

#include <cstdint>
#include <span>
#include <vector>

namespace lex::swf {

inline constexpr int kAdpcmSamplesPerPacket = 4096;

// IMA step sizes, and for each code size the step index change a code's
// magnitude bits make.
inline constexpr std::int16_t kAdpcmSteps[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// One channel's predictor, shared by the decoder and the packer's encoder so
// both reconstruct every sample the same way.
struct AdpcmChannel {
    int sample = 0;
    int index = 0;
    // Applies one code of `bits` bits (sign bit first) and returns the new sample.
    int apply(unsigned code, int bits);
};

// Decodes `sampleCount` samples per channel, interleaved when stereo.
// Throws lex::MovieError when the data holds fewer.
std::vector<std::int16_t> decodeAdpcm(std::span<const std::uint8_t> data, int channels, std::uint32_t sampleCount);

}  // namespace lex::swf

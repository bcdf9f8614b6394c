/*
 * Turns a packed ADPCM stream into 16-bit samples. The decoder reads the code size once, then
 * walks the packets: each header reloads the predictor of every channel, and each later code moves
 * that predictor on by one sample. Data that ends early stops the loop and becomes an error.
 */
#include "movie/Adpcm.h"

#include <algorithm>
#include <string>

#include "movie/MovieError.h"

namespace lex::swf {

namespace {

constexpr int kIndexShift2[] = {-1, 2};
constexpr int kIndexShift3[] = {-1, -1, 2, 4};
constexpr int kIndexShift4[] = {-1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kIndexShift5[] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
constexpr const int* kIndexShifts[] = {kIndexShift2, kIndexShift3, kIndexShift4, kIndexShift5};

// Most significant bit first, as every bit field of the movie is read.
class BitStream {
public:
    explicit BitStream(std::span<const std::uint8_t> data) : data_(data) { }
    std::size_t bitsLeft() const { return data_.size() * 8 - position_; }
    // Has no end check of its own, so callers compare bitsLeft() with the whole field group first.
    unsigned read(int count)
    {
        unsigned v = 0;
        for (int i = 0; i < count; ++i, ++position_)
            v = v << 1 | ((data_[position_ >> 3] >> (7 - (position_ & 7))) & 1u);
        return v;
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
};

}  // namespace

// Each magnitude bit adds the step halved once more than the bit before it, and the last halving
// is added whatever the code. With 4 bits, index 0 and code 5, the step 7 gives 7 + 0 + 1 + 0 = 8,
// and the index rises by kIndexShift4[5] to 4. The old index picks the step, so it must change
// last.
int AdpcmChannel::apply(unsigned code, int bits)
{
    const unsigned signBit = 1u << (bits - 1);
    int step = kAdpcmSteps[index];
    int difference = 0;
    for (unsigned bit = signBit >> 1; bit != 0; bit >>= 1) {
        if (code & bit)
            difference += step;
        step >>= 1;
    }
    difference += step;
    sample = std::clamp(code & signBit ? sample - difference : sample + difference, -32768, 32767);
    index = std::clamp(index + kIndexShifts[bits - 2][code & (signBit - 1)], 0, 88);
    return sample;
}

std::vector<std::int16_t> decodeAdpcm(std::span<const std::uint8_t> data, int channels, std::uint32_t sampleCount)
{
    BitStream in(data);
    std::vector<std::int16_t> out;
    if (sampleCount == 0)
        return out;
    if (in.bitsLeft() < 2)
        throw MovieError("The ADPCM sound data is empty");
    const int bits = static_cast<int>(in.read(2)) + 2;
    const std::size_t headerBits = std::size_t(22) * channels;
    const std::size_t frameBits = std::size_t(bits) * channels;
    // Never more than the data can hold, whatever the record claims.
    std::size_t possible = in.bitsLeft() / frameBits + 1;
    out.reserve(std::min<std::size_t>(sampleCount, possible) * channels);
    // Two predictors, so channels must be 1 or 2.
    AdpcmChannel state[2];
    std::uint32_t decoded = 0;
    while (decoded < sampleCount) {
        // The header's sample counts as the first of the packet's 4096, so 4095 codes per channel
        // follow it.
        if (decoded % kAdpcmSamplesPerPacket == 0) {
            if (in.bitsLeft() < headerBits)
                break;
            for (int c = 0; c < channels; ++c) {
                state[c].sample = static_cast<std::int16_t>(in.read(16));
                // Six bits reach at most 63, inside the 89 entries of the step table.
                state[c].index = static_cast<int>(in.read(6));
                out.push_back(static_cast<std::int16_t>(state[c].sample));
            }
        } else {
            if (in.bitsLeft() < frameBits)
                break;
            for (int c = 0; c < channels; ++c)
                out.push_back(static_cast<std::int16_t>(state[c].apply(in.read(bits), bits)));
        }
        ++decoded;
    }
    if (decoded < sampleCount)
        throw MovieError("The ADPCM sound data holds " + std::to_string(decoded) + " samples, not the "
                         + std::to_string(sampleCount) + " its record announces");
    return out;
}

}  // namespace lex::swf

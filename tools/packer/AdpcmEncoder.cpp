/*
 * Turns 16-bit samples into an ADPCM bit stream by trying each code through the decoder's own step
 * and keeping the closest. The stream opens with the code size; each packet then starts with a
 * plain sample and a step index per channel, followed by one code per sample. The state of each
 * channel carries over from sample to sample just as a decoder would hold it.
 */
#include "tools/packer/AdpcmEncoder.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "movie/Adpcm.h"
#include "movie/MovieFormat.h"

namespace lex::pack {

namespace {

// A packet header holds six bits of step index.
constexpr int kMaxHeaderIndex = 63;

// Finds the first step not smaller than the difference, stopping at the largest index a header can
// hold.
int indexForStep(int difference)
{
    int index = 0;
    while (index < kMaxHeaderIndex && swf::kAdpcmSteps[index] < difference)
        ++index;
    return index;
}

// The code whose reconstruction lands nearest the sample; the predictor is
// left where the decoder will be.
unsigned nearestCode(swf::AdpcmChannel& channel, int target, int bits)
{
    unsigned best = 0;
    int bestError = -1;
    for (unsigned code = 0; code < (1u << bits); ++code) {
        swf::AdpcmChannel trial = channel;
        int error = std::abs(trial.apply(code, bits) - target);
        // The strict comparison gives a tie to the lower code.
        if (bestError < 0 || error < bestError) {
            best = code;
            bestError = error;
        }
    }
    channel.apply(best, bits);
    return best;
}

}  // namespace

std::vector<std::uint8_t> encodeAdpcm(std::span<const std::int16_t> samples, int channels, int bits)
{
    if (bits < 2 || bits > 5 || channels < 1 || channels > 2)
        throw std::invalid_argument("ADPCM takes 2 to 5 bits and one or two channels");
    const std::size_t frames = samples.size() / channels;
    swf::ByteWriter out;
    out.bits(static_cast<std::uint32_t>(bits - 2), 2);
    swf::AdpcmChannel state[2];
    // The first jump in each channel sets its opening step: samples 100 and 400 ask for a step of
    // at least 300. A single frame has no jump, so it starts at 0.
    for (int c = 0; c < channels; ++c)
        state[c].index = frames > 1 ? indexForStep(std::abs(samples[channels + c] - samples[c])) : 0;
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            int target = samples[i * channels + c];
            if (i % swf::kAdpcmSamplesPerPacket == 0) {
                state[c].sample = target;
                state[c].index = std::min(state[c].index, kMaxHeaderIndex);
                out.signedBits(target, 16);
                out.bits(static_cast<std::uint32_t>(state[c].index), 6);
            } else {
                out.bits(nearestCode(state[c], target, bits), bits);
            }
        }
    }
    out.alignBits();
    return std::move(out.bytes);
}

}  // namespace lex::pack

#pragma once
// Encodes 16-bit samples into the ADPCM sound data the player decodes.

#include <cstdint>
#include <span>
#include <vector>

namespace lex::pack {

// `samples` interleaved when stereo; `bits` from 2 to 5.
std::vector<std::uint8_t> encodeAdpcm(std::span<const std::int16_t> samples, int channels, int bits);

}  // namespace lex::pack

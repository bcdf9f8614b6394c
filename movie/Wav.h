#pragma once
// RIFF WAVE files, as SDL_mixer and ffmpeg read them.

#include <cstdint>
#include <span>
#include <vector>

namespace lex {

// One "fmt " and one "data" chunk; `samples` are PCM samples or encoded
// blocks, as `format` says.  The byte rate is the rate times the block size.
std::vector<std::uint8_t> wavFile(int format, int channels, int rate, int blockAlign, int bitsPerSample,
                                  std::span<const std::uint8_t> samples);

}  // namespace lex

/*
 * Puts a 44-byte header before the samples, which are copied as they come. The format values are
 * written as given, with no check that they agree.
 */
#include "movie/Wav.h"

#include <string_view>

#include "movie/MovieFormat.h"

namespace lex {

std::vector<std::uint8_t> wavFile(int format, int channels, int rate, int blockAlign, int bitsPerSample,
                                  std::span<const std::uint8_t> samples)
{
    swf::ByteWriter w;
    auto id = [&w](std::string_view four) {
        for (char c : four)
            w.u8(static_cast<std::uint8_t>(c));
    };
    const auto size = static_cast<std::uint32_t>(samples.size());
    w.bytes.reserve(44 + samples.size());
    id("RIFF");
    // Counts what follows this field: 4 for "WAVE", 24 for the "fmt " chunk, 8 for the data
    // chunk's header, then the samples.
    w.u32(36 + size);
    id("WAVE");
    id("fmt ");
    w.u32(16);
    w.u16(std::uint16_t(format));
    w.u16(std::uint16_t(channels));
    w.u32(std::uint32_t(rate));
    w.u32(std::uint32_t(rate * blockAlign));
    w.u16(std::uint16_t(blockAlign));
    w.u16(std::uint16_t(bitsPerSample));
    id("data");
    w.u32(size);
    w.raw(samples);
    return std::move(w.bytes);
}

}  // namespace lex

#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include <QImage>
#include <QSize>

namespace lex {

// Decodes a JPEG with libjpeg.  A picture that libjpeg only warns about
// (truncated data, a broken marker) counts as broken, and so does one of
// more than `mostPixels` pixels, refused from its header before anything is
// allocated: the result is then a null image and `error` says why.
QImage decodeJpeg(std::span<const std::uint8_t> data, std::string* error = nullptr,
                  std::int64_t mostPixels = std::int64_t(1) << 26);

// The picture's size from its header alone; an empty size, with `error`
// saying why, when the header does not read.
QSize jpegSize(std::span<const std::uint8_t> data, std::string* error = nullptr);

}  // namespace lex

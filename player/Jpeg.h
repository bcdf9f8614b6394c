#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include <QImage>

namespace lex {

// Decodes a JPEG with libjpeg.  A picture that libjpeg only warns about
// (truncated data, a broken marker) counts as broken: the result is then a
// null image and `error` says why.
QImage decodeJpeg(std::span<const std::uint8_t> data, std::string* error = nullptr);

}  // namespace lex

#pragma once
// Turning a text file's bytes into UTF-8 without the system's converters:
// the Windows build's Qt has no ICU, and a list read at run time must read
// the same everywhere.  Plain C++.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lex::text {

struct Decoded {
    std::string encoding;  // "UTF-8", "UTF-8 with BOM", "UTF-16LE", "UTF-16BE", "GB18030"
    std::string utf8;      // without the byte-order mark
};

// Where decoding stopped: the byte offset into the input of the first byte
// that is no text in any encoding tried.
struct Undecodable {
    std::size_t offset = 0;
    std::string tried;  // the encoding the offset refers to
};

// A byte-order mark picks UTF-8 or UTF-16; otherwise the bytes are UTF-8 if
// they are valid UTF-8, else GB 18030 if they are valid GB 18030.  Surrogate
// halves, overlong forms and code points past U+10FFFF are not valid.
std::optional<Decoded> decode(std::string_view bytes, Undecodable* why = nullptr);

// The length of the valid UTF-8 prefix of `bytes`.
std::size_t validUtf8Prefix(std::string_view bytes);

// GB 18030 (GBK's superset) to UTF-8; nullopt past the first invalid
// sequence, whose offset goes to `stop`.
std::optional<std::string> decodeGb18030(std::string_view bytes, std::size_t* stop = nullptr);

// Appends a code point's UTF-8 form.
void appendUtf8(std::string& out, char32_t c);

// The code point at `at` of valid UTF-8 text, and its length.
char32_t utf8At(std::string_view text, std::size_t at, std::size_t* length);

}  // namespace lex::text

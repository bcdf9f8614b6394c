/*
 * Converts bytes of unknown encoding to UTF-8, or reports where they stop making sense. decode()
 * chooses the encoding: a byte-order mark settles it with no fallback, then the strict UTF-8 check
 * runs, and GB 18030 comes last. That order matters because valid UTF-8 can often be read as GB
 * 18030 too, giving the wrong characters. A failed decoder returns no partial text, only the
 * offset where the broken sequence starts.
 */
#include "toolkit/TextDecoding.h"

#include <algorithm>
#include <iterator>

namespace lex::text {

namespace {
#include "Gb18030Table.inc"

// Plain char may be signed, which would make bytes from 0x80 up negative and break the range tests
// and shifts. The index is not checked; callers keep it inside the text.
unsigned char byteAt(std::string_view s, std::size_t i)
{
    return static_cast<unsigned char>(s[i]);
}

// The code point of a valid UTF-8 sequence at `at`, or -1; `length` its bytes.
long utf8Sequence(std::string_view s, std::size_t at, std::size_t& length)
{
    const unsigned char lead = byteAt(s, at);
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    std::size_t n;
    char32_t c, least;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only values past
    // U+10FFFF, so neither is accepted.
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2, c = lead & 0x1F, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3, c = lead & 0x0F, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        n = 4, c = lead & 0x07, least = 0x10000;
    else
        return -1;
    if (at + n > s.size())
        return -1;
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char b = byteAt(s, at + k);
        if ((b & 0xC0) != 0x80)
            return -1;
        // Each further byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        c = (c << 6) | (b & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 would give 0, below the 0x800 a
    // three-byte form must reach, and ED A0 80 a surrogate.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return -1;
    length = n;
    return static_cast<long>(c);
}

std::optional<std::string> decodeUtf16(std::string_view bytes, bool little, std::size_t* stop)
{
    std::string out;
    // A two-byte unit becomes at most three bytes of UTF-8, and a four-byte pair becomes four.
    out.reserve(bytes.size() * 3 / 2);
    auto unit = [&](std::size_t i) {
        const unsigned a = byteAt(bytes, i), b = byteAt(bytes, i + 1);
        return little ? (b << 8 | a) : (a << 8 | b);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 3 >= bytes.size())
                break;
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                break;
            // A pair carries ten bits in each half: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600. The loop's own step then skips the second unit.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            break;
        }
        appendUtf8(out, c);
    }
    // Reached with i short of the end after a broken surrogate or when an odd byte is left over; i
    // is then the start of what failed.
    if (i != bytes.size()) {
        if (stop)
            *stop = i;
        return std::nullopt;
    }
    return out;
}

}  // namespace

// Does not check c, so callers must rule out surrogates and values past U+10FFFF first.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// utf8Sequence leaves n alone when it fails, so a malformed byte reads as U+FFFD with length 1 and
// a loop stepping by the length still advances. The position must lie inside the text.
char32_t utf8At(std::string_view text, std::size_t at, std::size_t* length)
{
    std::size_t n = 1;
    const long c = utf8Sequence(text, at, n);
    if (length)
        *length = n;
    return c < 0 ? 0xFFFD : static_cast<char32_t>(c);
}

// A result equal to bytes.size() means wholly valid, as it is for empty input. Otherwise it is the
// start of the broken sequence, not the byte inside it that failed.
std::size_t validUtf8Prefix(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (byteAt(bytes, i) < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = 0;
        if (utf8Sequence(bytes, i, n) < 0)
            return i;
        i += n;
    }
    return i;
}

std::optional<std::string> decodeGb18030(std::string_view bytes, std::size_t* stop)
{
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    std::size_t i = 0;
    // Captures i by reference, and i moves only after a whole sequence is decoded, so the offset
    // is where the failing one begins.
    auto fail = [&] {
        if (stop)
            *stop = i;
        return std::nullopt;
    };
    while (i < bytes.size()) {
        const unsigned b1 = byteAt(bytes, i);
        if (b1 < 0x80) {
            out += static_cast<char>(b1);
            ++i;
            continue;
        }
        if (b1 == 0x80 || b1 == 0xFF || i + 1 >= bytes.size())
            return fail();
        const unsigned b2 = byteAt(bytes, i + 1);
        if ((b2 >= 0x40 && b2 <= 0x7E) || (b2 >= 0x80 && b2 <= 0xFE)) {
            // Closes the hole at 0x7F so that trails run from 0 to 189: 0x7E gives 62 and 0x80
            // gives 63. With 190 entries per lead, D6 D0 is entry 85 * 190 + 143 = 16293.
            const unsigned trail = b2 < 0x80 ? b2 - 0x40 : b2 - 0x41;
            const char32_t c = kGbTwoByte[(b1 - 0x81) * 190 + trail];
            if (c == 0)
                return fail();
            appendUtf8(out, c);
            i += 2;
            continue;
        }
        if (b2 < 0x30 || b2 > 0x39 || i + 3 >= bytes.size())
            return fail();
        const unsigned b3 = byteAt(bytes, i + 2), b4 = byteAt(bytes, i + 3);
        if (b3 < 0x81 || b3 > 0xFE || b4 < 0x30 || b4 > 0x39)
            return fail();
        // Counts four-byte sequences in order, the digits having 10, 126 and 10 values from the
        // right: 81 30 81 30 is 0 and 81 30 82 30 is 10.
        const std::uint32_t linear = (b1 - 0x81) * 12600 + (b2 - 0x30) * 1260 + (b3 - 0x81) * 10 + (b4 - 0x30);
        char32_t c = 0;
        if (b1 >= 0x90) {
            // The supplementary planes, in order from 0x90308130.
            const std::uint32_t offset = linear - (0x90 - 0x81) * 12600;
            if (offset > 0x10FFFF - 0x10000)
                return fail();
            c = 0x10000 + offset;
        } else {
            // Finds the first run that starts past linear, so the run before it is the one that
            // covers the value. This needs the runs sorted by index.
            const auto run = std::upper_bound(std::begin(kGbFourByteRuns), std::end(kGbFourByteRuns), linear,
                                              [](std::uint32_t v, const GbRun& r) { return v < r.index; });
            if (run == std::begin(kGbFourByteRuns) || linear >= 39420)
                return fail();
            const GbRun& r = *std::prev(run);
            if (r.codePoint < 0)
                return fail();
            // Within a run, code points rise in step with the index.
            c = static_cast<char32_t>(r.codePoint) + (linear - r.index);
        }
        appendUtf8(out, c);
        i += 4;
    }
    return out;
}

std::optional<Decoded> decode(std::string_view bytes, Undecodable* why)
{
    auto refuse = [&](std::size_t offset, const char* tried) {
        if (why)
            *why = {offset, tried};
        return std::nullopt;
    };
    if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
        const bool little = bytes[0] == '\xFF';
        std::size_t stop = 0;
        auto text = decodeUtf16(bytes.substr(2), little, &stop);
        // The decoder saw the bytes after the mark, so its two bytes are added back to give an
        // offset into the whole input.
        if (!text)
            return refuse(stop + 2, little ? "UTF-16LE" : "UTF-16BE");
        return Decoded{little ? "UTF-16LE" : "UTF-16BE", std::move(*text)};
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        const std::string_view rest = bytes.substr(3);
        const std::size_t valid = validUtf8Prefix(rest);
        if (valid != rest.size())
            return refuse(valid + 3, "UTF-8");
        return Decoded{"UTF-8 with BOM", std::string(rest)};
    }
    // Empty and pure ASCII input end here as UTF-8. D6 D0 does not, since 0xD0 is no continuation
    // byte, and goes on to GB 18030.
    if (validUtf8Prefix(bytes) == bytes.size())
        return Decoded{"UTF-8", std::string(bytes)};
    std::size_t stop = 0;
    auto text = decodeGb18030(bytes, &stop);
    if (!text)
        return refuse(stop, "GB18030");
    return Decoded{"GB18030", std::move(*text)};
}

}  // namespace lex::text

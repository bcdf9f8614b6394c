/*
 * Turns the player's settings block into a ControlData and back, and answers what its values mean
 * for playback. The stored form carries no names: readControlData hands out kNames by position and
 * writeControlData follows the vector's order, so that order is the format. The yes-or-no queries
 * look values up by name through value(), and so work the same on the defaults and on a block that
 * was read.
 */
#include "player/ControlData.h"

#include <algorithm>
#include <stdexcept>

#include "movie/MovieError.h"
#include "movie/MovieFormat.h"

namespace lex {

namespace {

constexpr std::uint32_t kMagic = 0x55665567;
constexpr std::uint32_t kVersionValue = 0x900;
// A value in the block starts with one of these two tags; readControlValue refuses any other
// number.
constexpr std::uint16_t kTagText = 8;
constexpr std::uint16_t kTagObject = 13;

// The values in their stored order; the last two are not published by name.
const char* const kNames[26] = {"FlashVars",
                                "Movie",
                                "Src",
                                "WMode",
                                "Playing",
                                "Loop",
                                "Quality2",
                                "SAlign",
                                "Menu",
                                "Base",
                                "AllowScriptAccess",
                                "Scale",
                                "DeviceFont",
                                "EmbedMovie",
                                "BGColor",
                                "SWRemote",
                                "MovieData",
                                "Object",
                                "SeamlessTabbing",
                                "Profile",
                                "ProfileAddress",
                                "ProfilePort",
                                "AllowNetworking",
                                "AllowFullScreen",
                                "Unpublished25",
                                "Unpublished26"};

ControlValue text(const char* name, std::optional<std::u16string> value)
{
    ControlValue v;
    v.name = name;
    v.text = std::move(value);
    return v;
}

// Three spellings count as true and the match is exact, so "True" is false, as are "0", "false"
// and an unset value.
bool isTrue(const std::optional<std::u16string>& v)
{
    return v && (*v == u"-1" || *v == u"1" || *v == u"true");
}

}  // namespace

// An unset value and an unknown name both give nullopt, so a caller cannot tell them apart.
std::optional<std::u16string> ControlData::value(const std::string& name) const
{
    for (const ControlValue& v : values)
        if (v.name == name)
            return v.text;
    return std::nullopt;
}

bool ControlData::playing() const
{
    return isTrue(value("Playing"));
}
bool ControlData::loop() const
{
    return isTrue(value("Loop"));
}
// Unset counts as high here, while for the settings read through isTrue unset means no. Any other
// text, such as "Low", gives false.
bool ControlData::highQuality() const
{
    auto q = value("Quality2");
    return !q || *q == u"High" || *q == u"Best" || *q == u"AutoHigh";
}
bool ControlData::showAll() const
{
    auto s = value("Scale");
    return !s || *s == u"ShowAll";
}
bool ControlData::menu() const
{
    return isTrue(value("Menu"));
}

ControlData defaultControlData()
{
    // Set but empty, which is not the same as std::nullopt: the first is stored with a byte count
    // of 2, the second with 0, and reading keeps the difference.
    const std::u16string empty;
    ControlData d;
    // An entry's position is its place in the block, so the list must follow kNames. Entry 17 is
    // spelled out because text() makes only text values.
    d.values = {
        text(kNames[0], empty),         text(kNames[1], std::nullopt), text(kNames[2], std::nullopt),
        text(kNames[3], u"Window"),     text(kNames[4], u"-1"),        text(kNames[5], u"-1"),
        text(kNames[6], u"High"),       text(kNames[7], empty),        text(kNames[8], u"-1"),
        text(kNames[9], std::nullopt),  text(kNames[10], empty),       text(kNames[11], u"ShowAll"),
        text(kNames[12], u"0"),         text(kNames[13], u"0"),        text(kNames[14], empty),
        text(kNames[15], std::nullopt), text(kNames[16], empty),       ControlValue{kNames[17], true, std::nullopt, {}},
        text(kNames[18], u"1"),         text(kNames[19], u"0"),        text(kNames[20], std::nullopt),
        text(kNames[21], u"0"),         text(kNames[22], u"all"),      text(kNames[23], u"false"),
        text(kNames[24], u"false"),     text(kNames[25], u"0"),
    };
    return d;
}

// Expects data.values to hold the 26 values in kNames order. Names are not written, so a value out
// of place is read back under another name, and a missing one makes readControlData throw.
std::vector<std::uint8_t> writeControlData(const ControlData& data)
{
    swf::ByteWriter out;
    out.u32(kMagic);
    out.u32(kVersionValue);
    out.u32(data.extentX);
    out.u32(data.extentY);
    for (const ControlValue& v : data.values) {
        if (v.isObject) {
            out.u16(kTagObject);
            out.raw(v.classId);
            continue;
        }
        out.u16(kTagText);
        if (!v.text) {
            out.u32(0);
            continue;
        }
        // The count is in bytes and takes in the closing NUL: "High" gives (4 + 1) * 2 = 10, so
        // that value fills 16 bytes with its tag and count.
        out.u32(static_cast<std::uint32_t>((v.text->size() + 1) * 2));
        for (char16_t c : *v.text)
            out.u16(c);
        out.u16(0);
    }
    // A member of a local is not moved implicitly on return; without std::move the bytes would be
    // copied.
    return std::move(out.bytes);
}

namespace {

ControlValue readControlValue(swf::ByteReader& in, const char* name)
{
    ControlValue v;
    v.name = name;
    const std::uint16_t tag = in.u16();
    if (tag == kTagObject) {
        v.isObject = true;
        const auto classId = in.take(v.classId.size());
        std::copy(classId.begin(), classId.end(), v.classId.begin());
    } else if (tag == kTagText) {
        const std::uint32_t count = in.u32();
        if (count == 0)
            return v;
        // UTF-16 units are two bytes each, so an odd count cannot be a text.
        if (count % 2 != 0 || count < 2)
            throw std::runtime_error("a text in the player's stored settings is malformed");
        swf::ByteReader text(in.take(count));
        std::u16string s;
        // The bound leaves out the last unit, the closing NUL: for a count of 10, i takes 0, 2, 4
        // and 6, which gives four characters.
        for (std::uint32_t i = 0; i + 2 < count; i += 2)
            s.push_back(char16_t(text.u16()));
        v.text = s;
    } else {
        throw std::runtime_error("the player's stored settings hold an unknown value tag");
    }
    return v;
}

}  // namespace

ControlData readControlData(std::span<const std::uint8_t> bytes)
{
    swf::ByteReader in(bytes);
    ControlData d;
    try {
        // The operands are evaluated left to right, so the two fields are read in their stored
        // order.
        if (in.u32() != kMagic || in.u32() != kVersionValue)
            throw std::runtime_error("the player's stored settings are not in a known layout");
        d.extentX = in.u32();
        d.extentY = in.u32();
        for (const char* name : kNames)
            d.values.push_back(readControlValue(in, name));
    } catch (const TruncatedRecord&) {
        // Callers are promised std::runtime_error, so the reader's own exception is translated
        // here; the errors thrown for a bad layout, text or tag pass through unchanged.
        throw std::runtime_error("the player's stored settings are truncated");
    }
    // The 26 values have been read by now, so leftover bytes mean the block has some other layout.
    if (in.remaining() != 0)
        throw std::runtime_error("the player's stored settings have trailing bytes");
    return d;
}

}  // namespace lex

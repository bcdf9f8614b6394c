#pragma once
// The player's stored settings, as the game window's layout keeps them: a
// 308-byte block of little-endian fields.  magic 0x55665567, the value
// 0x900, the extent in hundredths of a millimetre, then 26 tagged values
// (tag 8: text with a byte count, 0 = unset, UTF-16LE with its closing NUL
// counted; tag 13: a 16-byte class identifier).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lex {

struct ControlValue {
    std::string name;
    bool isObject = false;
    std::optional<std::u16string> text;  // unset when empty optional
    std::array<std::uint8_t, 16> classId{};
};

struct ControlData {
    std::uint32_t extentX = 22040;  // hundredths of a millimetre
    std::uint32_t extentY = 17595;
    std::vector<ControlValue> values;

    // The effect of the values the player honours.
    bool playing() const;
    bool loop() const;
    bool highQuality() const;
    bool showAll() const;
    bool menu() const;
    std::optional<std::u16string> value(const std::string& name) const;
};

// The settings the game window ships with: windowed, playing, looping, high
// quality, show all, menu on, no background colour of its own.
ControlData defaultControlData();

std::vector<std::uint8_t> writeControlData(const ControlData& data);
// Throws std::runtime_error on a malformed block.
ControlData readControlData(std::span<const std::uint8_t> bytes);

}  // namespace lex

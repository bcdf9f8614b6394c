/*
 * Checks the player's settings block from three sides: raw bytes at fixed offsets, values and
 * flags after a write and a read, and the refusal of altered blocks. Numbers lie low byte first,
 * and a text value is a two-byte tag, a four-byte byte count and the UTF-16 text.
 */
#include <gtest/gtest.h>

#include "game/Unit2.h"
#include "player/ControlData.h"

using namespace lex;

TEST(ControlData, StoredBlockIsTheDefaultSettingsLaidOutIn308Bytes)
{
    const std::vector<std::uint8_t>& stored = TForm2::kShockwaveFlash1ControlData;
    // Fatal, because the fixed offsets below would read past the end of a shorter block.
    ASSERT_EQ(stored.size(), 308u);
    // magic, 0x900, extent 22040 x 17595
    EXPECT_EQ(stored[0], 0x67);
    EXPECT_EQ(stored[3], 0x55);
    EXPECT_EQ(stored[5], 0x09);
    // 22040 is 0x5618: byte 8 holds 0x18, byte 9 holds 0x56.
    EXPECT_EQ(stored[8] | stored[9] << 8, 22040);
    EXPECT_EQ(stored[12] | stored[13] << 8, 17595);
    // First value: FlashVars, text tag 8, empty (2 bytes: the closing NUL).
    EXPECT_EQ(stored[16], 8);
    EXPECT_EQ(stored[18], 2);
    // Second: Movie, unset.
    EXPECT_EQ(stored[24], 8);
    EXPECT_EQ(stored[26], 0);
    // Fourth: WMode, "Window" with its NUL in 14 bytes.
    EXPECT_EQ(stored[36], 8);
    EXPECT_EQ(stored[38], 14);
    std::u16string wmode;
    // The text starts at 36 + 2 + 4 = 42; six characters end at 54, where the NUL begins.
    for (std::size_t i = 42; i < 54; i += 2)
        wmode += static_cast<char16_t>(stored[i] | stored[i + 1] << 8);
    EXPECT_EQ(wmode, u"Window");
    // Last: the second unpublished value, "0".
    EXPECT_EQ(stored[298], 8);
    EXPECT_EQ(stored[300], 4);
    EXPECT_EQ(stored[304], '0');
}

TEST(ControlData, ReadsBackEveryValueAndItsEffect)
{
    ControlData d = readControlData(writeControlData(defaultControlData()));
    ASSERT_EQ(d.values.size(), 26u);
    EXPECT_EQ(d.value("WMode"), std::u16string(u"Window"));
    EXPECT_EQ(d.value("Scale"), std::u16string(u"ShowAll"));
    EXPECT_EQ(d.value("AllowNetworking"), std::u16string(u"all"));
    EXPECT_FALSE(d.value("Movie").has_value());
    // Set but empty, which differs from Movie: an unset value would not equal an empty string.
    EXPECT_EQ(d.value("BGColor"), std::u16string());
    EXPECT_TRUE(d.values[17].isObject);
    EXPECT_TRUE(d.playing());
    EXPECT_TRUE(d.loop());
    EXPECT_TRUE(d.highQuality());
    EXPECT_TRUE(d.showAll());
    EXPECT_TRUE(d.menu());
}

TEST(ControlData, RefusesDamagedBlocks)
{
    auto good = writeControlData(defaultControlData());
    auto badMagic = good;
    badMagic[0] ^= 1;
    auto truncated = good;
    truncated.resize(200);
    auto oddCount = good;
    // Byte 18 is FlashVars' byte count, and 3 bytes cannot hold whole two-byte characters.
    oddCount[18] = 3;
    auto trailing = good;
    trailing.push_back(0);
    for (const auto& bytes : {badMagic, truncated, oddCount, trailing})
        EXPECT_THROW(readControlData(bytes), std::runtime_error);
}

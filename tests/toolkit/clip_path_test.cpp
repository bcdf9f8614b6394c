/*
 * Checks how a book number and a word's key become a clip path: an accepted key keeps its
 * spelling, a key that could name another place yields no path, and the separate path check
 * accepts only plain paths under sounds.
 */
#include <gtest/gtest.h>

#include "toolkit/Clips.h"

using namespace lex;

TEST(ClipPath, KeepsTheKeyExactlyAsSpelled)
{
    EXPECT_EQ(pronunciationClipPath(1, "calm down"), "sounds/book1/1/calm down.mp3");
    EXPECT_EQ(pronunciationClipPath(2, "change one's mind"), "sounds/book1/2/change one's mind.mp3");
    EXPECT_EQ(pronunciationClipPath(1, "not...any longer"), "sounds/book1/1/not...any longer.mp3");
}

TEST(ClipPath, RefusesKeysThatWouldLeaveTheFolder)
{
    for (const char* key : {"", "..", ".", "../../etc/passwd", "a/b", "a\\b", "c:x"})
        EXPECT_FALSE(pronunciationClipPath(1, key).has_value()) << key;
    // The explicit length keeps the embedded NUL; as a C string the key would be just "a".
    EXPECT_FALSE(pronunciationClipPath(1, std::string_view("a\0b", 3)).has_value());
}

TEST(ClipPath, SafePathsStayInsideSounds)
{
    EXPECT_TRUE(isSafeClipPath("sounds/book1/1/survey.mp3"));
    for (const char* path :
         {"/etc/passwd", "sounds/../x.mp3", "sounds//x.mp3", "music/x.mp3", "sounds\\x.mp3", "sounds/./x.mp3", ""})
        EXPECT_FALSE(isSafeClipPath(path)) << path;
}

/*
 * Feeds single records, written as raw strings, to readTextLine and checks either the fields it
 * returns or the exact error it throws. Both tests go through one helper, which fixes the record's
 * source and line number.
 */
#include <string>

#include <gtest/gtest.h>

#include "toolkit/Records.h"

namespace lex {
namespace {

TextLine textLine(const std::string& rest)
{
    RecordLine r("screens", 3, rest);
    return readTextLine(r);
}

TEST(TextLine, ReadsPlaceLookAndEveryRunInOrder)
{
    const TextLine t = textLine(R"(12.5 -4 20 bold #12ab9f 0.8 "宋体" "分数：" "Arial" " 90")");
    EXPECT_EQ(t.x, 12.5);
    EXPECT_EQ(t.y, -4);
    EXPECT_EQ(t.size, 20);
    EXPECT_TRUE(t.bold);
    EXPECT_EQ(t.colour, 0x12ab9fu);
    EXPECT_EQ(t.stretch, 0.8);
    // Stops the test on a wrong count, since the lines below index both runs.
    ASSERT_EQ(t.runs.size(), 2u);
    EXPECT_EQ(t.runs[0].face, "宋体");
    EXPECT_EQ(t.runs[0].text, "分数：");
    EXPECT_EQ(t.runs[1].face, "Arial");
    EXPECT_EQ(t.runs[1].text, " 90");
}

TEST(TextLine, RefusesWhatCannotBeDrawn)
{
    const struct {
        const char* rest;
        const char* message;
    } cases[] = {
        {R"(1 2 0 regular #000000 1 "Arial" "x")", "size and stretch must be positive"},
        {R"(1 2 12 regular #000000 -1 "Arial" "x")", "size and stretch must be positive"},
        {R"(1 2 12 regular #000000 1)", "a text needs a face and its text"},
        {R"(1 2 12 regular #000000 1 "Arial")", "a quoted text is missing"},
        {R"(1 2 12 italic #000000 1 "Arial" "x")", "weight must be bold or regular: italic"},
        {R"(1 2 12 regular 000000 1 "Arial" "x")", "not a colour: 000000"},
    };
    for (const auto& c : cases) {
        try {
            textLine(c.rest);
            // Reached when the record was accepted, which is itself the failure.
            ADD_FAILURE() << c.rest;
        } catch (const RecordError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("screens, line 3: ") + c.message) << c.rest;
        }
    }
}

}  // namespace
}  // namespace lex

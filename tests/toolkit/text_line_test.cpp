/*
 * Checks how one line of text is read from a record: its place, look and runs from a good line,
 * and the exact message for each bad one. The helper wraps the rest of a record in a RecordLine
 * and passes it to the reader, which either returns a TextLine or throws a RecordError. The last
 * two tests cover how much of a refused field a message quotes, first through whole messages and
 * then through the function that cuts the text.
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
    // The order is x, y, size, weight, colour and stretch, then pairs of a face and its text. The
    // space inside " 90" belongs to the text and must survive.
    const TextLine t = textLine(R"(12.5 -4 20 bold #12ab9f 0.8 "宋体" "分数：" "Arial" " 90")");
    EXPECT_EQ(t.x, 12.5);
    EXPECT_EQ(t.y, -4);
    EXPECT_EQ(t.size, 20);
    EXPECT_TRUE(t.bold);
    EXPECT_EQ(t.colour, 0x12ab9fu);
    EXPECT_EQ(t.stretch, 0.8);
    ASSERT_EQ(t.runs.size(), 2u);
    EXPECT_EQ(t.runs[0].face, "宋体");
    EXPECT_EQ(t.runs[0].text, "分数：");
    EXPECT_EQ(t.runs[1].face, "Arial");
    EXPECT_EQ(t.runs[1].text, " 90");
}

// Each row is wrong in one place only, so the message can come from no other check.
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
            // Notes the failure and goes on, so one line that is wrongly accepted does not hide
            // the cases after it.
            ADD_FAILURE() << c.rest;
        } catch (const RecordError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("screens, line 3: ") + c.message) << c.rest;
        }
    }
}

// A message quotes the start of what it refuses, however long the field:
// the student's message box is laid out from it.
TEST(TextLine, QuotesOnlyTheStartOfAHugeField)
{
    // 10,485,760 digits.
    const std::string huge(10 << 20, '9');
    const std::string start = std::string(32, '9') + "...";
    // The number sign counts as one of the 32 characters, so 31 nines follow it in the colour
    // case. The 300 nines are still below the largest double, so that refusal comes from a tighter
    // range.
    const struct {
        std::string rest;
        std::string message;
    } cases[] = {
        {huge + "x 2 12 regular #000000 1 \"Arial\" \"x\"", "not a number: " + start},
        {"1 2 " + huge.substr(0, 300) + " regular #000000 1 \"Arial\" \"x\"", "number out of range: " + start},
        {"1 2 12 " + huge + " #000000 1 \"Arial\" \"x\"", "weight must be bold or regular: " + start},
        {"1 2 12 regular #" + huge + " 1 \"Arial\" \"x\"", "not a colour: #" + std::string(31, '9') + "..."},
    };
    for (const auto& c : cases) {
        try {
            textLine(c.rest);
            ADD_FAILURE() << c.message;
        } catch (const RecordError& e) {
            EXPECT_EQ(std::string(e.what()), "screens, line 3: " + c.message);
        }
    }
    // The record holds one number and then a word too many: number() takes the 1, and end() must
    // refuse the rest and quote it just as briefly.
    RecordLine r("screens", 3, "1 " + huge);
    r.number();
    try {
        r.end();
        ADD_FAILURE() << "the huge word was taken";
    } catch (const RecordError& e) {
        EXPECT_EQ(std::string(e.what()), "screens, line 3: unexpected \"" + start + "\"");
    }
}

// Counts characters, not bytes: 32 Chinese characters are 96 bytes in UTF-8 and are still shown
// whole, without dots. With 31 letters and two Chinese characters the cut falls after the first of
// the two.
TEST(InputPrefix, CutsAfter32CharactersAndNeverInsideOne)
{
    const struct {
        std::string text, shown;
    } cases[] = {
        {"", ""},
        {std::string(32, 'a'), std::string(32, 'a')},
        {std::string(33, 'a'), std::string(32, 'a') + "..."},
        {std::string(31, 'a') + "调查", std::string(31, 'a') + "调..."},
        {"调查调查调查调查调查调查调查调查调查调查调查调查调查调查调查调查",
         "调查调查调查调查调查调查调查调查调查调查调查调查调查调查调查调查"},
        {"调查调查调查调查调查调查调查调查调查调查调查调查调查调查调查调查!",
         "调查调查调查调查调查调查调查调查调查调查调查调查调查调查调查调查..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inputPrefix(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace lex

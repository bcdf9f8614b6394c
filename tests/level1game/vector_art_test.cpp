// The match's pictures as vector drawings: what each part of the drawing
// language puts on the pixels, and what is refused.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "activities/level1game/VectorArt.h"
#include "movie/MovieError.h"

namespace lex::level1game {
namespace {

// Draws the first cell of a small document on a white 16 by 16 image. The body supplies its own
// top-level group, because that group is the cell; definitions may stand before it.
QImage drawn(const char* body, double scale = 1)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    VectorArt(std::string("<svg xmlns=\"http://www.w3.org/2000/svg\">") + body + "</svg>").drawCell(p, 0);
    return image;
}

// Accepts nearly pure red, leaving some room for blended edges and the start of a gradient. White
// fails on its green and blue.
bool red(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

TEST(VectorArt, DrawsWhatItsDrawingSays)
{
    // The clip holds the full square and its right half. Under the even-odd rule the right half is
    // covered twice and drops out, so (4, 8) is painted and (12, 8) is not.
    const char* defs =
        "<defs><clipPath id=\"c\"><path clip-rule=\"evenodd\" d=\"M0,0H16V16H0ZM8,0H16V16H8Z\"/></clipPath>"
        "<linearGradient id=\"l\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"16\" y2=\"0\">"
        "<stop offset=\"0\" stop-color=\"#ff0000\"/><stop offset=\"1\" stop-color=\"#0000ff\"/>"
        "</linearGradient></defs>";
    // Each drawing names one pixel it must paint red and one it must not. In the transforms case
    // the innermost step applies first: the 2 by 1 rectangle turns to x 1 to 2, y 0 to 2, doubles
    // to x 2 to 4, y 0 to 4, and moves to x 10 to 12. Pixel (11, 2) is inside and (9, 2) outside.
    const struct {
        const char* what;
        std::string body;
        double scale;
        QPoint inside, outside;
    } cases[] = {
        {"rectangle", "<g><rect x=\"2\" y=\"2\" width=\"6\" height=\"6\" fill=\"#ff0000\"/></g>", 1, {4, 4}, {10, 10}},
        {"relative path", "<g><path d=\"M2,2h6v6h-6Z\" fill=\"#ff0000\"/></g>", 1, {4, 4}, {10, 10}},
        {"arcs", "<g><path d=\"M2,8A6,6 0 1 1 14,8a6,6 0 1 1 -12,0Z\" fill=\"#ff0000\"/></g>", 1, {8, 8}, {1, 1}},
        {"ellipse", "<g><ellipse cx=\"8\" cy=\"8\" rx=\"5\" ry=\"3\" fill=\"#ff0000\"/></g>", 1, {12, 8}, {8, 3}},
        {"transforms",
         "<g><g transform=\"translate(8,0) scale(2) rotate(90,1,1)\"><rect x=\"0\" y=\"0\" width=\"2\" height=\"1\" "
         "fill=\"#ff0000\"/></g></g>",
         1,
         {11, 2},
         {9, 2}},
        {"stroked line",
         "<g><line x1=\"0\" y1=\"8\" x2=\"16\" y2=\"8\" stroke=\"#ff0000\" stroke-width=\"4\"/></g>",
         1,
         {8, 8},
         {8, 2}},
        {"clip, even-odd",
         std::string(defs)
             + "<g><g clip-path=\"url(#c)\"><rect x=\"0\" y=\"0\" width=\"16\" height=\"16\" "
               "fill=\"#ff0000\"/></g></g>",
         1,
         {4, 8},
         {12, 8}},
        {"gradient",
         std::string(defs) + "<g><rect x=\"0\" y=\"0\" width=\"16\" height=\"16\" fill=\"url(#l)\"/></g>",
         1,
         {0, 8},
         {15, 8}},
        {"the painter's scale",
         "<g><rect x=\"1\" y=\"1\" width=\"3\" height=\"3\" fill=\"#ff0000\"/></g>",
         4,
         {14, 14},
         {2, 2}},
    };
    for (const auto& c : cases) {
        const QImage image = drawn(c.body.c_str(), c.scale);
        EXPECT_TRUE(red(image.pixel(c.inside))) << c.what;
        EXPECT_FALSE(red(image.pixel(c.outside))) << c.what;
    }
}

TEST(VectorArt, ASeeThroughGroupIsSeeThroughAsAWhole)
{
    // Pixel 2 lies in the first rectangle alone, pixel 8 in both. Blending each rectangle
    // separately would leave a green of about 64 in the overlap; blending the finished group
    // leaves 128 in both places.
    const QImage image =
        drawn("<g><g opacity=\"0.5\"><rect x=\"0\" y=\"0\" width=\"10\" height=\"16\" fill=\"#ff0000\"/>"
              "<rect x=\"6\" y=\"0\" width=\"10\" height=\"16\" fill=\"#ff0000\"/></g></g>");
    EXPECT_EQ(image.pixel(2, 8), image.pixel(8, 8));  // where the two overlap, no darker
    EXPECT_NEAR(qGreen(image.pixel(2, 8)), 128, 2);
}

TEST(VectorArt, CountsItsCellsAndDrawsOnlyTheOneAskedFor)
{
    const VectorArt art(
        "<svg><defs/><g transform=\"translate(16,0)\"><rect width=\"4\" height=\"4\" fill=\"#ff0000\"/></g>"
        "<g transform=\"translate(32,0)\"><rect x=\"8\" width=\"4\" height=\"4\" fill=\"#ff0000\"/></g></svg>");
    // The definitions element is not counted as a cell.
    EXPECT_EQ(art.cells(), 2);
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    art.drawCell(p, 1);  // at the painter's origin, not at its place in the row
    p.end();
    // The first cell's square would show here if it were drawn too. The second cell's square
    // starts at x 8; with its own shift of 32 kept, it would fall outside the image.
    EXPECT_FALSE(red(image.pixel(2, 2)));
    EXPECT_TRUE(red(image.pixel(10, 2)));
}

// A cell is found by its id; its box is its share of the view box, seen
// from its own placement in the row.
TEST(VectorArt, NamesItsCellsAndReadsTheirBoxesFromTheViewBox)
{
    // Four cells share a view box 40 wide, so each has 10. The third has the share from x 20; seen
    // through its shift of 25 and scale of 2 it starts at (20 - 25) / 2 = -2.5 and is 5 wide.
    const std::string cells = "<g transform=\"translate(5,4)\" id=\"pin.up\"/><g id=\"pin.down\"/>"
                              "<g transform=\"translate(25,4) scale(2)\" id=\"pin.large\"/><g/>";
    const VectorArt art("<svg viewBox=\"0 0 40 10\">" + cells + "</svg>");
    const struct {
        int cell;
        const char* name;
        QRectF box;
    } cases[] = {
        {0, "pin.up", {-5, -4, 10, 10}},
        {1, "pin.down", {10, 0, 10, 10}},
        {2, "pin.large", {-2.5, -2, 5, 5}},
        {3, "", {30, 0, 10, 10}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(art.cellName(c.cell), c.name) << c.cell;
        EXPECT_EQ(art.cellBox(c.cell), c.box) << c.cell;
        // The last cell has no id, so there is no name to look it up by.
        if (*c.name) {
            EXPECT_EQ(art.cellNamed(c.name), c.cell) << c.name;
        }
    }
    // An id has to match whole; the common beginning of three ids finds nothing and gives -1.
    EXPECT_EQ(art.cellNamed("pin"), -1);
    // An index past the last cell gives no box and does not throw.
    EXPECT_EQ(art.cellBox(4), std::nullopt);
    // Without a view box there is nothing to share out, so cells have no box, but they are still
    // found by name.
    const VectorArt unboxed("<svg>" + cells + "</svg>");
    EXPECT_EQ(unboxed.cellBox(0), std::nullopt);
    EXPECT_EQ(unboxed.cellNamed("pin.down"), 1);
}

TEST(VectorArt, RefusesWhatItCannotDraw)
{
    // One fault per drawing: no markup, an unknown path command, a path that starts without a
    // command, a number too large for a double, a colour given by name, references to missing
    // definitions, an unsupported transform, an unclosed element, and view boxes with three
    // numbers, no height, or five numbers.
    for (const char* svg : {
             "a picture",
             "<svg><g><path d=\"M0,0X5,5\" fill=\"#ff0000\"/></g></svg>",
             "<svg><g><path d=\"5,5L1,1\" fill=\"#ff0000\"/></g></svg>",
             "<svg><g><rect width=\"1e999\" height=\"4\" fill=\"#ff0000\"/></g></svg>",
             "<svg><g><rect width=\"4\" height=\"4\" fill=\"red\"/></g></svg>",
             "<svg><g><rect width=\"4\" height=\"4\" fill=\"url(#nowhere)\"/></g></svg>",
             "<svg><g clip-path=\"url(#nowhere)\"/></svg>",
             "<svg><g transform=\"skewX(4)\"/></svg>",
             "<svg><g><rect width=\"4\" height=\"4\"></g></svg>",
             "<svg viewBox=\"0 0 10\"><g/></svg>",
             "<svg viewBox=\"0 0 10 0\"><g/></svg>",
             "<svg viewBox=\"0 0 10 10 10\"><g/></svg>",
         })
        EXPECT_THROW(VectorArt{svg}, MovieError) << svg;
}

// A refusal quotes the start of what it refuses: a number of ten megabytes
// is not ten megabytes of message box.
TEST(VectorArt, QuotesOnlyTheStartOfWhatItRefuses)
{
    // 10 << 20 is 10,485,760 digits.
    const std::string huge(10 << 20, '9');
    const std::string start = "\"" + std::string(32, '9') + "...\"";
    for (const std::string& svg : {"<svg><g><rect width=\"" + huge + "\" height=\"4\" fill=\"#ff0000\"/></g></svg>",
                                   "<svg><g><rect width=\"4\" height=\"4\" fill=\"#" + huge + "\"/></g></svg>",
                                   "<svg><g clip-path=\"url(#" + huge + ")\"/></svg>"}) {
        try {
            VectorArt art(svg);
            ADD_FAILURE() << "read";
        } catch (const MovieError& e) {
            const std::string message = e.what();
            EXPECT_LT(message.size(), 120u) << message.substr(0, 200);
            // Leaves out the opening quote and one of the 32 digits, so the search also succeeds
            // where a character such as # takes up one place of the quoted text.
            EXPECT_NE(message.find(start.substr(2)), std::string::npos) << message.substr(0, 200);
        }
    }
}

std::string repeated(const std::string& part, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += part;
    return all;
}

// Each bound with a drawing just inside it, which is read, and one just past it, which is refused.
TEST(VectorArt, RefusesADrawingThatWouldCostTooMuch)
{
    auto groups = [](int n) { return "<svg>" + repeated("<g/>", n) + "</svg>"; };
    auto pathOfPoints = [](int n) {  // a move and n - 1 lines, small enough to cost little to draw
        return "<svg><g transform=\"scale(0.001)\"><path fill=\"#ff0000\" d=\"M0,0" + repeated("l1,1", n - 1)
            + "\"/></g></svg>";
    };
    // Neither path exceeds the bound for a single path, so the second drawing, with 8192 + 8193
    // points, can only be refused for the sum.
    auto paths = [](int first, int second) {
        auto path = [](int n) { return "<path d=\"M0,0" + repeated("l1,1", n - 1) + "\"/>"; };
        return "<svg><g transform=\"scale(0.001)\">" + path(first) + path(second) + "</g></svg>";
    };
    auto clipOf = [](int parts, int pointsEach) {
        std::string part = "<path d=\"M0,0" + repeated("l1,1", pointsEach - 1) + "\"/>";
        return "<svg><defs><clipPath id=\"c\">" + repeated(part, parts)
            + "</clipPath></defs><g clip-path=\"url(#c)\"/></svg>";
    };
    auto seeThrough = [](int n) { return "<svg>" + repeated("<g opacity=\"0.5\"/>", n) + "</svg>"; };
    // Nested scales multiply, and stretching one axis is enough: 10 times 10 is accepted, 10 times
    // 10.1 is not.
    auto scaled = [](const char* factor) {
        return std::string("<svg><g transform=\"scale(10)\"><g transform=\"scale(") + factor + ",1)\"/></g></svg>";
    };
    // The width counts after scaling: 100 becomes 1000 and is read, 100.1 becomes 1001 and is
    // refused.
    auto lineWide = [](const char* width) {
        return std::string("<svg><g transform=\"scale(10)\"><line x2=\"1\" stroke=\"#ff0000\" stroke-width=\"") + width
            + "\"/></g></svg>";
    };
    // A dash and its gap take 2 units, so a length of 2048 gives 1024 dashes and 2050 gives 1025.
    auto dashedLine = [](const char* length) {  // dashes of 1 and gaps of 1, on a thin line
        return std::string("<svg><g><line x2=\"") + length
            + "\" stroke=\"#ff0000\" stroke-width=\"0.1\" stroke-dasharray=\"1\"/></g></svg>";
    };
    // The names are numbered because XML forbids repeating an attribute, and a repeat would be
    // refused for that reason instead of for the count.
    auto attributes = [](int n) {
        std::string all;
        for (int i = 0; i < n; ++i)
            all += " a" + std::to_string(i) + "=\"1\"";
        return "<svg><g><rect" + all + "/></g></svg>";
    };
    // `count` paths, each a line of `length` there and back.
    auto lines = [](int count, const char* length) {
        // Closing the path doubles its length: 100 paths of 999.9 make 199,980 units, and 1000.1
        // makes 200,020.
        return "<svg><g>" + repeated(std::string("<path d=\"M0,0h") + length + "z\"/>", count) + "</g></svg>";
    };
    // One path of `edges` edges, each across the path's whole height: each
    // row crossed by all of them, and the painter sorting them on every row.
    auto zigzag = [](int edges) {
        // Each repeat adds two edges, so `edges` should be even. Even 160 edges of about 141 units
        // stay near 22,600 in total, far below the bound on length, so the crossings are what is
        // refused.
        return "<svg><g><path d=\"M0,0" + repeated("l100,100l-100,-100", edges / 2) + "\"/></g></svg>";
    };
    auto lineArea = [](const char* length) {
        return std::string("<svg><g>")
            + repeated(std::string("<line x2=\"") + length + "\" stroke=\"#ff0000\" stroke-width=\"1000\"/>", 5)
            + "</g></svg>";
    };
    // Points come in pairs after the opening move, so the counts have to be odd to come out
    // exactly. The refused clip has just 130 points, far fewer than the 1024 that a clip of one
    // part may have.
    auto united = [](int firstPoints, int secondPoints) {
        auto part = [](int n) { return "<path d=\"M0,0" + repeated("l1,0l0,1", (n - 1) / 2) + "\"/>"; };
        return "<svg><defs><clipPath id=\"c\">" + part(firstPoints) + part(secondPoints)
            + "</clipPath></defs><g clip-path=\"url(#c)\"/></svg>";
    };
    // All the groups use the same small clip, so it is the number of uses that counts here, not
    // the clip's own size.
    auto clipped = [](int count) {
        return "<svg><defs><clipPath id=\"c\"><path d=\"M0,0h1v1z\"/></clipPath></defs>"
            + repeated("<g clip-path=\"url(#c)\"/>", count) + "</svg>";
    };
    // Nested, not side by side: two levels are read and three refused, although 16 such groups in
    // a row are accepted.
    auto layers = [](int deep) {
        return "<svg>" + repeated("<g opacity=\"0.5\">", deep) + repeated("</g>", deep) + "</svg>";
    };
    const struct {
        const char* what;
        std::string inside, past;
    } cases[] = {
        {"groups and shapes", groups(8192), groups(8193)},
        {"path points", pathOfPoints(16384), pathOfPoints(16385)},
        {"path points of all paths", paths(8192, 8192), paths(8192, 8193)},
        {"parts of a clip", clipOf(16, 2), clipOf(17, 2)},
        {"points of a clip", clipOf(1, 1024), clipOf(1, 1025)},
        {"see-through groups", seeThrough(16), seeThrough(17)},
        {"scale", scaled("10"), scaled("10.1")},
        {"line width in the drawing", lineWide("100"), lineWide("100.1")},
        {"dashes", dashedLine("2048"), dashedLine("2050")},
        {"attributes of an element", attributes(64), attributes(65)},
        {"length of all paths", lines(100, "999.9"), lines(100, "1000.1")},
        {"edges crossing the same rows", zigzag(150), zigzag(160)},
        {"lines' area", lineArea("99"), lineArea("101")},
        {"points of clip parts united", united(63, 63), united(63, 67)},
        {"clipped groups", clipped(128), clipped(129)},
        {"see-through groups inside one another", layers(2), layers(3)},
    };
    for (const auto& c : cases) {
        // The accepted twin shows that the drawing is otherwise well formed, so the refusal of the
        // larger one comes from the bound.
        EXPECT_NO_THROW(VectorArt{c.inside}) << c.what;
        EXPECT_THROW(VectorArt{c.past}, MovieError) << c.what;
    }
}

// Radii whose squares vanish, or that overflow once scaled up to reach the
// end point, leave no ellipse: the arc is drawn as a line.
TEST(VectorArt, DrawsAnArcOfVanishingRadiiAsALine)
{
    // Squaring 1e-300 or 1e-200 gives a value below the smallest double, which becomes zero and
    // would then be divided by. The expected line runs along y 8 and is 4 thick, so all three
    // sampled pixels lie on it.
    for (const char* radii : {"1e-300,1e-300", "1e-300,1", "1,1e-300", "1e-200,1e-200"}) {
        const QImage image = drawn((std::string("<g><path d=\"M0,8A") + radii
                                    + " 0 0 1 16,8\" fill=\"none\" stroke=\"#ff0000\" stroke-width=\"4\"/></g>")
                                       .c_str());
        for (const int x : {2, 8, 14})
            EXPECT_TRUE(red(image.pixel(x, 8))) << radii << " at " << x;
    }
}

TEST(VectorArt, DrawsALineWholeWhenItsDashesHaveNoLength)
{
    // A pattern that adds up to zero makes no progress along the line, so it cannot be stepped
    // through. The line is then expected solid, which the evenly spaced samples check.
    const QImage image = drawn("<g><line x1=\"0\" y1=\"8\" x2=\"16\" y2=\"8\" stroke=\"#ff0000\" stroke-width=\"4\" "
                               "stroke-dasharray=\"0 0\"/></g>");
    for (const int x : {1, 5, 9, 13})
        EXPECT_TRUE(red(image.pixel(x, 8))) << x;
}

}  // namespace
}  // namespace lex::level1game

// Every text of the shipped word tables, painted in each field that shows it:
// whole inside the field, condensed to fit where it is wider, as a student
// reads it.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "activities/acquaintance/Level.h"
#include "activities/acquaintance/Painter.h"
#include "activities/lettershoot/Geometry.h"
#include "activities/lettershoot/Painter.h"
#include "activities/lettershoot/WordSet.h"
#include "tests/support/Files.h"
#include "toolkit/TextField.h"

namespace {

std::string shipped(const std::string& path)
{
    return lex::fixture::fileText(std::string(LEX_SOURCE_DIR) + "/assets/" + path);
}

struct Shown {
    QRectF box;
    QFont font;
    lex::FieldLayout layout;
    double scale = 1;  // of the glyphs, as the field sets them
};

// The text in its field, as the stage draws it, against the whole text drawn
// unclipped and narrowed to the field's room: the same picture, all of its
// ink inside the field.
void expectWhole(const Shown& f, const QString& text, const std::string& where, int& condensed)
{
    const QRect area(0, 0, int(f.box.right()) + 40, int(f.box.bottom()) + 8);
    QImage field(area.size(), QImage::Format_RGB32), whole(area.size(), QImage::Format_RGB32);
    field.fill(Qt::white);
    whole.fill(Qt::white);
    {
        QPainter p(&field);
        lex::paintTextField(p, f.box, text, f.font, Qt::black, f.layout);
    }
    const double advance = QFontMetricsF(f.font).horizontalAdvance(text) * f.scale;
    const double room = f.box.width() - lex::kFieldGutter;
    const double narrow = advance > room ? room / advance : 1;
    condensed += narrow < 1;
    ASSERT_GE(narrow, lex::kNarrowestField) << where;
    {
        QPainter p(&whole);
        p.setFont(f.font);
        p.translate(f.box.left() + lex::kFieldGutter, f.box.top() + lex::kFieldGutter + f.layout.ascent);
        p.scale(f.scale * narrow, f.scale);
        p.drawText(QPointF(0, 0), text);
    }
    int ink = 0, differ = 0, outside = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const int a = qGray(field.pixel(x, y)), b = qGray(whole.pixel(x, y));
            ink += b < 128;
            differ += std::abs(a - b) > 96;
            outside += a < 250 && !f.box.contains(QPointF(x + 0.5, y + 0.5));
        }
    EXPECT_GT(ink, 0) << where;
    EXPECT_LE(differ, ink / 50) << where;
    EXPECT_EQ(outside, 0) << where;
}

TEST(FieldFit, EveryShippedTextIsWholeInItsField)
{
    using namespace lex::acquaintance;
    // Which of a row's texts each acquaintance field shows.
    const std::map<std::string, bool> showsHeadword = {
        {"eword", true},    {"question", true}, {"cword", false},   {"answer1", false},
        {"answer2", false}, {"answer3", false}, {"answer4", false},
    };
    int condensed = 0;
    for (int unit : {1, 2}) {
        const std::string n = std::to_string(unit);
        const Level level = parseLevel(shipped("acquaintance/level" + n + ".screens"),
                                       parseWordTable(shipped("words/level" + n + ".tsv")));
        for (const auto& [screen, elements] : level.screens)
            for (const Element& e : elements) {
                const auto shows = showsHeadword.find(e.field.variable);
                if (e.kind != Element::Kind::Field || shows == showsHeadword.end())
                    continue;
                Shown f{QRectF(e.field.left, e.field.top, e.field.width, e.field.height),
                        makeFont(e.field.face, e.field.style.size, e.field.style.bold),
                        {},
                        1};
                f.scale = e.field.style.size / std::max(1.0, std::round(e.field.style.size));
                const bool song = e.field.face == "宋体" || e.field.face == "SimSun";
                f.layout = {.ascent =
                                song ? 220.0 / 256 * e.field.style.size : QFontMetricsF(f.font).ascent() * f.scale,
                            .scale = f.scale};
                for (std::size_t i = 0; i < level.words.size(); ++i) {
                    const std::string& text = shows->second ? level.words[i].headword : level.words[i].gloss;
                    expectWhole(f, QString::fromStdString(text),
                                "level" + n + ".tsv row " + std::to_string(i) + " in " + e.field.variable, condensed);
                }
            }
    }
    const lex::StageBox line = lex::lettershoot::kWordField;
    const QFont font = lex::lettershoot::Painter::wordLineFont();
    const Shown wordLine{
        QRectF(line.left, line.top, line.width(), line.height()), font, {.ascent = QFontMetricsF(font).ascent()}, 1};
    for (int set = 1; set <= 5; ++set) {
        const std::string file = "lettershoot" + std::to_string(set) + ".tsv";
        const auto words = lex::lettershoot::parseWordSet(shipped("words/" + file));
        for (std::size_t i = 0; i < words.size(); ++i)
            for (const std::string& text : {words[i].headword, words[i].puzzleLine})
                expectWhole(wordLine, QString::fromStdString(text), file + " row " + std::to_string(i) + " " + text,
                            condensed);
    }
    // Level 2's five long glosses, in the word screen and the quiz's choices, and four puzzle lines.
    EXPECT_GE(condensed, 9);
}

}  // namespace

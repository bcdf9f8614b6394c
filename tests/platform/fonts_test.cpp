// Which installed face draws Chinese in each face the screens name.
#include <fstream>
#include <sstream>
#include <string>

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "platform/Fonts.h"
#include "tests/support/Resident.h"

#ifndef _WIN32
#include <fontconfig/fontconfig.h>
#endif

namespace {

// The faces that draw `text` in `font`, in order, as "family/style" in lower
// case (the face's own spelling varies with how it was found).
QStringList drawingFaces(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns())
        faces << (run.rawFont().familyName() + "/" + run.rawFont().styleName()).toLower();
    return faces;
}

QStringList drawingFamilies(const QFont& font, const QString& text)
{
    QStringList families;
    for (const QString& face : drawingFaces(font, text))
        families << face.section('/', 0, 0);
    return families;
}

struct Face {
    const char* family;
    QFont::Weight weight;
    const char* songStyle;  // the Song face's style that draws its Chinese
};

// Every face the screens name, at every weight they use it in.  The Song
// face is installed at regular and bold only: the black weight of "Arial
// Black" has its Chinese in the bold.
TEST(Fonts, ChineseInEveryNamedFaceIsDrawnByTheSongFaceAtItsWeight)
{
    const Face faces[] = {
        {"宋体", QFont::Normal, "regular"},
        {"宋体", QFont::Bold, "bold"},
        {"新宋体", QFont::Normal, "regular"},
        {"新宋体", QFont::Bold, "bold"},
        {"Times New Roman", QFont::Normal, "regular"},
        {"Times New Roman", QFont::Bold, "bold"},
        {"Arial", QFont::Normal, "regular"},
        {"Arial", QFont::Bold, "bold"},
        {"Arial Black", QFont::Black, "bold"},
        {"MS Sans Serif", QFont::Normal, "regular"},
    };
    for (const Face& face : faces) {
        QFont font(QString::fromUtf8(face.family));
        font.setWeight(face.weight);
        for (int pixels : {19, 24, 29, 32}) {
            font.setPixelSize(pixels);
            const QStringList drawn = drawingFaces(font, QString::fromUtf8("命中率最后"));
            EXPECT_EQ(drawn, QStringList{QStringLiteral("noto serif cjk sc/") + face.songStyle})
                << face.family << " weight " << face.weight << " at " << pixels
                << " px: " << drawn.join(", ").toStdString();
        }
    }
}

#ifndef _WIN32
// What fontconfig itself answers for each name of the Song face, with
// Chinese text, at each weight: what Qt hears when it asks it for a face
// that has a glyph.
TEST(Fonts, FontconfigResolvesEveryNameOfTheSongFaceToItAtEachWeight)
{
    for (const char* name : {"宋体", "新宋体", "SimSun", "NSimSun"})
        for (int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD}) {
            FcPattern* pattern = FcPatternCreate();
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
            FcPatternAddInteger(pattern, FC_WEIGHT, weight);
            FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            FcPattern* match = FcFontMatch(nullptr, pattern, &result);
            ASSERT_NE(match, nullptr) << name;
            FcChar8* family = nullptr;
            int matchedWeight = -1;
            FcPatternGetString(match, FC_FAMILY, 0, &family);
            FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
            EXPECT_STREQ(reinterpret_cast<const char*>(family), "Noto Serif CJK SC") << name << " weight " << weight;
            EXPECT_EQ(matchedWeight, weight) << name;
            FcPatternDestroy(match);
            FcPatternDestroy(pattern);
        }
}
#endif

TEST(Fonts, LatinInArialBlackKeepsItsHeavySansFace)
{
    QFont font(QStringLiteral("Arial Black"));
    font.setPixelSize(32);
    font.setWeight(QFont::Black);
    EXPECT_EQ(drawingFamilies(font, QStringLiteral("finall_")), QStringList{"dejavu sans"});
}

#ifndef _WIN32
long residentFontKb()
{
    return lex::test::resident().fontKb;
}

TEST(Fonts, PagesOfFontFilesReadSoFarAreLetGoAndReadAgainWhenNeeded)
{
    QFont font(QString::fromUtf8("宋体"));
    font.setPixelSize(40);
    const QString text = QString::fromUtf8("说明请选择游戏关每前有初识词汇玩时先练再去挑战单你可以通过上面");
    QImage image(2000, 60, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(0, 50, text);
    }
    const QRawFont raw = QRawFont::fromFont(font);
    const quint32 glyph = raw.glyphIndexesForString(QString::fromUtf8("最")).value(0);
    const QPainterPath before = raw.pathForGlyph(glyph);

    EXPECT_GT(residentFontKb(), 0);
    EXPECT_GT(lex::releaseReadFontPages(), 0u);
    EXPECT_EQ(residentFontKb(), 0);
    const QPainterPath after = raw.pathForGlyph(glyph);
    EXPECT_FALSE(after.isEmpty());
    EXPECT_EQ(after, before) << "the glyph reads the same from the file again";
    EXPECT_GT(residentFontKb(), 0) << "its pages were mapped again";
}
#endif

}  // namespace

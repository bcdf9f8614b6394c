// Which installed face draws Chinese in each face the screens name.
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// The families of the faces that draw `text` in `font`, in order, in lower case
// (the face's own spelling varies with how it was found).
QStringList drawingFamilies(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns())
        families << run.rawFont().familyName().toLower();
    return families;
}

struct Face {
    const char* family;
    QFont::Weight weight;
};

TEST(Fonts, ChineseInEveryNamedFaceIsDrawnByTheSongFace)
{
    const Face faces[] = {
        {"宋体", QFont::Normal},          {"宋体", QFont::Bold},    {"新宋体", QFont::Normal},
        {"Times New Roman", QFont::Bold}, {"Arial", QFont::Normal}, {"Arial Black", QFont::Black},
        {"MS Sans Serif", QFont::Normal},
    };
    for (const Face& face : faces) {
        QFont font(QString::fromUtf8(face.family));
        font.setPixelSize(32);
        font.setWeight(face.weight);
        EXPECT_EQ(drawingFamilies(font, QString::fromUtf8("最后")), QStringList{"noto serif cjk sc"})
            << face.family << " weight " << face.weight << ": "
            << drawingFamilies(font, QString::fromUtf8("最后")).join(", ").toStdString();
    }
}

TEST(Fonts, LatinInArialBlackKeepsItsHeavySansFace)
{
    QFont font(QStringLiteral("Arial Black"));
    font.setPixelSize(32);
    font.setWeight(QFont::Black);
    EXPECT_EQ(drawingFamilies(font, QStringLiteral("finall_")), QStringList{"dejavu sans"});
}

}  // namespace

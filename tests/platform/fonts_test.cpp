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

#ifndef _WIN32
// What of the font files' mappings is resident, in kB.
long residentFontKb()
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool font = false;
    long kb = 0;
    while (std::getline(smaps, line)) {
        std::istringstream fields(line);
        std::string first, perms, offset, device, inode, path;
        fields >> first;
        if (first == "Rss:") {
            long rss = 0;
            fields >> rss;
            kb += font ? rss : 0;
        } else if (first.find('-') != std::string::npos && fields >> perms >> offset >> device >> inode) {
            fields >> path;
            font = path.ends_with(".ttc") || path.ends_with(".ttf") || path.ends_with(".otf");
        }
    }
    return kb;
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

// What releaseReadFontPages gives back: every text of the shipped screens
// and word tables drawn in its face, as the windows and the stage draw
// them, then the font files' resident pages and the process's resident
// size before and after the release, and what drawing it all again costs.
//   build/bench/font_pages_bench
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include "platform/Fonts.h"
#include "tests/support/Resident.h"

namespace {

// Resident kilobytes: of the whole process, and of its font file mappings.
std::pair<long, long> residentKb()
{
    const lex::test::Resident r = lex::test::resident();
    return {r.allKb, r.fontKb};
}

QString fileText(const char* relative)
{
    QFile file(QStringLiteral(LEX_SOURCE_DIR "/") + QString::fromUtf8(relative));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Each "face" "text" pair of the screens, and each cell of the word tables
// in the Song face and in the Latin face the fields use.
std::vector<std::pair<QString, QString>> shippedTexts()
{
    std::vector<std::pair<QString, QString>> texts;
    static const QRegularExpression pair(QStringLiteral("\"([^\"]+)\" \"([^\"]+)\""));
    for (const char* screens : {"assets/acquaintance/level1.screens", "assets/acquaintance/level2.screens",
                                "assets/level1game/level1game.screens"}) {
        for (auto m = pair.globalMatch(fileText(screens)); m.hasNext();) {
            const auto found = m.next();
            texts.emplace_back(found.captured(1), found.captured(2));
        }
    }
    for (const char* table : {"assets/words/level1.tsv", "assets/words/level2.tsv", "assets/words/level1game.tsv"})
        for (const QString& cell : fileText(table).split(QRegularExpression(QStringLiteral("[\t\n]"))))
            for (const char* face : {"宋体", "Times New Roman"})
                texts.emplace_back(QString::fromUtf8(face), cell);
    return texts;
}

double drawMs(const std::vector<std::pair<QString, QString>>& texts, std::initializer_list<int> sizes)
{
    QImage image(1200, 80, QImage::Format_ARGB32_Premultiplied);
    const auto start = std::chrono::steady_clock::now();
    for (int size : sizes) {
        QPainter painter(&image);
        for (const auto& [face, text] : texts) {
            QFont font(face);
            font.setPixelSize(size);
            painter.setFont(font);
            painter.drawText(0, 60, text);
        }
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    lex::installFontSubstitutions();
    const auto texts = shippedTexts();
    const double firstMs = drawMs(texts, {17, 24, 30, 40});
    const double cachedMs = drawMs(texts, {17, 24, 30, 40});
    // A size the glyph cache has none of: its outlines are read from the
    // files, here from pages still resident.
    const double newKeptMs = drawMs(texts, {33});
    const auto [before, fontsBefore] = residentKb();
    const std::size_t released = lex::releaseReadFontPages();
    const auto [after, fontsAfter] = residentKb();
    // Another new size, now from the pages just given back.
    const double newReleasedMs = drawMs(texts, {35});
    const auto [end, fontsEnd] = residentKb();
    std::printf("texts drawn: %zu, at 4 sizes; first %.0f ms, from the glyph cache %.0f ms\n", texts.size(), firstMs,
                cachedMs);
    std::printf("font files resident: %ld KB, after the release %ld KB (mappings %zu KB)\n", fontsBefore, fontsAfter,
                released / 1024);
    std::printf("process resident: %ld KB, after the release %ld KB: %ld KB given back\n", before, after,
                before - after);
    std::printf("a new size: %.0f ms with the pages kept, %.0f ms after the release; then font files %ld KB, "
                "process %ld KB\n",
                newKeptMs, newReleasedMs, fontsEnd, end);
    return 0;
}

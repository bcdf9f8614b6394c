#include "platform/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

#ifndef _WIN32
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>

#include <cstdio>
#include <cstring>
#include <strings.h>
#endif

namespace lex {

void warmUpFontConfiguration()
{
#ifndef _WIN32
    FcInit();
#endif
}

void warmUpFontDatabase()
{
    QFontDatabase::families();
}

#ifdef _WIN32

std::size_t releaseReadFontPages()
{
    return 0;
}

#else

namespace {
bool isFontFile(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    if (!dot)
        return false;
    for (const char* kind : {".ttf", ".ttc", ".otf", ".otc"})
        if (strcasecmp(dot, kind) == 0)
            return true;
    return false;
}
}  // namespace

// With every text of the shipped screens and word tables drawn at four
// sizes, the font files hold 10.8 MB of the 42.5 MB the process keeps
// resident; this gives all of it back. Drawing all of it at a size not yet
// drawn takes 2 to 4 ms more after it (about 52 ms against 49), and maps
// 10 MB in again (build/bench/font_pages_bench).
std::size_t releaseReadFontPages()
{
    // The map list, not the per-page figures: reading those costs the event
    // loop several milliseconds.
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return 0;
    std::size_t released = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long start = 0, end = 0;
        char perms[8] = {}, path[4096] = {};
        // "start-end perms offset device inode path"; only what the font
        // reader maps: a read-only private copy of a font file.
        if (std::sscanf(line, "%lx-%lx %7s %*s %*s %*s %4095s", &start, &end, perms, path) == 4
            && std::strcmp(perms, "r--p") == 0 && isFontFile(path)
            && madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0)
            released += end - start;
    }
    std::fclose(maps);
    return released;
}

#endif

#ifdef _WIN32

// Windows has the faces themselves; each is tried under its own name first.
// What follows it stands in where a system lacks it (a Wine prefix, say).
void installFontSubstitutions()
{
    const QStringList song = {QStringLiteral("SimSun"), QStringLiteral("NSimSun"), QStringLiteral("Noto Serif CJK SC"),
                              QStringLiteral("Microsoft YaHei")};
    QFont::insertSubstitutions(QString::fromUtf8("宋体"), song);
    QFont::insertSubstitutions(QString::fromUtf8("新宋体"), QStringList() << QStringLiteral("NSimSun") << song);
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               QStringList() << QStringLiteral("Liberation Serif") << song);
    QFont::insertSubstitutions(QStringLiteral("Arial"), QStringList() << QStringLiteral("Liberation Sans") << song);
    // Chinese in it falls back to the Song face too, not to the first CJK face found.
    QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                               QStringList() << QStringLiteral("Arial") << QStringLiteral("DejaVu Sans") << song);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList() << QStringLiteral("Microsoft Sans Serif")
                                             << QStringLiteral("Liberation Sans") << song);
}

#else

namespace {

// fontconfig itself names a sans CJK face for "宋体" (Chinese text goes to the
// language's default sans face), and Qt asks it whenever a face lacks a
// glyph.  These rules put the Song face first for each of its names, at
// every weight, for this program's every question to fontconfig.
const char kSongRules[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern"><test name="family"><string>宋体</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Noto Serif CJK SC</string></edit></match>
  <match target="pattern"><test name="family"><string>新宋体</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Noto Serif CJK SC</string></edit></match>
  <match target="pattern"><test name="family"><string>SimSun</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Noto Serif CJK SC</string></edit></match>
  <match target="pattern"><test name="family"><string>NSimSun</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Noto Serif CJK SC</string></edit></match>
</fontconfig>
)";

}  // namespace

void installFontSubstitutions()
{
    static const bool songRulesLoaded = [] {
        FcInit();
        return FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kSongRules),
                                              FcTrue)
            == FcTrue;
    }();
    (void)songRulesLoaded;
    const QString song = QStringLiteral("Noto Serif CJK SC");
    // The sans face only where no Song face is installed: Chinese in it
    // beats no Chinese at all.
    for (const char* face : {"宋体", "新宋体", "SimSun", "NSimSun"})
        QFont::insertSubstitutions(QString::fromUtf8(face),
                                   QStringList() << song << QStringLiteral("Noto Sans CJK SC"));
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               QStringList() << QStringLiteral("Liberation Serif") << song);
    QFont::insertSubstitutions(QStringLiteral("Arial"), QStringList() << QStringLiteral("Liberation Sans") << song);
    // No metric clone exists for these two: the nearest heavy and plain sans
    // faces.  Chinese in them falls back to the Song face like every other
    // face here, whose bold is loaded already, not to a sans CJK face of its own.
    QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                               QStringList()
                                   << QStringLiteral("DejaVu Sans") << QStringLiteral("Liberation Sans") << song);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList() << QStringLiteral("Liberation Sans") << song);
}

#endif

}  // namespace lex

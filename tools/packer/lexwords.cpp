// lexwords [--level1 <table>] <manifest>...: checks the word tables the
// movies pack, at build time, and names the file, row and column of the
// first fault in each, as the program names them in a teacher's list.
// With --level1, the rolling-ball match's table is also checked against
// level 1's table, whose headwords the match's clips are made from.
//
// lexwords --headwords <table>: the headwords of a word table as the reader
// reads it, one a line (the clips' keys, for a cross build's configure).
#include <cstring>
#include <iostream>

#include "tools/packer/MoviePacker.h"

#include <QGuiApplication>

#include "platform/Fonts.h"
#include "tools/packer/WordTables.h"

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--headwords") == 0) {
        try {
            const auto bytes = lex::pack::readFile(argv[2]);
            const std::string text(bytes.begin(), bytes.end());
            for (const auto& row : lex::words::readWordList(lex::words::Columns::Acquaintance, argv[2], text).rows)
                std::cout << row[0] << "\n";
        } catch (const std::exception& e) {
            std::cout << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    int first = 1;
    std::filesystem::path level1;
    if (argc > 2 && std::strcmp(argv[1], "--level1") == 0) {
        level1 = argv[2];
        first = 3;
    }
    if (argc <= first) {
        std::cerr << "usage: lexwords [--level1 <table>] <manifest>...\n       lexwords --headwords <table>\n";
        return 2;
    }
    // Widths are measured as the stage draws them, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    lex::installFontSubstitutions();
    int failed = 0;
    for (int i = first; i < argc; ++i) {
        try {
            for (const auto& warning : lex::words::checkManifestWordTables(argv[i], level1))
                std::cerr << "lexwords: warning: " << warning << "\n";
        } catch (const std::exception& e) {
            std::cerr << "lexwords: " << e.what() << "\n";
            failed = 1;
        }
    }
    return failed;
}

// lexwords <manifest>...: checks the word tables the movies pack, at build
// time, and names the file, row and field of the first fault in each.
#include <iostream>

#include <QGuiApplication>

#include "platform/Fonts.h"
#include "tools/packer/WordTables.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: lexwords <manifest>...\n";
        return 2;
    }
    // Widths are measured as the stage draws them, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    lex::installFontSubstitutions();
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        try {
            for (const auto& warning : lex::words::checkManifestWordTables(argv[i]))
                std::cerr << "lexwords: warning: " << warning << "\n";
        } catch (const std::exception& e) {
            std::cerr << "lexwords: " << e.what() << "\n";
            failed = 1;
        }
    }
    return failed;
}

#include <cstdlib>

#include <QApplication>
#include <gtest/gtest.h>

#include "platform/Fonts.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM") || !*std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER"))
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    QApplication app(argc, argv);
    lex::installFontSubstitutions();  // the faces the screens name, as the program maps them
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

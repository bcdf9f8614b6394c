#include <cstdlib>

#include <QApplication>
#include <gtest/gtest.h>

#include "platform/Fonts.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    lex::installFontSubstitutions();  // the faces the screens name, as the program maps them
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

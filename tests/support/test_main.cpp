#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/Fonts.h"

namespace {

// The offscreen platform's one screen is 800 x 600 unless told otherwise,
// which the windows do not fit.  The tests' screen is 1280 x 1024 logical
// pixels at every scale factor (LEX_TEST_SCREEN="<w>x<h>" names another),
// described in a file the platform reads as the application starts.
QString describeOffscreenScreen()
{
    int width = 1280, height = 1024;
    const QByteArray asked = qgetenv("LEX_TEST_SCREEN");
    if (!asked.isEmpty() && std::sscanf(asked.constData(), "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "LEX_TEST_SCREEN=%s is not <width>x<height>\n", asked.constData());
        std::exit(2);
    }
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").toDouble() : 1;
    // Relative: a path with a drive letter would end the platform's argument at its colon.
    const QString path = QStringLiteral("lex-test-screen-%1.json").arg(QCoreApplication::applicationPid());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2, )"
                              R"("logicalDpi": 96, "logicalBpp": 32, "dpr": 1}]})")
                   .arg(std::lround(width * scale))
                   .arg(std::lround(height * scale))
                   .toUtf8());
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QString screenFile;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        screenFile = describeOffscreenScreen();
        if (!screenFile.isEmpty())
            qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screenFile).toUtf8());
    }
    if (!qEnvironmentVariableIsSet("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    if (!screenFile.isEmpty()) {
        QFile::remove(screenFile);
        qputenv("QT_QPA_PLATFORM", "offscreen");  // for the programs a test starts
    }
    lex::installFontSubstitutions();  // the faces the screens name, as the program maps them
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

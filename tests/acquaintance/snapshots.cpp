// Writes PNG snapshots of every kind of screen of both levels, drawn into
// the player's 833 x 665 area:  acquaintance_snapshots <output folder>

#include <cstdio>
#include <string>

#include <QDir>
#include <QGuiApplication>

#include "activities/acquaintance/AcquaintanceActivity.h"
#include "platform/Fonts.h"
#include "tests/acquaintance/Fixture.h"
#include "tests/acquaintance/Render.h"

using namespace lex;
using namespace lex::acquaintance;

namespace {

struct Shot {
    // Declared, like content, before the activity that is built from them, so that both outlive
    // it. The fixed draws make the question pictures the same on each run.
    test::FakeHost host{{17, 2, 5, 1, 40, 3}};
    MovieContent content;
    std::unique_ptr<AcquaintanceActivity> activity;
    QString dir;
    int level;

    Shot(int lvl, QString folder) : content(test::movieContent(lvl)), dir(std::move(folder)), level(lvl)
    {
        activity = std::make_unique<AcquaintanceActivity>(content, host);
        activity->start();
    }
    // Goes by button and not by position, so the same steps serve both levels despite their
    // different layouts.
    void click(Button b) { activity->clickButton(b); }
    void save(const char* name)
    {
        QString path = QString("%1/level%2-%3.png").arg(dir).arg(level).arg(name);
        test::render(*activity, 833, 665).save(path);
        std::printf("%s\n", qPrintable(path));
    }
};

void shoot(int level, const QString& dir)
{
    Shot s(level, dir);
    s.save("opening");
    s.activity->tick();
    s.save("menu");
    s.click(Button::EnterPass);
    s.save("word0");
    s.click(Button::Next);
    s.save("word1");
    const int last = s.activity->rules().wordCount() - 1;
    // Word 1 is on screen here, so 34 more clicks reach word 35.
    for (int i = 1; i < 35; ++i)
        s.click(Button::Next);
    s.save("word35");
    for (int i = 35; i < last; ++i)
        s.click(Button::Next);
    s.save("wordlast");
    s.click(Button::Again);
    s.click(Button::EnterPractice);
    s.save("intro");
    s.click(Button::Start);
    s.save("question");
    // Seven answers, A B C D A B C, bring up the eighth question.
    for (int i = 0; i < 7; ++i)
        s.click(static_cast<Button>(static_cast<int>(Button::LetterA) + i % 4));
    s.save("question8");
    // Each answer lowers nl by one, right or wrong, so the loop ends with the last question still
    // shown.
    while (s.activity->rules().nl > 0)
        s.click(Button::LetterC);
    s.save("questionend");
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to be set before the application object is built, which is when Qt chooses its platform
    // plugin. Offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    lex::installFontSubstitutions();
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("snapshots");
    // Creates missing parent folders too and accepts a folder that already exists.
    QDir().mkpath(dir);
    shoot(1, dir);
    shoot(2, dir);
    return 0;
}

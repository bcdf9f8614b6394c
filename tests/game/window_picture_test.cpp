// The whole game window, rendered as it is shown: its player area must hold
// exactly what the stage runner draws for the same movie, frame, seed and
// pointer.  Run once as is and once with QT_SCALE_FACTOR=2.
#include <filesystem>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "game/MovieTable.h"
#include "game/Unit2.h"
#include "platform/ErrorDisplay.h"
#include "platform/ProgramFolder.h"
#include "platform/Resources.h"
#include "platform/SafeFile.h"
#include "player/SoundOutput.h"
#include "shell/Activities.h"
#include "shell/Unit1.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kSeed = 7;
const QRect kPlayerArea(8, 24, 833, 665);

class WindowPictureOf : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("lexpicture-" + std::to_string(QCoreApplication::applicationPid()));
        fs::create_directories(folder);
        setProgramFolderForTesting(folder);
        setErrorSinkForTesting([this](const QString& text) { errors << text; });
        registerActivities(registry);
        form1 = std::make_unique<TForm1>();
        form2 = new TForm2(form1.get(), registry);
        form1->setGameWindow(form2);
        form1->show();
        form1->BitBtn1Click();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form2));
        // The pointer rests off the player until a test moves it there.
        QCursor::setPos(form2->mapToGlobal(QPoint(1000, 700)));
    }
    void TearDown() override
    {
        form1.reset();
        setErrorSinkForTesting(nullptr);
        setProgramFolderForTesting({});
        fs::remove_all(folder);
    }

    MoviePlayer& shown() { return form2->ShockwaveFlash1->player(); }

    // The stage runner's player with the chooser entry's movie, and the
    // shown player set to the same seed and clock.
    MoviePlayer& startRunner(int entry)
    {
        const MovieRow* row = movieForChooserEntry(entry);
        EXPECT_NE(row, nullptr);
        runner_ = std::make_unique<MoviePlayer>(registry, *silent_, kSeed);
        MoviePlayer& runner = *runner_;
        runner.setArea(kPlayerArea.size());
        runner.setClock([&runner] { return runner.framesPlayed() * 1000 / 12; });
        const fs::path file = folder / "runner.swf";
        writeWholeFile(file, findResource("SWF", row->resource));
        runner.setMovie(file);
        runner.play();
        shown().reseed(kSeed);
        shown().setClock([this] { return shown().framesPlayed() * 1000 / 12; });
        return runner;
    }

    // The player area of the whole window, in device pixels.
    QImage windowPlayerArea()
    {
        QImage whole = form2->grab().toImage();
        const qreal ratio = whole.devicePixelRatio();
        QRect area(kPlayerArea.topLeft() * ratio, kPlayerArea.size() * ratio);
        return whole.copy(area).convertToFormat(QImage::Format_RGB32);
    }

    // What the stage runner draws: its own player, painted into a bare image.
    static QImage stageRunnerPicture(MoviePlayer& player, qreal ratio)
    {
        QImage image(kPlayerArea.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        player.render(painter, kPlayerArea.size());
        painter.end();
        image.setDevicePixelRatio(1);
        return image;
    }

    fs::path folder;
    std::unique_ptr<SoundOutput> silent_ = makeSilentSoundOutput();
    std::unique_ptr<MoviePlayer> runner_;
    ActivityRegistry registry;
    std::unique_ptr<TForm1> form1;
    TForm2* form2 = nullptr;
    QStringList errors;
};

// The first pixel where two pictures differ, or "" when they are the same.
std::string firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first at (" + std::to_string(x) + ", " + std::to_string(y)
                    + "): " + QColor(a.pixel(x, y)).name().toStdString() + " shown, "
                    + QColor(b.pixel(x, y)).name().toStdString() + " drawn";
    return "";
}

class WindowPicture : public WindowPictureOf, public testing::WithParamInterface<int> { };

}  // namespace

TEST_P(WindowPicture, PlayerAreaIsWhatTheStageRunnerDraws)
{
    const int entry = GetParam();
    MoviePlayer& runner = startRunner(entry);
    // Through the chooser, as the student picks it.
    form2->ComboBox1->setCurrentIndex(entry);
    emit form2->ComboBox1->activated(entry);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();

    const qreal ratio = form2->devicePixelRatioF();
    // The first frame, then frames with the pointer resting over the stage.
    const QPoint pointer(300, 420);
    for (int frame = 1; frame <= 40; ++frame) {
        if (frame > 1) {
            shown().advance();
            runner.advance();
        }
        if (frame == 20) {
            QMouseEvent move(QEvent::MouseMove, pointer, form2->ShockwaveFlash1->mapToGlobal(pointer), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(form2->ShockwaveFlash1, &move);
            runner.mouseMove(pointer);
        }
        if (frame == 1 || frame == 20 || frame == 40) {
            EXPECT_EQ(firstDifference(windowPlayerArea(), stageRunnerPicture(runner, ratio)), "")
                << "entry " << entry << ", frame " << frame << ", device pixel ratio " << ratio;
        }
    }
}

TEST_F(WindowPictureOf, LetterShootingSightIsAtTheRestingPointerFromTheFirstTickAfterAKeyboardLoad)
{
    const int entry = 3;
    MoviePlayer& runner = startRunner(entry);
    const QPoint pointer(140, 90);  // over the sky, away from the cards
    QCursor::setPos(form2->ShockwaveFlash1->mapToGlobal(pointer));
    runner.mouseMove(pointer);

    form2->ComboBox1->setFocus();
    form2->ComboBox1->setCurrentIndex(entry - 1);
    shown().reseed(kSeed);
    QTest::keyClick(form2->ComboBox1, Qt::Key_Down);
    ASSERT_EQ(form2->ComboBox1->currentIndex(), entry);
    shown().advance();
    runner.advance();
    EXPECT_EQ(firstDifference(windowPlayerArea(), stageRunnerPicture(runner, form2->devicePixelRatioF())), "");
    EXPECT_TRUE(shown().systemPointerHidden());
}

INSTANTIATE_TEST_SUITE_P(Entries, WindowPicture, testing::Range(0, 16));

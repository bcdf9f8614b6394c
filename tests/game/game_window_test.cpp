#include <cmath>
#include <filesystem>

#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "game/MovieTable.h"
#include "game/Unit2.h"
#include "game/WarmUp.h"
#include "toolkit/KeptPictures.h"
#include "platform/ErrorDisplay.h"
#include "platform/Fonts.h"
#include "platform/ProgramFolder.h"
#include "shell/Activities.h"
#include "shell/Unit1.h"

using namespace lex;
namespace fs = std::filesystem;

namespace {

class GameWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("lexwindow-" + std::to_string(QCoreApplication::applicationPid()));
        fs::create_directories(folder);
        setProgramFolderForTesting(folder);
        setErrorSinkForTesting([this](const QString& text) { errors << text; });
        installFontSubstitutions();
        registerActivities(registry);
        form1 = std::make_unique<TForm1>(windowFrames);
        form2 = new TForm2(form1.get(), registry, windowFrames, ahead);
        form1->setGameWindow(form2);
    }
    void TearDown() override
    {
        form1.reset();
        setErrorSinkForTesting(nullptr);
        setProgramFolderForTesting({});
        fs::remove_all(folder);
    }
    const MovieContent& content() { return *form2->ShockwaveFlash1->player().content(); }
    std::int64_t frames() { return form2->ShockwaveFlash1->player().framesPlayed(); }
    // What start-up does once the main window has painted its first frame.
    void afterTheMainWindowIsPainted() { form2->prepareChooser(); }
    // An entry picked from the list.
    void pick(int entry)
    {
        form2->ComboBox1->setCurrentIndex(entry);
        emit form2->ComboBox1->activated(entry);
    }
    // Text typed through the input method, as a student types Chinese.
    void type(const QString& text)
    {
        form2->ComboBox1->lineEdit()->selectAll();
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(form2->ComboBox1->lineEdit(), &event);
    }
    void runFrames(int n)
    {
        for (int i = 0; i < n; ++i)
            form2->ShockwaveFlash1->player().advance();
    }

    fs::path folder;
    ActivityRegistry registry;
    WindowFrames windowFrames;
    WorkAhead ahead;  // what the game window's player shares with the warm-up's
    std::unique_ptr<TForm1> form1;
    TForm2* form2 = nullptr;
    QStringList errors;
};

}  // namespace

TEST_F(GameWindowTest, OpensHiddenWithTheIntroductionAndTheChooserPrompt)
{
    EXPECT_FALSE(form2->isVisible());
    // The introduction is 801 wide, a width that no chooser entry's movie has; later tests use it
    // to tell that the introduction is still loaded.
    EXPECT_EQ(content().stageWidth, 801);
    afterTheMainWindowIsPainted();
    EXPECT_EQ(form2->ComboBox1->currentText(), QStringLiteral("游戏选择"));
    // The prompt is only text in the field. No entry is selected, so the first one can still be
    // picked as a change.
    EXPECT_EQ(form2->ComboBox1->currentIndex(), -1);
    ASSERT_EQ(form2->ComboBox1->count(), 18);
    EXPECT_EQ(form2->ComboBox1->itemText(0), QStringLiteral("第1关初识词汇"));
    EXPECT_EQ(form2->ComboBox1->itemText(15), QStringLiteral("第10关单词游戏"));
    EXPECT_EQ(form2->ComboBox1->itemText(16), QString::fromUtf8("第\u2026关单词游戏"));
    EXPECT_EQ(form2->ComboBox1->itemText(17), QString::fromUtf8("  \u2026 \u2026"));
    EXPECT_EQ(form2->ComboBox1->maxVisibleItems(), 8);
    QStringList lines = form2->Memo1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines.first(), QStringLiteral("说明："));
    EXPECT_EQ(lines.last(), QStringLiteral("游戏关。"));
    EXPECT_FALSE(form2->Memo1->isReadOnly());
    EXPECT_EQ(form2->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(GameWindowTest, TheChooserIsFilledOnceByWhicheverComesFirstOfStartUpAndTheFirstShow)
{
    // Built without its text, which is most of the window's making.
    EXPECT_EQ(form2->ComboBox1->count(), 0);
    EXPECT_EQ(form2->ComboBox1->lineEdit(), nullptr);
    // The student is quicker than start-up: the window's showing fills it.
    form2->show();
    ASSERT_EQ(form2->ComboBox1->count(), 18);
    ASSERT_NE(form2->ComboBox1->lineEdit(), nullptr);
    EXPECT_EQ(form2->ComboBox1->currentText(), QStringLiteral("游戏选择"));
    EXPECT_EQ(form2->ComboBox1->currentIndex(), -1);
    afterTheMainWindowIsPainted();
    // A second filling would have left 36 entries.
    EXPECT_EQ(form2->ComboBox1->count(), 18);
    // The field reports typing, once: an entry's text loads it.
    form2->ComboBox1->setFocus();
    type(QStringLiteral("第2关初识词汇"));
    EXPECT_EQ(form2->chooserIndex(), 2);
    EXPECT_EQ(content().frameCount, 110);
    EXPECT_EQ(frames(), 0);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(GameWindowTest, ArrowKeysLoadEachStepAndTheSameEntryStartsOver)
{
    form2->show();
    form2->ComboBox1->setFocus();
    // From index -1 the first Down selects entry 0 and the second selects entry 1; a movie is
    // loaded at both steps, with the list closed.
    QTest::keyClick(form2->ComboBox1, Qt::Key_Down);
    EXPECT_EQ(form2->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(content().activityKind, "acquaintance");
    QTest::keyClick(form2->ComboBox1, Qt::Key_Down);
    EXPECT_EQ(content().activityKind, "level1game");
    // Moves the count off 0, so that the 0 expected below can only come from a new load.
    runFrames(5);
    EXPECT_EQ(frames(), 5);
    // The list reports entry 1 again: the game starts over.
    emit form2->ComboBox1->activated(1);
    EXPECT_EQ(frames(), 0);
    EXPECT_TRUE(errors.isEmpty());
}

// The entry under the pointer or the keys has its first frames drawn while
// the student decides: picking it puts them up, drawing nothing anew, even
// after other movies filled the handed-down pictures in between.
TEST_F(GameWindowTest, AHighlightedEntrysFirstFrameIsDrawnBeforeItIsPicked)
{
    form2->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form2));
    for (int entry : {0, 1, 3}) {
        ahead.pictures.clear();
        for (int other : {2, 4, 1, 0})
            if (other != entry)
                warmUpActivity(registry, ahead, movieForChooserEntry(other)->resource, form2->ShockwaveFlash1->size(),
                               true, form2->devicePixelRatioF());
        emit form2->ComboBox1->highlighted(entry);
        QCoreApplication::processEvents();  // the student decides
        const std::uint64_t drawnBefore = ahead.pictures.drawn();
        pick(entry);
        form2->ShockwaveFlash1->repaint();
        EXPECT_EQ(ahead.pictures.drawn(), drawnBefore) << "entry " << entry;
        EXPECT_TRUE(errors.isEmpty());
    }
}

TEST_F(GameWindowTest, EntriesWithoutAMovieAndTypingChangeNothing)
{
    afterTheMainWindowIsPainted();
    pick(3);
    EXPECT_EQ(content().activityKind, "lettershoot");
    // Three frames serve as a marker: had any of the following steps reloaded a movie, the count
    // would be 0 again.
    runFrames(3);
    for (int entry : {16, 17})
        pick(entry);
    EXPECT_EQ(frames(), 3);
    // Typing: an edit that is no entry's text reports -1 and loads nothing.
    form2->ComboBox1->setFocus();
    // This is the beginning of entry 2's text, so it also shows that a partial match is not taken
    // for a choice.
    type(QStringLiteral("第2关"));
    EXPECT_EQ(form2->chooserIndex(), -1);
    EXPECT_EQ(frames(), 3);
    // Typing an entry's text exactly picks that entry.
    type(QStringLiteral("第2关初识词汇"));
    EXPECT_EQ(form2->chooserIndex(), 2);
    EXPECT_EQ(content().stageWidth, 720);
    EXPECT_EQ(content().frameCount, 110);
}

TEST_F(GameWindowTest, ReturnHidesTheWindowAndTheMovieRunsOn)
{
    form1->show();
    form1->BitBtn1->click();
    EXPECT_TRUE(form2->isVisible());
    pick(1);
    runFrames(4);
    form2->BitBtn1->click();
    EXPECT_FALSE(form2->isVisible());
    EXPECT_TRUE(form1->isVisible());
    runFrames(2);
    form1->BitBtn1->click();
    EXPECT_TRUE(form2->isVisible());
    EXPECT_EQ(content().activityKind, "level1game");
    // Four frames before hiding plus two while hidden. A load on showing the window again would
    // have set the count back to 0.
    EXPECT_EQ(frames(), 6);
    // The title-bar close only hides it too.
    form2->close();
    EXPECT_FALSE(form2->isVisible());
    EXPECT_TRUE(form1->isVisible());
}

TEST_F(GameWindowTest, AFailedLoadIsShownWithAFullStopAndThePlayerKeepsItsMovie)
{
    afterTheMainWindowIsPainted();
    // This folder is not created, so the movie file cannot be written there.
    setProgramFolderForTesting(folder / "missing");
    pick(0);
    // The failure arrives at the error sink as one text; no exception leaves the signal's handler.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Cannot create file \""))) << errors[0].toStdString();
#ifdef _WIN32
    // The system's own reason already ends in a full stop: none is added.
    EXPECT_TRUE(errors[0].endsWith(QLatin1Char('.')) && !errors[0].endsWith(QStringLiteral("..")))
        << errors[0].toStdString();
#else
    // The system's reason has no full stop here, so the display adds one.
    EXPECT_TRUE(errors[0].endsWith(QStringLiteral("No such file or directory."))) << errors[0].toStdString();
#endif
    EXPECT_EQ(content().stageWidth, 801);
}

TEST_F(GameWindowTest, WindowsSitWhereTheyAreStored)
{
    form1->show();
    form1->BitBtn1->click();
    // The second pass handles events that were posted while the first one ran.
    QApplication::processEvents();
    QApplication::processEvents();
    // Position and size of the whole frame, title bar and borders included, in screen coordinates.
    EXPECT_EQ(form1->frameGeometry(), QRect(10, 8, 1006, 715));
    EXPECT_EQ(form2->frameGeometry(), QRect(5, 15, 1018, 737));
    EXPECT_EQ(form1->Image1->geometry(), QRect(232, 72, 409, 615));
    // The picture keeps its own size, which is larger than the 409 x 615 control showing it.
    EXPECT_EQ(form1->Image1->picture().size(), QSize(453, 628));
    EXPECT_EQ(form2->ShockwaveFlash1->geometry(), QRect(8, 24, 833, 665));
    EXPECT_EQ(form1->BitBtn1->nextInFocusChain(), form1->BitBtn4);
    EXPECT_EQ(form2->BitBtn1->nextInFocusChain(), form2->ComboBox1);
}

// Run on the tests' 1280 x 1024 screen, where the design is kept, and on a
// 1280 x 720 one at ratio 1 and 2 (LEX_TEST_SCREEN), where it is drawn smaller.
TEST_F(GameWindowTest, BothWindowsLieOnTheAvailableAreaWithEveryControlInside)
{
    form1->show();
    form1->BitBtn1->click();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const QRect available = form1->screen()->availableGeometry();
    const QRect gameDesign(5, 15, 1018, 737);
    const std::pair<QWidget*, const WindowFit*> windows[] = {{form1.get(), &form1->fit()}, {form2, &form2->fit()}};
    for (auto [window, fit] : windows) {
        const std::string name = window->objectName().toStdString();
        EXPECT_TRUE(available.contains(window->frameGeometry())) << name << " runs off the screen";
        for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(control->isWindow() || window->rect().contains(control->geometry()))
                << name << ": " << control->objectName().toStdString() << " lies outside the window";
    }
    const double factor = form2->fit().factor();
    EXPECT_EQ(factor < 1, !available.contains(gameDesign));
    EXPECT_NEAR(form2->ShockwaveFlash1->width(), 833 * factor, 1);
    EXPECT_NEAR(form2->ShockwaveFlash1->height(), 665 * factor, 1);
    EXPECT_EQ(form2->BitBtn1->font().pixelSize(), int(29 * factor + 1e-6));
    for (auto [window, fit] : windows) {
        EXPECT_EQ(window->font().family(), QStringLiteral("MS Sans Serif")) << window->objectName().toStdString();
        EXPECT_EQ(window->font().pixelSize(), int(11 * fit->factor() + 1e-6)) << window->objectName().toStdString();
    }
    EXPECT_EQ(form2->frameGeometry().bottom() == available.bottom(), factor < 1)
        << "a fitted window stands on the bottom";
}

// The instructions box's 1-pixel grey frame shows on all four sides, also
// where its edges fall between device pixels: run at ratio 1.25, 1.5 and
// 1.75 on 1280 x 720 and 800 x 600 screens too.
TEST_F(GameWindowTest, TheInstructionsBoxShowsAllFourLinesOfItsFrame)
{
    form2->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form2));
    const QImage window = form2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = window.devicePixelRatio();
    const QRectF box(QRectF(form2->Memo1->geometry()).topLeft() * ratio,
                     QRectF(form2->Memo1->geometry()).size() * ratio);
    const int left = int(std::floor(box.left())), right = int(std::ceil(box.right())) - 1;
    const int top = int(std::floor(box.top())), bottom = int(std::ceil(box.bottom())) - 1;
    // A grey line, darker than the box's face and the window's, along a whole side within a pixel of its edge.
    auto grey = [&](int x, int y) {
        const QRgb c = window.pixel(x, y);
        return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) < 215;
    };
    auto column = [&](int x) {
        for (int y = top + 3; y <= bottom - 3; ++y)
            if (!grey(x, y))
                return false;
        return true;
    };
    auto row = [&](int y) {
        for (int x = left + 3; x <= right - 3; ++x)
            if (!grey(x, y))
                return false;
        return true;
    };
    const std::string at = "at ratio " + std::to_string(ratio) + ", box " + std::to_string(box.left()) + ","
        + std::to_string(box.top()) + " " + std::to_string(box.width()) + " x " + std::to_string(box.height());
    EXPECT_TRUE(column(left) || column(left + 1)) << "no left line " << at;
    EXPECT_TRUE(column(right) || column(right - 1)) << "no right line " << at;
    EXPECT_TRUE(row(top) || row(top + 1)) << "no top line " << at;
    EXPECT_TRUE(row(bottom) || row(bottom - 1)) << "no bottom line " << at;
}

TEST(ErrorDisplay, AddsAFullStopOnlyWhereTheTextLacksOne)
{
    EXPECT_EQ(errorDisplayText("Stream write error"), QStringLiteral("Stream write error."));
    EXPECT_EQ(errorDisplayText("Done."), QStringLiteral("Done."));
    EXPECT_EQ(errorDisplayText("请稍后再试。"), QStringLiteral("请稍后再试。"));
}

TEST_F(GameWindowTest, WithNothingChosenTheListOpensAtItsTopRow)
{
    form1->show();
    form1->BitBtn1Click();
    QComboBox* chooser = form2->ComboBox1;
    chooser->showPopup();
    // Leaves the list scrolled down, so the second opening has to bring it back to the top by
    // itself. Only 8 of the 18 entries show at a time, which is why the position matters.
    chooser->view()->scrollToBottom();
    chooser->hidePopup();
    chooser->showPopup();
    QAbstractItemView* list = chooser->view();
    // A point just inside the top left corner of the list, which lies in whichever row is shown
    // first.
    EXPECT_EQ(list->indexAt(QPoint(4, 2)).row(), 0);
    chooser->hidePopup();
    EXPECT_EQ(chooser->currentIndex(), -1);
}

// Also run on a 1280 x 720 screen at ratio 1 and 2 (LEX_TEST_SCREEN), where
// the window is drawn smaller: the list's scroll bar and the field's arrow
// shrink with it and leave every entry its whole text.
TEST_F(GameWindowTest, EveryChooserEntryShowsWholeInTheFieldAndTheOpenList)
{
    form1->show();
    form1->BitBtn1Click();
    QComboBox* chooser = form2->ComboBox1;
    chooser->showPopup();
    QAbstractItemView* list = chooser->view();
    const QFontMetrics listText(list->font());
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QLineEdit* field = chooser->lineEdit();
    const QFontMetrics fieldText(field->font());
    const QMargins inField = field->textMargins();
    for (int i = 0; i < chooser->count(); ++i) {
        const QString entry = chooser->itemText(i);
        const int rowWidth = list->visualRect(chooser->model()->index(i, 0)).width();
        // Drawn from the row's margin on.
        EXPECT_LE(margin + listText.horizontalAdvance(entry), rowWidth)
            << "entry " << i << " is cut short in the open list";
        // Within the two pixels QLineEdit keeps either side, a sliver may go.
        EXPECT_LE(fieldText.horizontalAdvance(entry) + inField.left() + inField.right(), field->width())
            << "entry " << i << " runs past the field";
    }
    chooser->hidePopup();
}

TEST_F(GameWindowTest, TabInTheInstructionsMovesTheFocusOn)
{
    form1->show();
    form1->BitBtn1Click();
    // Keyboard focus belongs to the active window; without this, focusWidget could return null
    // even after setFocus.
    QApplication::setActiveWindow(form2);
    const QString before = form2->Memo1->toPlainText();
    form2->Memo1->setFocus();
    QTest::keyClick(form2->Memo1, Qt::Key_Tab);
    // The memo is editable, so a Tab it kept for itself would show up as a character in its text.
    EXPECT_EQ(form2->Memo1->toPlainText().toStdString(), before.toStdString());
    EXPECT_EQ(QApplication::focusWidget(), form2->ShockwaveFlash1);
}

// Draws the same text with the same font once freely and once in the chooser's field, and compares
// the heights of the painted ink. A field that clips its glyphs shows fewer rows.
TEST_F(GameWindowTest, ChooserFieldShowsWholeGlyphsNearItsMiddle)
{
    form1->show();
    form1->BitBtn1Click();
    QLineEdit* field = form2->ComboBox1->lineEdit();
    // Blue must exceed both other channels by more than 80. Pure blue passes with 255, white fails
    // with 0, and a faint smoothed edge such as 200, 200, 255 fails with 55.
    auto isInk = [](QColor c) { return c.blue() - c.red() > 80 && c.blue() - c.green() > 80; };
    // First and last rows holding the blue text.
    auto inkRows = [&](const QImage& image) {
        // Without any ink these starting values remain and give a negative span, which cannot
        // match that of drawn text.
        int top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (isInk(image.pixelColor(x, y))) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return std::pair{top, bottom};
    };
    // The Latin sample has descenders, which a field that is too low cuts off first; the other is
    // the chooser's own prompt.
    for (const char* text : {"gypq", "游戏选择"}) {
        const QString shown = QString::fromUtf8(text);
        // Large enough for the text on its baseline at y = 60 to be drawn without clipping.
        QImage free(300, 100, QImage::Format_RGB32);
        free.fill(Qt::white);
        QPainter painter(&free);
        painter.setFont(field->font());
        painter.setPen(QColor(0x00, 0x00, 0xFF));
        painter.drawText(10, 60, shown);
        painter.end();
        form2->ComboBox1->setEditText(shown);
        auto [top, bottom] = inkRows(field->grab().toImage());
        auto [freeTop, freeBottom] = inkRows(free);
        // Spans are compared, not positions, because the baseline lies elsewhere in the two
        // images.
        EXPECT_EQ(bottom - top, freeBottom - freeTop) << text << ": cut off by the field";
        // The g is U+0067 and is skipped; the first character of the prompt is U+6E38 and is
        // checked.
        if (shown.front().unicode() > 0x2000) {  // ideographs fill their em: they sit in the middle
            // Both sides are twice the middle, which avoids halves, so 4 allows the ink to sit two
            // pixels off. Ink in rows 5 to 18 of a field 24 high gives 23 against 23.
            EXPECT_LE(std::abs((top + bottom) - (field->height() - 1)), 4) << text << ": off the middle";
        }
    }
}

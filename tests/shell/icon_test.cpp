// The program icon as start-up reads it: decoded beside the window building.
#include <thread>

#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

#include "shell/Unit1.h"

TEST(ProgramIcon, DecodesOnAnotherThreadToTheSixteenPixelHouseThenItsLargerSizes)
{
    QList<QImage> pictures;
    // The join comes before any read of the list: the thread writes it through a reference, and a
    // thread still joinable when destroyed would end the process.
    std::thread([&pictures] { pictures = lex::decodeProgramIcon(); }).join();
    ASSERT_FALSE(pictures.isEmpty());
    const QImage& house = pictures.front();
    ASSERT_EQ(house.size(), QSize(16, 16));
    EXPECT_TRUE(house.hasAlphaChannel());
    int clear = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            clear += qAlpha(house.pixel(x, y)) == 0;
    // Of 256 pixels some must be clear and some not, which rules out both a lost mask and an empty
    // picture.
    EXPECT_GT(clear, 0) << "the mask leaves the corners clear";
    EXPECT_LT(clear, 256);

    QList<int> sides;
    for (const QImage& picture : pictures) {
        EXPECT_EQ(picture.width(), picture.height());
        EXPECT_TRUE(picture.hasAlphaChannel()) << picture.width();
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << picture.width() << ": its top left corner is clear";
        sides << picture.width();
    }
    // Order counts as well as content: index 4 is the 48 pixel picture compared below.
    EXPECT_EQ(sides, (QList<int>{16, 22, 24, 32, 48, 64, 128, 256}));

    const QIcon icon = lex::programIcon(pictures);
    EXPECT_EQ(icon.availableSizes().size(), 8);
    // Images of different formats do not compare equal, so both sides are brought to ARGB32 first.
    EXPECT_EQ(icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
              house.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32),
              pictures[4].convertToFormat(QImage::Format_ARGB32));
}

// The program icon as start-up reads it: decoded beside the window building.
#include <thread>

#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

#include "shell/Unit1.h"

TEST(ProgramIcon, DecodesOnAnotherThreadToTheSixteenPixelHouseWithItsMask)
{
    QImage picture;
    std::thread([&picture] { picture = lex::decodeProgramIcon(); }).join();
    ASSERT_EQ(picture.size(), QSize(16, 16));
    EXPECT_TRUE(picture.hasAlphaChannel());
    int clear = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            clear += qAlpha(picture.pixel(x, y)) == 0;
    EXPECT_GT(clear, 0) << "the mask leaves the corners clear";
    EXPECT_LT(clear, 256);
    const QIcon icon = lex::programIcon(picture);
    EXPECT_EQ(icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
              picture.convertToFormat(QImage::Format_ARGB32));
}

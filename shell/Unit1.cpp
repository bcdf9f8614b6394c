#include "shell/Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QPainter>

#include "platform/Errors.h"
#include "platform/ErrorDisplay.h"
#include "platform/Resources.h"
#include "platform/Windows.h"
#include "movie/Jpeg.h"

namespace lex {

void TImage::setPicture(QImage picture)
{
    picture_ = std::move(picture);
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

QImage decodeProgramIcon()
{
    auto bytes = findResource("ICON", "MAINICON");
    return QImage::fromData(bytes.data(), int(bytes.size()), "ICO");
}

QIcon programIcon(const QImage& picture)
{
    return QIcon(QPixmap::fromImage(picture));
}

QImage decodeTitlePicture()
{
    return decodeJpeg(findResource("JPEG", "TITLE"));
}

TForm1::TForm1(QImage titlePicture)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Lexarbor"));
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    setFont(windowFont);
    placeWindowFrame(this, QRect(10, 8, 1006, 715));

    Label1 = new QLabel(QStringLiteral("Lexarbor"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    setControlFace(Label1, 24, QColor(0x00, 0x00, 0xFF));
    Label1->move(264, 8);
    Label1->adjustSize();
    Label1->resize(Label1->width(), 24);

    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(232, 72, 409, 615);
    if (titlePicture.isNull()) {
        std::string why;
        titlePicture = decodeJpeg(findResource("JPEG", "TITLE"), &why);
        if (titlePicture.isNull())
            throw LexError("The title picture cannot be shown: " + why);
    }
    Image1->setPicture(std::move(titlePicture));

    const QColor fuchsia(0xFF, 0x00, 0xFF);
    BitBtn1 = new QPushButton(QStringLiteral("进入游戏"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(800, 200, 177, 73);
    setControlFace(BitBtn1, 29, fuchsia);

    BitBtn4 = new QPushButton(QStringLiteral("退出程序"), this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn4->setGeometry(800, 360, 169, 73);
    setControlFace(BitBtn4, 29, fuchsia);
    setTabOrder(BitBtn1, BitBtn4);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn4Click(); }); });
}

void TForm1::BitBtn1Click()
{
    if (!gameWindow_)
        return;
    showInFront(gameWindow_);
}

void TForm1::BitBtn4Click()
{
    close();
}

void TForm1::closeEvent(QCloseEvent* e)
{
    // The main window's closing ends the program, game window shown or not.
    e->accept();
    QApplication::quit();
}

}  // namespace lex

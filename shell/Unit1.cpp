/*
 * Decodes the program's pictures and builds the main window around them. The decoders deal in
 * QImage alone, so start-up can run them on threads beside it, while programIcon makes pixmaps and
 * belongs on the GUI thread. The constructor hands each widget's design place to one WindowFit and
 * sends both buttons' clicks through guarded. The first button brings up the window given by
 * setGameWindow; the second closes this one, and closeEvent then ends the message loop.
 */
#include "shell/Unit1.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QIcon>
#include <QImageReader>
#include <QPainter>

#include <utility>

#include "platform/Errors.h"
#include "platform/ErrorDisplay.h"
#include "platform/Resources.h"
#include "platform/WindowFit.h"
#include "shell/SurfaceAhead.h"
#include "movie/Jpeg.h"

namespace lex {

void TImage::setPicture(QImage picture)
{
    picture_ = std::move(picture);
    update();
}

void TImage::setScale(double scale)
{
    scale_ = scale;
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (scale_ != 1) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(scale_, scale_);
    }
    painter.drawImage(QPoint(0, 0), picture_);
}

QList<QImage> decodeProgramIcon()
{
    auto bytes = findResource("ICON", "MAINICON");
    // fromRawData copies nothing: the resource's bytes must stay where they are until the last
    // picture is read.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "ICO");
    QList<QImage> pictures;
    for (int i = 0; i < reader.imageCount(); ++i) {
        // A failed jump ends the loop with the pictures read so far; one that merely fails to
        // decode is left out.
        if (!reader.jumpToImage(i))
            break;
        QImage picture = reader.read();
        if (!picture.isNull())
            pictures << picture;
    }
    return pictures;
}

QIcon programIcon(const QList<QImage>& pictures)
{
    QIcon icon;
    for (const QImage& picture : pictures)
        icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
}

QImage decodeTitlePicture()
{
    return decodeJpeg(findResource("JPEG", "TITLE"));
}

TForm1::TForm1(WindowFrames& frames, QImage titlePicture)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Lexarbor"));
    // Every place and size below is the design's, at this window's factor.
    auto* fit = fit_ = new WindowFit(this, QRect(10, 8, 1006, 715), frames);
    fit->setWindowFont();

    Label1 = new QLabel(QStringLiteral("Lexarbor"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    fit->setFace(Label1, 24, QColor(0x00, 0x00, 0xFF));
    // The width comes from the text in its face; the height is then put back to the design's 24,
    // scaled.
    fit->follow([this, fit] {
        Label1->move(fit->scaled(QPoint(264, 8)));
        Label1->adjustSize();
        Label1->resize(Label1->width(), fit->scaled(24));
    });

    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    fit->place(Image1, QRect(232, 72, 409, 615));
    fit->follow([this, fit] { Image1->setScale(fit->factor()); });
    // Null means either not given or failed to decode beforehand. Decoding again here yields the
    // reason, which decodeTitlePicture does not pass on.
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
    fit->place(BitBtn1, QRect(800, 200, 177, 73));
    fit->setFace(BitBtn1, 29, fuchsia);

    BitBtn4 = new QPushButton(QStringLiteral("退出程序"), this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    fit->place(BitBtn4, QRect(800, 360, 169, 73));
    fit->setFace(BitBtn4, 29, fuchsia);
    setTabOrder(BitBtn1, BitBtn4);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn4Click(); }); });
}

void TForm1::BitBtn1Click()
{
    // Nothing to show until setGameWindow has been called.
    if (!gameWindow_)
        return;
    showInFront(gameWindow_);
}

void TForm1::BitBtn4Click()
{
    close();
}

void TForm1::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Laid out for its frame by now, and not mapped yet: the start-up's
    // first screen is drawn into memory brought in while it is mapped.
    if (!std::exchange(surfacePrepared_, true))
        prepareSurface(this);
}

void TForm1::closeEvent(QCloseEvent* e)
{
    // The main window's closing ends the program, game window shown or not.
    e->accept();
    // main turns off quitting on the last window closed, so without this call the message loop
    // would run on with no main window.
    QApplication::quit();
}

}  // namespace lex

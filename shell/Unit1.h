#pragma once
// The main window: the title, the title picture, and the buttons into the
// game and out of the program.

#include <QImage>
#include <QList>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "platform/WindowFit.h"

namespace lex {

// A picture box: draws its picture at its own size (times the window's
// factor) from the top left, cut at the box's edges.
class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent) : QWidget(parent) { }
    void setPicture(QImage picture);
    const QImage& picture() const { return picture_; }
    void setScale(double scale);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage picture_;
    double scale_ = 1;
};

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Throws when the title picture cannot be decoded.  `titlePicture`, when
    // given, is the title picture decoded already.  `frames` outlives the
    // window.
    explicit TForm1(WindowFrames& frames, QImage titlePicture = {});

    // How far the window is drawn smaller than the design to fit the screen.
    const WindowFit& fit() const { return *fit_; }

    // The game window, shown by "进入游戏".
    void setGameWindow(QWidget* gameWindow) { gameWindow_ = gameWindow; }

    QLabel* Label1;
    TImage* Image1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn4;

public slots:
    void BitBtn1Click();
    void BitBtn4Click();

protected:
    void closeEvent(QCloseEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    WindowFit* fit_;
    QWidget* gameWindow_ = nullptr;
    bool surfacePrepared_ = false;
};

// The program icon's pictures, decoded from the program's resources: the
// 16 x 16 house first, then the same house at the desktop's larger sizes.
// Safe to call from any thread once the application object exists.
QList<QImage> decodeProgramIcon();

// The program icon, every size of it, from its decoded pictures.
QIcon programIcon(const QList<QImage>& pictures);

// The title picture, decoded from the program's resources; null when broken.
QImage decodeTitlePicture();

}  // namespace lex

/*
 * Draws the game from back to front: scenery, the cards with their texts, the trees, the verdict
 * and finally the gun sight. The order makes cards vanish behind the trees. The two pictures go
 * through the kept pictures, so their scaled copies can be used again, while cards, texts and
 * sight are drawn afresh on each paint. Game state is only read from the rules, and positions come
 * from the shared geometry.
 */
#include "activities/lettershoot/Painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include "toolkit/KeptPictures.h"
#include "toolkit/StageFont.h"
#include "toolkit/TextField.h"

namespace lex::lettershoot {

namespace {

QFont makeFont(const char* face, int pixels, bool black)
{
    QFont font = stageFont(face, pixels, false);
    // Plain glyph runs, no ligatures: "fi" in a headword stays two letters.
    font.setStyleStrategy(QFont::PreferNoShaping);
    // Where no Arial Black is installed, the substitute face is asked for its heaviest cut.
    if (black)
        font.setWeight(QFont::Black);
    return font;
}

QRectF toQt(const StageBox& r)
{
    // A StageBox holds its edges, a QRectF its corner and size: the word field, from 11.55 to
    // 394.95 across, becomes 383.4 wide.
    return QRectF(r.left, r.top, r.width(), r.height());
}

void drawField(QPainter& painter, const StageBox& field, const QString& text, const QFont& font, QColor colour)
{
    paintTextField(painter, toQt(field), text, font, colour);
}

// Tells pictures apart by their pixels, not by where they were decoded.
std::uint64_t contentStamp(const QImage& image)
{
    // The size and format are mixed in below because equal bytes can make different pictures: in
    // one colour, 2 by 8 and 4 by 4 pixels have the same bytes.
    const std::size_t bits = qHashBits(image.constBits(), static_cast<std::size_t>(image.sizeInBytes()));
    return (std::uint64_t(bits) << 1) ^ (std::uint64_t(image.width()) << 48) ^ (std::uint64_t(image.height()) << 32)
        ^ std::uint64_t(image.format());
}

}  // namespace

QFont Painter::wordLineFont()
{
    return makeFont("Arial Black", 32, true);
}

// A stamp of 0 means none was given, and the picture's content supplies one. That fallback reads
// the converted scene_ and trees_, so both must be declared ahead of the stamps in the class:
// members are initialised in the order of declaration, whatever the order of this list.
Painter::Painter(QImage scene, QImage trees, std::uint64_t sceneStamp, std::uint64_t treesStamp,
                 KeptPictures* handedDown)
    : scene_(scene.convertToFormat(QImage::Format_RGB32)),  // opaque: copied, not blended
      trees_(trees.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
      sceneStamp_(sceneStamp ? sceneStamp : contentStamp(scene_)),
      treesStamp_(treesStamp ? treesStamp : contentStamp(trees_)), kept_(KeptPictures::kUnbounded, handedDown),
      wordFont_(wordLineFont()), ratioFont_(makeFont("Arial Black", 24, true)),
      prizeFont_(makeFont("Arial", 32, false)), labelFont_(makeFont("宋体", 32, false)),
      colonFont_(makeFont("Arial", 32, false)), captionFont_(makeFont("宋体", 24, false))
{
}

// The fill goes by the picture's format. The trees have an alpha channel and start from
// transparent, so that scene and cards show through their gaps; the scene has none and starts from
// black.
void Painter::drawPicture(QPainter& painter, const std::string& name, const QImage& source, std::uint64_t stamp,
                          const QRectF& box) const
{
    if (source.isNull())
        return;
    // Levels share their scenery: one scaled copy serves them all, the warm-up's included.
    kept_.put(painter,
              {.name = name,
               .box = box,
               .grid = PictureGrid::Fitted,
               .stamp = stamp,
               .fill = source.hasAlphaChannel() ? QColor(Qt::transparent) : QColor(Qt::black),
               .source = &source,
               .handedDownAs = "letter-shooting " + name});
}

void Painter::paintCard(QPainter& painter, int card, StagePoint at, const QString& letter, const QFont& font)
{
    const CardShape& shape = kCards[card - 1];
    const QColor colour = QColor::fromRgb(shape.colour);
    // A factor of 150 divides the brightness by 1.5, so a full 255 becomes 170.
    const QColor edge = colour.darker(150);
    painter.save();
    // From here on, coordinates are offsets from the card's reference point, as kCards gives them.
    // The save and restore around this keep the shift from adding up from card to card.
    painter.translate(at.x, at.y);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QRectF post = toQt(shape.post);
    const QRectF board = toQt(shape.board);
    painter.drawRect(post);
    painter.drawRect(board);
    // Edges and nails drawn inside the shape, so the drawing keeps its extent.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(edge, 2));
    // A pen 2 wide reaches 1 to each side of its path, hence the inset of 1. On card 1 the path
    // runs at -48.2 and the stroke covers -49.2 to -47.2, ending exactly at the board's edge.
    painter.drawRect(board.adjusted(1, 1, -1, -1));
    // The side lines start at the board's lower edge, so the post seems to be fixed to the board
    // without a line crossing it.
    painter.drawLine(QPointF(post.left() + 1, board.bottom()), QPointF(post.left() + 1, post.bottom()));
    painter.drawLine(QPointF(post.right() - 1, board.bottom()), QPointF(post.right() - 1, post.bottom()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(edge);
    for (double x : {board.left() + 6, board.right() - 6})
        for (double y : {board.top() + 6, board.bottom() - 6})
            painter.drawEllipse(QPointF(x, y), 1.6, 1.6);

    // The letter's box moves with the card, being relative as well. On card 1 it spans -18 to 21.6
    // across and -33.5 to 15.6 down, just inside the board, which ends at 15.8.
    const StageBox box{shape.letterBox.x, shape.letterBox.y, shape.letterBox.x + kLetterBoxWidth,
                       shape.letterBox.y + kLetterBoxHeight};
    drawField(painter, box, letter, font, Qt::black);
    painter.restore();
}

void Painter::paintGunSight(QPainter& painter, StagePoint centre)
{
    painter.save();
    painter.translate(centre.x, centre.y);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // Nothing in the sight may reach beyond the margin of 12 that sightArea() in
    // LetterShootActivity.cpp allows, or a moving sight would leave traces behind.
    painter.drawEllipse(QPointF(0, 0), 10, 10);
    painter.drawLine(QPointF(-10, 0), QPointF(10, 0));
    painter.drawLine(QPointF(0, -10), QPointF(0, 10));
    for (double x : {-8.0, 8.0})
        painter.drawLine(QPointF(x, -3), QPointF(x, 3));
    for (double y : {-4.0, 4.0})
        painter.drawLine(QPointF(-5, y), QPointF(5, y));
    for (double y : {-7.0, 7.0})
        painter.drawLine(QPointF(-3, y), QPointF(3, y));
    painter.restore();
}

void Painter::paint(QPainter& painter, const Rules& game) const
{
    // Hints, pen and font are changed below; the caller gets its painter back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    drawPicture(painter, "scene", scene_, sceneStamp_, QRectF(0, 0, kSceneSize.x, kSceneSize.y));

    if (game.screen() == Rules::Screen::Playing) {
        // Counted down so that card 1 is drawn last and lies on top where cards overlap.
        for (int card = 4; card >= 1; --card)
            if (game.cardDrawn(card))
                paintCard(painter, card, game.cardPosition(card), QString::fromStdString(game.letter(card)), wordFont_);
        drawField(painter, kWordField, QString::fromStdString(game.wordLine()), wordFont_, Qt::black);
        drawField(painter, kRatioField, QString::fromStdString(game.ratioLine()), ratioFont_, QColor(0xcc0000));

        const QColor labelColour(0x000066);
        painter.setPen(labelColour);
        painter.setFont(labelFont_);
        const QString label = QString::fromUtf8("命中率");
        const QPointF baseline(kRatioLabelBaseline.x, kRatioLabelBaseline.y);
        painter.drawText(baseline, label);
        painter.setFont(colonFont_);
        // The colon has a font of its own, so it is placed by the label's advance width, measured
        // in the label's font.
        painter.drawText(baseline + QPointF(QFontMetricsF(labelFont_).horizontalAdvance(label), 0),
                         QStringLiteral(":"));
    }

    // Drawn after the cards to cover them in their start positions. Card 1 at (189.55, 325.95)
    // reaches from 291.75 to 392.25 down, within the trees' 242.95 to 405.95.
    drawPicture(painter, "trees", trees_, treesStamp_,
                QRectF(kTreesTopLeft.x, kTreesTopLeft.y, kTreesSize.x, kTreesSize.y));

    if (game.screen() == Rules::Screen::Over) {
        drawField(painter, kPrizeField, QString::fromStdString(game.prize()), prizeFont_, QColor(0xcc0000));
        painter.setPen(QColor(0xcc0000));
        painter.setFont(captionFont_);
        // The caption has to stay within kRestartButton, which spans 509.85 to 617.29 across: four
        // characters 24 pixels wide, starting at 510.25, end near 606.
        painter.drawText(QPointF(kRestartCaptionBaseline.x, kRestartCaptionBaseline.y), QString::fromUtf8("再来一次"));
    }

    // Comes last so that neither the trees nor any text can hide the sight.
    if (game.sightShown())
        paintGunSight(painter, game.cursor());
    painter.restore();
}

}  // namespace lex::lettershoot

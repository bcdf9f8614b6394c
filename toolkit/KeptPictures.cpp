#include "toolkit/KeptPictures.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QPainter>

namespace lex {

KeptPictures::KeptPictures(qsizetype budgetBytes, KeptPictures* handedDown)
    : budget_(budgetBytes), handedDown_(handedDown), pictures_(budgetBytes)
{
}

const KeptPicture& KeptPictures::get(const Key& key, const std::function<KeptPicture()>& make)
{
    const QByteArray name = QByteArray::fromStdString(key.name);
    if (Entry* kept = pictures_.object(name)) {
        if (kept->key == key)
            return kept->picture;
        pictures_.remove(name);
    }
    auto entry = std::make_unique<Entry>(Entry{key, make()});
    ++drawn_;
    const qsizetype size = entry->picture.image.sizeInBytes();
    const double scaled = double(budget_) * std::max<qreal>(1, key.ratio * key.ratio);
    const qsizetype budget =
        scaled >= double(std::numeric_limits<qsizetype>::max()) ? budget_ : std::max(budget_, qsizetype(scaled));
    // Room is made from the least recent first; one picture past the whole
    // budget pushes out every other and stays, until the next comes.
    pictures_.setMaxCost(std::max(budget, size));
    Entry* kept = entry.release();
    pictures_.insert(name, kept, size);
    return kept->picture;
}

void KeptPictures::forget(const std::string& name)
{
    pictures_.remove(QByteArray::fromStdString(name));
}

void KeptPictures::clear()
{
    pictures_.clear();
}

namespace {

// Where a kept picture lies on the device and how it is drawn.
struct Placement {
    QSize size;        // of the picture, in device pixels
    QPoint corner;     // the device pixel its corner is put on
    QTransform drawn;  // from the painter's coordinates to the picture's pixels
    QRect shown = {};  // the part put up; all of it when null
};

Placement placedAsDrawn(const QTransform& device, const QRectF& deviceBox)
{
    const QRect box = deviceBox.toAlignedRect();
    return {box.size(), box.topLeft(), device * QTransform::fromTranslate(-box.left(), -box.top())};
}

Placement placedAsBackdrop(const QRectF& stageBox, const QRectF& deviceBox, const QTransform& scale)
{
    const QRect box = deviceBox.toAlignedRect();
    const QSizeF scaled(stageBox.width() * scale.m11(), stageBox.height() * scale.m22());
    return {QRectF(QPointF(0, 0), scaled).toAlignedRect().size(), box.topLeft(),
            QTransform::fromTranslate(-stageBox.left(), -stageBox.top()) * scale, QRect(QPoint(0, 0), box.size())};
}

Placement placedAsSprite(const QRectF& stageBox, const QTransform& device, const QTransform& scale)
{
    const QRect box = scale.mapRect(stageBox).toAlignedRect();
    const QPointF origin = device.map(QPointF(0, 0));
    return {box.size(), QPoint(int(std::lround(origin.x())), int(std::lround(origin.y()))) + box.topLeft(),
            scale * QTransform::fromTranslate(-box.left(), -box.top())};
}

Placement placedFitted(const QRectF& deviceBox)
{
    return {QSize(qRound(deviceBox.width()), qRound(deviceBox.height())),
            QPoint(qRound(deviceBox.left()), qRound(deviceBox.top())), QTransform()};
}

// Whether a kept picture would not serve: a rotated or sheared painter, a
// sprite stretched unevenly, a fitted picture of nothing, or one much
// larger than the device.
bool drawsStraight(const QPainter& painter, const KeptPictures::Picture& picture, const QRectF& deviceBox)
{
    const QTransform device = painter.deviceTransform();
    const qreal kx = device.m11(), ky = device.m22();
    return !painter.device() || device.type() > QTransform::TxScale || !(kx > 0 && ky > 0)
        || (picture.grid == PictureGrid::Sprite && std::abs(kx - ky) > 1e-9)
        || (picture.grid == PictureGrid::Fitted && !picture.source) || !keepsPicture(painter, deviceBox.size());
}

void drawStraight(QPainter& painter, const KeptPictures::Picture& picture, const std::function<void(QPainter&)>& paint)
{
    if (picture.grid == PictureGrid::Fitted) {
        if (picture.source)
            painter.drawImage(picture.box, *picture.source);
        return;
    }
    if (picture.fill.alpha() == 255)
        painter.fillRect(picture.box, picture.fill);
    paint(painter);
}

KeptPicture drawnPicture(const QPainter& painter, const KeptPictures::Picture& picture, const Placement& placed,
                         const std::function<void(QPainter&)>& paint)
{
    const bool opaque = picture.fill.alpha() == 255;
    if (picture.grid == PictureGrid::Fitted) {
        const QImage scaled = picture.source->scaled(placed.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return {opaque ? scaled.convertToFormat(QImage::Format_RGB32) : scaled, {}};
    }
    QImage image(placed.size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(picture.fill);
    QPainter p(&image);
    if (picture.grid != PictureGrid::Sprite)
        p.setRenderHints(painter.renderHints());
    p.setTransform(placed.drawn);
    paint(p);
    p.end();
    return {image, {}};
}

}  // namespace

void KeptPictures::put(QPainter& painter, const Picture& picture, const std::function<void(QPainter&)>& paint)
{
    const QTransform device = painter.deviceTransform();
    const QRectF deviceBox = device.mapRect(picture.box);
    if (drawsStraight(painter, picture, deviceBox)) {
        drawStraight(painter, picture, paint);
        return;
    }
    const QTransform scale = QTransform::fromScale(device.m11(), device.m22());
    if (scale != scale_) {
        clear();
        scale_ = scale;
    }
    Placement placed;
    switch (picture.grid) {
    case PictureGrid::AsDrawn:
        placed = placedAsDrawn(device, deviceBox);
        break;
    case PictureGrid::Backdrop:
        placed = placedAsBackdrop(picture.box, deviceBox, scale);
        break;
    case PictureGrid::Sprite:
        placed = placedAsSprite(picture.box, device, scale);
        break;
    case PictureGrid::Fitted:
        placed = placedFitted(deviceBox);
        break;
    }
    if (placed.size.isEmpty())
        return;

    const int hints = picture.grid == PictureGrid::Sprite ? 0 : painter.renderHints().toInt();
    // Keyed by the transform into the picture's own pixels: the same drawing
    // a whole number of device pixels away (the warm-up's image and the
    // player inside its window) is the same picture.
    const Key key{picture.name,  picture.grid == PictureGrid::AsDrawn ? placed.drawn : scale,
                  placed.size,   painter.device()->devicePixelRatioF(),
                  picture.stamp, hints};
    auto make = [&] { return drawnPicture(painter, picture, placed, paint); };
    const QImage& image = get(key, [&] {
                              if (picture.handedDownAs.empty() || !handedDown_)
                                  return make();
                              // A copy shares the pixels: this store holds no second copy.
                              Key shared = key;
                              shared.name = picture.handedDownAs;
                              return handedDown_->get(shared, make);
                          }).image;
    painter.save();
    if (picture.fill.alpha() == 255)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    drawAtDevicePixel(painter, placed.corner, image,
                      placed.shown.isNull() ? QRect() : placed.shown.intersected(image.rect()));
    painter.restore();
}

bool keepsPicture(const QPainter& painter, QSizeF deviceSize)
{
    const QPaintDevice* device = painter.device();
    if (!device || !std::isfinite(deviceSize.width()) || !std::isfinite(deviceSize.height()))
        return false;
    // Slack for pictures that bleed a little past the stage's edges.
    const double most = 1.25 * device->devicePixelRatioF();
    // On a device 800 wide with a pixel ratio of 1, widths up to 1002 are kept; with a ratio of 2,
    // up to 2002.
    return deviceSize.width() <= device->width() * most + 2 && deviceSize.height() <= device->height() * most + 2;
}

void drawAtDevicePixel(QPainter& painter, QPoint corner, const QImage& image, const QRect& source)
{
    painter.save();
    painter.resetTransform();
    // Whatever transform remains after the reset is cancelled by its inverse. If a scale of 2
    // remains, corner x 89 becomes 44.5 and then 89 again on the device.
    painter.setTransform(painter.deviceTransform().inverted());
    // A whole-pixel copy: smoothing would only send it down Qt's slow, threaded path.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (source.isNull())
        painter.drawImage(corner, image);
    else
        painter.drawImage(corner, image, source);
    painter.restore();
}

}  // namespace lex

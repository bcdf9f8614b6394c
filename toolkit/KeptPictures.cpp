#include "toolkit/KeptPictures.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace lex {

KeptPictures::KeptPictures(qsizetype budgetBytes) : budget_(budgetBytes) { }

const KeptPicture& KeptPictures::get(const Key& key, const std::function<KeptPicture()>& make)
{
    auto it = pictures_.find(key.name);
    if (it != pictures_.end() && it->second.key == key) {
        use_.splice(use_.begin(), use_, it->second.use);
        return it->second.picture;
    }
    if (it != pictures_.end())
        forget(key.name);
    KeptPicture picture = make();
    ++drawn_;
    const qsizetype size = picture.image.sizeInBytes();
    const double scaled = double(budget_) * std::max<qreal>(1, key.ratio * key.ratio);
    const qsizetype budget =
        scaled >= double(std::numeric_limits<qsizetype>::max()) ? budget_ : std::max(budget_, qsizetype(scaled));
    while (bytes_ + size > budget && !use_.empty())
        forget(use_.back());
    bytes_ += size;
    use_.push_front(key.name);
    return pictures_.emplace(key.name, Entry{key, std::move(picture), use_.begin()}).first->second.picture;
}

void KeptPictures::forget(const std::string& name)
{
    auto it = pictures_.find(name);
    if (it == pictures_.end())
        return;
    bytes_ -= it->second.picture.image.sizeInBytes();
    use_.erase(it->second.use);
    pictures_.erase(it);
}

void KeptPictures::clear()
{
    pictures_.clear();
    use_.clear();
    bytes_ = 0;
}

void KeptPictures::put(QPainter& painter, const Picture& picture, const std::function<void(QPainter&)>& paint)
{
    const bool opaque = picture.fill.alpha() == 255;
    auto straight = [&] {
        if (picture.grid == PictureGrid::Fitted) {
            if (picture.source)
                painter.drawImage(picture.box, *picture.source);
            return;
        }
        if (opaque)
            painter.fillRect(picture.box, picture.fill);
        paint(painter);
    };
    const QTransform device = painter.deviceTransform();
    const qreal kx = device.m11(), ky = device.m22();
    const QRectF deviceBox = device.mapRect(picture.box);
    if (!painter.device() || device.type() > QTransform::TxScale || !(kx > 0 && ky > 0)
        || (picture.grid == PictureGrid::Sprite && std::abs(kx - ky) > 1e-9)
        || (picture.grid == PictureGrid::Fitted && !picture.source) || !keepsPicture(painter, deviceBox.size())) {
        straight();
        return;
    }
    const QTransform scale = QTransform::fromScale(kx, ky);
    if (scale != scale_) {
        clear();
        scale_ = scale;
    }

    QSize size;
    QPoint corner;
    QTransform drawn;  // from the painter's coordinates to the picture's pixels
    QRect shown;       // the part put up
    switch (picture.grid) {
    case PictureGrid::AsDrawn: {
        const QRect box = deviceBox.toAlignedRect();
        size = box.size();
        corner = box.topLeft();
        drawn = device * QTransform::fromTranslate(-corner.x(), -corner.y());
        break;
    }
    case PictureGrid::Backdrop: {
        const QRect box = deviceBox.toAlignedRect();
        size =
            QRectF(QPointF(0, 0), QSizeF(picture.box.width() * kx, picture.box.height() * ky)).toAlignedRect().size();
        corner = box.topLeft();
        drawn = QTransform::fromTranslate(-picture.box.left(), -picture.box.top()) * scale;
        shown = QRect(QPoint(0, 0), box.size());
        break;
    }
    case PictureGrid::Sprite: {
        const QRect box = scale.mapRect(picture.box).toAlignedRect();
        const QPointF origin = device.map(QPointF(0, 0));
        size = box.size();
        corner = QPoint(int(std::lround(origin.x())), int(std::lround(origin.y()))) + box.topLeft();
        drawn = scale * QTransform::fromTranslate(-box.left(), -box.top());
        break;
    }
    case PictureGrid::Fitted:
        size = QSize(qRound(deviceBox.width()), qRound(deviceBox.height()));
        corner = QPoint(qRound(deviceBox.left()), qRound(deviceBox.top()));
        break;
    }
    if (size.isEmpty())
        return;

    const int hints = picture.grid == PictureGrid::Sprite ? 0 : painter.renderHints().toInt();
    // Keyed by the transform into the picture's own pixels: the same drawing
    // a whole number of device pixels away (the warm-up's image and the
    // player inside its window) is the same picture.
    const Key key{picture.name,  picture.grid == PictureGrid::AsDrawn ? drawn : scale,
                  size,          painter.device()->devicePixelRatioF(),
                  picture.stamp, hints};
    auto make = [&] {
        if (picture.grid == PictureGrid::Fitted) {
            const QImage scaled = picture.source->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            return KeptPicture{opaque ? scaled.convertToFormat(QImage::Format_RGB32) : scaled, {}};
        }
        QImage image(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        image.fill(picture.fill);
        QPainter p(&image);
        if (picture.grid != PictureGrid::Sprite)
            p.setRenderHints(painter.renderHints());
        p.setTransform(drawn);
        paint(p);
        p.end();
        return KeptPicture{image, {}};
    };
    const QImage& image = get(key, [&] {
                              if (picture.handedDownAs.empty())
                                  return make();
                              Key shared = key;
                              shared.name = picture.handedDownAs;
                              return handedDown(shared, make);
                          }).image;
    painter.save();
    if (opaque)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    drawAtDevicePixel(painter, corner, image, shown.isNull() ? QRect() : shown.intersected(image.rect()));
    painter.restore();
}

bool keepsPicture(const QPainter& painter, QSizeF deviceSize)
{
    const QPaintDevice* device = painter.device();
    if (!device || !std::isfinite(deviceSize.width()) || !std::isfinite(deviceSize.height()))
        return false;
    // Slack for pictures that bleed a little past the stage's edges.
    const double most = 1.25 * device->devicePixelRatioF();
    return deviceSize.width() <= device->width() * most + 2 && deviceSize.height() <= device->height() * most + 2;
}

KeptPictures& handedDownPictures()
{
    // Two pictures of the player's size at any ratio: the chooser entry
    // highlighted last has its first frames drawn here just before its pick.
    static KeptPictures pictures(2 * 2400 * 1024);
    return pictures;
}

KeptPicture handedDown(const KeptPictures::Key& key, const std::function<KeptPicture()>& make)
{
    // A copy shares the pixels: the instance's own store holds no second copy.
    return handedDownPictures().get(key, make);
}

void drawAtDevicePixel(QPainter& painter, QPoint corner, const QImage& image, const QRect& source)
{
    painter.save();
    painter.resetTransform();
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

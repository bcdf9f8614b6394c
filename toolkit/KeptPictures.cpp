#include "toolkit/KeptPictures.h"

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
    const qsizetype size = picture.image.sizeInBytes();
    while (bytes_ + size > budget_ && !use_.empty())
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

KeptPictures& handedDownPictures()
{
    // Three pictures of the window's size.
    static KeptPictures pictures(3 * 2400 * 1024);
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

bool keepsPicture(const QPainter& painter, QSizeF deviceSize)
{
    const QPaintDevice* device = painter.device();
    if (!device || !std::isfinite(deviceSize.width()) || !std::isfinite(deviceSize.height()))
        return false;
    // Slack for pictures that bleed a little past the stage's edges.
    const double most = 1.25 * device->devicePixelRatioF();
    return deviceSize.width() <= device->width() * most + 2 && deviceSize.height() <= device->height() * most + 2;
}

}  // namespace lex

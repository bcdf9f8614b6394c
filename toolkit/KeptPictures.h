#pragma once
// Pictures an activity draws once at the device's resolution and copies up
// on later frames: a still screen, scenery, a page, a sprite.

#include <cstdint>
#include <functional>
#include <limits>
#include <list>
#include <string>
#include <unordered_map>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QTransform>

class QPainter;

namespace lex {

// Whether an activity should keep a picture of `deviceSize` device pixels
// (a page, its scenery, a sprite) to copy up on later frames.  Never one
// much larger than the device it is drawn on, which clips the rest away: a
// tiny stage blown up to fill the player is drawn straight instead.
bool keepsPicture(const QPainter& painter, QSizeF deviceSize);

struct KeptPicture {
    QImage image;
    QPoint offset;  // device pixels from where it is put up to the image's corner
};

// Each picture is kept under a name with what it was drawn for; asked for
// with anything else, it is drawn afresh.  The least recently used go first
// once the pictures pass the budget.
class KeptPictures {
public:
    struct Key {
        std::string name;
        QTransform transform;     // what the picture was drawn through
        QSize size;               // in device pixels
        qreal ratio = 1;          // the device's pixel ratio
        std::uint64_t stamp = 0;  // what else the drawing depends on (a revision, render hints)
        bool operator==(const Key&) const = default;
    };

    explicit KeptPictures(qsizetype budgetBytes = std::numeric_limits<qsizetype>::max());

    // The picture kept for `key`, made by `make` when there is none or it was
    // drawn for another key.
    const KeptPicture& get(const Key& key, const std::function<KeptPicture()>& make);
    void forget(const std::string& name);
    // Gives every picture's memory back.
    void clear();

    qsizetype bytes() const { return bytes_; }
    std::size_t count() const { return pictures_.size(); }

private:
    struct Entry {
        Key key;
        KeptPicture picture;
        std::list<std::string>::iterator use;
    };
    qsizetype budget_;
    qsizetype bytes_ = 0;
    std::unordered_map<std::string, Entry> pictures_;
    std::list<std::string> use_;  // most recent first
};

// Pictures one activity instance drew that the next instance showing the
// same thing takes over instead of drawing them again: the idle warm-up's
// first frames, handed to the student's load.  Names must say what was drawn
// (the content, not only its role).  A small budget: a few screens at most.
KeptPictures& handedDownPictures();

// The picture for `key` from the handed-down pictures, made by `make` and
// left there when there is none.
KeptPicture handedDown(const KeptPictures::Key& key, const std::function<KeptPicture()>& make);

// Copies `image` (or its `source` part) with its corner on device pixel
// `corner`, unsmoothed: drawn through the inverse of the transform the painter
// keeps once its world transform is gone (the widget's place in its window,
// the pixel ratio), so it lands on whole pixels of the real window.
void drawAtDevicePixel(QPainter& painter, QPoint corner, const QImage& image, const QRect& source = QRect());

}  // namespace lex

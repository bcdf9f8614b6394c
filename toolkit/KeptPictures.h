#pragma once
// Pictures an activity draws once at the device's resolution and copies up
// on later frames: a still screen, scenery, a page, a sprite.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRectF>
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

// How a kept picture lies on the device's pixels.
enum class PictureGrid {
    // Drawn through the painter's whole transform and put at the corner of its
    // device box: the very pixels drawing it straight would give (a page, a screen).
    AsDrawn,
    // Drawn at the painter's scale alone from the corner of its box and put
    // at the corner of its device box: one picture wherever the stage sits,
    // over every pixel the box touches (scenery).
    Backdrop,
    // Drawn at the painter's scale alone around the painter's origin and put
    // with that origin on the nearest whole device pixel: one picture for
    // every place it moves to (a sprite).  Its drawing sets its own hints.
    Sprite,
    // A source image scaled smoothly to its box's size in device pixels,
    // rounded, and put on the nearest whole device pixel.
    Fitted,
};

struct KeptPicture {
    QImage image;
    QPoint offset;  // device pixels from where it is put up to the image's corner
};

// Each picture is kept under a name with what it was drawn for; asked for
// with anything else, it is drawn afresh.  The least recently used go first
// once the pictures pass the budget; one picture larger than the whole
// budget is still kept, alone.
class KeptPictures {
public:
    struct Key {
        std::string name;
        QTransform transform;     // what the picture was drawn through
        QSize size;               // in device pixels
        qreal ratio = 1;          // the device's pixel ratio
        std::uint64_t stamp = 0;  // what else the drawing depends on (a revision, the pixels drawn from)
        int hints = 0;            // the render hints it was drawn with
        bool operator==(const Key&) const = default;
    };

    // What to put up and how.
    struct Picture {
        std::string name = {};  // says what is drawn; with `stamp`, all it shows
        QRectF box = {};        // what the drawing covers, in the painter's coordinates
        PictureGrid grid = PictureGrid::Sprite;
        std::uint64_t stamp = 0;
        // An opaque picture is filled with this first and copied up; a
        // see-through one (the default) is blended.
        QColor fill = Qt::transparent;
        const QImage* source = nullptr;  // what a Fitted picture shows
        // Where set, the picture is taken from (or left with) the
        // handed-down pictures under this name (when there are any).
        std::string handedDownAs = {};
    };

    // `budgetBytes` is what the pictures may take on a screen of pixel ratio
    // 1; drawn for ratio r they take r² as much: the same pictures, r² the pixels.
    // `handedDown`, where given, is where pictures with a `handedDownAs`
    // name are taken from or left: see HandedDownPictures.
    static constexpr qsizetype kUnbounded = std::numeric_limits<qsizetype>::max();
    explicit KeptPictures(qsizetype budgetBytes = kUnbounded, KeptPictures* handedDown = nullptr);
    KeptPictures(const KeptPictures&) = delete;
    KeptPictures& operator=(const KeptPictures&) = delete;

    // Draws `paint` (in the painter's coordinates) through the picture kept
    // for it on this device, drawing that first when there is none.  Draws
    // it straight instead when a kept picture would not serve: a rotated or
    // sheared painter, or a picture much larger than the device.  Once the
    // device's scale changes, the pictures drawn for the old one are let go.
    void put(QPainter& painter, const Picture& picture, const std::function<void(QPainter&)>& paint = {});

    // The picture kept for `key`, made by `make` when there is none or it was
    // drawn for another key.
    const KeptPicture& get(const Key& key, const std::function<KeptPicture()>& make);
    void forget(const std::string& name);
    // Gives every picture's memory back.
    void clear();

    qsizetype bytes() const { return pictures_.totalCost(); }
    std::size_t count() const { return std::size_t(pictures_.size()); }
    // How many pictures were drawn for it so far.
    std::uint64_t drawn() const { return drawn_; }

private:
    struct Entry {
        Key key;
        KeptPicture picture;
    };
    qsizetype budget_;
    KeptPictures* handedDown_;
    std::uint64_t drawn_ = 0;
    QTransform scale_;                    // the device scale the pictures were drawn for
    QCache<QByteArray, Entry> pictures_;  // by name, costed in bytes
};

// Pictures one activity instance drew that the next instance showing the
// same thing takes over instead of drawing them again: the idle warm-up's
// first frames, handed to the student's load.  Names must say what was drawn
// (the content, not only its role).  The program holds one store for all
// its players; an activity reaches it through its host.
class HandedDownPictures final : public KeptPictures {
public:
    // Two pictures of the player's size at any ratio: the chooser entry
    // highlighted last has its first frames drawn here just before its pick.
    HandedDownPictures() : KeptPictures(2 * 2400 * 1024) { }
};

// Copies `image` (or its `source` part) with its corner on device pixel
// `corner`, unsmoothed: drawn through the inverse of the transform the painter
// keeps once its world transform is gone (the widget's place in its window,
// the pixel ratio), so it lands on whole pixels of the real window.
void drawAtDevicePixel(QPainter& painter, QPoint corner, const QImage& image, const QRect& source = QRect());

}  // namespace lex

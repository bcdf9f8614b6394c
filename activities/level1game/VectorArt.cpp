#include "activities/level1game/VectorArt.h"

#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <QBrush>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <QXmlStreamReader>

#include "movie/MovieError.h"
#include "toolkit/KeptPictures.h"
#include "toolkit/Records.h"

namespace lex::level1game {

namespace {

constexpr int kDeepest = 32;         // groups inside groups
constexpr double kLargest = 100000;  // any coordinate or size
// What a drawing may ask for, so that reading and drawing it take bounded time
// and memory whatever the record says.  A count is not a cost: besides the
// parts and points, what drawing them costs is bounded too, the curves'
// pieces once flattened at the largest scale a picture is drawn at, the
// lines' area, the clips' work and the layers.  The shipped drawings use at
// most 781 groups and shapes (the boy), 1,620 path points (the grass), clips
// of one part and 22 points, one see-through group (the scenery), a scale of
// 3.2 (the posters), lines 48 wide and 112 dashes (the scenery); their other
// figures stand beside their bounds below.
constexpr int kMostParts = 8192;              // groups and shapes in a drawing
constexpr qsizetype kMostPathPoints = 16384;  // in all its paths and clips
constexpr int kMostClipParts = 16;            // each is united with the ones before
constexpr qsizetype kMostClipPoints = 1024;   // in one clip
constexpr int kMostSeeThrough = 16;           // each is drawn into a layer the size of the device
constexpr double kMostScale = 100;            // a group's size in the drawing against its own
constexpr double kWidest = 1000;              // a line's width in the drawing: dashes and joins cost with it
constexpr double kMostDashes = 1024;          // in all its dashed lines
constexpr int kMostAttributes = 64;           // on one element: the XML reader checks each against the others
// The largest scale a picture is drawn at: the player's 1.51 on a screen of
// ratio 4, and the result screen's monster at three times its size.
constexpr double kLargestDeviceScale = 20;
// In all of a drawing's paths, clips and lines' outlines: their length (the
// boy 81,978), and the painter's work on the rows they cross, the square of
// the edges crossing each row summed over the rows at that scale (the grass
// 10.4 million; a 500-point star of that work 225 million takes a second to
// fill at ratio 4).
constexpr double kMostLength = 200000;
constexpr double kMostRowWork = 50e6;
constexpr double kMostLineArea = 500000;      // stroked lines' length times width (the scenery 121,173)
constexpr qsizetype kMostUnitedPoints = 128;  // in two clip parts united: the work grows with their product
constexpr int kMostClippedGroups = 128;       // each clip is drawn over the device's rows (the grass 36)
constexpr int kMostLayersAtOnce = 2;          // see-through groups inside one another, each a layer

// What the reader found wrong; the constructor says which picture it is in.
struct Refusal {
    std::string why;
};

[[noreturn]] void refuse(const std::string& why)
{
    throw Refusal{why};
}

// The start of a text a message quotes.
std::string quoted(const QString& text)
{
    return inputPrefix(text.left(64).toStdString() + (text.size() > 64 ? "..." : ""));
}

double number(const QString& text, double fallback = 0)
{
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::abs(v) > kLargest)
        refuse("the number \"" + quoted(text) + "\"");
    return v;
}

// Numbers and command letters of path data and transform lists.
class Tokens {
public:
    // Keeps a view, not a copy, so the string handed in must outlive the Tokens.
    explicit Tokens(QStringView text) : text_(text) { }

    void skipSeparators()
    {
        while (at_ < text_.size() && (text_[at_].isSpace() || text_[at_] == u','))
            ++at_;
    }
    bool done()
    {
        skipSeparators();
        return at_ >= text_.size();
    }
    // Looks at the first character and consumes nothing but separators; number() decides whether a
    // whole number follows.
    bool nextIsNumber()
    {
        skipSeparators();
        if (at_ >= text_.size())
            return false;
        const QChar c = text_[at_];
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }
    QChar letter()
    {
        skipSeparators();
        if (at_ >= text_.size() || !text_[at_].isLetter())
            refuse("a drawing command");
        return text_[at_++];
    }
    // Takes the longest run that can still be one number, because path data may leave out
    // separators: "10-5" gives 10 and -5, and "1.5.5" gives 1.5 and .5. A lone sign or exponent
    // gets through the scan and is refused by the conversion at the end.
    double number()
    {
        skipSeparators();
        const qsizetype start = at_;
        if (at_ < text_.size() && (text_[at_] == u'-' || text_[at_] == u'+'))
            ++at_;
        bool dot = false, exponent = false;
        while (at_ < text_.size()) {
            const QChar c = text_[at_];
            if (c.isDigit()) {
                ++at_;
            } else if (c == u'.' && !dot && !exponent) {
                dot = true;
                ++at_;
            } else if ((c == u'e' || c == u'E') && !exponent) {
                exponent = true;
                ++at_;
                if (at_ < text_.size() && (text_[at_] == u'-' || text_[at_] == u'+'))
                    ++at_;
            } else {
                break;
            }
        }
        if (at_ == start)
            refuse("a number in a drawing");
        return level1game::number(text_.mid(start, at_ - start).toString());
    }
    // A flag of an arc: one digit, which may stand right before the next number.
    bool flag()
    {
        // In "01.5.5" two calls read the flags 0 and 1 and leave .5 and .5 for number(), which
        // would have taken "01.5" as one value.
        skipSeparators();
        if (at_ >= text_.size() || (text_[at_] != u'0' && text_[at_] != u'1'))
            refuse("an arc's flag");
        return text_[at_++] == u'1';
    }
    bool take(QChar c)
    {
        skipSeparators();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    QString word()
    {
        skipSeparators();
        const qsizetype start = at_;
        while (at_ < text_.size() && text_[at_].isLetter())
            ++at_;
        return text_.mid(start, at_ - start).toString();
    }

private:
    QStringView text_;
    qsizetype at_ = 0;
};

// An elliptic arc from `from` as cubic curves (the endpoint form of an SVG arc).
void arcTo(QPainterPath& path, QPointF from, double rx, double ry, double rotation, bool large, bool sweep, QPointF to)
{
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0 || from == to) {
        path.lineTo(to);
        return;
    }
    const double phi = rotation * std::numbers::pi / 180, c = std::cos(phi), s = std::sin(phi);
    const double dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
    const double x1 = c * dx + s * dy, y1 = -s * dx + c * dy;
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    // Radii so small that their squares vanish leave no ellipse to follow.
    if (!std::isfinite(lambda) || !std::isfinite(rx) || !std::isfinite(ry) || rx * rx * ry * ry == 0) {
        path.lineTo(to);
        return;
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
    if (large == sweep)
        k = -k;
    const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
    const double cx = c * cx1 - s * cy1 + (from.x() + to.x()) / 2, cy = s * cx1 + c * cy1 + (from.y() + to.y()) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double start = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double extent = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    if (!sweep && extent > 0)
        extent -= 2 * std::numbers::pi;
    else if (sweep && extent < 0)
        extent += 2 * std::numbers::pi;
    if (!std::isfinite(start) || !std::isfinite(extent) || !std::isfinite(cx) || !std::isfinite(cy)) {
        path.lineTo(to);
        return;
    }
    const int pieces = std::max(1, int(std::ceil(std::abs(extent) / (std::numbers::pi / 2) - 1e-9)));
    const double step = extent / pieces, t = 4.0 / 3 * std::tan(step / 4);
    // A point of the unit circle's frame on the page.
    auto onPage = [&](double ux, double uy) {
        const double px = rx * ux, py = ry * uy;
        return QPointF(c * px - s * py + cx, s * px + c * py + cy);
    };
    double a = start;
    for (int i = 0; i < pieces; ++i) {
        const double b = a + step;
        const QPointF c1 = onPage(std::cos(a) - t * std::sin(a), std::sin(a) + t * std::cos(a));
        const QPointF c2 = onPage(std::cos(b) + t * std::sin(b), std::sin(b) - t * std::cos(b));
        path.cubicTo(c1, c2, i == pieces - 1 ? to : onPage(std::cos(b), std::sin(b)));
        a = b;
    }
}

// What drawing a path costs, in the drawing's units.  The painter follows
// each edge down the rows of pixels it spans, and on each row sorts the
// edges crossing it, at a cost that grows with their count squared: a path
// that crosses itself on many rows costs far more than its length says.
struct Outline {
    double length = 0;   // of its edges, a curve's its control polygon (which it never exceeds)
    double rowWork = 0;  // the squares of the edges crossing each row at the largest scale, summed over the rows
};

// The edges' spans down the page, counted in bands of the path's height: an
// edge counts in every band it touches, so no row holds more than its band.
class RowLoad {
public:
    void add(double a, double b) { spans_.emplace_back(std::min(a, b), std::max(a, b)); }
    double work() const
    {
        if (spans_.empty())
            return 0;
        double top = spans_.front().first, bottom = spans_.front().second;
        for (const auto& [a, b] : spans_) {
            top = std::min(top, a);
            bottom = std::max(bottom, b);
        }
        constexpr int kBands = 64;
        const double band = std::max((bottom - top) / kBands, 1e-9);
        double count[kBands] = {};
        for (const auto& [a, b] : spans_) {
            const int first = std::clamp(int((a - top) / band), 0, kBands - 1);
            const int last = std::clamp(int((b - top) / band), 0, kBands - 1);
            for (int i = first; i <= last; ++i)
                count[i] += 1;
        }
        // The rows of each band at the largest scale; a path of no height still crosses one.
        const double rows = std::max((bottom - top) * kLargestDeviceScale, 1.0) / kBands;
        double work = 0;
        for (const double c : count)
            work += c * c * rows;
        return work;
    }

private:
    std::vector<std::pair<double, double>> spans_;
};

// The outline the painter fills for `path` on the page (through `page`); for
// a line `width` wide, cut into `dashes`, the outline of that line: both
// sides of each edge, and across its width at each join and at each end of a
// part or a dash (a round end or a mitre reaches no further than the width).
Outline outlineOf(const QPainterPath& path, const QTransform& page, double width = 0, double dashes = 0)
{
    std::vector<std::pair<QPointF, QPointF>> legs;  // a line, or a leg of a curve's control polygon
    std::vector<QPointF> ends;                      // of parts, and the joins between edges
    QPointF at;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPointF to = page.map(QPointF(path.elementAt(i)));
        if (path.elementAt(i).isMoveTo()) {
            if (i > 0)
                ends.push_back(at);
            ends.push_back(to);
        } else {
            legs.emplace_back(at, to);
            if (!path.elementAt(i).isCurveTo() || i + 1 == path.elementCount() || !path.elementAt(i + 1).isCurveTo())
                ends.push_back(to);
        }
        at = to;
    }
    Outline o;
    RowLoad load;
    const double half = width / 2;
    for (const auto& [a, b] : legs) {
        o.length += std::hypot(b.x() - a.x(), b.y() - a.y());
        for (int side = 0; side < (width > 0 ? 2 : 1); ++side)
            load.add(std::min(a.y(), b.y()) - half, std::max(a.y(), b.y()) + half);
    }
    if (width > 0) {
        const double total = o.length;
        o.length = 2 * o.length + double(ends.size()) * width;
        for (const QPointF& e : ends)
            load.add(e.y() - half, e.y() + half);
        // Two ends to each dash, spread along the edges by their length.
        for (const auto& [a, b] : legs) {
            const double share = total > 0 ? 2 * dashes * std::hypot(b.x() - a.x(), b.y() - a.y()) / total : 0;
            for (int k = 0; k < int(std::ceil(share)); ++k) {
                const double y = a.y() + (b.y() - a.y()) * (k + 0.5) / std::ceil(share);
                load.add(y - half, y + half);
            }
        }
        o.length += 2 * dashes * width;
    }
    o.rowWork = load.work();
    return o;
}

// The subpaths of a path.
double subpaths(const QPainterPath& path)
{
    double count = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i).isMoveTo() ? 1 : 0;
    return count;
}

// How much a transform enlarges: its larger axis.
double scaleOf(const QTransform& m)
{
    return std::max(std::hypot(m.m11(), m.m12()), std::hypot(m.m21(), m.m22()));
}

// The XML reader checks each attribute of an element against all the others
// before it hands any on: many of them cost it the square of their count.
void checkAttributeCounts(std::string_view svg)
{
    bool inTag = false;
    char quote = 0;
    int count = 0;
    for (const char c : svg) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (!inTag) {
            inTag = c == '<';
            count = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            inTag = false;
        } else if (c == '=' && ++count > kMostAttributes) {
            refuse("an element of more than " + std::to_string(kMostAttributes) + " attributes");
        }
    }
}

// Refuses a path of more than `room` points (a curve has three) as soon as it has them.
QPainterPath pathData(const QString& d, qsizetype room)
{
    QPainterPath path;
    // SVG fills by the nonzero rule unless told otherwise, while a new QPainterPath uses odd-even.
    path.setFillRule(Qt::WindingFill);
    Tokens t(d);
    QPointF current, start;
    QChar command;
    while (!t.done()) {
        // Checked before each command and once more after the loop, since the last command adds
        // its points after this test. One command adds few points, so the path cannot run far past
        // the room.
        if (path.elementCount() > room)
            refuse("paths of more than " + std::to_string(kMostPathPoints) + " points");
        // Without a new letter the previous command repeats, so "L 1 2 3 4" draws two lines.
        if (!t.nextIsNumber())
            command = t.letter();
        else if (command.isNull())
            refuse("path data that starts with a number");
        const bool relative = command.isLower();
        const QPointF base = relative ? current : QPointF(0, 0);
        switch (command.toUpper().unicode()) {
        case 'M': {
            // The numbers go into variables first because C++ leaves open the order in which a
            // call's arguments are evaluated, and each t.number() moves on through the text.
            const double x = t.number(), y = t.number();
            current = start = base + QPointF(x, y);
            path.moveTo(current);
            command = relative ? QChar(u'l') : QChar(u'L');  // pairs after a move draw lines
            break;
        }
        case 'L': {
            const double x = t.number(), y = t.number();
            current = base + QPointF(x, y);
            path.lineTo(current);
            break;
        }
        case 'H':
            current.setX((relative ? current.x() : 0) + t.number());
            path.lineTo(current);
            break;
        case 'V':
            current.setY((relative ? current.y() : 0) + t.number());
            path.lineTo(current);
            break;
        case 'C': {
            double v[6];
            for (double& x : v)
                x = t.number();
            // In a relative curve the control points and the end all count from the point before
            // the command, so `current` moves after they are worked out or together with the last
            // of them.
            const QPointF c1 = base + QPointF(v[0], v[1]), c2 = base + QPointF(v[2], v[3]);
            current = base + QPointF(v[4], v[5]);
            path.cubicTo(c1, c2, current);
            break;
        }
        case 'Q': {
            double v[4];
            for (double& x : v)
                x = t.number();
            const QPointF c1 = base + QPointF(v[0], v[1]);
            current = base + QPointF(v[2], v[3]);
            path.quadTo(c1, current);
            break;
        }
        case 'A': {
            const double rx = t.number(), ry = t.number(), rotation = t.number();
            const bool large = t.flag(), sweep = t.flag();
            const double x = t.number(), y = t.number();
            const QPointF to = base + QPointF(x, y);
            arcTo(path, current, rx, ry, rotation, large, sweep, to);
            current = to;
            break;
        }
        case 'Z':
            path.closeSubpath();
            // Closing returns to the subpath's first point, and a relative command that follows
            // counts from there. With the command cleared, a number straight after Z is refused
            // instead of closing the path again without end.
            current = start;
            command = QChar();
            break;
        default:
            refuse("the drawing command \"" + QString(command).toStdString() + "\"");
        }
    }
    if (path.elementCount() > room)
        refuse("paths of more than " + std::to_string(kMostPathPoints) + " points");
    return path;
}

QTransform transformList(const QString& text)
{
    QTransform m;
    Tokens t(text);
    while (!t.done()) {
        const QString name = t.word();
        if (!t.take(u'('))
            refuse("a transform");
        std::vector<double> args;
        while (!t.take(u')')) {
            if (args.size() == 6 || t.done())
                refuse("a transform");
            args.push_back(t.number());
        }
        QTransform step;
        if (name == "translate" && (args.size() == 1 || args.size() == 2))
            step.translate(args[0], args.size() == 2 ? args[1] : 0);
        else if (name == "scale" && (args.size() == 1 || args.size() == 2))
            step.scale(args[0], args.size() == 2 ? args[1] : args[0]);
        else if (name == "rotate" && args.size() == 1)
            step.rotate(args[0]);
        else if (name == "rotate" && args.size() == 3)
            step.translate(args[1], args[2]).rotate(args[0]).translate(-args[1], -args[2]);
        else
            refuse("the transform \"" + quoted(name) + "\"");
        m = step * m;  // the first one listed is outermost
    }
    return m;
}

QColor colour(const QString& text, double opacity)
{
    QColor c(text);
    if (!text.startsWith(u'#') || !c.isValid())
        refuse("the colour \"" + quoted(text) + "\"");
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

QString urlId(const QString& text)
{
    if (!text.startsWith(QStringLiteral("url(#")) || !text.endsWith(u')'))
        return {};
    // Drops the five characters "url(#" and the closing bracket: "url(#a)" is 7 long, so 1
    // character from position 5 is left. Other text gives an empty id, which callers take to mean
    // that nothing is referred to.
    return text.mid(5, text.size() - 6);
}

}  // namespace

struct VectorArt::Drawing {
    struct Node {
        QTransform transform;
        bool transformed = false;
        std::optional<QPainterPath> clip;
        double opacity = 1;
        std::vector<Node> children;
        // A shape: a path, filled and then stroked.
        std::optional<QPainterPath> path;
        std::optional<QBrush> fill;
        std::optional<QPen> stroke;
        std::string id;  // a cell's name
    };
    std::map<QString, QBrush> paints;
    std::map<QString, QPainterPath> clips;
    Node root;
    std::vector<const Node*> cells;  // root's groups, in order
    std::optional<QRectF> viewBox;
    // What has been read so far, against the bounds.
    int parts = 0;
    qsizetype pathPoints = 0;
    int seeThrough = 0;
    double dashCount = 0;
    double outlineLength = 0, lineArea = 0, rowWork = 0;
    int clippedGroups = 0;

    void read(QXmlStreamReader& xml);
    void readDefinitions(QXmlStreamReader& xml);
    void readGroup(QXmlStreamReader& xml, Node& group, int depth, int layers, const QTransform& page);
    void countOutline(const Outline& o);
    QBrush paint(const QString& text, double opacity) const;
    Node shape(QXmlStreamReader& xml, const QTransform& page);
    QPainterPath path(const QString& d);
    void countPart();
    static void draw(QPainter& p, const Node& node);
};

QBrush VectorArt::Drawing::paint(const QString& text, double opacity) const
{
    const QString id = urlId(text);
    if (id.isEmpty())
        return QBrush(colour(text, opacity));
    auto found = paints.find(id);
    if (found == paints.end())
        refuse("the paint \"" + quoted(id) + "\"");
    return found->second;
}

QPainterPath VectorArt::Drawing::path(const QString& d)
{
    // The path gets what earlier paths and clips have left, so the limit holds for the whole
    // drawing: after 16,000 points, 384 remain.
    QPainterPath read = pathData(d, kMostPathPoints - pathPoints);
    pathPoints += read.elementCount();
    return read;
}

void VectorArt::Drawing::countOutline(const Outline& o)
{
    outlineLength += o.length;
    rowWork += o.rowWork;
    if (rowWork > kMostRowWork)
        refuse("paths that cross themselves on too many rows");
    if (outlineLength > kMostLength)
        refuse("paths longer than " + std::to_string(int(kMostLength)) + " in all");
}

void VectorArt::Drawing::countPart()
{
    if (++parts > kMostParts)
        refuse("more than " + std::to_string(kMostParts) + " groups and shapes");
}

VectorArt::Drawing::Node VectorArt::Drawing::shape(QXmlStreamReader& xml, const QTransform& page)
{
    countPart();
    const QXmlStreamAttributes a = xml.attributes();
    auto attr = [&](const char* name) { return a.value(QLatin1String(name)).toString(); };
    Node node;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const QStringView kind = xml.name();
    bool fillable = true;
    if (kind == u"path") {
        path = this->path(attr("d"));
    } else if (kind == u"ellipse") {
        path.addEllipse(QPointF(number(attr("cx")), number(attr("cy"))), number(attr("rx")), number(attr("ry")));
    } else if (kind == u"rect") {
        path.addRect(number(attr("x")), number(attr("y")), number(attr("width")), number(attr("height")));
    } else {  // line
        path.moveTo(number(attr("x1")), number(attr("y1")));
        path.lineTo(number(attr("x2")), number(attr("y2")));
        fillable = false;
    }
    node.path = path;
    const double pageScale = scaleOf(page);
    const Outline outline = outlineOf(path, page);
    countOutline(outline);
    const QString fill = attr("fill");
    if (fillable && fill != "none")
        node.fill = fill.isEmpty() ? QBrush(Qt::black) : paint(fill, number(attr("fill-opacity"), 1));
    const QString stroke = attr("stroke");
    if (!stroke.isEmpty() && stroke != "none") {
        const double width = number(attr("stroke-width"), 1);
        const double pageWidth = width * pageScale;
        if (width < 0 || pageWidth > kWidest)
            refuse("a line " + QString::number(pageWidth).toStdString() + " wide");
        QPen pen(paint(stroke, number(attr("stroke-opacity"), 1)), width);
        const QString cap = attr("stroke-linecap"), join = attr("stroke-linejoin");
        pen.setCapStyle(cap == "round" ? Qt::RoundCap : cap == "square" ? Qt::SquareCap : Qt::FlatCap);
        pen.setJoinStyle(join == "round" ? Qt::RoundJoin : join == "bevel" ? Qt::BevelJoin : Qt::SvgMiterJoin);
        pen.setMiterLimit(4);
        const QString dashes = attr("stroke-dasharray");
        double lineDashes = 0;
        if (!dashes.isEmpty() && dashes != "none" && pen.widthF() > 0) {
            QList<qreal> pattern;
            double patternLength = 0;
            Tokens t(dashes);
            while (!t.done() && pattern.size() < 16) {
                const double length = std::max(0.0, t.number());
                patternLength += length;
                pattern.push_back(length / pen.widthF());
            }
            if (pattern.size() % 2) {
                pattern += pattern;
                patternLength *= 2;
            }
            // A pattern of no length draws the line whole.
            if (patternLength > 0) {
                lineDashes = path.length() / patternLength * double(pattern.size() / 2);
                dashCount += lineDashes;
                if (dashCount > kMostDashes)
                    refuse("more than " + std::to_string(int(kMostDashes)) + " dashes");
                pen.setDashPattern(pattern);
            }
        }
        // The painter fills the line's outline, and its area: the line's, and
        // a square of its width at each end of a dash or a part but a flat one.
        countOutline(outlineOf(path, page, pageWidth, lineDashes));
        lineArea += outline.length * pageWidth;
        if (pen.capStyle() != Qt::FlatCap)
            lineArea += (subpaths(path) + lineDashes) * pageWidth * pageWidth;
        if (lineArea > kMostLineArea)
            refuse("lines of more than " + std::to_string(int(kMostLineArea)) + " square units in all");
        node.stroke = pen;
    }
    xml.skipCurrentElement();
    return node;
}

void VectorArt::Drawing::readDefinitions(QXmlStreamReader& xml)
{
    while (xml.readNextStartElement()) {
        const QXmlStreamAttributes a = xml.attributes();
        auto attr = [&](const char* name) { return a.value(QLatin1String(name)).toString(); };
        const QString id = attr("id");
        if (xml.name() == u"linearGradient" || xml.name() == u"radialGradient") {
            QGradient gradient;
            if (xml.name() == u"linearGradient")
                gradient =
                    QLinearGradient(number(attr("x1")), number(attr("y1")), number(attr("x2")), number(attr("y2")));
            else
                gradient = QRadialGradient(QPointF(number(attr("cx")), number(attr("cy"))), number(attr("r")));
            QGradientStops stops;
            while (xml.readNextStartElement()) {
                const QXmlStreamAttributes s = xml.attributes();
                const double offset = std::clamp(number(s.value(QLatin1String("offset")).toString()), 0.0, 1.0);
                stops.push_back({stops.empty() ? offset : std::max(offset, stops.back().first),
                                 colour(s.value(QLatin1String("stop-color")).toString(),
                                        number(s.value(QLatin1String("stop-opacity")).toString(), 1))});
                xml.skipCurrentElement();
            }
            if (stops.empty())
                refuse("a gradient without colours");
            gradient.setStops(stops);
            paints[id] = QBrush(gradient);
        } else if (xml.name() == u"clipPath") {
            QPainterPath clip;
            int clipParts = 0;
            while (xml.readNextStartElement()) {
                if (++clipParts > kMostClipParts)
                    refuse("a clip of more than " + std::to_string(kMostClipParts) + " parts");
                QPainterPath part = path(xml.attributes().value(QLatin1String("d")).toString());
                if (clip.elementCount() + part.elementCount() > kMostClipPoints)
                    refuse("a clip of more than " + std::to_string(kMostClipPoints) + " points");
                if (!clip.isEmpty() && clip.elementCount() + part.elementCount() > kMostUnitedPoints)
                    refuse("clip parts of more than " + std::to_string(kMostUnitedPoints) + " points united");
                part.setFillRule(xml.attributes().value(QLatin1String("clip-rule")) == u"evenodd" ? Qt::OddEvenFill
                                                                                                  : Qt::WindingFill);
                clip = clip.isEmpty() ? part : clip.united(part);
                // What a union makes of its parts can have more points than both.
                if (clip.elementCount() > kMostClipPoints)
                    refuse("a clip of more than " + std::to_string(kMostClipPoints) + " points");
                xml.skipCurrentElement();
            }
            clips[id] = clip;
        } else {
            xml.skipCurrentElement();
        }
    }
}

// `page` maps the group's coordinates to the drawing's.
// `layers`: the see-through groups it lies in, each drawn into a layer of its own.
void VectorArt::Drawing::readGroup(QXmlStreamReader& xml, Node& group, int depth, int layers, const QTransform& page)
{
    if (depth > kDeepest)
        refuse("groups nested too deep");
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == u"defs") {
            readDefinitions(xml);
        } else if (name == u"g") {
            countPart();
            const QXmlStreamAttributes a = xml.attributes();
            Node child;
            if (a.hasAttribute(QLatin1String("transform"))) {
                child.transform = transformList(a.value(QLatin1String("transform")).toString());
                child.transformed = true;
            }
            const QTransform childPage = child.transform * page;
            for (const double m : {childPage.m11(), childPage.m12(), childPage.m21(), childPage.m22()})
                if (std::abs(m) > kMostScale)
                    refuse("a group scaled more than " + std::to_string(int(kMostScale)) + " times");
            const QString clip = urlId(a.value(QLatin1String("clip-path")).toString());
            if (!clip.isEmpty()) {
                auto found = clips.find(clip);
                if (found == clips.end())
                    refuse("the clip \"" + quoted(clip) + "\"");
                child.clip = found->second;
                if (++clippedGroups > kMostClippedGroups)
                    refuse("more than " + std::to_string(kMostClippedGroups) + " clipped groups");
                countOutline(outlineOf(*child.clip, childPage));
            }
            child.opacity = std::clamp(number(a.value(QLatin1String("opacity")).toString(), 1), 0.0, 1.0);
            const bool layered = child.opacity > 0 && child.opacity < 1;
            if (layered && ++seeThrough > kMostSeeThrough)
                refuse("more than " + std::to_string(kMostSeeThrough) + " see-through groups");
            if (layered && layers + 1 > kMostLayersAtOnce)
                refuse("more than " + std::to_string(kMostLayersAtOnce) + " see-through groups inside one another");
            if (depth == 0)
                child.id = a.value(QLatin1String("id")).toString().toStdString();
            readGroup(xml, child, depth + 1, layers + (layered ? 1 : 0), childPage);
            group.children.push_back(std::move(child));
        } else if (name == u"path" || name == u"ellipse" || name == u"rect" || name == u"line") {
            group.children.push_back(shape(xml, page));
        } else {
            xml.skipCurrentElement();
        }
    }
}

void VectorArt::Drawing::read(QXmlStreamReader& xml)
{
    if (!xml.readNextStartElement() || xml.name() != u"svg")
        refuse("it is not a drawing");
    const QString box = xml.attributes().value(QLatin1String("viewBox")).toString();
    if (!box.isEmpty()) {
        auto refuseBox = [&box] { refuse("the view box \"" + quoted(box) + "\""); };
        Tokens t(box);
        double v[4];
        for (double& x : v) {
            if (!t.nextIsNumber())
                refuseBox();
            x = t.number();
        }
        if (!t.done() || v[2] <= 0 || v[3] <= 0)
            refuseBox();
        viewBox = QRectF(v[0], v[1], v[2], v[3]);
    }
    readGroup(xml, root, 0, 0, QTransform());
    if (xml.hasError())
        refuse(xml.errorString().toStdString());
    for (const Node& node : root.children)
        if (!node.path)
            cells.push_back(&node);
}

void VectorArt::Drawing::draw(QPainter& p, const Node& node)
{
    if (node.path) {
        if (node.fill)
            p.fillPath(*node.path, *node.fill);
        if (node.stroke)
            p.strokePath(*node.path, *node.stroke);
        return;
    }
    if (node.opacity <= 0)
        return;
    p.save();
    if (node.transformed)
        p.setTransform(node.transform, true);
    if (node.clip)
        p.setClipPath(*node.clip, Qt::IntersectClip);
    if (node.opacity >= 1) {
        for (const Node& child : node.children)
            draw(p, child);
    } else if (const QPaintDevice* device = p.device()) {
        // A see-through group is drawn whole first, so its overlapping parts do not show through one another.
        // The device's own pixels: an image counts its size in them, a widget in logical ones.
        const bool pixels = device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap;
        const qreal ratio = pixels ? 1 : device->devicePixelRatioF();
        QImage layer(QSize(device->width(), device->height()) * ratio, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        QPainter lp(&layer);
        lp.setRenderHints(p.renderHints());
        lp.setTransform(p.deviceTransform());
        for (const Node& child : node.children)
            draw(lp, child);
        lp.end();
        p.setOpacity(p.opacity() * node.opacity);
        drawAtDevicePixel(p, QPoint(0, 0), layer);
    }
    p.restore();
}

// An empty drawing rather than a null pointer, so cells() is 0 and drawCell() does nothing.
VectorArt::VectorArt() : drawing_(std::make_unique<Drawing>()) { }

VectorArt::VectorArt(std::string_view svg, std::string_view picture) : drawing_(std::make_unique<Drawing>())
{
    try {
        checkAttributeCounts(svg);
        QXmlStreamReader xml(QByteArray(svg.data(), qsizetype(svg.size())));
        drawing_->read(xml);
    } catch (const Refusal& r) {
        const std::string named = picture.empty() ? std::string() : " \"" + std::string(picture) + "\"";
        throw MovieError("The rolling-ball match's picture" + named + " cannot be read: " + r.why);
    }
}

// Defaulted here because deleting a Drawing needs its full definition, which stands in this source
// file alone.
VectorArt::~VectorArt() = default;
// The Drawing stays where it is and just changes owner, so the cell pointers into it remain valid.
VectorArt::VectorArt(VectorArt&&) noexcept = default;
VectorArt& VectorArt::operator=(VectorArt&&) noexcept = default;

int VectorArt::cells() const
{
    return int(drawing_->cells.size());
}

const std::string& VectorArt::cellName(int cell) const
{
    static const std::string none;
    return cell >= 0 && cell < cells() ? drawing_->cells[std::size_t(cell)]->id : none;
}

int VectorArt::cellNamed(std::string_view name) const
{
    for (int i = 0; i < cells(); ++i)
        if (drawing_->cells[std::size_t(i)]->id == name)
            return i;
    return -1;
}

std::optional<QRectF> VectorArt::cellBox(int cell) const
{
    if (cell < 0 || cell >= cells() || !drawing_->viewBox)
        return std::nullopt;
    bool invertible = false;
    const QTransform fromRow = drawing_->cells[std::size_t(cell)]->transform.inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    const QRectF& row = *drawing_->viewBox;
    const double width = row.width() / cells();
    return fromRow.mapRect(QRectF(row.left() + cell * width, row.top(), width, row.height()));
}

// Paints the children of the cell's group, not the group itself, so a transform, clip or opacity
// on that outermost group has no effect. A cell out of range draws nothing.
void VectorArt::drawCell(QPainter& painter, int cell) const
{
    if (cell < 0 || cell >= cells())
        return;
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Drawing::Node& child : drawing_->cells[std::size_t(cell)]->children)
        Drawing::draw(painter, child);
    // The painter belongs to the caller, so its antialiasing goes back to what it was.
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

}  // namespace lex::level1game

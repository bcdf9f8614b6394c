/*
 * Draws the current screen and answers which button lies under a point, both from the same
 * prepared elements. Preparation turns each text into fonts, run offsets and an ink rectangle, and
 * is stored per screen on first use. The prepared data points back into the level, which must
 * therefore outlive the painter and keep its screens unchanged. Painting runs through the elements
 * front to back of the list and hit testing runs the other way, so what is drawn last is found
 * first; both skip elements the rules hide.
 */
#include "activities/acquaintance/Painter.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include "toolkit/StageFont.h"
#include "toolkit/TextField.h"

namespace lex::acquaintance {

namespace {

// The Song face these screens were laid out with rises 220/256 em above its
// baseline; its substitutes rise further (Noto Serif CJK: 1.15 em), which
// would push field texts a fifth of their size down.  Fields keep the
// original's baseline.
constexpr double kSongAscent = 220.0 / 256.0;

bool isSongFace(const std::string& face)
{
    return face == "宋体" || face == "新宋体" || face == "SimSun" || face == "NSimSun";
}

// Fonts take whole pixel sizes; the rest of a size is a scale of the glyphs.
double fontScale(double pixelSize)
{
    // A size of 12.5 rounds to 13, giving a scale of about 0.96. The floor of 1 keeps a size below
    // half a pixel from dividing by zero.
    return pixelSize / std::max(1.0, std::round(pixelSize));
}

QColor rgb(std::uint32_t c)
{
    // fromRgb ignores the alpha bits, so a plain 0xrrggbb value comes out opaque.
    return QColor::fromRgb(static_cast<QRgb>(c));
}

}  // namespace

QFont makeFont(const std::string& face, double pixelSize, bool bold)
{
    QFont font = stageFont(face, pixelSize, bold);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Offsets and bounds are gathered in the font's own units, then scaled as drawText scales them: x
// by stretch times font scale, y by font scale alone. If the first run advances 40 units, the
// second starts at offset 40, and with a total x scale of 0.8 it appears 32 to the right of the
// text's x.
Painter::PreparedText Painter::prepareText(const StaticText& text)
{
    PreparedText out;
    out.source = &text;
    double offset = 0;
    QRectF ink;
    for (const TextRun& run : text.runs) {
        PreparedRun pr;
        pr.font = makeFont(run.face, text.style.size, text.style.bold);
        pr.text = QString::fromStdString(run.text);
        pr.offset = offset;
        QFontMetricsF fm(pr.font);
        QRectF r = fm.tightBoundingRect(pr.text).translated(offset, 0);
        ink = ink.isNull() ? r : ink.united(r);
        offset += fm.horizontalAdvance(pr.text);
        out.runs.push_back(std::move(pr));
    }
    const double fs = fontScale(text.style.size);
    const double s = text.style.stretch * fs;
    out.ink = QRectF(text.x + ink.left() * s, text.y + ink.top() * fs, ink.width() * s, ink.height() * fs);
    return out;
}

Painter::Painter(const Level& level) : level_(level) { }

// The missing-screen test comes before the subscript, which would otherwise store an empty entry
// and make the next call return it instead of null. A returned pointer stays good when other
// screens are prepared later, since std::map entries do not move.
const std::vector<Painter::PreparedElement>* Painter::prepared(Screen screen) const
{
    if (auto done = screens_.find(screen); done != screens_.end())
        return &done->second;
    const auto source = level_.screens.find(screen);
    if (source == level_.screens.end())
        return nullptr;
    auto& prepared = screens_[screen];
    for (const Element& e : source->second) {
        PreparedElement p;
        p.source = &e;
        switch (e.kind) {
        case Element::Kind::Text:
            p.text = prepareText(e.text);
            break;
        case Element::Kind::Field:
            p.fieldFont = makeFont(e.field.face, e.field.style.size, e.field.style.bold);
            // A Song face of size 16 gets 220/256 * 16 = 13.75 above the baseline. Other faces use
            // the ascent of the whole-pixel font, scaled back to the size asked for.
            p.fieldAscent = isSongFace(e.field.face)
                ? kSongAscent * e.field.style.size
                : QFontMetricsF(p.fieldFont).ascent() * fontScale(e.field.style.size);
            break;
        case Element::Kind::Button:
            for (const StaticText& label : e.button.labels)
                p.labels.push_back(prepareText(label));
            break;
        }
        prepared.push_back(std::move(p));
    }
    return &prepared;
}

void Painter::drawText(QPainter& painter, const PreparedText& text)
{
    const StaticText& src = *text.source;
    painter.save();
    painter.translate(src.x, src.y);
    const double fs = fontScale(src.style.size);
    // The scale comes after the move to the baseline start, so it stretches the run offsets and
    // glyphs but not the text's position.
    if (src.style.stretch != 1 || fs != 1)
        painter.scale(src.style.stretch * fs, fs);
    painter.setPen(rgb(src.style.colour));
    for (const PreparedRun& run : text.runs) {
        painter.setFont(run.font);
        painter.drawText(QPointF(run.offset, 0), run.text);
    }
    painter.restore();
}

// Line width grows with the button: 1.2 at diameter 79, 2.4 at 158. An arrow is always a magenta
// disc with an outline, whatever its fill and outline fields say; those two count for a disc only.
void Painter::drawButton(QPainter& painter, const ButtonItem& b)
{
    const double r = b.diameter / 2;
    const double scale = b.diameter / 79.0;
    const QPointF centre(b.cx, b.cy);
    QPen outline(Qt::black, 1.2 * scale);
    outline.setJoinStyle(Qt::MiterJoin);

    painter.setPen(b.outline || b.shape == ButtonShape::Arrow ? outline : QPen(Qt::NoPen));
    painter.setBrush(b.shape == ButtonShape::Arrow ? QColor(0xff, 0x00, 0xff) : rgb(b.fill));
    painter.drawEllipse(centre, r, r);

    if (b.shape == ButtonShape::Arrow) {
        // Drawn pointing right, then turned: the point touches the rim.
        QPolygonF triangle;
        // At diameter 79 the tip lies at 39.5 - 0.6 = 38.9 and the back edge at -19.75, reaching
        // about 24.5 to either side.
        triangle << QPointF(r - outline.widthF() / 2, 0) << QPointF(-0.5 * r, -0.62 * r) << QPointF(-0.5 * r, 0.62 * r);
        painter.save();
        painter.translate(centre);
        switch (b.direction) {
        case Direction::Right:
            break;
        case Direction::Left:
            painter.rotate(180);
            break;
        case Direction::Up:
            // Stage y grows downwards, so a positive angle turns clockwise and pointing up takes
            // -90.
            painter.rotate(-90);
            break;
        case Direction::Down:
            painter.rotate(90);
            break;
        }
        painter.setPen(outline);
        painter.setBrush(QColor(0x00, 0x00, 0xff));
        painter.drawPolygon(triangle);
        painter.restore();
    }
}

void Painter::paint(QPainter& painter, const Rules& rules) const
{
    const std::vector<PreparedElement>* elements = prepared(rules.screen());
    if (!elements)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PreparedElement& p : *elements) {
        const Element& e = *p.source;
        if (!rules.isShown(e))
            continue;
        switch (e.kind) {
        case Element::Kind::Text:
            drawText(painter, p.text);
            break;
        case Element::Kind::Field: {
            const Field& f = e.field;
            paintTextField(painter, QRectF(f.left, f.top, f.width, f.height),
                           QString::fromStdString(rules.fieldText(f.variable)), p.fieldFont, rgb(f.style.colour),
                           {.ascent = p.fieldAscent, .scale = fontScale(f.style.size)});
            break;
        }
        case Element::Kind::Button:
            drawButton(painter, e.button);
            for (const PreparedText& label : p.labels)
                drawText(painter, label);
            break;
        }
    }
    painter.restore();
}

// Only buttons are tested, so a text drawn over one does not block it. At diameter 79 the squared
// radius is 1560.25: a point 30 across and 25 down gives 1525 and hits, while 30 and 26 gives 1576
// and misses. Outside the disc, the ink rectangle of a label still counts.
Button Painter::buttonAt(QPointF point, const Rules& rules) const
{
    const std::vector<PreparedElement>* prepared = this->prepared(rules.screen());
    if (!prepared)
        return Button::None;
    const auto& elements = *prepared;
    for (auto p = elements.rbegin(); p != elements.rend(); ++p) {
        const Element& e = *p->source;
        if (e.kind != Element::Kind::Button || !rules.isShown(e))
            continue;
        const ButtonItem& b = e.button;
        const double dx = point.x() - b.cx, dy = point.y() - b.cy;
        if (dx * dx + dy * dy <= b.diameter * b.diameter / 4)
            return b.id;
        for (const PreparedText& label : p->labels)
            if (label.ink.contains(point))
                return b.id;
    }
    return Button::None;
}

}  // namespace lex::acquaintance

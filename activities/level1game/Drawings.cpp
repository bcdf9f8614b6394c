/*
 * Paints the level's scenery, characters, balls, clouds and marks as vector shapes on the caller's
 * QPainter. The public painting functions work between save and restore, so the caller gets its
 * painter back unchanged, while the small helpers capsule and eye leave their last pen and brush
 * set. For the monster, poseFor turns a state and frame into a MonsterPose and monsterFigure draws
 * it; the icon and the poster fill in a pose by hand and use the same figure. The boy's pose is
 * worked out and drawn in one function. Figures are laid out in local units with y growing
 * downwards, so a negative y or lift means up.
 */
#include "activities/level1game/Drawings.h"

#include <cmath>
#include <numbers>

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace lex::level1game::draw {

namespace {

constexpr double kPi = std::numbers::pi;

// Takes the full width and height; addEllipse wants radii, hence the halves.
QPainterPath ellipse(double cx, double cy, double w, double h)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), w / 2, h / 2);
    return path;
}

// A cloud in a box 79 x 47 around (0, 0).
const QPainterPath& cloudShape()
{
    // Built once on first use, because uniting paths is costly and the shape never changes. The
    // union leaves one outer outline, so stroking it shows no seams between the lobes.
    static const QPainterPath shape = [] {
        QPainterPath path = ellipse(-22, 6, 34, 30);
        path = path.united(ellipse(-6, -7, 40, 34));
        path = path.united(ellipse(16, -2, 36, 30));
        path = path.united(ellipse(24.5, 9, 28, 22));
        path = path.united(ellipse(0, 10, 56, 26));
        return path.simplified();
    }();
    return shape;
}

// Path centre line: the ball rolls along it.
QPainterPath pathLine()
{
    // The line enters at the upper left, bends back near the right edge and leaves at the lower
    // left. It ends at x = -30, outside the 550 px stage, so the wide round cap of the road is not
    // seen there.
    QPainterPath path;
    path.moveTo(96, 170);
    path.lineTo(147, 180);
    path.lineTo(503.65, 259.25);
    path.cubicTo(545, 268, 530, 286, 472.8, 283.4);
    path.lineTo(121.75, 362.15);
    path.lineTo(-30, 362.15);
    return path;
}

// Draws a limb as two round-capped lines, the first 2.4 px wider, so that a rim of 1.2 px shows on
// each side. The end points are the centres of the caps, so the limb reaches half its width beyond
// them.
void capsule(QPainter& p, QPointF a, QPointF b, double width, const QColor& fill, const QColor& edge)
{
    p.setPen(QPen(edge, width + 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.setPen(QPen(fill, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

// Draws one eye of the monster around c. `look` gives the gaze as a share of the pupil's travel,
// about -1 to 1 on each axis, with positive y looking down. A closed eye is a single curved lid
// line and ignores `look`.
void eye(QPainter& p, QPointF c, double w, double h, QPointF look, bool closed)
{
    p.setPen(QPen(QColor("#1b3d12"), 1.4));
    if (closed) {
        p.setBrush(Qt::NoBrush);
        QPainterPath lid;
        lid.moveTo(c.x() - w / 2, c.y());
        lid.quadTo(c.x(), c.y() + h / 3, c.x() + w / 2, c.y());
        p.drawPath(lid);
        return;
    }
    p.setBrush(Qt::white);
    p.drawEllipse(c, w / 2, h / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#111111"));
    // For an eye 18 wide and a look of (1, 0) the pupil moves 3.96 px and its edge reaches 7.92,
    // still inside the white's 9. A larger look would push it over the rim.
    QPointF pupil = c + QPointF(look.x() * w * 0.22, look.y() * h * 0.22);
    p.drawEllipse(pupil, w * 0.22, h * 0.24);
    p.setBrush(Qt::white);
    p.drawEllipse(pupil + QPointF(-w * 0.07, -h * 0.08), w * 0.07, h * 0.07);
}

}  // namespace

// --- scenery --------------------------------------------------------------

void scenery(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient stops at y = 190, and below that the fill keeps the last colour.
    QLinearGradient sky(0, 0, 0, 190);
    sky.setColorAt(0, QColor("#66ccff"));
    sky.setColorAt(1, QColor("#0066cc"));
    p.fillRect(QRectF(0, 0, 550, 413), sky);

    // Small sky clouds, far away.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    for (auto [x, y, s] : {std::tuple{115.0, 30.0, 0.55}, {262.0, 70.0, 0.45}, {505.0, 88.0, 0.5}, {20.0, 95.0, 0.4}}) {
        p.save();
        p.translate(x, y);
        // Flattened a little more than scaled: with s = 0.55 the height factor is 0.44, so a cloud
        // 47 units high comes out about 21 px high.
        p.scale(s, s * 0.8);
        p.drawPath(cloudShape());
        p.restore();
    }

    // Far range, brown.
    QPainterPath far;
    far.moveTo(0, 150);
    // Summits from left to right, used for the outline and again for the highlights, so the two
    // stay together when a peak is moved.
    double peaks[][2] = {{30, 112}, {70, 128},  {125, 88}, {185, 118}, {245, 78}, {300, 108},
                         {350, 70}, {410, 104}, {468, 66}, {520, 96},  {550, 84}};
    // The previous point, starting where the outline's moveTo starts.
    double px = 0, py = 150;
    for (auto& pk : peaks) {
        // The control point sits halfway across and 6 px above the higher of the two ends, so each
        // stretch bulges upwards. From (0, 150) to the first peak (30, 112) it is (15, 106).
        far.quadTo((px + pk[0]) / 2, std::min(py, pk[1]) - 6, pk[0], pk[1]);
        px = pk[0], py = pk[1];
    }
    // The outline runs down to the stage's bottom corners; the near slopes painted later hide the
    // lower part.
    far.lineTo(550, 413);
    far.lineTo(0, 413);
    far.closeSubpath();
    QLinearGradient farFill(0, 60, 0, 260);
    farFill.setColorAt(0, QColor("#b0703a"));
    farFill.setColorAt(1, QColor("#6e3f1c"));
    p.setBrush(farFill);
    p.setPen(QPen(QColor("#5a3214"), 1.2));
    p.drawPath(far);
    // Snowy-yellow ridges on the far peaks.
    p.setPen(QPen(QColor(255, 226, 140, 150), 2.2, Qt::SolidLine, Qt::RoundCap));
    for (auto& pk : peaks) {
        // Two short strokes meet 2 px below the summit, one on each flank.
        p.drawLine(QPointF(pk[0] - 10, pk[1] + 12), QPointF(pk[0], pk[1] + 2));
        p.drawLine(QPointF(pk[0], pk[1] + 2), QPointF(pk[0] + 8, pk[1] + 14));
    }

    // Near slopes, yellow ochre, in three terraces that hold the path.
    QPainterPath near;
    near.moveTo(0, 160);
    near.cubicTo(90, 150, 160, 150, 240, 172);
    near.cubicTo(340, 198, 470, 210, 550, 212);
    near.lineTo(550, 413);
    near.lineTo(0, 413);
    near.closeSubpath();
    QLinearGradient nearFill(0, 150, 0, 413);
    nearFill.setColorAt(0, QColor("#e9b54a"));
    nearFill.setColorAt(0.5, QColor("#c98a2e"));
    nearFill.setColorAt(1, QColor("#9a6220"));
    p.setBrush(nearFill);
    p.setPen(QPen(QColor("#7a4a18"), 1.2));
    p.drawPath(near);

    // Rock strokes for texture.
    p.setPen(QPen(QColor(110, 60, 20, 110), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (auto [x, y, w] : {std::tuple{40.0, 230.0, 30.0},
                           {300.0, 225.0, 26.0},
                           {420.0, 236.0, 22.0},
                           {520.0, 330.0, 20.0},
                           {380.0, 385.0, 34.0},
                           {240.0, 392.0, 28.0},
                           {160.0, 240.0, 18.0},
                           {505.0, 240.0, 16.0}}) {
        p.drawLine(QPointF(x, y), QPointF(x + w, y - 3));
        p.drawLine(QPointF(x + 6, y + 5), QPointF(x + w * 0.7, y + 4));
    }

    // The winding path: dark rim, sandy body, light centre.
    QPainterPath road = pathLine();
    // The path is open and must only be stroked. With the slope's gradient brush still set,
    // drawPath would also fill the area between its two arms.
    p.setBrush(Qt::NoBrush);
    // One line is stroked four times, each narrower than the last. 48 under 42 leaves a 3 px rim
    // on both sides, and the 18 px stroke marks the middle, so this order must stay widest first.
    p.setPen(QPen(QColor("#8a5a1a"), 48, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(road);
    p.setPen(QPen(QColor("#ffd54a"), 42, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(road);
    p.setPen(QPen(QColor("#fff09a"), 18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(road);
    p.setPen(QPen(QColor(200, 150, 40, 120), 1.5, Qt::DashLine, Qt::RoundCap));
    p.drawPath(road);

    // Cave openings in the slope, one below each door.
    for (int door = 0; door < kDoorCount; ++door) {
        StagePoint pt = doorPoint(door);
        // Everything in the cave is placed from this centre, so shifting it moves the rim, the
        // hole and the outline together.
        QPointF c(pt.x - 5, pt.y + 1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#6b3f16"));
        p.drawEllipse(c + QPointF(0, -1), 25, 17);
        QRadialGradient hole(c + QPointF(0, 3), 22);
        hole.setColorAt(0, QColor("#050302"));
        hole.setColorAt(0.7, QColor("#24140a"));
        hole.setColorAt(1, QColor("#4a2a10"));
        p.setBrush(hole);
        QPainterPath mouth;
        mouth.moveTo(c.x() - 21, c.y() + 13);
        // An arch 42 px wide at the foot. Its top is at 0.25 * 13 - 0.75 * 16 = -8.75, about 9 px
        // above the centre, not at the control points' -16.
        mouth.cubicTo(c.x() - 22, c.y() - 16, c.x() + 22, c.y() - 16, c.x() + 21, c.y() + 13);
        mouth.closeSubpath();
        p.drawPath(mouth);
        p.setPen(QPen(QColor("#3a2008"), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mouth);
    }
    p.restore();
}

namespace {
// The last four places, from index 10 on, lie nearest the bottom of the stage, and grassTuft draws
// those indices larger. Keep the order when places change. The list has 14 entries: a smaller
// kGrassTufts would not compile, and a larger one would put the extra tufts at (0, 0).
const QPointF kTufts[kGrassTufts] = {{18, 206},  {92, 215},  {205, 222}, {318, 250}, {455, 284},
                                     {540, 248}, {520, 312}, {395, 330}, {262, 360}, {160, 375},
                                     {40, 396},  {200, 404}, {350, 402}, {500, 398}};
}  // namespace

// Stage position of a tuft's root; i must be from 0 to kGrassTufts - 1.
QPointF grassPlace(int i)
{
    return kTufts[i];
}

// Gives the step, 0 to 17, of a tuft's sway on a frame. Neighbours are 5 steps apart so that they
// don't swing together: on frame 0 tufts 0 to 4 have steps 0, 5, 10, 15 and 2. The frame must not
// be negative, or the remainder could be too.
int grassSway(int i, int frame)
{
    return (frame + i * 5) % 18;
}

// Draws the tuft with its root at the painter's origin; the caller moves the painter to
// grassPlace(i) first. Here i decides only the size, and `sway` is a step from grassSway.
void grassTuft(QPainter& p, int i, int sway)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    double s = i >= 10 ? 1.25 : 1.0;
    p.scale(s, s);
    // Swings 9 degrees to either side and stands upright at steps 0 and 9. Step 18 would equal
    // step 0, so the cycle closes without a jump.
    double lean = 9 * std::sin(2 * kPi * sway / 18.0);
    QPainterPath blades;
    for (int b = -2; b <= 2; ++b) {
        // Five blades fan out 14 degrees apart, and the lean is added to each. The outer right
        // blade (b = 2) stands at 28 degrees at rest and is 14 long, against 20 for the middle
        // one.
        double tilt = (b * 14 + lean) * kPi / 180;
        double len = 20 - std::abs(b) * 3;
        QPointF tip(std::sin(tilt) * len, -std::cos(tilt) * len);
        // Each blade goes up one side to the tip and back down the other, with a foot 4.4 wide.
        // The foot does not depend on the lean, so the tuft bends but its root stays still.
        blades.moveTo(b * 2.6 - 2.2, 0);
        blades.quadTo(b * 2.6 + tip.x() * 0.4, tip.y() * 0.55, tip.x() + b * 2.6, tip.y());
        blades.quadTo(b * 2.6 + tip.x() * 0.35 + 1.5, tip.y() * 0.5, b * 2.6 + 2.2, 0);
        blades.closeSubpath();
    }
    QLinearGradient g(0, -20, 0, 0);
    g.setColorAt(0, QColor("#9be35a"));
    g.setColorAt(1, QColor("#2f7d1e"));
    p.setBrush(g);
    p.setPen(QPen(QColor("#215c14"), 0.8));
    p.drawPath(blades);
    p.restore();
}

// --- monster --------------------------------------------------------------

namespace {

// What monsterFigure needs to draw one picture, in local units around the middle of the body. The
// hands are absolute points in that frame, and the arms are stretched to meet them. The defaults
// are a calm, grinning monster, so a caller sets only what differs. Inside this namespace the name
// hides the other MonsterPose in Characters.h.
struct MonsterPose {
    // Applied before the turns, so it stays vertical however far the figure is spun; negative is
    // up.
    double bob = 0;   // body up/down
    double tilt = 0;  // degrees, positive leans back (left)
    double spin = 0;  // whole-figure turn, degrees
    QPointF leftHand{-40, 20};
    QPointF rightHand{40, 20};
    bool ballInHands = false;
    QPointF ballAt;  // ball drawn here when visible (local)
    bool ballVisible = false;
    // Passed on to eye() for both eyes.
    QPointF look{0.4, 0.3};
    bool blink = false;
    int mouth = 0;  // 0 grin, 1 open roar, 2 scared O
};

// Maps state and frame to a pose. Frames count from 1, hence the (f - 1) in the cycles: frame 1 is
// the start of each movement.
MonsterPose poseFor(const Monster& m)
{
    MonsterPose pose;
    int f = m.frame;
    switch (m.state) {
    case MonsterState::Nomal:
        pose.bob = 2.5 * std::sin(2 * kPi * (f - 1) / kMonsterIdleFrames);
        // The hands take the bob with opposite signs, so one sinks as the other rises.
        pose.leftHand = {-42, 18 + pose.bob};
        pose.rightHand = {42, 18 - pose.bob};
        pose.blink = f == 9 || f == 10;
        break;
    case MonsterState::Throw:
        pose.mouth = f >= 11 ? 1 : 0;
        pose.look = {0, -1};
        if (f <= 4) {
            // Arms go up, a ball drops from above into the hands on frame 4.
            double t = (f - 1) / 3.0;
            // t runs from 0 on frame 1 to 1 on frame 4. The left hand goes from (-38, 10) to (-20,
            // -52), which is where the swing on frame 5 starts, so the two parts join smoothly.
            pose.leftHand = {-38 + 18 * t, 10 - 62 * t};
            pose.rightHand = {38 - 18 * t, 10 - 62 * t};
            pose.ballVisible = true;
            pose.ballAt = {0, -130 + 66 * t};
        } else if (f <= 12) {
            // Holds it over the head and swings back.
            double t = (f - 5) / 7.0;
            // t runs from 0 on frame 5 to 1 on frame 12, where the lean reaches its full 18
            // degrees. The hands and the ball drift left by the same 6 units, so the grip holds.
            pose.tilt = 18 * t;
            pose.leftHand = {-20 - 6 * t, -52 - 4 * t};
            pose.rightHand = {20 - 6 * t, -52 - 4 * t};
            pose.ballVisible = true;
            pose.ballAt = {-3 - 6 * t, -64 - 4 * t};
            pose.look = {0.8, -0.2};
        } else {
            // Frame 13: thrown down towards the start of the path.
            pose.tilt = -14;
            pose.leftHand = {26, 8};
            pose.rightHand = {50, 4};
            pose.ballVisible = true;
            pose.ballAt = {70, 30};
            pose.look = {1, 0.6};
        }
        break;
    case MonsterState::Win:
        pose.mouth = 2;
        pose.look = {0, -0.6};
        pose.leftHand = {-46, -20};
        pose.rightHand = {46, -20};
        // One unit down on odd frames and one up on even ones, which makes it tremble.
        pose.bob = (f % 2) ? 1 : -1;
        break;
    case MonsterState::Lose: {
        // A somersault in five frames: the lift peaks at 34 on frame 3 while each frame adds 72
        // degrees. Five such steps make 360, so the turn runs on into the next round. The frame
        // must be at least 1, since frame 0 would give the index -1.
        static const double lift[5] = {0, 22, 34, 22, 0};
        pose.bob = -lift[(f - 1) % 5];
        pose.spin = 72.0 * ((f - 1) % 5);
        pose.mouth = 1;
        pose.leftHand = {-48, -30};
        pose.rightHand = {48, -30};
        pose.look = {0, -0.5};
        break;
    }
    }
    return pose;
}

// Draws the monster around the painter's origin from back to front; raised arms, horns, body,
// face, lowered arms and last the ball. The caller has already set place and scale.
void monsterFigure(QPainter& p, const MonsterPose& pose)
{
    const QColor skin("#4cb84a"), dark("#1f6b24"), edge("#174d19");
    p.save();
    p.translate(0, pose.bob);
    p.rotate(pose.spin);
    // The painter turns clockwise for positive angles, but a positive tilt leans left, so the sign
    // is flipped.
    p.rotate(-pose.tilt);

    // Feet.
    p.setPen(QPen(edge, 1.4));
    p.setBrush(dark);
    p.drawEllipse(QPointF(-18, 44), 14, 7);
    p.drawEllipse(QPointF(18, 44), 14, 7);
    // Arms behind the body when raised.
    auto arms = [&] {
        // Each arm runs from a fixed shoulder to its hand, and the palm is drawn afterwards to
        // cover the arm's round end.
        capsule(p, {-28, 2}, pose.leftHand, 11, skin, edge);
        capsule(p, {28, 2}, pose.rightHand, 11, skin, edge);
        p.setPen(QPen(edge, 1.2));
        p.setBrush(QColor("#6fd66a"));
        p.drawEllipse(pose.leftHand, 7.5, 7.5);
        p.drawEllipse(pose.rightHand, 7.5, 7.5);
    };
    // Only the left hand is tested, because the poses used here raise or lower both hands
    // together. In the throw, frame 1 has the hand at y = 10 and the arms in front; on frame 2 it
    // is at about -10.7 and they go behind.
    bool armsUp = pose.leftHand.y() < -10;
    if (armsUp)
        arms();

    // Horns.
    QPainterPath horn;
    horn.moveTo(-26, -22);
    horn.cubicTo(-34, -38, -40, -48, -46, -58);
    horn.cubicTo(-30, -50, -20, -40, -12, -30);
    horn.closeSubpath();
    QLinearGradient hornFill(-40, -58, -20, -25);
    hornFill.setColorAt(0, QColor("#fffbe8"));
    hornFill.setColorAt(1, QColor("#d9c08a"));
    p.setBrush(hornFill);
    p.setPen(QPen(QColor("#7a6230"), 1.3));
    p.drawPath(horn);
    p.save();
    // The second horn is the first mirrored, gradient included. The inner save and restore keep
    // the flip away from the body and face.
    p.scale(-1, 1);
    p.drawPath(horn);
    p.restore();

    // Body: one round blob.
    QRadialGradient body(QPointF(-10, -12), 60);
    body.setColorAt(0, QColor("#8ae86a"));
    body.setColorAt(0.7, skin);
    body.setColorAt(1, dark);
    p.setBrush(body);
    p.setPen(QPen(edge, 1.8));
    QPainterPath blob;
    blob.moveTo(0, -36);
    blob.cubicTo(30, -36, 40, -10, 38, 14);
    blob.cubicTo(36, 38, 20, 46, 0, 46);
    blob.cubicTo(-20, 46, -36, 38, -38, 14);
    blob.cubicTo(-40, -10, -30, -36, 0, -36);
    p.drawPath(blob);
    // Belly and spots.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#c9f29a"));
    p.drawEllipse(QPointF(0, 24), 20, 17);
    p.setBrush(QColor(31, 107, 36, 120));
    p.drawEllipse(QPointF(-28, -8), 4, 3);
    p.drawEllipse(QPointF(30, 2), 3.5, 3);
    p.drawEllipse(QPointF(24, -20), 3, 2.5);

    // Face.
    eye(p, {-13, -16}, 18, 21, pose.look, pose.blink);
    eye(p, {13, -16}, 18, 21, pose.look, pose.blink);
    p.setPen(QPen(edge, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-22, -30), QPointF(-6, -27));
    p.drawLine(QPointF(22, -30), QPointF(6, -27));
    p.setPen(QPen(QColor("#5a0d0d"), 1.4));
    p.setBrush(QColor("#9b1c1c"));
    // The pen and brush set just above serve all three mouths. Any value other than 0 or 1 gives
    // the round O.
    if (pose.mouth == 0) {
        QPainterPath grin;
        grin.moveTo(-16, 0);
        grin.quadTo(0, 16, 16, 0);
        // The way back is a flatter curve, which makes a crescent: in the middle the lower lip is
        // at y = 8 and the upper at y = 3.
        grin.quadTo(0, 6, -16, 0);
        p.drawPath(grin);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        QPainterPath teeth;
        // Two separate triangles in one path; they are left open because a fill closes each of
        // them by itself.
        teeth.moveTo(-10, 2.2);
        teeth.lineTo(-7, 7);
        teeth.lineTo(-4, 3.3);
        teeth.moveTo(4, 3.3);
        teeth.lineTo(7, 7);
        teeth.lineTo(10, 2.2);
        p.drawPath(teeth);
    } else if (pose.mouth == 1) {
        p.drawEllipse(QPointF(0, 5), 12, 8);
        p.setBrush(QColor("#ff7a8a"));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(0, 9), 6, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(-6, -2.6, 4, 4));
        p.drawRect(QRectF(2, -2.6, 4, 4));
    } else {
        p.drawEllipse(QPointF(0, 6), 6, 7.5);
    }
    if (!armsUp)
        arms();
    // Drawn last so that it covers the hands, and inside the turned frame so that it follows the
    // lean. On frame 12 the local (-9, -68) with 18 degrees of lean lands near (-30, -62) from the
    // monster's point.
    if (pose.ballVisible)
        ball(p, pose.ballAt, 30, 0, true, false);
    p.restore();
}

}  // namespace

// `at` is where the middle of the figure goes, not its feet: their lower edge is 51 * scale below
// it.
void monster(QPainter& p, const Monster& m, QPointF at, double scale)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(at);
    p.scale(scale, scale);
    monsterFigure(p, poseFor(m));
    p.restore();
}

// Draws the monster to fit an icon of about `size` px, 110 local units counting as the full size.
// The lively version has raised arms, an open mouth and a glow behind it.
void monsterIcon(QPainter& p, QPointF centre, double size, bool lively)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (lively) {
        // The glow is painted before the painter is moved, so it uses the caller's coordinates,
        // and it fades to nothing at its rim to leave no hard edge.
        QRadialGradient glow(centre, size * 0.62);
        glow.setColorAt(0, QColor(255, 230, 0, 220));
        glow.setColorAt(0.7, QColor(255, 204, 0, 140));
        glow.setColorAt(1, QColor(255, 204, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(centre, size * 0.62, size * 0.62);
    }
    p.translate(centre + QPointF(0, size * 0.08));
    double s = size / 110;
    p.scale(s, s);
    MonsterPose pose;
    if (lively) {
        pose.leftHand = {-48, -28};
        pose.rightHand = {48, -28};
        pose.mouth = 1;
        pose.look = {0, -0.4};
    } else {
        pose.look = {-0.3, 0.3};
    }
    monsterFigure(p, pose);
    p.restore();
}

// Draws the monster for a poster in one of two fixed poses. When caught, stakes are added in the
// figure's own scaled frame, so they grow and move with it.
void monsterPoster(QPainter& p, QPointF centre, double scale, bool caught)
{
    MonsterPose pose;
    if (caught) {
        pose.mouth = 2;
        pose.leftHand = {-58, -26};
        pose.rightHand = {58, -26};
        pose.look = {0, -0.6};
    } else {
        // Leaping, arms flung wide: hands and horns show beside the board.
        pose.mouth = 1;
        pose.leftHand = {-66, -44};
        pose.rightHand = {66, -44};
        pose.bob = -10;
        pose.look = {0, -0.5};
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(centre);
    p.scale(scale, scale);
    monsterFigure(p, pose);
    if (caught) {
        // Caught among stakes that stand out on both sides.
        for (double x : {-78.0, -60.0, 60.0, 78.0}) {
            p.save();
            p.translate(x, 58);
            // Each call asks for a single stake, which stands exactly at its base, so the
            // translate above alone decides its place.
            stakes(p, {0, 0}, 0.9, 1, 1);
            p.restore();
        }
    }
    p.restore();
}

void stakes(QPainter& p, QPointF base, double scale, int risen, double lastRise)
{
    // `risen` stakes side by side; the last one up by `lastRise` (0 to 1).
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(base);
    p.scale(scale, scale);
    // At most four stakes are drawn, and none for zero or less.
    int count = std::min(risen, 4);
    double spacing = 20;
    for (int i = 0; i < count; ++i) {
        double rise = i == count - 1 ? lastRise : 1;
        // From two stakes on the places are fixed at -30, -10, 10 and 30, filled from the left, so
        // two stand at -30 and -10. A single stake is centred on the base.
        double x = (i - 1.5) * spacing * (risen == 1 ? 0 : 1);
        double h = 58 * rise;
        p.save();
        // Hides what is still below the ground. At a rise of 0.1 the tip is 5.8 up but the
        // shoulders are at y = 4.2, under the clip's lower edge at 2. The clip is set inside each
        // stake's own save, so it does not carry over to the next.
        p.setClipRect(QRectF(x - 12, -70, 24, 72));
        QPainterPath stake;
        stake.moveTo(x - 7, 2);
        stake.lineTo(x - 7, -h + 10);
        stake.lineTo(x, -h);
        stake.lineTo(x + 7, -h + 10);
        stake.lineTo(x + 7, 2);
        stake.closeSubpath();
        QLinearGradient wood(x - 7, 0, x + 7, 0);
        wood.setColorAt(0, QColor("#a8692e"));
        wood.setColorAt(0.5, QColor("#d99a52"));
        wood.setColorAt(1, QColor("#8a5020"));
        p.setBrush(wood);
        p.setPen(QPen(QColor("#4f2a0c"), 1.3));
        p.drawPath(stake);
        p.setPen(QPen(QColor(80, 40, 10, 140), 1));
        p.drawLine(QPointF(x - 2, -h + 16), QPointF(x - 2, -6));
        p.drawLine(QPointF(x + 3, -h + 24), QPointF(x + 3, -14));
        p.restore();
    }
    p.restore();
}

// --- boy ------------------------------------------------------------------

void boyFace(QPainter& p, QPointF c, double w, double h)
{
    // In a box w x h: hair, face, ears, eyes, smile.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(c);
    // The face is laid out in units of a 46 x 51 box and stretched to the wanted size, pen widths
    // included.
    p.scale(w / 46, h / 51);
    const QColor skin("#ffd3a8"), edge("#8a5a3a");
    p.setPen(QPen(edge, 1.2));
    p.setBrush(skin);
    // The ears come first so that the face covers their inner halves.
    p.drawEllipse(QPointF(-20, 4), 4.5, 6);
    p.drawEllipse(QPointF(20, 4), 4.5, 6);
    p.drawEllipse(QPointF(0, 4), 19, 21);
    // Hair: a spiky black cap.
    QPainterPath hair;
    hair.moveTo(-20, 2);
    hair.cubicTo(-24, -14, -14, -25, 0, -25);
    hair.lineTo(6, -30);
    hair.lineTo(8, -24);
    hair.lineTo(16, -27);
    hair.lineTo(14, -20);
    hair.cubicTo(22, -14, 22, -4, 20, 2);
    hair.cubicTo(14, -8, 4, -10, -4, -8);
    hair.cubicTo(-10, -12, -16, -6, -20, 2);
    p.setBrush(QColor("#222222"));
    p.setPen(QPen(QColor("#000000"), 1));
    p.drawPath(hair);
    // Eyes and cheeks.
    p.setBrush(QColor("#222222"));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(-7, 3), 2.4, 3.2);
    p.drawEllipse(QPointF(7, 3), 2.4, 3.2);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(-7.6, 2), 0.9, 0.9);
    p.drawEllipse(QPointF(6.4, 2), 0.9, 0.9);
    p.setBrush(QColor(255, 120, 120, 110));
    p.drawEllipse(QPointF(-12, 11), 3.5, 2.2);
    p.drawEllipse(QPointF(12, 11), 3.5, 2.2);
    p.setPen(QPen(QColor("#8a2a1a"), 1.6, Qt::SolidLine, Qt::RoundCap));
    // Without this the cheeks' pink brush would fill the smile.
    p.setBrush(Qt::NoBrush);
    QPainterPath smile;
    smile.moveTo(-6, 12);
    smile.quadTo(0, 18, 6, 12);
    p.drawPath(smile);
    p.restore();
}

// Works out the hands, feet, lift, lean and expression from state, variant and frame, then draws
// him from the shadow up. Frames count from 1. Right shares its poses with Win, and Wrong with
// Lose.
void boy(QPainter& p, const Boy& b, QPointF at)
{
    const QColor skin("#ffd3a8"), edge("#5a3a2a"), shirt("#ff6a2a"), shorts("#2a5fd0");
    int f = b.frame;
    double lift = 0, lean = 0;
    QPointF leftHand(-20, 14), rightHand(20, 14), leftFoot(-8, 50), rightFoot(8, 50);
    int face = 0;  // 0 smile, 1 big grin, 2 frown
    switch (b.state) {
    case BoyState::Nomal:
        if (b.variant == 0) {
            lift = -1.2 * std::sin(2 * kPi * (f - 1) / kBoyIdleFrames);
        } else {
            // Scratching his head, looking about.
            rightHand = {13, -40 + 2 * std::sin(2 * kPi * f / 5.0)};
            lean = 3 * std::sin(2 * kPi * (f - 1) / kBoyIdleFrames);
        }
        break;
    case BoyState::Right:
    case BoyState::Win: {
        face = 1;
        // Half a sine wave over six frames: 0 on frame 1, 0.5 on frame 2, 1 on frame 4 and back to
        // 0.5 on frame 6. Variant 0 is therefore 14 px up at the top of its jump and lands again
        // on frame 7.
        double t = std::sin(kPi * ((f - 1) % 6) / 6.0);
        if (b.variant == 0) {
            lift = -14 * t;
            leftHand = {-24, -38};
            rightHand = {24, -38};
            leftFoot = {-12, 46};
            rightFoot = {12, 46};
        } else {
            lift = -4 * t;
            leftHand = {-20, 14};
            rightHand = {22, -30 - 10 * t};
            lean = -6;
        }
        break;
    }
    case BoyState::Wrong:
    case BoyState::Lose: {
        face = 2;
        // Each position is held for two frames: down on 1 and 2, up on 3 and 4, then over again.
        // Feet use it to stamp, 50 being the ground.
        bool down = ((f - 1) / 2) % 2 == 0;
        if (b.variant == 0) {
            leftFoot = {-9, down ? 50.0 : 42.0};
            leftHand = {-16, 6};
            rightHand = {16, 6};
        } else if (b.variant == 1) {
            rightFoot = {9, down ? 50.0 : 42.0};
            leftHand = {-24, 20};
            rightHand = {24, 20};
        } else {
            leftHand = {-14, -38};
            rightHand = {14, -38};
            // Both hands are at the head, and the body rocks 5 degrees each way as the feet take
            // turns on the ground.
            lean = down ? -5 : 5;
            leftFoot = {-9, down ? 50.0 : 44.0};
            rightFoot = {9, down ? 44.0 : 50.0};
        }
        break;
    }
    }

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(at + QPointF(0, 4));
    // Shadow on the ground.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // Drawn before the lift is applied, so the shadow stays on the ground while he rises, and it
    // narrows: at a lift of -14 its half-width goes from 22 to 15.
    p.drawEllipse(QPointF(0, 54), 22 + lift * 0.5, 5);
    p.translate(0, lift);
    p.rotate(lean);
    // Legs and shoes.
    capsule(p, {-6, 24}, leftFoot + QPointF(0, -4), 8, skin, edge);
    // The legs end 4 px above the foot points, and the shoes drawn next cover their ends.
    capsule(p, {6, 24}, rightFoot + QPointF(0, -4), 8, skin, edge);
    p.setPen(QPen(QColor("#111111"), 1));
    p.setBrush(QColor("#333333"));
    p.drawEllipse(leftFoot + QPointF(-2, 0), 7, 4);
    p.drawEllipse(rightFoot + QPointF(2, 0), 7, 4);
    // Shorts and shirt.
    p.setPen(QPen(QColor("#143070"), 1.2));
    p.setBrush(shorts);
    // The shorts hide the tops of the legs, and the shirt drawn after them covers their upper edge
    // down to y = 18.
    p.drawRoundedRect(QRectF(-14, 14, 28, 16), 4, 4);
    QPainterPath body;
    body.moveTo(-14, 18);
    body.lineTo(-16, -6);
    body.quadTo(-12, -13, 0, -13);
    body.quadTo(12, -13, 16, -6);
    body.lineTo(14, 18);
    body.closeSubpath();
    p.setPen(QPen(QColor("#9a3510"), 1.2));
    p.setBrush(shirt);
    p.drawPath(body);
    p.setPen(QPen(QColor("#ffe08a"), 3));
    p.drawLine(QPointF(-14, 4), QPointF(14, 4));
    // Arms.
    capsule(p, {-13, -8}, leftHand, 7, skin, edge);
    capsule(p, {13, -8}, rightHand, 7, skin, edge);
    p.setPen(QPen(edge, 1));
    p.setBrush(skin);
    p.drawEllipse(leftHand, 4.5, 4.5);
    p.drawEllipse(rightHand, 4.5, 4.5);
    // Head.
    boyFace(p, {0, -32}, 36, 40);
    // boyFace has already painted its small smile, so other expressions go on top of it.
    if (face != 0) {
        p.save();
        p.translate(0, -32);
        // Must match the 36 x 40 given to boyFace and its 46 x 51 box, or the skin patch would
        // miss the smile.
        p.scale(36.0 / 46, 40.0 / 51);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#ffd3a8"));
        // The patch spans x -8 to 8 and y 10 to 19, enough for a smile from y 12 to 15 without
        // reaching the cheeks.
        p.drawEllipse(QPointF(0, 14.5), 8, 4.5);  // cover the small smile
        if (face == 1) {
            QPainterPath grin;
            grin.moveTo(-8, 11);
            grin.quadTo(0, 24, 8, 11);
            grin.closeSubpath();
            p.setBrush(QColor("#a0201a"));
            p.setPen(QPen(QColor("#6a1a10"), 1));
            p.drawPath(grin);
        } else {
            p.setPen(QPen(QColor("#6a1a10"), 1.8, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            QPainterPath frown;
            frown.moveTo(-6, 17);
            frown.quadTo(0, 10, 6, 17);
            p.drawPath(frown);
            p.drawLine(QPointF(-11, -3), QPointF(-4, -1));
            p.drawLine(QPointF(11, -3), QPointF(4, -1));
        }
        p.restore();
    }
    // The head was painted over the raised hand, so the hand alone is drawn again; the arm stays
    // behind the head.
    if (b.state == BoyState::Nomal && b.variant == 1) {
        p.setPen(QPen(edge, 1));
        p.setBrush(skin);
        p.drawEllipse(rightHand, 4.5, 4.5);  // the hand stays over the hair
    }
    p.restore();
}

// --- doors, puffs, ball, markers -------------------------------------------

void cloud(QPainter& p, QPointF centre, double w, double h)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(centre);
    // The shared shape is stretched to w x h, and its outline with it: at twice the width the 1.1
    // pen is 2.2 wide on the sides.
    p.scale(w / 79, h / 47);
    QLinearGradient g(0, -24, 0, 24);
    g.setColorAt(0, Qt::white);
    g.setColorAt(0.55, QColor("#f4fbff"));
    g.setColorAt(1, QColor("#a9dcf5"));
    p.setBrush(g);
    p.setPen(QPen(QColor("#2f7fd0"), 1.1));
    p.drawPath(cloudShape());
    p.restore();
}

// A soft ring made from one radial gradient. It is clear at the centre, so what lies beneath shows
// through, strongest between 0.82 and 0.9 of the radius, and clear again at the rim. For a
// diameter of 100 the bright band lies 41 to 45 px from the centre.
void ring(QPainter& p, QPointF centre, double diameter)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    double r = diameter / 2;
    QRadialGradient glow(centre, r);
    glow.setColorAt(0, QColor(51, 204, 204, 0));
    glow.setColorAt(0.62, QColor(51, 204, 204, 40));
    glow.setColorAt(0.82, QColor(51, 204, 204, 230));
    glow.setColorAt(0.9, QColor(170, 255, 255, 200));
    glow.setColorAt(1, QColor(51, 204, 204, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, r, r);
    p.restore();
}

void sparkle(QPainter& p, QPointF c, int frame)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The sparkle repeats every four frames.
    int k = frame % 4;
    p.setPen(QPen(QColor("#33cccc"), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 6; ++i) {
        double a = (i * 60 + k * 15) * kPi / 180;
        // The rays move outwards as they turn: from 6 to 14 px on step 0, and from 12 to 23 on
        // step 3. Heights are halved below, so the burst looks as if it lay flat.
        double r0 = 6 + k * 2, r1 = 14 + k * 3;
        p.drawLine(c + QPointF(std::cos(a) * r0, std::sin(a) * r0 * 0.5),
                   c + QPointF(std::cos(a) * r1, std::sin(a) * r1 * 0.5));
    }
    p.setBrush(QColor(160, 255, 255, 170));
    p.setPen(QPen(QColor("#1fa0a0"), 0.8));
    for (int i = 0; i < 5; ++i) {
        double a = (i * 72 + k * 40) * kPi / 180;
        // Gives a distance of 10, 15 or 20 that changes with both drop and step, so the drops
        // don't form an even circle. Drop 1 on step 2 is at 10.
        double r = 10 + ((i + k) % 3) * 5;
        p.drawEllipse(c + QPointF(std::cos(a) * r, std::sin(a) * r * 0.5 + 2), 2.2 + (i + k) % 2, 2.2 + (i + k) % 2);
    }
    p.restore();
}

void puff(QPainter& p, QPointF centre, double w, double h, double opacity)
{
    p.save();
    // setOpacity replaces the painter's value, so the old one is multiplied in to keep a fade set
    // by the caller: 0.5 under a caller's 0.5 gives 0.25.
    p.setOpacity(p.opacity() * opacity);
    cloud(p, centre, w, h);
    p.restore();
}

// Draws a ball around c, designed at kBallDisc units across and scaled to `diameter`. Only the
// blue bands turn with `angle`; gloss, shadow and outline are added after that turn is undone, so
// the light stays in place while the ball rolls.
void ball(QPainter& p, QPointF c, double diameter, double angle, bool shadow, bool mirrored)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(c);
    double s = diameter / kBallDisc;
    p.scale(s, s);
    const double r = kBallDisc / 2;
    QPainterPath disc;
    disc.addEllipse(QPointF(0, 0), r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(disc);
    p.save();
    // The bands are drawn out to the disc's edge, and the clip trims them to the round shape. The
    // restore after the centre dot ends both the clip and the turn.
    p.setClipPath(disc);
    p.rotate(angle);
    // Curved blue bands, like a beach ball seen from its side.
    p.setBrush(QColor("#1f5fd8"));
    // i is -1 and then 1, giving the same band above and below the middle. In the centre of the
    // ball the lower one runs from y = 17.75 to 30.75.
    for (int i = -1; i <= 1; i += 2) {
        QPainterPath band;
        band.moveTo(-r, i * 5);
        band.cubicTo(-r * 0.4, i * 22, r * 0.4, i * 22, r, i * 5);
        band.lineTo(r, i * 15);
        band.cubicTo(r * 0.4, i * 36, -r * 0.4, i * 36, -r, i * 15);
        band.closeSubpath();
        p.drawPath(band);
    }
    p.setBrush(QColor("#1f5fd8"));
    p.drawEllipse(QPointF(0, 0), 4.5, 4.5);
    p.restore();
    // Light from the upper left.
    QRadialGradient gloss(QPointF(-11, -12), r * 1.1);
    gloss.setColorAt(0, QColor(255, 255, 255, 170));
    gloss.setColorAt(0.45, QColor(255, 255, 255, 0));
    gloss.setColorAt(1, QColor(0, 20, 70, 60));
    p.setBrush(gloss);
    p.drawPath(disc);
    if (shadow) {
        p.save();
        // Flips only the crescent to the other side; the ball itself is not mirrored.
        if (mirrored)
            p.scale(-1, 1);
        // Crescent on the lower side away from the light.
        QPainterPath outer;
        outer.addEllipse(QRectF(kShadowLeft, kShadowTop, kShadowRight - kShadowLeft, kShadowBottom - kShadowTop));
        QPainterPath inner;
        inner.addEllipse(QPointF(4, -8), 30, 30);
        p.setBrush(QColor(10, 20, 60, 120));
        // What is left of the outer ellipse after the shifted inner circle is cut away, kept
        // within the disc so no shadow spills outside the ball.
        p.drawPath(outer.subtracted(inner).intersected(disc));
        p.restore();
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor("#0d2f73"), 1.6));
    p.drawPath(disc);
    p.restore();
}

void buttonBall(QPainter& p, QPointF c, double diameter, double hoverDisc, bool hover, int frame)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (hover) {
        p.setPen(QPen(QColor("#cc8800"), 1.2));
        QRadialGradient g(c + QPointF(-hoverDisc * 0.15, -hoverDisc * 0.15), hoverDisc * 0.6);
        g.setColorAt(0, QColor("#ffe680"));
        g.setColorAt(1, QColor("#ffcc00"));
        p.setBrush(g);
        p.drawEllipse(c, hoverDisc / 2, hoverDisc / 2);
        // Turns 30 degrees a frame, a full turn in 12 frames; frame 13 gives 390 % 360 = 30. The
        // ball shrinks to 0.8 so that the yellow disc shows around it.
        ball(p, c, diameter * 0.8, frame * 30 % 360, false, false);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 40, 110));
        // At rest the ball gets a drop shadow down and to the right, painted first so that the
        // ball covers most of it.
        p.drawEllipse(c + QPointF(diameter * 0.1, diameter * 0.12), diameter / 2, diameter / 2);
        ball(p, c, diameter, 0, false, false);
    }
    p.restore();
}

namespace {
// Draws a flat shape as a thick red mark: grey shadow, dark side, then the bright face. The shape
// may use any coordinates, since its bounds are measured and fitted to w x h times `grow`, centred
// on c.
void extruded(QPainter& p, const QPainterPath& shape, QPointF c, double w, double h, double grow)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(c);
    QRectF b = shape.boundingRect();
    p.scale(w / b.width() * grow, h / b.height() * grow);
    // Painter transforms act on the shape in reverse order, so its centre is first moved to the
    // origin and then scaled. The mark therefore grows from its middle.
    p.translate(-b.center());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60, 110));
    // The offsets are in the shape's own units, so the depth grows with the mark. Shadow and side
    // stick out beyond the w x h box.
    p.drawPath(shape.translated(5, 6));
    p.setBrush(QColor("#8a0c0c"));
    p.drawPath(shape.translated(2.5, 3));
    QLinearGradient g(b.topLeft(), b.bottomRight());
    g.setColorAt(0, QColor("#ff5a4a"));
    g.setColorAt(1, QColor("#d81010"));
    p.setBrush(g);
    p.setPen(QPen(QColor("#6a0000"), 1));
    p.drawPath(shape);
    p.restore();
}
}  // namespace

void tickMark(QPainter& p, QPointF centre, double grow)
{
    // Built once and kept. The path is 68 x 68, and extruded brings it to 64 x 66.
    static const QPainterPath shape = [] {
        QPainterPath s;
        s.moveTo(0, 40);
        s.lineTo(14, 28);
        s.lineTo(26, 44);
        s.cubicTo(38, 24, 50, 10, 64, 0);
        s.lineTo(68, 6);
        s.cubicTo(52, 22, 40, 44, 30, 68);
        s.lineTo(22, 68);
        s.closeSubpath();
        return s;
    }();
    extruded(p, shape, centre, 64, 66, grow);
}

void crossMark(QPainter& p, QPointF centre, double grow)
{
    // Also built once; its bounds are 80 x 92, so only the width is stretched, to 82.
    static const QPainterPath shape = [] {
        QPainterPath a;
        a.moveTo(0, 12);
        a.lineTo(12, 0);
        a.lineTo(40, 34);
        a.lineTo(68, 2);
        a.lineTo(80, 14);
        a.lineTo(52, 46);
        a.lineTo(80, 80);
        a.lineTo(68, 92);
        a.lineTo(40, 58);
        a.lineTo(12, 90);
        a.lineTo(0, 78);
        a.lineTo(28, 46);
        a.closeSubpath();
        return a;
    }();
    extruded(p, shape, centre, 82, 92, grow);
}

void board(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 40, 20, 70));
    p.drawRoundedRect(r.translated(5, 6), 22, 22);
    QLinearGradient frame(r.topLeft(), r.bottomLeft());
    frame.setColorAt(0, QColor("#1b8a4a"));
    frame.setColorAt(1, QColor("#005a2a"));
    p.setBrush(frame);
    p.setPen(QPen(QColor("#003d1c"), 1.5));
    p.drawRoundedRect(r, 22, 22);
    // A 9 px frame is left on every side.
    QRectF inner = r.adjusted(9, 9, -9, -9);
    QLinearGradient teal(inner.topLeft(), inner.bottomLeft());
    teal.setColorAt(0, QColor("#8fe3dc"));
    teal.setColorAt(1, QColor("#4fc1b8"));
    p.setBrush(teal);
    p.setPen(QPen(QColor("#0d6b4a"), 1.2));
    p.drawRoundedRect(inner, 15, 15);
    // The round window at the top middle.
    QPointF w(r.center().x() + 4.3, r.top() + 59.5);
    // The window has a fixed size and place: its centre is 59.5 px below the top, so with a radius
    // of 36 it spans 23.5 to 95.5. It does not shrink with the board, so r must be tall enough to
    // hold it.
    p.setBrush(QColor("#006633"));
    p.setPen(QPen(QColor("#003d1c"), 1.5));
    p.drawEllipse(w, 36, 36);
    QRadialGradient glass(w + QPointF(-8, -10), 34);
    glass.setColorAt(0, QColor("#ffffff"));
    glass.setColorAt(1, QColor("#cfefff"));
    p.setBrush(glass);
    // The smaller radius leaves a 6 px green ring around the glass.
    p.drawEllipse(w, 30, 30);
    p.restore();
}

}  // namespace lex::level1game::draw

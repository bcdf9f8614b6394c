#pragma once
// Where everything of the letter-shooting game stands on its 640 x 480 stage.
// Shared by the rules (hit tests) and the painter (drawing), so a card is
// shot exactly where it is drawn.

#include "toolkit/StageGeometry.h"

namespace lex::lettershoot {

// One card: a signboard on a post of the same colour.  Offsets are from the
// card's reference point; the board and post together fill the drawing extent.
struct CardShape {
    StagePoint hidden;  // start position, behind the trees
    StagePoint out;     // out position, above the trees
    StageBox board;
    StageBox post;
    StagePoint letterBox;  // top left corner of the 39.6 x 49.1 letter field
    unsigned colour;       // board and post, 0xrrggbb
};

inline constexpr double kLetterBoxWidth = 39.6;
inline constexpr double kLetterBoxHeight = 49.1;

// Card 1 (pink, topmost) to card 4 (orange-red, bottom).
inline constexpr CardShape kCards[4] = {
    {{189.55, 325.95}, {115.2, 242.7}, {-49.2, -34.2, 49.2, 15.8}, {-8.0, 15.8, 8.0, 66.3}, {-18, -33.5}, 0xff7faa},
    {{235.85, 331.5}, {221.8, 220.25}, {-56.85, -50.35, 56.4, 0.65}, {-9.0, 0.65, 9.0, 53.15}, {-18, -48.5}, 0x10a9f8},
    {{330.15, 323.25}, {332.6, 216.45}, {-51.95, -50.85, 51.95, 0.15}, {-8.5, 0.15, 8.5, 50.8}, {-18, -48.5}, 0xffff00},
    {{368.5, 332.7}, {431.65, 241.1}, {-52.25, -55.8, 52.2, -1.8}, {-10.0, -1.8, 10.0, 55.85}, {-18, -57.5}, 0xf64000},
};

inline constexpr StagePoint kSceneSize{642, 482};
inline constexpr StagePoint kTreesTopLeft{64.4, 242.95};
inline constexpr StagePoint kTreesSize{409, 163};

inline constexpr StageBox kWordField{11.55, 425.65, 11.55 + 383.4, 425.65 + 49.1};
inline constexpr StageBox kRatioField{512.65, 429.9, 512.65 + 118.25, 429.9 + 37.85};
inline constexpr StageBox kPrizeField{68.1, 156.95, 68.1 + 593.25, 156.95 + 56.2};
inline constexpr StagePoint kRatioLabelBaseline{402.25, 458.95};
inline constexpr StagePoint kRestartCaptionBaseline{510.25, 460.75};
inline constexpr StageBox kRestartButton{509.85, 437.75, 617.29, 466.15};

inline constexpr StagePoint kCursorAtLoad{674.05, 473.35};

}  // namespace lex::lettershoot

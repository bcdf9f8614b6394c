// The game window's stored layout data: the player's settings block.
#include "game/Unit2.h"
#include "player/ControlData.h"

namespace lex {

// Windowed, playing, looping, high quality, show all, menu on, no background
// colour of its own: the block written from the player's defaults, so the
// two cannot disagree.
const std::vector<std::uint8_t> TForm2::kShockwaveFlash1ControlData = writeControlData(defaultControlData());

}  // namespace lex

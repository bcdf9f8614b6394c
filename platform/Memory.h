#pragma once

namespace lex {

// Large blocks (decoded pictures, movie files, sounds) are mapped one by one,
// so each goes back to the system when its movie goes, instead of staying in
// the heap between loads.  Call first thing in main().
void returnLargeBlocksToTheSystem();

}  // namespace lex

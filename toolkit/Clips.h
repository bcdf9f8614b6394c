#pragma once
// Pronunciation clip paths: sounds/book1/<unit>/<clip key>.mp3, relative to
// the playing movie's folder.

#include <optional>
#include <string>
#include <string_view>

namespace lex {

// The clip path for a clip key, exactly as the word table spells it (spaces
// and apostrophes kept), or nothing when the key could leave the sounds
// folder (a path separator, "..", a NUL or an empty key).
std::optional<std::string> pronunciationClipPath(int unit, std::string_view clipKey);

// True when a relative clip path stays inside sounds/: no absolute path, no
// backslash, no "." or ".." component.
bool isSafeClipPath(std::string_view relativePath);

}  // namespace lex

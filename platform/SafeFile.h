#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

namespace lex {

// Writes `bytes` to `path` in a single write, creating the file or emptying
// and replacing one of that name.  A symbolic link planted at the path is
// never followed: it is removed and a new file created in its place.
// Throws LexError "Cannot create file "<path>". <reason>" or "Stream write error".
void writeWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Deletes the file when one exists; the outcome is ignored.
void deleteFileIfPresent(const std::filesystem::path& path);

}  // namespace lex

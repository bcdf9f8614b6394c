#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

namespace lex {

// Writes `bytes` to `path` in a single write, replacing a file of that name.
// A file or link standing at the path is removed and a new file created in
// its place, so neither a symbolic link nor a hard link is ever written
// through; anything else standing there (a FIFO, a folder) is refused at
// once.  A write that stops short leaves no file behind.
// Throws LexError "Cannot create file "<path>". <reason>" or "Stream write error".
void writeWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Deletes the file when one exists; the outcome is ignored.
void deleteFileIfPresent(const std::filesystem::path& path);

}  // namespace lex

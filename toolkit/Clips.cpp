/*
 * Builds clip paths from a unit and a key, and checks relative paths one component at a time.
 */
#include "toolkit/Clips.h"

namespace lex {

bool isSafeClipPath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos
        || path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // Running up to and including path.size() makes a trailing slash yield an empty last part, so
    // "sounds/" is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return path.substr(0, 7) == "sounds/";
}

std::optional<std::string> pronunciationClipPath(int unit, std::string_view clipKey)
{
    // The explicit length 4 keeps the NUL and the colon after it in the set; a plain literal would
    // end at the NUL.
    if (clipKey.empty() || clipKey == "." || clipKey == ".."
        || clipKey.find_first_of(std::string_view("/\\\0:", 4)) != std::string_view::npos)
        return std::nullopt;
    std::string path = "sounds/book1/" + std::to_string(unit) + "/" + std::string(clipKey) + ".mp3";
    if (!isSafeClipPath(path))
        return std::nullopt;
    return path;
}

}  // namespace lex

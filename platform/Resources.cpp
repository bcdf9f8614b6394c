#include "platform/Resources.h"

#include <cctype>

namespace lex {

namespace {
bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::span<const std::uint8_t> findResource(std::string_view type, std::string_view name)
{
    for (const ResourceEntry& entry : resourceTable())
        if (sameIgnoringCase(entry.type, type) && sameIgnoringCase(entry.name, name))
            return {entry.begin, entry.end};
    return {};
}

}  // namespace lex

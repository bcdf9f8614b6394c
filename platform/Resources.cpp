#include "platform/Resources.h"

#include <cctype>

#ifdef _WIN32
#include <string>

#include <windows.h>
#endif

namespace lex {

#ifdef _WIN32

namespace {
std::wstring widened(std::string_view ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}
}  // namespace

// FindResource compares type and name without regard to case: the resource
// compiler stores both in upper case and the look-up folds its arguments too.
std::span<const std::uint8_t> findResource(std::string_view type, std::string_view name)
{
    // The icon the shell shows is cut into pictures; the .ico file's bytes
    // are kept beside it under a type of their own.
    std::wstring wtype = widened(type);
    if (CompareStringOrdinal(wtype.c_str(), -1, L"ICON", -1, TRUE) == CSTR_EQUAL)
        wtype = L"ICONFILE";
    const std::wstring wname = widened(name);
    HRSRC info = FindResourceW(nullptr, wname.c_str(), wtype.c_str());
    if (!info)
        return {};
    HGLOBAL handle = LoadResource(nullptr, info);
    const void* bytes = handle ? LockResource(handle) : nullptr;
    if (!bytes)
        return {};
    return {static_cast<const std::uint8_t*>(bytes), SizeofResource(nullptr, info)};
}

#else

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

#endif

}  // namespace lex

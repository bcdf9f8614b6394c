#pragma once
// Resources of the program's own file, found by type and name without regard
// to case.  The bytes are used where they lie; nothing is copied.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace lex {

#ifndef _WIN32
// Elsewhere the program file's resources are the table below; on Windows
// they are the file's own resources.
struct ResourceEntry {
    const char* type;
    const char* name;
    const std::uint8_t* begin;
    const std::uint8_t* end;
};

// The table the build links into the program (generated with the embedded movies).
std::span<const ResourceEntry> resourceTable();
#endif

// Empty when no resource of that type and name exists.
std::span<const std::uint8_t> findResource(std::string_view type, std::string_view name);

}  // namespace lex

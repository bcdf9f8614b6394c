#pragma once
#include <filesystem>

namespace lex {

// The folder that holds the running program file.
std::filesystem::path programFolder();

// Tests point the program's folder elsewhere (an unwritable folder, say).
void setProgramFolderForTesting(const std::filesystem::path& folder);

}  // namespace lex

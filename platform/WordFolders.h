#pragma once
// Where a teacher's word lists are looked for.

#include <filesystem>
#include <vector>

namespace lex {

// First first: words/ beside the program file (a portable folder, a lab's
// shared copy); the user's own ($XDG_DATA_HOME/lexarbor/words, by default
// ~/.local/share/lexarbor/words; %APPDATA%\Lexarbor\words); the system's,
// where a lab deploys for every user (/etc/lexarbor/words;
// %ProgramData%\Lexarbor\words).
std::vector<std::filesystem::path> wordListFolders();

// Tests look in folders of their own; an empty list restores the above.
void setWordListFoldersForTesting(std::vector<std::filesystem::path> folders);

}  // namespace lex

#include "platform/ProgramFolder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace lex {

namespace {
std::filesystem::path& overrideFolder()
{
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

void setProgramFolderForTesting(const std::filesystem::path& folder)
{
    overrideFolder() = folder;
}

std::filesystem::path programFolder()
{
    if (!overrideFolder().empty())
        return overrideFolder();
#ifdef _WIN32
    wchar_t buffer[MAX_PATH * 4];
    DWORD n = GetModuleFileNameW(nullptr, buffer, DWORD(std::size(buffer)));
    return std::filesystem::path(std::wstring(buffer, n)).parent_path();
#else
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path();
    return exe.parent_path();
#endif
}

}  // namespace lex

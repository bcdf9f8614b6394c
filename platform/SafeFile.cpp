#include "platform/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/Errors.h"

#ifdef _WIN32
#include <cctype>

#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lex {

namespace {

#ifdef _WIN32

std::string utf8(const wchar_t* text, int length = -1)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? std::size_t(n) : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), n, nullptr, nullptr);
    if (length < 0 && !out.empty())
        out.pop_back();  // the counted NUL
    return out;
}

// The system's own text for an error code, in the user's language.
std::string systemReason(DWORD error)
{
    wchar_t* text = nullptr;
    DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = n ? utf8(text, int(n)) : "Error " + std::to_string(error);
    LocalFree(text);
    while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back())))
        reason.pop_back();
    return reason;
}

[[noreturn]] void cannotCreate(const std::filesystem::path& path, DWORD error)
{
    throw LexError("Cannot create file \"" + utf8(path.c_str()) + "\". " + systemReason(error));
}

#else

[[noreturn]] void cannotCreate(const std::filesystem::path& path, int error)
{
    std::string reason = std::strerror(error);
    throw LexError("Cannot create file \"" + path.string() + "\". " + reason);
}

#endif

}  // namespace

void writeWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
#ifdef _WIN32
    // As elsewhere: a file or link standing at the path goes first, so that
    // the write can neither follow a link nor reach a hard link's other name;
    // a folder stays and the exclusive create refuses it.  No other program
    // may open the new file while it is being written.
    const wchar_t* name = path.c_str();
    DWORD standing = GetFileAttributesW(name);
    if (standing != INVALID_FILE_ATTRIBUTES) {
        bool folder = standing & FILE_ATTRIBUTE_DIRECTORY;
        bool link = standing & FILE_ATTRIBUTE_REPARSE_POINT;
        BOOL gone = TRUE;
        if (!folder)
            gone = DeleteFileW(name);
        else if (link)
            gone = RemoveDirectoryW(name);  // the link itself, not its target
        if (!gone && GetLastError() != ERROR_FILE_NOT_FOUND)
            cannotCreate(path, GetLastError());
    }
    HANDLE file = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        cannotCreate(path, GetLastError());
    DWORD written = 0;
    BOOL wrote = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    BOOL closed = CloseHandle(file);
    if (!wrote || written != bytes.size() || !closed) {
        // What was written would only hold the space the next movie needs.
        DeleteFileW(name);
        throw LexError("Stream write error");
    }
#else
    // Whatever stands at the path goes first, so that the write can neither
    // follow a link nor reach a hard link's other name.  Anything else that
    // is not a file (a FIFO, a folder) stays, and the exclusive create below
    // refuses it without blocking.
    struct stat standing { };
    if (::lstat(path.c_str(), &standing) == 0 && (S_ISREG(standing.st_mode) || S_ISLNK(standing.st_mode))
        && ::unlink(path.c_str()) != 0 && errno != ENOENT)
        cannotCreate(path, errno);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        cannotCreate(path, errno);
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    int closed = ::close(fd);
    if (written < 0 || std::size_t(written) != bytes.size() || closed != 0) {
        // What was written would only hold the space the next movie needs.
        ::unlink(path.c_str());
        throw LexError("Stream write error");
    }
#endif
}

void deleteFileIfPresent(const std::filesystem::path& path)
{
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ignored)))
        std::filesystem::remove(path, ignored);
}

}  // namespace lex

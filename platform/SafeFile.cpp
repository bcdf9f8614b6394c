#include "platform/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/Errors.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lex {

namespace {

[[noreturn]] void cannotCreate(const std::filesystem::path& path, int error)
{
    std::string reason = std::strerror(error);
    throw LexError("Cannot create file \"" + path.string() + "\". " + reason);
}

}  // namespace

void writeWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
#ifdef _WIN32
    int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        cannotCreate(path, errno);
    int written = _write(fd, bytes.data(), static_cast<unsigned>(bytes.size()));
    int closed = _close(fd);
    if (written < 0 || std::size_t(written) != bytes.size() || closed != 0) {
        _wunlink(path.c_str());
        throw LexError("Stream write error");
    }
#else
    // Whatever stands at the path goes first, so that the write can neither
    // follow a link nor reach a hard link's other name.  Anything else that
    // is not a file (a FIFO, a folder) stays, and the exclusive create below
    // refuses it without blocking.
    struct stat standing {};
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

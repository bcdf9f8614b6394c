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
    _close(fd);
    if (written < 0 || std::size_t(written) != bytes.size())
        throw LexError("Stream write error");
#else
    int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0 && errno == ELOOP) {
        // A link stands where the movie goes: take it away, then create the
        // file afresh, refusing anything that appears there meanwhile.
        if (::unlink(path.c_str()) != 0)
            cannotCreate(path, errno);
        fd = ::open(path.c_str(), flags | O_EXCL, 0644);
    }
    if (fd < 0)
        cannotCreate(path, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        cannotCreate(path, EISDIR);
    }
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    int closed = ::close(fd);
    if (written < 0 || std::size_t(written) != bytes.size() || closed != 0)
        throw LexError("Stream write error");
#endif
}

void deleteFileIfPresent(const std::filesystem::path& path)
{
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ignored)))
        std::filesystem::remove(path, ignored);
}

}  // namespace lex

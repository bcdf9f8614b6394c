/*
 * Hands out folders, and the contents of files in them, after checking what stands there. On
 * POSIX, open() resolves the path once and walks it from the root, and the resulting object keeps
 * the last folder's descriptor; child() and read() start from that descriptor, so they stay in the
 * same folder even if its path is replaced later. Ownership and write permissions are checked with
 * fstat on what is already open, so the thing checked is the thing used. On Windows there is no
 * descriptor and the work goes by path, checking links and file types. Absence gives an empty
 * result, a refusal gives a text in both languages.
 */
#include "platform/TrustedFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#ifndef _WIN32
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lex {

namespace fs = std::filesystem;

namespace {

// u8string() yields char8_t, which std::string does not take directly, so the bytes are copied
// over one by one. The messages are therefore UTF-8 whatever the system's narrow encoding.
std::string utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// English, then Chinese on a line of its own, each with its own full stop,
// as a word list's refusals read.
std::string bilingual(const fs::path& path, const std::string& en, const std::string& zh)
{
    return "\"" + utf8(path) + "\" " + en + ".\n“" + utf8(path) + "”" + zh + "。";
}

#ifndef _WIN32

// Why nobody else may have changed what `info` describes, or what says
// otherwise.  `passage`: a folder on the way, which a shared folder with
// the sticky bit may be (others can add to it but cannot move what is ours).
std::string distrust(const struct stat& info, const fs::path& path, bool passage)
{
    const uid_t me = ::geteuid();
    if (info.st_uid != me && info.st_uid != 0)
        return bilingual(path, "belongs to another user, so it is not read", "属于其他用户，因此不会被读取");
    // The sticky bit excuses a folder on the way only: /tmp, owned by root with mode 1777, passes
    // as a passage but is refused as the folder finally opened.
    const bool sticky = passage && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX);
    // Group write counts only on what the user does not own: for an ordinary user, root's folder
    // with mode 0775 is refused, while the user's own with 0775 passes.
    const bool othersWrite = (info.st_mode & S_IWOTH) || ((info.st_mode & S_IWGRP) && info.st_uid != me);
    if (othersWrite && !sticky)
        return bilingual(path, "can be changed by other users, so it is not read",
                         "可以被其他用户修改，因此不会被读取");
    return {};
}

#endif

}  // namespace

// Each object owns one descriptor, which is why copying is deleted: a second owner would close it
// twice. A child has its own descriptor and stays usable after its parent is gone.
TrustedFolder::~TrustedFolder()
{
#ifndef _WIN32
    if (handle_ >= 0)
        ::close(handle_);
#endif
}

#ifndef _WIN32

TrustedFolder::Opened TrustedFolder::open(const fs::path& path)
{
    // The folder's own path without links; then every folder on it is
    // opened from the one before, and a link met now is one that was put
    // there meanwhile.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) {
        // A missing folder is no error: neither field is set, and the caller can go on to another
        // place.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return {nullptr, bilingual(path, std::string("cannot be opened: ") + std::strerror(errno), "无法打开")};
    }
    // realpath allocated the buffer, so it is copied into a path before being freed. This resolved
    // path is also the one the object reports later.
    const fs::path real(resolved);
    std::free(resolved);
    int handle = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    fs::path walked = "/";
    auto parts = real.relative_path();
    auto part = parts.begin();
    // At the top of each turn `handle` is the descriptor of `walked`, and `part` is the next name
    // to enter. For /srv/lists, "/" and "/srv" are checked as passages and "/srv/lists" as the
    // folder itself.
    for (;;) {
        if (handle < 0)
            return {nullptr, bilingual(walked, std::string("cannot be opened: ") + std::strerror(errno), "无法打开")};
        struct stat info { };
        const bool last = part == parts.end();
        std::string problem = ::fstat(handle, &info) != 0 ? std::strerror(errno) : distrust(info, walked, !last);
        if (!problem.empty()) {
            ::close(handle);
            return {nullptr, problem};
        }
        // Ownership of the descriptor passes to the object here, so this is the one way out that
        // does not close it.
        if (last)
            return {std::shared_ptr<TrustedFolder>(new TrustedFolder(real, handle)), {}};
        // The next folder is opened before the current one is closed, because openat needs the
        // current descriptor. O_NOFOLLOW makes a link fail here.
        const int next = ::openat(handle, part->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(handle);
        handle = next;
        walked /= *part;
        ++part;
    }
}

TrustedFolder::Opened TrustedFolder::child(const std::string& name) const
{
    // A plain name only: "..", or a name with a slash, would lead to folders that were never
    // checked, and openat ignores the descriptor altogether for an absolute path.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return {};
    const fs::path path = path_ / name;
    const int handle = ::openat(handle_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0) {
        if (errno == ENOENT)
            return {};
        if (errno == ELOOP || errno == ENOTDIR)
            return {nullptr,
                    bilingual(path, "is no folder of its own (a link or a file), so it is not read",
                              "不是真正的文件夹（是链接或文件），因此不会被读取")};
        return {nullptr, bilingual(path, std::string("cannot be opened: ") + std::strerror(errno), "无法打开")};
    }
    struct stat info { };
    // Checked as a final folder, not as a passage, so a sticky bit does not excuse write access
    // for others.
    std::string problem = ::fstat(handle, &info) != 0 ? std::strerror(errno) : distrust(info, path, false);
    if (!problem.empty()) {
        ::close(handle);
        return {nullptr, problem};
    }
    return {std::shared_ptr<TrustedFolder>(new TrustedFolder(path, handle)), {}};
}

TrustedFolder::Read TrustedFolder::read(const std::string& name, std::size_t maxBytes) const
{
    Read result;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return result;
    const fs::path path = path_ / name;
    // Not blocking on a FIFO, not taking a terminal.
    const int file = ::openat(handle_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (file < 0) {
        if (errno == ENOENT)
            return result;
        // From here on the file counts as found, so the caller can tell a refusal from a file that
        // does not exist.
        result.found = true;
        result.problem = errno == ELOOP
            ? bilingual(path, "is a link, so it is not read", "是链接，因此不会被读取")
            : bilingual(path, std::string("cannot be opened: ") + std::strerror(errno), "无法打开");
        return result;
    }
    result.found = true;
    struct stat info { };
    if (::fstat(file, &info) != 0)
        result.problem = bilingual(path, std::string("cannot be read: ") + std::strerror(errno), "无法读取");
    else if (!S_ISREG(info.st_mode))
        result.problem = bilingual(path, "is not a plain file, so it is not read", "不是普通文件，因此不会被读取");
    else
        result.problem = distrust(info, path, false);
    if (result.problem.empty()) {
        // One byte more than allowed tells the caller the file is larger.
        result.bytes.resize(maxBytes + 1);
        std::size_t got = 0;
        // read may deliver less than asked, so it is repeated until the buffer is full or the file
        // ends. With maxBytes 100, a file of 40 bytes gives 40 and one of 250 gives 101, so the
        // caller must compare the size with maxBytes.
        while (got < result.bytes.size()) {
            const ssize_t n = ::read(file, result.bytes.data() + got, result.bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result.problem = bilingual(path, std::string("cannot be read: ") + std::strerror(errno), "无法读取");
                break;
            }
            if (n == 0)
                break;
            got += std::size_t(n);
        }
        // After a read error the part already read is dropped, so `bytes` never holds a truncated
        // file alongside a problem.
        result.bytes.resize(result.problem.empty() ? got : 0);
    }
    ::close(file);
    return result;
}

#else

// Windows: the folders' access lists are not examined; a folder or file
// that is a link (a reparse point) is never followed.
namespace {
// symlink_status looks at the entry itself, where status would report on the link's target. An
// entry that cannot be examined counts as no link.
bool isLink(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    return !ec && fs::is_symlink(status);
}
}  // namespace

TrustedFolder::Opened TrustedFolder::open(const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_directory(path, ec))
        return {};
    if (isLink(path))
        return {nullptr, bilingual(path, "is a link, so it is not read", "是链接，因此不会被读取")};
    return {std::shared_ptr<TrustedFolder>(new TrustedFolder(path, -1)), {}};
}

TrustedFolder::Opened TrustedFolder::child(const std::string& name) const
{
    // Besides both slashes, the colon is refused: on Windows it introduces a drive or an alternate
    // data stream.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos)
        return {};
    // Going through u8string makes the path read the name as UTF-8 rather than in the system's
    // code page.
    return open(path_ / fs::path(std::u8string(name.begin(), name.end())));
}

TrustedFolder::Read TrustedFolder::read(const std::string& name, std::size_t maxBytes) const
{
    Read result;
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos)
        return result;
    const fs::path path = path_ / fs::path(std::u8string(name.begin(), name.end()));
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || status.type() == fs::file_type::not_found)
        return result;
    result.found = true;
    if (isLink(path) || !fs::is_regular_file(status)) {
        result.problem = bilingual(path, "is not a plain file, so it is not read", "不是普通文件，因此不会被读取");
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.problem = bilingual(path, "cannot be opened", "无法打开");
        return result;
    }
    result.bytes.resize(maxBytes + 1);
    // Reaching the end early sets the stream's fail state, which is expected here; gcount() still
    // gives the number of bytes that arrived.
    in.read(reinterpret_cast<char*>(result.bytes.data()), std::streamsize(result.bytes.size()));
    result.bytes.resize(std::size_t(in.gcount()));
    return result;
}

#endif

}  // namespace lex

#include "platform/storage/AtomicFile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr mode_t kFileMode = 0644;  // owner read/write, others read
constexpr size_t kReadChunk = 4096; // bytes per read call

std::string ErrnoText(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO; // no progress and no reason given
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself durable; a failure here does not undo the new file.
void SyncFolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Fail(const std::string& tempPath, std::string* error, std::string message)
{
    ::unlink(tempPath.c_str());
    if (error) *error = std::move(message);
    return false;
}
} // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* error)
{
    const std::string tempPath = path + kTempSuffix;
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        if (error) *error = ErrnoText("cannot create", tempPath);
        return false;
    }
    if (!WriteAll(fd, bytes)) {
        const std::string message = ErrnoText("cannot write", tempPath);
        ::close(fd);
        return Fail(tempPath, error, message);
    }
    if (::fsync(fd) != 0) {
        const std::string message = ErrnoText("cannot flush", tempPath);
        ::close(fd);
        return Fail(tempPath, error, message);
    }
    if (::close(fd) != 0) return Fail(tempPath, error, ErrnoText("cannot close", tempPath));
    if (std::rename(tempPath.c_str(), path.c_str()) != 0)
        return Fail(tempPath, error, ErrnoText("cannot replace", path));
    SyncFolderOf(path);
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path, std::string* error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = ErrnoText("cannot open", path);
        return std::nullopt;
    }
    std::string content;
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (error) *error = ErrnoText("cannot read", path);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return content;
}

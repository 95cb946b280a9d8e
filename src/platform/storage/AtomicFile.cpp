#include "platform/storage/AtomicFile.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/storage/StorageSync.hpp"

namespace {
constexpr mode_t kFileMode = 0644;  // owner read/write, others read
constexpr size_t kReadChunk = 4096; // bytes per read call

// Moves `from` to `to` unless `to` exists. Where the C library has no
// renameat2 (the web's) this says ENOSYS and the caller links instead.
int RenameNoReplace(const char* from, const char* to)
{
#ifdef RENAME_NOREPLACE
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
    (void)from;
    (void)to;
    errno = ENOSYS;
    return -1;
#endif
}

// Reads errno, so the message has to be built before close() or unlink() can overwrite it. That is
// why the callers make the text first and clean up afterwards.
std::string ErrnoText(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

// One write call, cut short as a full disk would when a test asks for that.
ssize_t WriteSome(int fd, std::string_view bytes)
{
    long long& room = AtomicFile::failWritesAfterForTests;
    if (room < 0) return ::write(fd, bytes.data(), bytes.size());
    const size_t allowed = std::min(bytes.size(), static_cast<size_t>(room));
    if (allowed == 0 && !bytes.empty()) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t n = ::write(fd, bytes.data(), allowed);
    if (n > 0) room -= n;
    return n;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = WriteSome(fd, bytes);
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
    StorageSync::Persist();
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Fail(const std::string& tempPath, std::string& error, std::string message)
{
    ::unlink(tempPath.c_str());
    error = std::move(message);
    return false;
}
} // namespace

std::optional<std::string> AtomicFile::Read(const std::string& path)
{
    std::string ignored;
    return Read(path, ignored);
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string& error)
{
    // A name of its own for every write: two writers (two threads, two games)
    // never write into one temp file, and each rename brings a whole file.
    std::string tempPath = path + ".XXXXXX" + kTempSuffix;
    const int fd = ::mkostemps(tempPath.data(), static_cast<int>(std::strlen(kTempSuffix)), O_CLOEXEC);
    if (fd >= 0 && ::fchmod(fd, kFileMode) != 0) {
        const std::string message = ErrnoText("cannot prepare", tempPath);
        ::close(fd);
        return Fail(tempPath, error, message);
    }
    if (fd < 0) {
        error = ErrnoText("cannot create", tempPath);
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

std::optional<std::string> AtomicFile::Read(const std::string& path, std::string& error, size_t maxBytes,
                                             ReadFailure* failure)
{
    const auto fail = [&](ReadFailure kind, std::string message) -> std::optional<std::string> {
        error = std::move(message);
        if (failure) *failure = kind;
        return std::nullopt;
    };
    // Non-blocking, so that a FIFO does not wait here for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(ReadFailure::CannotRead, ErrnoText("cannot open", path));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const std::string message = ErrnoText("cannot read", path);
        ::close(fd);
        return fail(ReadFailure::CannotRead, message);
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail(ReadFailure::CannotRead, "cannot read " + path + ": it is a folder");
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(ReadFailure::NotAFile, path + " is not a regular file");
    }
    const std::string tooLarge = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        return fail(ReadFailure::TooLarge, tooLarge);
    }
    std::string content;
    content.reserve(static_cast<size_t>(info.st_size));
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string message = ErrnoText("cannot read", path);
            ::close(fd);
            return fail(ReadFailure::CannotRead, message);
        }
        if (n == 0) break;
        content.append(chunk, static_cast<size_t>(n));
        // The file may grow while it is read.
        if (content.size() > maxBytes) {
            ::close(fd);
            return fail(ReadFailure::TooLarge, tooLarge);
        }
    }
    ::close(fd);
    return content;
}

std::optional<std::string> AtomicFile::KeepAside(const std::string& path, const std::string& suffix,
                                                  std::string& error)
{
    for (int copy = 1; copy <= kMaxKeptAside; ++copy) {
        const std::string aside = path + suffix + (copy == 1 ? std::string() : "." + std::to_string(copy));
        // Never over an existing name, even one that appears between a check and the move.
        if (RenameNoReplace(path.c_str(), aside.c_str()) == 0) {
            SyncFolderOf(path);
            return aside;
        }
        if (errno == EEXIST) continue;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without the no-replace rename: a hard link refuses an existing name as well.
            if (::link(path.c_str(), aside.c_str()) == 0) {
                ::unlink(path.c_str());
                SyncFolderOf(path);
                return aside;
            }
            if (errno == EEXIST) continue;
        }
        error = ErrnoText("cannot move", path);
        return std::nullopt;
    }
    error = "there are already " + std::to_string(kMaxKeptAside) + " kept copies of " + path;
    return std::nullopt;
}

bool AtomicFile::AppendLine(const std::string& path, std::string_view line, std::string& error)
{
    // Read as well: the last byte tells whether the file ends a line.
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, kFileMode);
    if (fd < 0) {
        error = ErrnoText("cannot open", path);
        return false;
    }
    struct stat info {};
    std::string text;
    if (::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = path + " is not a regular file";
        return false;
    }
    // A line torn by an earlier failure is ended first, so this one stays whole.
    char last = '\n';
    if (info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) != 1) last = '\n';
    if (last != '\n') text += '\n';
    text.append(line);
    text += '\n';
    ssize_t n = 0;
    do n = WriteSome(fd, text);
    while (n < 0 && errno == EINTR);
    const bool whole = n == static_cast<ssize_t>(text.size());
    if (!whole) error = n < 0 ? ErrnoText("cannot append to", path) : "cannot append to " + path + ": only part of the line was written";
    if (::close(fd) != 0 && whole) {
        error = ErrnoText("cannot close", path);
        return false;
    }
    if (whole) StorageSync::Persist();
    return whole;
}

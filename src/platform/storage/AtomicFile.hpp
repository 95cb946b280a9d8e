#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and crash-safe whole-file replacement.
class AtomicFile {
public:
    // Writes `bytes` to a temp file of its own beside `path`, flushes it to
    // disk, then renames it over `path`. On any failure the old file at `path` is untouched, the temp file is
    // removed, and `error` says what went wrong.
    static bool Write(const std::string& path, std::string_view bytes, std::string& error);

    // Why a read gave nothing.
    enum class ReadFailure {
        CannotRead, // missing, no permission, an I/O error, or a directory
        NotAFile,   // a FIFO, a device or a socket: reading it could hang or never end
        TooLarge,   // a regular file longer than the limit
    };
    // Largest file Read() takes unless told otherwise; data files here are a few kilobytes.
    static constexpr size_t kDefaultMaxBytes = size_t{1} << 20; // bytes

    // The whole file, or nothing when it cannot be opened or read, is not a
    // regular file or is longer than `maxBytes` (`error` then says why;
    // `failure`, when given, which kind of problem it was). Opening never
    // blocks, so a FIFO in the file's place cannot hang the caller.
    static std::optional<std::string> Read(const std::string& path, std::string& error,
                                           size_t maxBytes = kDefaultMaxBytes, ReadFailure* failure = nullptr);
    // The same where why does not matter to anyone (a best-effort look, a test).
    static std::optional<std::string> Read(const std::string& path);

    // Moves `path` to `path` + `suffix`, or to `path` + `suffix` + ".2", ".3", ...
    // when that name is taken, so an earlier copy is never replaced. The name it
    // got, or nothing (`error` says why) when it could not be moved.
    static std::optional<std::string> KeepAside(const std::string& path, const std::string& suffix,
                                                std::string& error);

    // Appends `line` and a newline to `path` with one write on an append-only
    // descriptor, so two writers never interleave inside a line. A file that
    // does not end in a newline (a line torn by a full disk) gets one first.
    // False, with `error`, unless the whole line was written.
    static bool AppendLine(const std::string& path, std::string_view line, std::string& error);

    // Tests: a full disk after this many more bytes (-1: never). Each write
    // past it fails with ENOSPC; the one that crosses it is cut short.
    static inline long long failWritesAfterForTests = -1;

    // Suffix of the temp files Write() replaces the target with (the name
    // before it is made unique for each write).
    static constexpr const char* kTempSuffix = ".tmp";
    // Kept-aside copies of one file; past this many KeepAside() gives up.
    static constexpr int kMaxKeptAside = 1000;
};

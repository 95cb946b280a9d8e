#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and crash-safe whole-file replacement.
class AtomicFile {
public:
    // Writes `bytes` to `path` + ".tmp", flushes it to disk, then renames it over
    // `path`. On any failure the old file at `path` is untouched, the temp file is
    // removed, and `error` (when given) says what went wrong.
    static bool Write(const std::string& path, std::string_view bytes, std::string* error);

    // Why a read gave nothing.
    enum class ReadFailure {
        CannotRead, // missing, no permission, an I/O error, or a directory
        NotAFile,   // a FIFO, a device or a socket: reading it could hang or never end
        TooLarge,   // a regular file longer than the limit
    };
    // Largest file Read() takes unless told otherwise; data files here are a few kilobytes.
    static constexpr size_t kDefaultMaxBytes = size_t{1} << 20; // bytes

    // The whole file, or nothing when it cannot be opened or read, is not a
    // regular file or is longer than `maxBytes` (`error`, when given, then says
    // why; `failure`, when given, which kind of problem it was). Opening never
    // blocks, so a FIFO in the file's place cannot hang the caller.
    static std::optional<std::string> Read(const std::string& path, std::string* error = nullptr,
                                           size_t maxBytes = kDefaultMaxBytes, ReadFailure* failure = nullptr);

    // Moves `path` to `path` + `suffix`, or to `path` + `suffix` + ".2", ".3", ...
    // when that name is taken, so an earlier copy is never replaced. The name it
    // got, or nothing (`error` says why) when it could not be moved.
    static std::optional<std::string> KeepAside(const std::string& path, const std::string& suffix,
                                                std::string* error = nullptr);

    // Suffix of the temp file Write() replaces the target with.
    static constexpr const char* kTempSuffix = ".tmp";
    // Kept-aside copies of one file; past this many KeepAside() gives up.
    static constexpr int kMaxKeptAside = 1000;
};

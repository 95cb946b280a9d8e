#pragma once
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

    // The whole file, or nothing when it cannot be opened or read (`error`, when
    // given, then says why).
    static std::optional<std::string> Read(const std::string& path, std::string* error = nullptr);

    // Suffix of the temp file Write() replaces the target with.
    static constexpr const char* kTempSuffix = ".tmp";
};

#pragma once
#include <functional>
#include <string>
#include <string_view>

// The debug log: standard error, optionally a file, and a hook tests listen on.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(Level level, std::string_view line);

    // Also append every line to this file (empty path: stop).
    static bool OpenFile(const std::string& path);
    // When false, nothing goes to standard error (tests keep their output readable).
    static void SetEcho(bool echo);
    // Only lines of this level or above go to standard error (the file gets every line).
    static void SetEchoLevel(Level lowest);
    // Called with every line after it is written; tests use it to read the log back.
    using Sink = std::function<void(Level, std::string_view)>;
    static void SetSink(Sink sink);
};

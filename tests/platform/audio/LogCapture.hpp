#pragma once
#include "platform/core/Log.hpp"

#include <string>
#include <vector>

// Collects log lines for the life of a test and keeps them off the console.
class LogCapture final {
public:
    struct Line {
        Log::Level level;
        std::string text;
    };

    LogCapture()
    {
        Log::SetEcho(false);
        Log::SetSink([this](Log::Level level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    }
    ~LogCapture()
    {
        Log::SetSink(nullptr);
        Log::SetEcho(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(Log::Level level) const
    {
        int n = 0;
        for (const auto& l : lines) n += l.level == level;
        return n;
    }

    std::vector<Line> lines;
};

#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.hpp"

// Collects log lines while alive, and keeps them off standard error.
class LogCapture {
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

    size_t Count(Log::Level level) const
    {
        return static_cast<size_t>(
            std::count_if(lines.begin(), lines.end(), [level](const Line& l) { return l.level == level; }));
    }
    // Lines of this level that contain `part`.
    int Count(Log::Level level, std::string_view part) const
    {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) {
            return l.level == level && l.text.find(part) != std::string::npos;
        }));
    }
    // Lines of any level that read exactly `text`.
    int CountExactly(std::string_view text) const
    {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; }));
    }
    // The text of every line of this level or a graver one, in order.
    std::vector<std::string> Texts(Log::Level atLeast) const
    {
        std::vector<std::string> texts;
        for (const Line& l : lines)
            if (l.level >= atLeast) texts.push_back(l.text);
        return texts;
    }
    // True when some line of this level contains every one of `parts`.
    bool Has(Log::Level level, std::initializer_list<std::string> parts) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
            return l.level == level && std::all_of(parts.begin(), parts.end(), [&](const std::string& p) {
                       return l.text.find(p) != std::string::npos;
                   });
        });
    }

    std::vector<Line> lines;
};

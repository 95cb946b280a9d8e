#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.hpp"

// Collects error lines for the length of a test and keeps stderr quiet.
struct RenderLogCapture {
    std::vector<std::string> errors;
    RenderLogCapture()
    {
        Log::SetEcho(false);
        Log::SetSink([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Error) errors.emplace_back(line);
        });
    }
    ~RenderLogCapture()
    {
        Log::SetSink(nullptr);
        Log::SetEcho(true);
    }
    RenderLogCapture(const RenderLogCapture&) = delete;
    RenderLogCapture& operator=(const RenderLogCapture&) = delete;
};

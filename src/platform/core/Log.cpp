/*
 * Sends each line, under one mutex, to standard error, then the file, then the sink. Info, Warning
 * and Error all go through Write, and the settings live in the single LogState. Only Write takes
 * the mutex, so set up the file, echo and sink before other threads log.
 */
#include "platform/core/Log.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace {
struct LogState {
    std::mutex mutex; // music is synthesised on threads of its own and may log, and so do the ad network's callbacks
    std::ofstream file;
    bool echo = true;
    Log::Level echoFrom = Log::Level::Info;
    Log::Sink sink;
};
LogState& State()
{
    // Built on first use, so logging works even while other statics are being initialised.
    static LogState s;
    return s;
}
const char* Prefix(Log::Level level)
{
    switch (level) {
    case Log::Level::Warning: return "warning: ";
    case Log::Level::Error: return "error: ";
    default: return "";
    }
}
} // namespace

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Warning(std::string_view line) { Write(Level::Warning, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::Write(Level level, std::string_view line)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo && level >= s.echoFrom) std::cerr << Prefix(level) << line << '\n';
    // Flushed line by line so the file is current if the program dies.
    if (s.file.is_open()) s.file << Prefix(level) << line << '\n' << std::flush;
    // Runs with the mutex held, so a sink must not log.
    if (s.sink) s.sink(level, line);
}

bool Log::OpenFile(const std::string& path)
{
    auto& s = State();
    s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

void Log::SetEcho(bool echo) { State().echo = echo; }
void Log::SetEchoLevel(Level lowest) { State().echoFrom = lowest; }
void Log::SetSink(Sink sink) { State().sink = std::move(sink); }

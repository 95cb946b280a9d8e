/*
 * Writes each event as one JSON line at the end of a file in the data folder, and can test
 * beforehand whether that file opens. Append stamps the time, builds the line and passes it to
 * AtomicFile; a failure goes back to the caller as false.
 */
#include "platform/services/AnalyticsLog.hpp"

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFolder.hpp"

namespace {
std::string UtcNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}
} // namespace

std::string AnalyticsLog::Path() { return DataFolder::PersistentDataPath() + "/" + kFileName; }

bool AnalyticsLog::CanOpen() { return CanOpen(Path()); }

// The check creates an empty file when there is none; an existing one keeps its content, as
// nothing is truncated.
bool AnalyticsLog::CanOpen(const std::string& path)
{
    // Non-blocking: a FIFO in the file's place must not hang the check.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return false;
    struct stat info {};
    // Some devices and FIFOs open without an error too, so the type is checked as well.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular;
}

bool AnalyticsLog::Append(std::string_view channel, std::string_view event, const nlohmann::json& parameters)
{
    const nlohmann::json line = {
        {"time", UtcNow()}, {"channel", channel}, {"event", event}, {"parameters", parameters}};
    std::string error;
    // With the replace handler, invalid UTF-8 in a text becomes a replacement character; the
    // default handler would throw.
    if (AtomicFile::AppendLine(Path(), line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error))
        return true;
    // Once per run (per data folder): a full disk would otherwise repeat it at every event.
    static std::string reportedFor;
    if (reportedFor != Path())
        Log::Warning("Analytics: " + error + "; the event " + std::string(event) + " and later ones that fail are lost");
    reportedFor = Path();
    return false;
}

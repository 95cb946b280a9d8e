#include "platform/services/AnalyticsLog.hpp"

#include <chrono>
#include <ctime>
#include <fstream>

#include "platform/core/Log.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/StorageSync.hpp"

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

bool AnalyticsLog::CanOpen()
{
    std::ofstream out(Path(), std::ios::app);
    return out.is_open();
}

bool AnalyticsLog::Append(std::string_view channel, std::string_view event, const nlohmann::json& parameters)
{
    nlohmann::json line = {
        {"time", UtcNow()}, {"channel", channel}, {"event", event}, {"parameters", parameters}};
    std::ofstream out(Path(), std::ios::app);
    if (out) out << line.dump() << '\n';
    if (out) {
        out.close();
        StorageSync::Persist();
        return true;
    }
    static std::string lastFailed;
    if (lastFailed != Path()) Log::Warning("Analytics: cannot append to " + Path() + "; the event " + std::string(event) + " is lost");
    lastFailed = Path();
    return false;
}

/*
 * Holds back events until collection is switched on, then passes them to AnalyticsLog under the
 * SDK's channel. The dependency check runs in the background and only hands back a status, so it
 * is the caller who waits for it and turns collection on.
 */
#include "platform/services/AnalyticsSdk.hpp"

#include "platform/core/Threads.hpp"
#include "platform/services/AnalyticsLog.hpp"

AnalyticsSdk& AnalyticsSdk::Shared()
{
    static AnalyticsSdk sdk;
    return sdk;
}

std::future<AnalyticsSdk::DependencyStatus> AnalyticsSdk::CheckAndFixDependenciesAsync() const
{
    // The path is read here, on the main thread; only the file check runs in the background.
    return Threads::Async([path = AnalyticsLog::Path()] {
        return AnalyticsLog::CanOpen(path) ? DependencyStatus::Available : DependencyStatus::UnavailableInvalid;
    });
}

std::string AnalyticsSdk::StatusName(DependencyStatus s)
{
    switch (s) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    default: return "UnavailableInvalid";
    }
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) const
{
    if (!collecting_) return;
    nlohmann::json params = nlohmann::json::object();
    for (const Parameter& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    AnalyticsLog::Append(AnalyticsLog::kSdkChannel, name, params);
}

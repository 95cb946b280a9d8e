#pragma once
#include <future>
#include <string>
#include <variant>
#include <vector>

// The separate analytics SDK the consent screen starts. It writes to the same
// log as the platform channel, under its own channel name, once its
// dependency check has passed and collection is switched on; events before
// that are dropped, as a real SDK without consent would.
class AnalyticsSdk {
public:
    enum class DependencyStatus { Available = 0, UnavailableDisabled = 1, UnavailableInvalid = 2 };
    // The SDK's app handle; one per process.
    struct App {
        std::string name;
    };
    struct Parameter {
        std::string name;
        std::variant<std::string, int> value;
    };

    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kEventLevelEnd = "level_end";
    static constexpr const char* kParameterLevelName = "level_name";
    static constexpr const char* kParameterSuccess = "success";

    static AnalyticsSdk& Shared();

    // Checks on a background thread that the log file can be opened.
    std::future<DependencyStatus> CheckAndFixDependenciesAsync() const;
    static std::string StatusName(DependencyStatus s);
    App* DefaultInstance() { return &app_; }
    void SetAnalyticsCollectionEnabled(bool on) { collecting_ = on; }
    bool collectionEnabled() const { return collecting_; }
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) const;

    // Back to a fresh start (tests).
    void Reset() { collecting_ = false; }

private:
    App app_{"[DEFAULT]"};
    bool collecting_ = false;
};

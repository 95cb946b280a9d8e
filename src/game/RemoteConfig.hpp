#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.hpp"
#include "platform/services/RemoteSettingsService.hpp"

// The two numbers that pace the ads, with built-in defaults, overwritten when
// the remote-settings service delivers its settings. Created with the first
// scene and kept across loads; a second one destroys its own object. The ad
// logic reads the fields each time it needs them.
class RemoteConfig final : public Behaviour {
    SNW_COMPONENT(RemoteConfig)
public:
    static constexpr int default_INTERSTITIAL_INTERVAL = 5;       // deaths
    static constexpr float default_REWARDED_AD_INTERVAL = 120.0f; // s
    // Remote values outside these keep the current ones (the defaults): 0 is
    // meaningful (an interstitial at every death), a negative count is not.
    static constexpr int kMaxInterstitialInterval = 1000;       // deaths
    static constexpr float kMaxRewardedAdInterval = 24 * 3600; // s
    static constexpr const char* kInterstitialKey = "INTERSTITIAL_INTERVAL";
    static constexpr const char* kRewardedKey = "REWARDED_AD_INTERVAL";
    static constexpr const char* kEnvironmentSetting = "remoteSettingsEnvironmentId";

    static inline RemoteConfig* instance = nullptr;

    int interstitialInterval = default_INTERSTITIAL_INTERVAL; // deaths that only count before an interstitial
    float rewardedAdInterval = default_REWARDED_AD_INTERVAL;  // s
    // Sent with the fetch; both empty.
    nlohmann::json userAttributes = nlohmann::json::object();
    nlohmann::json appAttributes = nlohmann::json::object();

    ~RemoteConfig() override;
    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

    // Initialises the service and signs in, then starts the fetch.
    Sequence InitializeRemoteConfigAsync();
    void ApplyRemoteSettings(const RemoteSettingsService::Response& response);
};

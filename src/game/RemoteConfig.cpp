/*
 * Keeps one instance alive across scene loads and lets a coroutine bring its ad intervals up to
 * date. The coroutine initialises the shared service, signs in if needed, registers a callback and
 * starts the fetch. The response comes back through that callback to the current instance, which
 * overwrites the fields. If initialisation or sign-in fails, the coroutine ends and the fields
 * stay as they were.
 */
#include "game/RemoteConfig.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/storage/Settings.hpp"

RemoteConfig::~RemoteConfig()
{
    if (instance == this) instance = nullptr;
}

void RemoteConfig::Fields(FieldVisitor& v)
{
    v("interstitialInterval", interstitialInterval);
    v("rewardedAdInterval", rewardedAdInterval);
}

void RemoteConfig::OnCreate()
{
    // The early return keeps a duplicate from replacing the survivor or starting a second fetch.
    if (instance && instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
    Log::Info("Initialized Remote Config Async");
    StartSequence("InitializeRemoteConfigAsync", InitializeRemoteConfigAsync());
}

void RemoteConfig::OnDestroy()
{
    // The check matters for duplicates: destroying one must leave the surviving instance
    // registered.
    if (instance == this) instance = nullptr;
}

Sequence RemoteConfig::InitializeRemoteConfigAsync()
{
    RemoteSettingsService& service = RemoteSettingsService::Shared();
    // Each service task is answered by the next frame, so runs repeat.
    auto initialized = service.InitializeAsync();
    co_await NextFrame();
    if (!initialized.get()) co_return; // the defaults stay for the run
    if (!service.IsSignedIn()) {
        auto signedIn = service.SignInAnonymouslyAsync();
        co_await NextFrame();
        if (!signedIn.get()) co_return;
    }
    Log::Info("Done.");
    // Registered before the fetch starts, so its completion finds a handler. It captures no this
    // and goes through instance, which is null once the component is gone; a late response is then
    // dropped.
    service.SetFetchCompleted([](const RemoteSettingsService::Response& r) {
        if (instance) instance->ApplyRemoteSettings(r);
    });
    service.SetEnvironmentId(Settings::Get().String(kEnvironmentSetting, ""));
    service.FetchConfigs(userAttributes, appAttributes);
}

void RemoteConfig::ApplyRemoteSettings(const RemoteSettingsService::Response& response)
{
    const RemoteSettingsService::Response& delivered = response;
    switch (response.origin) {
    case RemoteSettingsService::Origin::Remote:
        Log::Info("New settings loaded this session; update values accordingly.");
        break;
    case RemoteSettingsService::Origin::Cached:
        Log::Info("No settings loaded this session; using cached values from a previous session.");
        // A missing key means 0; a bad one falls back to the default below.
        if (!delivered.Has(kInterstitialKey)) interstitialInterval = 0;
        break;
    case RemoteSettingsService::Origin::Default:
        Log::Info("No settings loaded this session; using default values.");
        break;
    }
    std::string keys;
    for (const std::string& k : delivered.GetKeys()) keys += (keys.empty() ? "" : ", ") + k;
    Log::Info("Remote settings keys: [" + keys + "]");
    // The current value is the fallback. A Remote response without this key leaves 5 at 5, while a
    // Cached one has just set it to 0 and so yields 0. An out-of-range -1 also keeps the current
    // value.
    interstitialInterval = delivered.GetInt(kInterstitialKey, interstitialInterval, 0, kMaxInterstitialInterval);
    // No origin zeroes this one first, so a missing key keeps the current interval, 120 s at the
    // start.
    rewardedAdInterval = delivered.GetFloat(kRewardedKey, rewardedAdInterval, 0, kMaxRewardedAdInterval);
}

// A remote-settings document or cache of any bytes (the first byte chooses):
// the fetch never throws, and the intervals read from it are in range.
#include "FuzzSupport.hpp"
#include "game/RemoteConfig.hpp"
#include "platform/services/RemoteSettingsService.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    fuzz::ClearData();
    const bool asCache = data[0] & 1;
    const std::string cache = fuzz::DataPath(RemoteSettingsService::kCacheFileName);
    const std::string doc = asCache ? fuzz::DataPath("none.json") : fuzz::DataPath(RemoteSettingsService::kOverrideFileName);
    fuzz::WriteData(asCache ? RemoteSettingsService::kCacheFileName : RemoteSettingsService::kOverrideFileName, data + 1, size - 1);
    const auto r = RemoteSettingsService::Fetch(doc, cache, "production");
    const int interval = r.GetInt(RemoteConfig::kInterstitialKey, 5, 0, RemoteConfig::kMaxInterstitialInterval);
    const float rewarded = r.GetFloat(RemoteConfig::kRewardedKey, 120, 0, RemoteConfig::kMaxRewardedAdInterval);
    if (interval < 0 || interval > RemoteConfig::kMaxInterstitialInterval) __builtin_trap();
    if (!(rewarded >= 0 && rewarded <= RemoteConfig::kMaxRewardedAdInterval)) __builtin_trap();
    r.GetKeys();
    return 0;
}

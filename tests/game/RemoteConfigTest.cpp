/*
 * Runs RemoteConfig against a settings document in a temporary folder and checks which values it
 * ends up with. Create adds the component and steps enough frames for the fetch, after which the
 * intervals come from the document, from the cache of an earlier run or from the defaults. Log
 * lines tell the three origins apart. Other tests skip the fetch result and pass settings straight
 * to ApplyRemoteSettings. The remote service is shared by the process, so the fixture resets it
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/GameState.hpp"
#include "game/RemoteConfig.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/RemoteSettingsService.hpp"
#include "platform/services/ServiceTasks.hpp"
#include "platform/storage/Settings.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

using Origin = RemoteSettingsService::Origin;

namespace {
constexpr float kFrame = 1 / 60.f; // s
constexpr int kFetchFrames = 5;    // initialise, sign in, fetch: a frame each, and some to spare
// These three texts are compared as whole lines and show which origin was used, even where the
// values alone would not.
constexpr const char* kFresh = "New settings loaded this session; update values accordingly.";
constexpr const char* kCached = "No settings loaded this session; using cached values from a previous session.";
constexpr const char* kDefaults = "No settings loaded this session; using default values.";
} // namespace

class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears what another test left in the shared service, so a cache from there cannot stand
        // in for the defaults.
        RemoteSettingsService::Shared().Reset();
        // Settings whose document address points into this test's folder.
        std::ofstream(folder.File("settings.json"))
            << R"({"remoteSettingsUrl": ")" << folder.File("published.json") << R"(", "remoteSettingsEnvironmentId": "production"})";
        Settings::OverridePath(folder.File("settings.json"));
    }
    void TearDown() override
    {
        Settings::OverridePath("");
        RemoteSettingsService::Shared().Reset();
    }
    void Publish(const std::string& values)
    {
        // `values` must be a complete JSON object, as it is pasted in unquoted. The environment
        // name has to match the ID in the settings that SetUp writes.
        std::ofstream(folder.File("published.json")) << R"({"environments": {"production": )" << values << "}}";
    }
    RemoteConfig& Create()
    {
        RemoteConfig& c = engine.CreateObject("RemoteConfig").AddComponent<RemoteConfig>();
        // The fetch advances with the engine's frames, so the values are settled only after this
        // loop. A document must be published before Create is called to be seen.
        for (int i = 0; i < kFetchFrames; ++i) engine.Frame(kFrame);
        return c;
    }

    TempDataFolder folder;
    LogCapture log;
    Engine engine;
    // Built from `engine`, so it must be declared after it. The system is then in place before a
    // test creates its first object.
    ServiceTasks& tasks = engine.AddSystem<ServiceTasks>();
};

TEST_F(RemoteConfigTest, FreshSettingsArriveAndTheHintOfferLogsTheNewInterval)
{
    Publish(R"({"INTERSTITIAL_INTERVAL": 2, "REWARDED_AD_INTERVAL": 60.5})");
    RemoteConfig& config = Create();
    EXPECT_EQ(RemoteConfig::instance, &config);
    EXPECT_EQ(config.interstitialInterval, 2);
    EXPECT_FLOAT_EQ(config.rewardedAdInterval, 60.5f);
    for (const char* line : {"Initialized Remote Config Async", "Done.", kFresh,
                             "Remote settings keys: [INTERSTITIAL_INTERVAL, REWARDED_AD_INTERVAL]"})
        EXPECT_EQ(log.CountExactly(line), 1) << line;
    QV::GameState& gs = engine.CreateObject("GameState").AddComponent<QV::GameState>();
    // The interval in the log line must be the fetched 60.5, which shows that GameState reads it
    // from the RemoteConfig instance.
    gs.WatchAdToEarnHint();
    EXPECT_EQ(log.CountExactly("Show rewarded video. Interval = 60.5"), 1);
}

TEST_F(RemoteConfigTest, WithoutTheDocumentTheLastRunsCacheIsUsedElseTheDefaults)
{
    RemoteConfig& first = Create();
    EXPECT_EQ(log.CountExactly(kDefaults), 1);
    EXPECT_EQ(first.interstitialInterval, RemoteConfig::default_INTERSTITIAL_INTERVAL);
    EXPECT_FLOAT_EQ(first.rewardedAdInterval, RemoteConfig::default_REWARDED_AD_INTERVAL);
    engine.Destroy(first.gameObject());
    engine.Frame(kFrame);

    // A run with the document caches it; the next run without it gets the cache.
    Publish(R"({"INTERSTITIAL_INTERVAL": 3})");
    // Create steps its frames before the object is destroyed, so the document has been fetched and
    // cached by then.
    engine.Destroy(Create().gameObject());
    engine.Frame(kFrame);
    // With the document gone, 3 can only come from the cache.
    std::filesystem::remove(folder.File("published.json"));
    RemoteConfig& later = Create();
    EXPECT_EQ(log.CountExactly(kCached), 1);
    EXPECT_EQ(later.interstitialInterval, 3);
}

TEST_F(RemoteConfigTest, CachedSettingsWithoutTheIntervalMakeItZero)
{
    RemoteConfig& config = Create();
    // Only cached settings turn a missing interval into 0. The calls further down pass empty
    // settings of the other two origins and must leave the 4 alone.
    config.ApplyRemoteSettings({Origin::Cached, {{"REWARDED_AD_INTERVAL", 30.0}}});
    EXPECT_EQ(config.interstitialInterval, 0);
    EXPECT_FLOAT_EQ(config.rewardedAdInterval, 30);
    // Fresh or default settings without the key keep the value they had.
    config.interstitialInterval = 4;
    config.ApplyRemoteSettings({Origin::Remote, {}});
    config.ApplyRemoteSettings({Origin::Default, {}});
    EXPECT_EQ(config.interstitialInterval, 4);
}

// A remote interval out of its range keeps the default; 0 keeps its meaning
// (an interstitial at every death).
TEST_F(RemoteConfigTest, ARemoteIntervalOutOfRangeKeepsTheDefault)
{
    struct Case {
        const char* value;
        int interval;
    };
    // 2147483648 is one more than a 32-bit int can hold, 1.5 is not whole and "5" is a string, so
    // each is refused. 0 is the lowest value accepted.
    const Case cases[] = {{"1e300", RemoteConfig::default_INTERSTITIAL_INTERVAL},
                          {"2147483648", RemoteConfig::default_INTERSTITIAL_INTERVAL},
                          {"-5", RemoteConfig::default_INTERSTITIAL_INTERVAL},
                          {"1.5", RemoteConfig::default_INTERSTITIAL_INTERVAL},
                          {"\"5\"", RemoteConfig::default_INTERSTITIAL_INTERVAL},
                          {"0", 0},
                          {"8", 8}};
    RemoteConfig& config = Create();
    for (Origin origin : {Origin::Remote, Origin::Cached})
        for (const Case& c : cases) {
            // A refused value leaves the field as it was, so without this reset the second origin
            // would start from the 8 of the last case.
            config.interstitialInterval = RemoteConfig::default_INTERSTITIAL_INTERVAL;
            config.ApplyRemoteSettings({origin, JsonFieldReader::Json::parse(std::string(R"({"INTERSTITIAL_INTERVAL": )") + c.value + "}")});
            EXPECT_EQ(config.interstitialInterval, c.interval) << c.value;
        }
}

TEST_F(RemoteConfigTest, ASecondOneDestroysItselfAndTheFirstKeepsItsValues)
{
    Publish(R"({"INTERSTITIAL_INTERVAL": 7})");
    RemoteConfig& first = Create();
    // Made without Create, so a single frame has to be enough for the duplicate to go. The one
    // initialisation line counted below belongs to the first.
    Ref<RemoteConfig> second(engine.CreateObject("Again").AddComponent<RemoteConfig>());
    engine.Frame(kFrame);
    EXPECT_FALSE(second);
    EXPECT_EQ(RemoteConfig::instance, &first);
    EXPECT_EQ(first.interstitialInterval, 7);
    EXPECT_EQ(log.CountExactly("Initialized Remote Config Async"), 1);
}

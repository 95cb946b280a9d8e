/*
 * Drives RemoteSettingsService::Fetch through its three origins, Remote, Cached and Default, using
 * a document and a cache file in a temporary folder. A successful fetch leaves the cache that a
 * later fetch can fall back on, so the order of steps matters in the first test. Other tests
 * damage the document or the cache and expect Default, mostly with a warning naming the file. The
 * number tests skip Fetch and build a Response by hand to check how GetInt and GetFloat choose
 * between value and fallback.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/RemoteSettingsService.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

using Origin = RemoteSettingsService::Origin;

namespace {
// The unnamed stream is closed at the end of the statement, so the text is on disk before the next
// Fetch opens the file. Opening also truncates, which lets a loop reuse one path for every case.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
constexpr const char* kDocument =
    R"({"environments": {"production": {"INTERSTITIAL_INTERVAL": 3, "REWARDED_AD_INTERVAL": 60.5}}})";
} // namespace

// Fresh values are cached; a later fetch without the document gets the
// cache; with neither, nothing is delivered and the origin says so.
TEST(RemoteSettingsServiceTest, TheOriginSaysWhereTheValuesCameFrom)
{
    LogCapture log;
    TempDataFolder folder;
    const std::string doc = folder.File("doc.json");
    const std::string cache = folder.File("cache.json");

    auto none = RemoteSettingsService::Fetch(doc, cache, "production");
    EXPECT_EQ(none.origin, Origin::Default);
    EXPECT_TRUE(none.GetKeys().empty());

    Write(doc, kDocument);
    auto fresh = RemoteSettingsService::Fetch(doc, cache, "production");
    EXPECT_EQ(fresh.origin, Origin::Remote);
    EXPECT_EQ(fresh.GetInt("INTERSTITIAL_INTERVAL", 0), 3);
    EXPECT_FLOAT_EQ(fresh.GetFloat("REWARDED_AD_INTERVAL", 0), 60.5f);

    // With the document gone, the 3 can only come from the cache. The test never writes that file
    // itself, so this also proves that the fetch before it did.
    std::filesystem::remove(doc);
    auto cached = RemoteSettingsService::Fetch(doc, cache, "production");
    EXPECT_EQ(cached.origin, Origin::Cached);
    EXPECT_EQ(cached.GetInt("INTERSTITIAL_INTERVAL", 0), 3);

    // The cache of another environment is not this one's.
    EXPECT_EQ(RemoteSettingsService::Fetch(doc, cache, "staging").origin, Origin::Default);
}

TEST(RemoteSettingsServiceTest, ABrokenDocumentOrAMissingEnvironmentIsALineNamingTheFile)
{
    TempDataFolder folder;
    const std::string doc = folder.File("doc.json");
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {{"{ not json", "unusable (not JSON)"},
                          {R"({"environments": "production"})", "needs an object 'environments'"},
                          {R"({"environments": {"staging": {}}})", "no object for environment 'production'"}};
    for (const Case& c : cases) {
        // A new capture for each case, so a warning from an earlier row cannot satisfy the check
        // for this one.
        LogCapture log;
        Write(doc, c.text);
        // No row yields usable values and nothing here creates the cache file, so the origin has
        // to be Default and not Cached.
        auto r = RemoteSettingsService::Fetch(doc, folder.File("cache.json"), "production");
        EXPECT_EQ(r.origin, Origin::Default) << c.text;
        EXPECT_TRUE(log.Has(Log::Level::Warning, {doc, c.says})) << c.text;
    }
}

TEST(RemoteSettingsServiceTest, AValueOfTheWrongKindGivesTheFallback)
{
    RemoteSettingsService::Response r{Origin::Remote, {{"INTERSTITIAL_INTERVAL", "five"}}};
    EXPECT_EQ(r.GetInt("INTERSTITIAL_INTERVAL", 7), 7);
    // This key is absent altogether: a missing value takes the fallback just as one of the wrong
    // kind does.
    EXPECT_FLOAT_EQ(r.GetFloat("REWARDED_AD_INTERVAL", 1.5f), 1.5f);
}

// The cache is read when the document is unusable: any type in any of its
// fields gives the defaults and one line naming the cache, never a throw.
TEST(RemoteSettingsServiceTest, ACacheOfTheWrongShapeIsIgnoredWithALine)
{
    TempDataFolder folder;
    const std::string doc = folder.File("doc.json");
    const std::string cache = folder.File("cache.json");
    Write(doc, "{ unusable");
    // The first six are not strings. The last one is, but it names an environment other than the
    // one asked for, and that too must be ignored with a warning.
    for (const char* environment : {"5", "[]", "{}", "null", "true", "1e300", "\"staging\""}) {
        Write(cache, std::string(R"({"environment": )") + environment + R"(, "values": {"INTERSTITIAL_INTERVAL": 2}})");
        LogCapture log;
        RemoteSettingsService::Response r;
        ASSERT_NO_THROW(r = RemoteSettingsService::Fetch(doc, cache, "production")) << environment;
        EXPECT_EQ(r.origin, Origin::Default) << environment;
        EXPECT_TRUE(log.Has(Log::Level::Warning, {cache})) << environment;
    }
    // Here the environment matches, so the shape of `values` alone must make the cache unusable.
    for (const char* values : {"5", "[]", "\"x\"", "null"}) {
        Write(cache, std::string(R"({"environment": "production", "values": )") + values + "}");
        EXPECT_EQ(RemoteSettingsService::Fetch(doc, cache, "production").origin, Origin::Default) << values;
    }
}

// Numbers are checked before they are converted: out of range or of another
// kind, the fallback, with one line naming the key.
TEST(RemoteSettingsServiceTest, ANumberOutOfRangeGivesTheFallbackAndNamesTheKey)
{
    struct Case {
        const char* value;
        int wanted;
    };
    // The call below allows 0 to 1000, both ends included: 0 and 1000 come back as they are, -5
    // and 1001 do not. 1.5 is not rounded to an int but refused. No row holds a real 7, so a
    // result of 7 means the fallback, and the warning count relies on that.
    const Case cases[] = {{"1e300", 7}, {"-1e300", 7}, {"2147483648", 7}, {"-5", 7}, {"1001", 7},
                          {"1.5", 7},   {"\"5\"", 7},  {"null", 7},       {"0", 0},  {"1000", 1000}};
    for (const Case& c : cases) {
        RemoteSettingsService::Response r{Origin::Remote,
                                          JsonFieldReader::Json::parse(std::string(R"({"INTERSTITIAL_INTERVAL": )") + c.value + "}"),
                                          "doc.json"};
        LogCapture log;
        EXPECT_EQ(r.GetInt("INTERSTITIAL_INTERVAL", 7, 0, 1000), c.wanted) << c.value;
        EXPECT_EQ(log.Count(Log::Level::Warning, "'INTERSTITIAL_INTERVAL'"), c.wanted == 7 ? 1 : 0) << c.value;
    }
    // 1e300 is an ordinary finite double, but the largest float is about 3.4e38, so it must be
    // refused before it is narrowed.
    RemoteSettingsService::Response r{Origin::Remote, {{"REWARDED_AD_INTERVAL", 1e300}}};
    EXPECT_FLOAT_EQ(r.GetFloat("REWARDED_AD_INTERVAL", 1.5f), 1.5f) << "beyond a float";
}

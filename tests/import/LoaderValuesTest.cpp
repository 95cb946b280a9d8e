#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TiledMap.hpp"
#include "game/AnalyticsSummary.hpp"
#include "game/BestTimes.hpp"
#include "game/GameOptions.hpp"
#include "game/RemoteConfig.hpp"
#include "platform/services/AdCatalog.hpp"
#include "platform/services/RemoteSettingsService.hpp"
#include "platform/services/StoreReviewClient.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

// Every file the game reads, taken as it ships or as the game writes it, with
// each value replaced in turn by a value of every type: the loader never
// throws, a value it refuses is named in its one line, and everything else in
// the file is read as before.
namespace {
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// What a loader made of a file, by the path of the value it came from.
using Probe = std::map<std::string, Json>;
struct Outcome {
    Probe probe;
    std::vector<std::string> lines; // what it logged (warnings and errors) or printed as problems
};

struct Kind {
    const char* name;
    std::string sample; // the file's text
    // Components of a path that make one field: replacing a value inside a
    // field may change the whole field, nothing else.
    size_t unit;
    std::function<Outcome(const std::string& text, const std::string& folder)> load;
    bool allOrNothing = false; // the import refuses a map with a bad field: it names it, nothing is kept
    // --stats skips what it does not count (other channels, other events)
    // without a word; a line it cannot read it names by its number.
    bool linesNameTheLine = false;
    // A list whose bad item is left out, so the items after it move up.
    std::string closesUp = {};
};

const std::vector<const char*> kReplacements = {"\"x\"", "5", "1e300", "-1e300", "-1", "2147483647",
                                                "2147483648", "1.5", "[]", "{}", "null", "true"};

std::string Source(const std::string& relative)
{
    std::ifstream in(std::string(SNW_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> Lines(const LogCapture& log) { return log.Texts(Log::Level::Warning); }

void Flatten(const Json& j, const std::string& at, Probe& out)
{
    if (j.is_object() && !j.empty())
        for (const auto& [k, v] : j.items()) Flatten(v, at + "/" + k, out);
    else if (j.is_array() && !j.empty())
        for (size_t i = 0; i < j.size(); ++i) Flatten(j[i], at + "/" + std::to_string(i), out);
    else
        out[at] = j;
}

Outcome LoadOptions(const std::string& text, const std::string& folder)
{
    LogCapture log;
    const std::string path = folder + "/" + QV::GameOptions::kFileName;
    Put(path, text);
    QV::GameOptions::Load();
    Outcome o;
    Flatten(Json::parse(QV::GameOptions::current().ToJson()), "", o.probe);
    QV::GameOptions::current() = QV::GameOptions();
    o.lines = Lines(log);
    return o;
}

Outcome LoadRecords(const std::string& text, const std::string& folder)
{
    LogCapture log;
    Put(folder + "/" + QV::BestTimes::kFileName, text);
    Outcome o;
    for (int slot = 0; slot < 3; ++slot)
        for (const char* level : {"GameScene", "Level1", "Level2"})
            if (auto best = QV::BestTimes::Best(slot, level)) o.probe["/" + std::to_string(slot) + "/" + level] = *best;
    o.lines = Lines(log);
    return o;
}

Outcome LoadAds(const std::string& text, const std::string& folder)
{
    LogCapture log;
    const std::string path = folder + "/ads.json";
    Put(path, text);
    const AdCatalog c = AdCatalog::Load(path);
    Json j = {{"loadSeconds", c.loadSeconds},   {"failChance", c.failChance},
              {"retrySeconds", c.retrySeconds}, {"interstitialClosableAfter", c.interstitialClosableAfter},
              {"interstitialAutoCloseAfter", c.interstitialAutoCloseAfter},
              {"rewardedSeconds", c.rewardedSeconds}, {"bannerHeight", c.bannerHeight}};
    for (const auto& [name, reward] : c.placements)
        j["placements"][name.empty() ? "default" : name] = {{"reward", reward.name}, {"amount", reward.amount}};
    for (const AdCatalog::Card& card : c.cards)
        j["cards"].push_back({{"title", card.title}, {"colour", card.colour}, {"lines", card.lines}, {"picture", card.picture}});
    Outcome o;
    Flatten(j, "", o.probe);
    o.lines = Lines(log);
    return o;
}

// The two intervals as the game takes them from a delivery.
void ProbeIntervals(const RemoteSettingsService::Response& r, const std::string& at, Probe& probe)
{
    probe[at + RemoteConfig::kInterstitialKey] =
        r.GetInt(RemoteConfig::kInterstitialKey, RemoteConfig::default_INTERSTITIAL_INTERVAL, 0, RemoteConfig::kMaxInterstitialInterval);
    probe[at + RemoteConfig::kRewardedKey] =
        r.GetFloat(RemoteConfig::kRewardedKey, RemoteConfig::default_REWARDED_AD_INTERVAL, 0, RemoteConfig::kMaxRewardedAdInterval);
}

Outcome LoadRemoteDocument(const std::string& text, const std::string& folder)
{
    LogCapture log;
    Put(folder + "/doc.json", text);
    Outcome o;
    ProbeIntervals(RemoteSettingsService::Fetch(folder + "/doc.json", folder + "/cache.json", "production"),
                   "/environments/production/", o.probe);
    fs::remove(folder + "/cache.json");
    o.lines = Lines(log);
    return o;
}

Outcome LoadRemoteCache(const std::string& text, const std::string& folder)
{
    LogCapture log;
    Put(folder + "/cache.json", text);
    Outcome o;
    ProbeIntervals(RemoteSettingsService::Fetch(folder + "/none.json", folder + "/cache.json", "production"), "/values/",
                   o.probe);
    for (const std::string& line : Lines(log))
        if (line.find("no document at") == std::string::npos) o.lines.push_back(line);
    return o;
}

// Each line on its own: what it adds to --stats.
Outcome LoadAnalytics(const std::string& text, const std::string&)
{
    const Json lines = Json::parse(text);
    Outcome o;
    for (size_t i = 0; i < lines.size(); ++i) {
        QV::AnalyticsSummary s;
        std::ostringstream errors, out;
        s.CountLine(lines[i].dump(), "line " + std::to_string(i + 1), errors);
        s.Write(out);
        o.probe["/" + std::to_string(i)] = out.str();
        if (!errors.str().empty()) o.lines.push_back(errors.str());
    }
    return o;
}

// The record as it was before this prompt was counted.
Outcome LoadStoreReview(const std::string& text, const std::string& folder)
{
    LogCapture log;
    const std::string path = folder + "/" + StoreReviewClient::kRecordFileName;
    Put(path, text);
    Outcome o;
    if (StoreReviewClient::RecordPrompt(path, "com.snarewood.game") == StoreReviewClient::ReviewErrorCode::NoError) {
        Json record = Json::parse(AtomicFile::Read(path).value_or("{}"));
        record["prompts"] = record["prompts"].get<long long>() - 1;
        record.erase("package"); // written over at every prompt
        Flatten(record, "", o.probe);
    }
    o.lines = Lines(log);
    return o;
}

Outcome LoadMap(const std::string& text, const std::string& folder, const std::string& file)
{
    fs::copy_file(std::string(SNW_SOURCE_DIR) + "/assets/levels/snarewood.tsj", folder + "/snarewood.tsj",
                  fs::copy_options::overwrite_existing);
    Put(folder + "/" + file, text);
    TiledMap map;
    std::string error;
    Outcome o;
    if (map.Load(folder + "/" + (file == "snarewood.tsj" ? "Level1.tmj" : file), error)) o.probe["/"] = "loaded";
    else o.lines.push_back(error);
    return o;
}

std::string AnalyticsSample()
{
    Json lines = Json::array();
    std::istringstream in(Source("tests/fuzz/corpus/analytics/analytics.jsonl"));
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines.dump();
}

std::vector<Kind> Kinds()
{
    const std::string cache = R"({"environment": "production", "values": {"INTERSTITIAL_INTERVAL": 3, "REWARDED_AD_INTERVAL": 60.5}})";
    std::vector<Kind> kinds = {
        {"options", Source("tests/fuzz/corpus/options/options.json"), 1, LoadOptions},
        {"records", Source("tests/fuzz/corpus/records/records.json"), 2, LoadRecords},
        // A card without a good title is left out, so the cards after it move up.
        {"ads", Source("assets/ads.json"), 2, LoadAds, false, false, "/cards"},
        {"remote settings", Source("assets/remote_settings.json"), 4, LoadRemoteDocument},
        // A cache of another environment, or without values, is no cache at all.
        {"remote settings cache", cache, 0, LoadRemoteCache},
        {"analytics", AnalyticsSample(), 1, LoadAnalytics, false, true},
        {"store review", Source("tests/fuzz/corpus/store_review/store_review.json"), 1, LoadStoreReview},
        {"Tiled map", Source("assets/levels/Level1.tmj"), 0,
         [](const std::string& t, const std::string& f) { return LoadMap(t, f, "Level1.tmj"); }, true},
        {"Tiled tileset", Source("assets/levels/snarewood.tsj"), 0,
         [](const std::string& t, const std::string& f) {
             Put(f + "/Level1.tmj", Source("assets/levels/Level1.tmj"));
             return LoadMap(t, f, "snarewood.tsj");
         },
         true},
    };
    return kinds;
}

// The paths of the values of `j`; of a long list only the first few.
void Paths(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& out)
{
    constexpr size_t kListItems = 2; // items of each list replaced in turn
    if (!at.empty()) out.push_back(at);
    if (j.is_object())
        for (const auto& [k, v] : j.items()) Paths(v, at / k, out);
    if (j.is_array())
        for (size_t i = 0; i < std::min(j.size(), kListItems); ++i) Paths(j[i], at / i, out);
}

// The first `n` components of a path.
std::string Field(const std::string& path, size_t n)
{
    size_t end = 0;
    for (size_t i = 0; i < n && end != std::string::npos; ++i) end = path.find('/', end + 1);
    return path.substr(0, end);
}

// The last object key on the path: what a line about it names.
std::string LastKey(const Json& doc, const Json::json_pointer& at)
{
    Json::json_pointer p = at;
    while (!p.empty()) {
        const std::string key = p.back();
        p.pop_back();
        if (doc[p].is_object()) return key;
    }
    return "";
}

bool Same(const Json& a, const Json& b)
{
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    return a == b;
}

bool Names(const std::vector<std::string>& lines, const std::string& key)
{
    for (const std::string& l : lines)
        if (l.find(key) != std::string::npos) return true;
    return false;
}
} // namespace

TEST(LoaderValuesTest, EachValueReplacedByEveryTypeIsNamedOrTakenAndTheRestIsKept)
{
    TempDataFolder folder;
    QV::GameOptions::transient = false;
    for (const Kind& kind : Kinds()) {
        const Json doc = Json::parse(kind.sample);
        const Outcome base = kind.load(kind.sample, folder.Path());
        ASSERT_TRUE(base.lines.empty()) << kind.name << ": " << base.lines.front();
        ASSERT_FALSE(base.probe.empty()) << kind.name;
        std::vector<Json::json_pointer> paths;
        Paths(doc, Json::json_pointer(), paths);
        for (const auto& at : paths)
            for (const char* replacement : kReplacements) {
                Json changed = doc;
                changed[at] = Json::parse(replacement);
                const std::string what = std::string(kind.name) + " " + at.to_string() + " = " + replacement;
                Outcome got;
                ASSERT_NO_THROW(got = kind.load(changed.dump(2), folder.Path())) << what;
                const std::string key = LastKey(doc, at);
                if (kind.allOrNothing) {
                    // Refused for another type: the line names the field.
                    const bool otherType = doc[at].type() != changed[at].type() && !(doc[at].is_number() && changed[at].is_number());
                    if (got.probe.empty() && otherType) {
                        EXPECT_TRUE(Names(got.lines, key)) << what << ": " << got.lines.front();
                    }
                    EXPECT_LE(got.lines.size(), 1u) << what;
                    continue;
                }
                if (kind.linesNameTheLine) {
                    const std::string line = "line " + std::to_string(std::stoi(at.to_string().substr(1)) + 1);
                    for (const std::string& l : got.lines) EXPECT_NE(l.find(line), std::string::npos) << what << ": " << l;
                }
                const bool inList = !kind.closesUp.empty() && at.to_string().rfind(kind.closesUp + "/", 0) == 0;
                const std::string field = inList ? kind.closesUp : Field(at.to_string(), kind.unit);
                // Taken as it is: the loader shows the new value where the old one was.
                const auto shown = got.probe.find(at.to_string());
                const bool taken = shown != got.probe.end() && Same(shown->second, changed[at]);
                // An emptied list or object is its fields' defaults, with nothing to say.
                const bool emptied = changed[at].empty() && changed[at].type() == doc[at].type() && !doc[at].is_string();
                bool refused = false;
                for (const auto& [path, value] : base.probe) {
                    const bool inField = Field(path, kind.unit) == field || path.rfind(field, 0) == 0 || field.rfind(path, 0) == 0;
                    auto now = got.probe.find(path);
                    const bool same = now != got.probe.end() && Same(now->second, value);
                    if (!inField) EXPECT_TRUE(same) << what << ": " << path << " is not kept";
                    else if (!same && !taken && !emptied) refused = true;
                }
                if (kind.linesNameTheLine) continue;
                if (refused) {
                    EXPECT_TRUE(Names(got.lines, key)) << what << ": no line names '" << key << "'";
                }
                for (const std::string& line : got.lines) EXPECT_TRUE(line.find(key) != std::string::npos) << what << ": " << line;
            }
    }
}

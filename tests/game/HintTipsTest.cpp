#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/GameState.hpp"
#include "game/LevelList.hpp"
#include "game/HintTips.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

using QV::HintTips;

namespace {
const std::string kAssets = SNW_ASSET_DIR;

// The world x of the first object made from `templateName` in a level's scene file; NaN when none.
float TemplateX(const std::string& scene, const std::string& templateName)
{
    std::ifstream in(kAssets + "/scenes/" + scene + ".json");
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (file.is_discarded()) return std::nanf("");
    for (const auto& object : file.value("objects", nlohmann::json::array()))
        if (object.value("template", "") == templateName && object.contains("position"))
            return object["position"][0].get<float>();
    return std::nanf("");
}
} // namespace

// Every segment and every level of the game has its own tip: a new segment
// template without one fails here, with its name.
TEST(HintTipsTest, EverySegmentAndEveryLevelHasItsOwnTip)
{
    LogCapture log;
    const HintTips tips = HintTips::Load(kAssets + "/" + HintTips::kFileName);
    EXPECT_EQ(log.Count(Log::Level::Warning), 0u);
    EXPECT_FALSE(tips.title.empty());
    int segments = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets + "/templates")) {
        const std::string name = entry.path().stem().string();
        if (!name.starts_with("Trap_")) continue;
        ++segments;
        EXPECT_FALSE(tips.For(name, "", 0).empty()) << name << " has no tip in tips.json";
    }
    EXPECT_GT(segments, 0);
    for (int level = 0; level < QV::LevelList::Count(); ++level) {
        const std::string scene = QV::GameState::SceneForLevel(level);
        EXPECT_FALSE(tips.For("", scene, 0).empty()) << scene << " has no tip from its start";
    }
}

TEST(HintTipsTest, ADeathInALevelGetsItsSectionsTipAndASegmentOutrankesTheLevel)
{
    TempDataFolder folder;
    const std::string path = folder.File("tips.json");
    std::ofstream(path) << R"({"title": "T", "segments": {"Trap_01": "jump early"},
        "levels": {"Level1": [{"from": 40, "tip": "bricks"}, {"from": 0, "tip": "beetle"}]}})";
    const HintTips tips = HintTips::Load(path);
    struct Case {
        const char* segment;
        const char* level;
        float x;
        const char* tip;
    };
    for (const Case& c : {Case{"", "Level1", 5, "beetle"}, Case{"", "Level1", 40, "bricks"}, Case{"", "Level1", -3, ""},
                          Case{"Trap_01", "Level1", 5, "jump early"}, Case{"Trap_99", "", 0, ""},
                          Case{"", "Level2", 5, ""}})
        EXPECT_EQ(tips.For(c.segment, c.level, c.x), c.tip) << c.segment << " " << c.level << " " << c.x;
}

TEST(HintTipsTest, ABrokenFileOrEntryIsNamedAndLeftOut)
{
    TempDataFolder folder;
    LogCapture log;
    const std::string path = folder.File("tips.json");
    std::ofstream(path) << R"({"segments": {"Trap_01": 3, "Trap_02": "ok"}, "levels": {"Level1": [{"tip": "no from"}]}})";
    const HintTips tips = HintTips::Load(path);
    EXPECT_TRUE(log.Has(Log::Level::Warning, {path, "Trap_01"}));
    EXPECT_TRUE(log.Has(Log::Level::Warning, {path, "Level1", "from"}));
    EXPECT_EQ(tips.For("Trap_02", "", 0), "ok");
    EXPECT_EQ(tips.For("", "Level1", 5), "");
    EXPECT_TRUE(HintTips::Load(folder.File("missing.json")).segments.empty());
    EXPECT_TRUE(log.Has(Log::Level::Warning, {"missing.json"}));
}

// Tips written for an older, shorter level leave its far half with the tip
// of a place the player never died in: past the checkpoint a level needs a
// tip of its own, and no section may start beyond the goal.
TEST(HintTipsTest, EveryLevelsSectionsRunPastItsCheckpointToItsGoal)
{
    const HintTips tips = HintTips::Load(kAssets + "/" + HintTips::kFileName);
    for (int level = 0; level < QV::LevelList::Count(); ++level) {
        const std::string scene = QV::GameState::SceneForLevel(level);
        SCOPED_TRACE(scene);
        const float checkpoint = TemplateX(scene, "Checkpoint");
        const float goal = TemplateX(scene, "FlagPole");
        ASSERT_FALSE(std::isnan(checkpoint) || std::isnan(goal)) << "no checkpoint or flag pole in the scene";
        ASSERT_TRUE(tips.levels.contains(scene));
        EXPECT_NE(tips.For("", scene, goal - 1), tips.For("", scene, checkpoint))
            << "a death by the goal gets the checkpoint's tip";
        for (const HintTips::Section& s : tips.levels.at(scene))
            EXPECT_LT(s.from, goal) << "a section starts past the goal: " << s.tip;
    }
}

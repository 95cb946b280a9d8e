#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "game/GameDataFile.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/LevelController.hpp"

namespace {
constexpr const char* kScript = SNW_ASSET_DIR "/../tests/ui/scenes/MenuFlow.txt";
constexpr long long kFrames = 1150; // the script's last event and time for the level select to open

const nlohmann::json* DumpedObject(const nlohmann::json& dump, const std::string& name)
{
    for (const auto& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}
const nlohmann::json* DumpedComponent(const nlohmann::json& obj, const std::string& type)
{
    for (const auto& c : obj["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}
} // namespace

// The whole way through the menus as a player goes it, replayed from an input
// script: the consent form's ACCEPT, the third slot's card, a run that dies
// on the first trap's spikes, the death overlay's MAIN MENU button and the
// menu's LEVEL SELECT.
TEST(MenuFlowScenarioTest, FromTheConsentScreenSlotThreeDiesInTheCourseAndTheWayBackLeadsToTheLevelSelect)
{
    TempDataFolder folder;
    LogCapture log;
    Snarewood::LevelController::pinnedOrder = {"Trap_01"};
    Random::InitState(1);
    std::vector<std::string> scenes;
    {
        GameHost host({});
        host.engine().sceneLoaded.Add([&] { scenes.push_back(host.engine().sceneName()); });
        std::string error;
        ASSERT_TRUE(host.LoadScene("Consent", error)) << error;
        ASSERT_TRUE(host.SetInputScript(kScript, error)) << error;
        host.RunFrames(kFrames);
        const nlohmann::json dump = nlohmann::json::parse(host.Dump());

        EXPECT_EQ(dump["scene"], "LevelSelect");
        const auto* cover1 = DumpedObject(dump, "Cover1");
        const auto* cover2 = DumpedObject(dump, "Cover2");
        ASSERT_NE(cover1, nullptr);
        ASSERT_NE(cover2, nullptr);
        EXPECT_EQ((*DumpedComponent(*cover1, "UIButton"))["interactable"], true);
        EXPECT_EQ((*DumpedComponent(*cover2, "UIButton"))["interactable"], false) << "slot 3 has not finished level 1";
        const auto* pager = DumpedObject(dump, "Pager");
        ASSERT_NE(pager, nullptr);
        EXPECT_NE(DumpedComponent(*pager, "ScrollSnapRect"), nullptr);
    }
    Snarewood::LevelController::pinnedOrder.clear();
    EXPECT_EQ(scenes, (std::vector<std::string>{"Consent", "MainMenu", "GameScene", "MainMenu", "LevelSelect"}));

    QV::GameData saved;
    saved.Initialize();
    QV::GameDataFile::LoadSaveData(saved);
    EXPECT_FALSE(saved.saveSlots[0].inUse);
    EXPECT_TRUE(saved.saveSlots[2].inUse);
    EXPECT_EQ(saved.saveSlots[2].lives, 4) << "five to start, one lost on the spikes";
    EXPECT_EQ(log.Count(Log::Level::Error), 0u);
}

/*
 * Plays one scripted run through a real GameHost and checks that coins picked up in the level
 * reach the saved data, the HUD text and the restart payment. SetUp writes the save, loads the
 * scene and queues the key script, and the test then advances in frame steps chosen to land
 * between the scripted events. The same payment call is made below and at the price, so its
 * refusal and success share one run.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameHost.hpp"
#include "game/GameData.hpp"
#include "game/GameDataFile.hpp"
#include "game/GameState.hpp"
#include "motion/Player.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/UIText.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "ui/UIGameSceneController.hpp"

// The HUD's coin counter and the coin-paid checkpoint restart, with coins
// that come out of a real box: the save starts at 89 coins, a jump into the
// box over the player's head brings eleven more, the spikes end the run.
class HudCoinsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QV::GameData saved;
        saved.coins = kSavedCoins;
        ASSERT_TRUE(QV::GameDataFile::SaveData(saved));
        std::string error;
        ASSERT_TRUE(host.LoadScene(kScene, error)) << error;
        // Right is never released, so the player keeps running until the spikes.
        ASSERT_TRUE(host.SetInputScriptText("3 down Up\n20 up Up\n90 down Right\n", error)) << error;
    }
    QV::UIGameSceneController& Hud() { return *QV::UIGameSceneController::instance; }
    std::string CoinText() { return Hud().coinCounterText->text; }

    static constexpr const char* kScene = SNW_ASSET_DIR "/../tests/ui/scenes/HudCoins.json";
    static constexpr int kSavedCoins = 89;

    // Members are built in this order and destroyed in reverse, so the data folder exists before
    // the host and outlives it.
    TempDataFolder folder;
    LogCapture log;
    GameHost host{GameHost::Options{}};
};

TEST_F(HudCoinsTest, BoxCoinsCountOnTheHudAndAHundredPayForTheCheckpointRestart)
{
    host.RunFrames(2);
    ASSERT_NE(QV::UIGameSceneController::instance, nullptr);
    EXPECT_EQ(CoinText(), "x89");
    Hud().PayToEarnRestart();
    host.RunFrames(1);
    EXPECT_EQ(QV::GameState::instance->gameData.coins, kSavedCoins) << "89 coins do not pay";

    // 2 + 1 + 88 makes 91 frames, enough for the jump and all its coins: 89 + 11 = 100.
    host.RunFrames(88);
    EXPECT_EQ(QV::GameState::instance->gameData.coins, 100) << "the box gave eleven";
    EXPECT_EQ(CoinText(), "x100");

    host.RunFrames(240);
    ASSERT_TRUE(host.engine().Find("Player")->GetComponent<QV::Player>()->isDead);
    ASSERT_TRUE(Hud().checkpointRestartLayer->activeSelf());
    Hud().PayToEarnRestart();
    host.RunFrames(2);
    // A fresh object filled from disk shows that the payment was saved, not just changed in
    // memory.
    QV::GameData reloaded;
    ASSERT_EQ(QV::GameDataFile::LoadSaveData(reloaded), QV::GameDataFile::LoadResult::Loaded);
    EXPECT_EQ(reloaded.coins, 0) << "spent and saved";
    EXPECT_EQ(host.engine().sceneName(), "GameScene");
    EXPECT_EQ(QV::GameState::instance->current_score, 10) << "from the checkpoint's score";
}

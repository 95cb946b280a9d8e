#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/GameHost.hpp"
#include "game/GameState.hpp"
#include "motion/Player.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

// A checkpoint restart inside a level plays that level again from its own
// checkpoint, with the score it had there and the coins the save holds.

namespace {

const std::string kAssets = SNW_ASSET_DIR;
constexpr int kSeed = 1;

struct LevelCheckpointCase {
    const char* scene;
    long long framesPastCheckpoint; // the level's solution is past its checkpoint by then
    float checkpointX;              // units: the checkpoint's foot in the level's map
};

void PrintTo(const LevelCheckpointCase& c, std::ostream* os) { *os << c.scene; }

class LevelRestartScenarioTest : public ::testing::TestWithParam<LevelCheckpointCase> {
protected:
    void SetUp() override { QV::GameState::SetSeedOverride(kSeed); }
    void TearDown() override { QV::GameState::ClearSeedOverride(); }

    TempDataFolder folder_;
    LogCapture log_;
};

std::string CaseName(const ::testing::TestParamInfo<LevelCheckpointCase>& param) { return param.param.scene; }

TEST_P(LevelRestartScenarioTest, ARestartFromTheCheckpointPutsThePlayerAtTheLevelsCheckpoint)
{
    const LevelCheckpointCase& c = GetParam();
    GameHost host({});
    std::string error;
    ASSERT_TRUE(host.LoadScene(c.scene, error)) << error;
    ASSERT_TRUE(host.SetInputScript(kAssets + "/solutions/" + c.scene + ".txt", error)) << error;
    host.RunFrames(c.framesPastCheckpoint);

    QV::GameState* state = QV::GameState::instance;
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->checkpointReached) << "the solution passed the checkpoint";
    const int scoreAtCheckpoint = state->checkpoint_score;
    state->gameData.coins = 7; // as if picked up on the way
    state->current_score = scoreAtCheckpoint + 3;

    state->RestartLevel(true); // what the HUD does once the restart is earned
    host.RunFrames(3);

    ASSERT_EQ(host.engine().sceneName(), c.scene) << "the level again, not the course";
    state = QV::GameState::instance;
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->restartFromCheckpoint) << "the player took the restart";
    EXPECT_TRUE(state->checkpointReached) << "a second death may restart from it again";
    EXPECT_EQ(state->current_score, scoreAtCheckpoint);
    EXPECT_EQ(state->gameData.coins, 7) << "coins are the save's, kept";
    auto players = host.engine().FindObjectsOfType<QV::Player>();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_NEAR(players.front()->transform().position().x, c.checkpointX, 0.3f) << "back at the checkpoint";
    EXPECT_FALSE(players.front()->isDead);
    // Put at the checkpoint, not arriving through the start portal: no fade-in, the controls at once.
    EXPECT_FALSE(players.front()->ignoreInput);
    const auto* sprite = players.front()->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->colour.a, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRestartScenarioTest,
                         ::testing::Values(LevelCheckpointCase{"Level1", 2700, 194.7f},
                                           LevelCheckpointCase{"Level2", 3400, 252.3f},
                                           LevelCheckpointCase{"Level3", 2900, 201.9f},
                                           LevelCheckpointCase{"Level4", 3200, 220.5f},
                                           LevelCheckpointCase{"Level5", 3500, 174.9f}),
                         CaseName);

} // namespace

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/GameHost.hpp"
#include "game/GameOptions.hpp"
#include "game/GameState.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "support/TempDataFolder.hpp"
#include "ui/BestRunGhost.hpp"
#include "ui/MontageGhost.hpp"
#include "ui/SpeedrunTimer.hpp"
#include "support/SeededQuietTest.hpp"

// With the speedrun timer on, Level 1's solution sets a best time and keeps
// its path; the same run played again has its ghost beside it, frame for
// frame, changing nothing of the level, and the splits read zero.

namespace {

constexpr int kSeed = 1;
constexpr long long kLongestRun = 12000;   // frames: the solution reaches the end portal well before
constexpr long long kAfterCheckpoint = 30; // frames run on once the checkpoint is touched

std::string TimedSolution()
{
    std::ifstream in(SNW_ASSET_DIR "/solutions/Level1.txt");
    std::stringstream text;
    text << "options speedrun-timer=on\n" << in.rdbuf();
    return text.str();
}

class BestRunGhostTest : public SeededQuietTest<kSeed> {
protected:
    static void Start(GameHost& host)
    {
        std::string error;
        ASSERT_TRUE(host.LoadScene("Level1", error)) << error;
        ASSERT_TRUE(host.SetInputScriptText(TimedSolution(), error)) << error;
    }
    // Runs the solution until done() holds, so no frame count ties it to the level's length.
    static long long PlayUntil(GameHost& host, const std::function<bool()>& done)
    {
        Start(host);
        long long f = 0;
        for (; f < kLongestRun && !done(); ++f) host.RunFrames(1);
        EXPECT_LT(f, kLongestRun) << "the solution never got there";
        return f;
    }
    static bool PastCheckpoint() { return QV::GameState::instance && QV::GameState::instance->checkpointReached; }
    TempDataFolder folder_;
};

TEST_F(BestRunGhostTest, TheBestRunRunsBesideTheSameRunAndTouchesNothing)
{
    int scoreWithout = 0;
    long long framesPastCheckpoint = 0;
    {
        GameHost first({});
        PlayUntil(first, [] { return QV::SpeedrunTimer::instance && !QV::SpeedrunTimer::instance->running; });
        ASSERT_NE(QV::SpeedrunTimer::instance, nullptr);
        EXPECT_TRUE(QV::SpeedrunTimer::instance->newBest);
        EXPECT_EQ(first.engine().FindObjectOfType<QV::BestRunGhost>(), nullptr) << "no best run yet";
    }
    {
        GameHost alone({});
        QV::GameOptions::current().ghost = false;
        framesPastCheckpoint = PlayUntil(alone, PastCheckpoint) + kAfterCheckpoint;
        alone.RunFrames(kAfterCheckpoint);
        EXPECT_EQ(alone.engine().FindObjectOfType<QV::BestRunGhost>(), nullptr);
        scoreWithout = QV::GameState::instance->current_score;
    }
    // The first run left its best in the folder; "alone" did not finish.
    GameHost second({});
    Start(second); // as many frames as "alone", to compare the score
    second.RunFrames(framesPastCheckpoint);
    auto* ghost = second.engine().FindObjectOfType<QV::BestRunGhost>();
    ASSERT_NE(ghost, nullptr);
    auto* body = second.engine().FindObjectOfType<QV::MontageGhost>();
    auto* player = second.engine().FindObjectOfType<QV::Player>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(body->transform().position().x, player->transform().position().x, 0.02f) << "frame for frame";
    EXPECT_NEAR(body->transform().position().y, player->transform().position().y, 0.02f);
    for (const auto& c : body->gameObject().components())
        EXPECT_EQ(std::string(c->TypeName()).find("Collider"), std::string::npos) << "drawn, never simulated";
    EXPECT_EQ(QV::GameState::instance->current_score, scoreWithout) << "the ghost scores nothing";
    EXPECT_TRUE(ghost->checkpointSplitShown);
    EXPECT_EQ(QV::SpeedrunTimer::instance->split, "+0:00.00");
}

} // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "game/GameState.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/InputEvent.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/LevelController.hpp"
#include "ui/MontageGhost.hpp"
#include "ui/MontageReplay.hpp"
#include "ui/UIGameSceneController.hpp"

// The course's montage: a death in its first segment, a restart, and a
// finish at the ending; the tries play after the piano and before "THE END".

namespace {

constexpr int kSeed = 1;
constexpr long long kDeathBudget = 1200;  // frames: running into the late spikes takes far less
constexpr long long kEndingBudget = 1800; // frames from the pole to the montage
constexpr float kBeforePole = 484.5f;     // units: a jump before the course's goal pole (at 486)
constexpr long long kJumpHold = 20;       // frames: a full jump over the pole's base
constexpr float kGroundTop = 1.2f;        // units

class CourseMontageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QV::GameState::SetSeedOverride(kSeed);
        Snarewood::LevelController::pinnedOrder = {"Trap_01"};
        Log::SetEcho(false);
    }
    void TearDown() override
    {
        Log::SetEcho(true);
        Snarewood::LevelController::pinnedOrder.clear();
        QV::GameState::ClearSeedOverride();
    }

    void Press(Key key, bool down)
    {
        InputEvent e;
        e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        e.key = key;
        host.Queue(e);
    }
    QV::Player* Hero() { return host.engine().FindObjectOfType<QV::Player>(); }
    bool EndingShown()
    {
        auto* hud = QV::UIGameSceneController::instance;
        return hud && hud->endingLayer && hud->endingLayer->activeInHierarchy();
    }

    TempDataFolder folder_;
    GameHost host{GameHost::Options{}};
};

TEST_F(CourseMontageTest, TheTriesPlayAfterThePianoAndBeforeTheEnd)
{
    std::string error;
    ASSERT_TRUE(host.LoadScene("GameScene", error)) << error;
    Press(Key::Right, true); // no jump: the late spikes of the first segment
    for (long long f = 0; f < kDeathBudget && !(Hero() && Hero()->isDead); ++f) host.RunFrames(1);
    ASSERT_TRUE(Hero() && Hero()->isDead);
    Press(Key::Right, false);
    host.RunFrames(1);
    QV::GameState::instance->RestartLevel(false); // the death overlay's restart
    host.RunFrames(3);

    // The second try is carried to the goal pole; the ending walks it on.
    ASSERT_NE(Hero(), nullptr);
    Hero()->transform().SetPosition({kBeforePole, kGroundTop, 0});
    Press(Key::Right, true);
    Press(Key::Up, true);
    host.RunFrames(kJumpHold);
    Press(Key::Up, false);
    bool montage = false;
    for (long long f = 0; f < kEndingBudget && !montage; ++f) {
        host.RunFrames(1);
        montage = host.engine().FindObjectOfType<QV::MontageReplay>() != nullptr;
    }
    ASSERT_TRUE(montage) << "the ending plays the montage";
    EXPECT_FALSE(EndingShown()) << "THE END waits for it";
    host.RunFrames(60);

    std::vector<QV::MontageGhost*> tries = host.engine().FindObjectsOfType<QV::MontageGhost>(true);
    ASSERT_EQ(tries.size(), 2u);
    std::sort(tries.begin(), tries.end(), [](auto* a, auto* b) { return a->attempt < b->attempt; });
    EXPECT_EQ(tries[0]->outcome, "died");
    EXPECT_EQ(tries[0]->cause, "Trap_01") << "the course names the segment";
    EXPECT_EQ(tries[1]->outcome, "finished") << "the piano at the end is no death";

    Press(Key::Confirm, true); // skipped
    host.RunFrames(2);
    EXPECT_EQ(host.engine().FindObjectOfType<QV::MontageReplay>(), nullptr);
    EXPECT_TRUE(EndingShown());
}

} // namespace

/*
 * Plays whole scenes from key scripts on a real GameHost and checks the dumped state at chosen
 * frames. One test follows a shot that cuts the rope of a swinging ball and the jump over the pit
 * after it; the other follows the arrow counter in the HUD. Both depend on exact frame numbers, so
 * a change in movement speed or layout can mean new script timings.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/SceneDump.hpp"
#include "triggers/LevelController.hpp"

namespace {

using Json = nlohmann::json;

// Pick up the arrows (three lying, three sliding off a shelf), stop before the
// pit, shoot the swinging ball's rope as it swings through, then run and jump
// the pit under its anchor.
const char* const kCutTheRope = R"(
5 down Right
150 up Right
265 down Shoot
267 up Shoot
320 down Right
362 down Up
392 up Up
396 up Right
)";

class HazardsDemoScenarioTest : public SceneScenarioTest {
protected:
    void SetUp() override { Start("HazardsDemo", kCutTheRope); }
};

} // namespace

TEST_F(HazardsDemoScenarioTest, ShootingTheSwingingBallsRopeDropsItIntoThePitAndThePlayerJumpsUnderItsAnchor)
{
    // The last frame before Shoot goes down at 265; RunTo takes frame numbers of the scene, so
    // they have to rise from call to call.
    SceneDump armed = RunTo(264);
    EXPECT_EQ(armed.Player()["_arrows"].get<int>(), 6) << "both bundles picked up";
    ASSERT_TRUE(armed.Has("swingBall/ball"));
    EXPECT_GT(armed.Y("swingBall/ball"), 1.2) << "swinging above the ground";
    EXPECT_EQ(armed.Object("swingBall/seg0")["tag"], "RopeSegment");

    SceneDump shot = RunTo(269);
    EXPECT_EQ(shot.Player()["_arrows"].get<int>(), 5);

    SceneDump cut = RunTo(330);
    EXPECT_FALSE(cut.Has("swingBall/ball")) << "fell below the level and was removed";
    int segments = 0;
    // Has gives a bool, so this counts how many of seg0 to seg9 are left.
    for (int i = 0; i < 10; ++i) segments += cut.Has("swingBall/seg" + std::to_string(i));
    EXPECT_EQ(segments, 9) << "one segment cut out of the rope";

    SceneDump across = RunTo(460);
    EXPECT_FALSE(across.Player()["isDead"].get<bool>());
    EXPECT_GT(across.X("player"), 18.6) << "over the pit";
    EXPECT_NEAR(across.Y("player"), 1.2, 0.01) << "standing on the far side";
}

TEST(ArrowCounterTest, TheHudCountsTheArrowsCarriedAndShowsItsCounterOnlyWhileThereAreAny)
{
    Log::SetEcho(false);
    TempDataFolder folder;
    // The pinned order is static and would leak into later tests; the destructor clears it even
    // when an ASSERT leaves the test early.
    struct Pin {
        Pin() { Snarewood::LevelController::pinnedOrder = {"Trap_17"}; }
        ~Pin() { Snarewood::LevelController::pinnedOrder.clear(); Log::SetEcho(true); }
    } pin;
    GameHost host{GameHost::Options{}};
    std::string error;
    ASSERT_TRUE(host.LoadScene("GameScene", error)) << error;
    // Take the segment's arrow, then shoot it.
    ASSERT_TRUE(host.SetInputScriptText("5 down Right\n210 up Right\n240 down Shoot\n242 up Shoot\n", error)) << error;
    auto counter = [&host] {
        SceneDump d{Json::parse(host.Dump())};
        // holder points into the local dump d, so the values are copied into the pair before d
        // goes away.
        const Json& holder = d.Object("hud/arrowCounter");
        std::string text;
        for (auto& c : d.Object("hud/arrowCounterText")["components"])
            if (c["type"] == "UIText") text = c["text"];
        return std::make_pair(holder["active"].get<bool>(), text);
    };
    // RunFrames adds up here: the checks fall at frames 100, 230 and 250, before the pick-up,
    // after it, and after the shot at 240.
    host.RunFrames(100);
    EXPECT_FALSE(counter().first) << "no arrows yet";
    host.RunFrames(130);
    EXPECT_EQ(counter(), std::make_pair(true, std::string("x1")));
    host.RunFrames(20);
    EXPECT_EQ(counter(), std::make_pair(false, std::string("x0"))) << "the arrow is in flight";
}

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "objects/BrickController.hpp"
#include "objects/GroundController.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "support/LevelTestWorld.hpp"
#include "traps/level/BridgeController.hpp"
#include "traps/level/PianoController.hpp"

using QV::PianoController;

namespace {

// A level with its debris pool; the pianos come from the game's template.
class HazardsTest : public ::testing::Test {
protected:
    HazardsTest() { w.Make("LevelDebris", {0, -20}); }

    LevelTestWorld w;
};

} // namespace

TEST_F(HazardsTest, APianoBreaksABridgePlankFallsOnAndMakesTheFallingGroundUnderItGiveWay)
{
    auto& plank = w.Make<QV::BridgeController>("BridgePiece", {0, 3});
    auto& ground = w.Make<QV::GroundController>("FallingGround", {0, 0});
    ground.fallsWhenTouched = false;
    auto& piano = w.Make<PianoController>("Piano", {0, 6});
    piano.gameObject().SetActive(false); // as a zone hides it
    w.Frames(2);
    piano.Activate();
    Ref<QV::BridgeController> plankAlive = &plank;
    Ref<PianoController> pianoAlive = &piano;
    SceneObject* half = piano.pianoPart1.get();
    for (int i = 0; i < 180 && pianoAlive; ++i) w.Frames(1);
    EXPECT_FALSE(plankAlive) << "the plank burst";
    EXPECT_TRUE(ground.startedFalling) << "the ground gives way";
    EXPECT_FALSE(pianoAlive) << "and the piano broke apart on it";
    ASSERT_NE(half, nullptr);
    EXPECT_TRUE(half->activeInHierarchy());
    EXPECT_EQ(half->transform().parent(), nullptr) << "the halves stay behind";
}

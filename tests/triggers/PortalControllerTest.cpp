/*
 * Walks a player into portals of each kind in a small physics world and checks the fade, the
 * effects, the input lock and the scene change that follow. MakePortal builds the portal with its
 * effects, Enter puts the player inside the zone and steps the world until the entry is noticed,
 * and each test then steps frames and reads the player's sprite colour. The end-portal test also
 * needs a GameState and an asset folder holding the next scene, because the end of its fade loads
 * one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/GameState.hpp"
#include "motion/TestPlayer.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/PortalController.hpp"

namespace {

using QV::PortalController;
using QV::PortalType;

// Seconds per frame, used to turn counted frames into fade time.
constexpr float kDt = MotionTestWorld::kDt;

// A player on the ground and a portal of the given kind a few units away,
// with its four effects, each on an object of its own.
class PortalTest : public ::testing::Test {
protected:
    // The default zone is 0.6 wide and 1 high around {3, 0.5}, clear of the player, who starts at
    // x = 0, so nothing fires before Enter.
    PortalController& MakePortal(PortalType type, Vector2 at = {3, 0.5f})
    {
        Engine& engine = world.engine;
        // The type and the four effects are set before EndConstruction, so the portal is complete
        // when construction closes.
        engine.BeginConstruction();
        SceneObject& o = engine.CreateObject("Portal");
        o.transform().SetPosition(at);
        auto& zone = o.AddComponent<BoxCollider>();
        zone.isTrigger = true;
        zone.size = {0.6f, 1};
        PortalController& portal = o.AddComponent<PortalController>();
        portal.type = type;
        portal.warpInGlow = &Effect("WarpInGlow", o);
        portal.warpInParticles = &Effect("WarpInParticles", o);
        portal.warpOutGlow = &Effect("WarpOutGlow", o);
        portal.warpOutParticles = &Effect("WarpOutParticles", o);
        engine.EndConstruction(true);
        return portal;
    }
    ParticleSystem& Effect(const char* name, SceneObject& parent)
    {
        SceneObject& e = world.engine.CreateObject(name, &parent);
        // Starts switched off, so an active effect later shows that the portal turned it on.
        e.SetActive(false);
        return e.AddComponent<ParticleSystem>();
    }
    void Enter(const PortalController& portal)
    {
        // The portal's position is its zone's centre, half a unit above the ground: {3, 0.5} puts
        // the player at {3, 0}, standing on it.
        player.transform().SetPosition(portal.transform().position().xy() - Vector2{0, 0.5f});
        world.Frames(2); // a physics step sees the player inside
    }
    Colour PlayerColour() const { return player.spriteRenderer()->colour; }
    static bool Active(const Ref<ParticleSystem>& e) { return e->gameObject().activeSelf(); }

    MotionTestWorld world;
    // Must stay declared after world, since members are initialised in order and this one builds
    // the ground and the player in it.
    QV::Player& player = [this]() -> QV::Player& {
        world.AddSpan("Ground", -10, -1, 10, 0);
        return MakeTestPlayer(world, {0, 0});
    }();
};

TEST_F(PortalTest, AStartPortalFadesThePlayerInAndHoldsTheControls)
{
    PortalController& portal = MakePortal(PortalType::StartLevel);
    Enter(portal);
    EXPECT_TRUE(player.ignoreInput);
    EXPECT_TRUE(Active(portal.warpInGlow));
    EXPECT_TRUE(Active(portal.warpInParticles));
    EXPECT_FALSE(Active(portal.warpOutGlow));
    EXPECT_GT(portal.warpInGlow->particleCount(), 0) << "started fully developed";
    EXPECT_LT(PlayerColour().a, 0.1f);
    EXPECT_EQ(portal.gameObject().GetComponent<BoxCollider>(), nullptr) << "fires once";

    int frames = 0;
    // The cap of 400 frames ends the loop if the fade never completes, instead of hanging the
    // test.
    while (PlayerColour().a < 1 && frames < 400) {
        world.Frames(1);
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * kDt, 3, 3 * kDt) << "a fade of about fadeInDelta";
    world.Frames(1); // the sequence's last step
    EXPECT_EQ(PlayerColour().r, 1);
    EXPECT_EQ(PlayerColour().a, 1) << "lands exactly on opaque white";
    world.Frames(2);
    EXPECT_FALSE(Active(portal.warpInGlow)) << "effects off once faded in";
    EXPECT_FALSE(player.ignoreInput) << "the controls come back after fadeInDelta";
}

TEST_F(PortalTest, LeavingAnEndPortalStopsTheFadeAndRestoresThePlayer)
{
    PortalController& portal = MakePortal(PortalType::EndLevel);
    Enter(portal);
    EXPECT_TRUE(Active(portal.warpOutGlow));
    world.Frames(60);
    // Shows the fade was well under way before the player leaves, so the alpha of 1 further down
    // is a restore and not a fade that never began.
    EXPECT_LT(PlayerColour().a, 0.75f);
    player.transform().SetPosition({-5, 0});
    world.Frames(2);
    EXPECT_FALSE(Active(portal.warpOutGlow));
    EXPECT_EQ(PlayerColour().a, 1);
    // Long enough for a fade still running to lower the alpha again.
    world.Frames(200);
    EXPECT_EQ(PlayerColour().a, 1) << "the fade stays stopped";
}

struct InertCase {
    const char* name;
    PortalType type;
    const char* tag;
};
class InertPortalTest : public PortalTest, public ::testing::WithParamInterface<InertCase> {};

TEST_P(InertPortalTest, NoWarp)
{
    const InertCase& c = GetParam();
    PortalController& portal = MakePortal(c.type);
    // Set before Enter, whose physics steps deliver the entry.
    player.gameObject().tag = c.tag;
    Enter(portal);
    world.Frames(30);
    EXPECT_FALSE(player.ignoreInput);
    EXPECT_EQ(PlayerColour().a, 1);
    EXPECT_FALSE(Active(portal.warpInGlow));
    EXPECT_FALSE(Active(portal.warpOutGlow));
}

// Blue and Yellow carry the right tag, so only their type keeps them inert; the start and end
// portals have a warping type, so only the missing tag does.
INSTANTIATE_TEST_SUITE_P(Kinds, InertPortalTest,
                         ::testing::Values(InertCase{"Blue", PortalType::Blue, "Player"},
                                           InertCase{"Yellow", PortalType::Yellow, "Player"},
                                           InertCase{"StartWithoutThePlayerTag", PortalType::StartLevel, "Untagged"},
                                           InertCase{"EndWithoutThePlayerTag", PortalType::EndLevel, "Untagged"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// An asset folder whose only scene is the level the game asks for next
// (its level list names the first two).
class NextLevelAssets {
public:
    // The asset folder is a global setting: the old one is saved before it is replaced and the
    // destructor puts it back for later tests.
    explicit NextLevelAssets(const std::string& root) : previous_(SceneLoader::AssetDir())
    {
        std::filesystem::create_directories(root + "/scenes");
        std::filesystem::create_directories(root + "/levels");
        std::ofstream(root + "/scenes/Level2.json") << R"({"scene": "Level2", "objects": []})";
        std::ofstream(root + "/levels/levels.json") << R"({"levels": [{"map": "Level1"}, {"map": "Level2"}]})";
        SceneLoader::SetAssetDir(root);
    }
    ~NextLevelAssets() { SceneLoader::SetAssetDir(previous_); }

private:
    std::string previous_;
};

TEST_F(PortalTest, AnEndPortalFadesThePlayerOutToTransparentBlackThenStartsTheNextLevel)
{
    TempDataFolder folder;
    NextLevelAssets assets(folder.Path() + "/assets");
    auto& state = world.engine.CreateObject("GameState").AddComponent<QV::GameState>();
    state.currentLevel = 0; // Level1
    PortalController& portal = MakePortal(PortalType::EndLevel);
    Enter(portal);
    int frames = 0;
    while (PlayerColour().a > 0 && frames < 400) {
        world.Frames(1);
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * kDt, 3, 3 * kDt);
    world.Frames(1); // the sequence's last step
    // Copied before the next frame changes the scene, since the player belongs to the scene being
    // left.
    const Colour end = PlayerColour();
    EXPECT_EQ(end.r, 0);
    EXPECT_EQ(end.g, 0);
    EXPECT_EQ(end.b, 0);
    EXPECT_EQ(end.a, 0);
    world.Frames(1);
    EXPECT_EQ(world.engine.sceneName(), "Level2");
    // Read through instance again, not through state, whose object was made in the scene just
    // left.
    ASSERT_NE(QV::GameState::instance, nullptr);
    EXPECT_EQ(QV::GameState::instance->currentLevel, 1);
    EXPECT_EQ(QV::GameState::instance->currentSlot().level, 1) << "the finished level counts in the slot";
}

} // namespace

/*
 * Runs the player through one stretch of Level2 under gtest, each test on its own freshly loaded
 * host. The fixture leaves the player short of the chamber with Right already down, so a test only
 * adds the jump or lets go of Right. Game time passes only through RunUntil, HopTheStone or a
 * direct frame call, and checks read the live objects afterwards. The hop has to start before the
 * player reaches roofProp, so it precedes any wait for a place further on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "camera/FollowTarget.hpp"
#include "game/GameState.hpp"
#include "motion/Player.hpp"
#include "objects/BrickController.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputEvent.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

// The cavern's chamber, played in the real level from just before it: its far
// side stays out of view until the player steps in, its loose roof holds while
// the lone stone under it stands, and its icicles fall through the brick shelf.
// Every place is read from the level's objects, not assumed.

namespace {

constexpr int kSeed = 1;
constexpr float kStartBefore = 8;     // units left of the chamber's opening zone
constexpr float kTakeOff = 2.2f;      // units before the stone's middle: a full jump clears it
constexpr int kJumpHold = 22;         // frames the jump key is held
constexpr long long kMaxFrames = 900; // a run through the chamber takes far less

class CavernChamberTest : public ::testing::Test {
protected:
    // The seed is pinned before the load, so whatever the load draws comes under it. A failed
    // ASSERT here makes gtest skip the test body, so tests can use player_ without checking it.
    void SetUp() override
    {
        QV::GameState::SetSeedOverride(kSeed);
        std::string error;
        ASSERT_TRUE(host_.LoadScene("Level2", error)) << error;
        player_ = host_.engine().FindObjectOfType<QV::Player>();
        ASSERT_NE(player_, nullptr);
        ASSERT_TRUE(host_.PlacePlayer({X("chamberOpen") - kStartBefore, Y("player")}, error)) << error;
        Key(InputEvent::Type::KeyDown, Key::Right);
    }
    // gtest calls this even when SetUp failed, so the static override does not leak into the next
    // test.
    void TearDown() override { QV::GameState::ClearSeedOverride(); }

    SceneObject& Object(const std::string& id)
    {
        for (const auto& o : host_.engine().objects())
            if (o->id == id) return *o;
        // Records the failure without stopping the test; the first object is returned only because
        // a reference must refer to something.
        ADD_FAILURE() << "Level2 has no object '" << id << "'";
        return *host_.engine().objects().front();
    }
    float X(const std::string& id) { return Object(id).transform().position().x; }
    float Y(const std::string& id) { return Object(id).transform().position().y; }
    // The id must name an object with a BoxCollider.
    float Left(const std::string& id) { return Object(id).GetComponent<BoxCollider>()->bounds().min.x; }
    float Right(const std::string& id) { return Object(id).GetComponent<BoxCollider>()->bounds().max.x; }
    // Unlike Object, a missing id is an ordinary answer here: tests use it for the crumbled stone
    // and to find the end of a numbered row.
    bool Exists(const std::string& id)
    {
        for (const auto& o : host_.engine().objects())
            if (o->id == id) return true;
        return false;
    }
    float PlayerX() const { return player_->transform().position().x; }
    float ViewRight() const
    {
        const QV::FollowTarget* follow = QV::FollowTarget::OfMainCamera();
        // cameraWidth counts from the centre to the edge: a camera at x 100 with a cameraWidth of
        // 9 sees up to 109.
        return follow ? follow->transform().position().x + follow->cameraWidth : 0;
    }
    // The method's name hides the enum inside this class, hence ::Key for the parameter;
    // Key::Right still resolves because lookup before :: ignores functions.
    void Key(InputEvent::Type type, ::Key key)
    {
        InputEvent e;
        e.type = type;
        e.key = key;
        host_.input().Queue(e);
    }
    // Frames until `done` holds or the player dies; false when neither came.
    bool RunUntil(const std::function<bool()>& done)
    {
        for (long long f = 0; f < kMaxFrames; ++f) {
            // Checked before the frame, so a condition that already holds costs none. Death also
            // gives true, so callers that need a living player must check isDead themselves.
            if (done() || player_->isDead) return true;
            host_.RunFrame();
        }
        return false;
    }
    void HopTheStone()
    {
        // With the stone at x 100, Up goes down on the first frame the player is at 97.8 or
        // beyond. Right must be held already.
        const float takeOff = X("roofProp") - kTakeOff;
        ASSERT_TRUE(RunUntil([&] { return PlayerX() >= takeOff; }));
        Key(InputEvent::Type::KeyDown, Key::Up);
        host_.RunFrames(kJumpHold);
        Key(InputEvent::Type::KeyUp, Key::Up);
    }
    std::vector<std::string> RoofStones()
    {
        std::vector<std::string> ids;
        // Ids must run from 0 without a gap, since the first missing one ends the list.
        for (int i = 0; Exists("roofStone" + std::to_string(i)); ++i) ids.push_back("roofStone" + std::to_string(i));
        return ids;
    }
    bool AnyStoneFalling()
    {
        for (const std::string& id : RoofStones())
            if (Object(id).GetComponent<QV::BrickController>()->isFalling) return true;
        return false;
    }

    // Declared before host_, the folder and the log capture are built before it and outlive it.
    TempDataFolder folder_;
    LogCapture log_;
    GameHost host_{{}};
    QV::Player* player_ = nullptr;
};

TEST_F(CavernChamberTest, TheFarSideStaysHiddenUntilThePlayerStepsInThenTheViewOpens)
{
    const float limit = X("chamberLimit");
    ASSERT_TRUE(RunUntil([&] { return PlayerX() >= Left("chamberOpen") - 0.5f; }));
    EXPECT_LE(ViewRight(), limit + 0.01f) << "the view stops at the chamber's first limit";
    // More than a unit of room left shows that the view's edge is not what halts the player.
    EXPECT_GT(limit - PlayerX(), 1) << "and the player reaches the zone before the edge stops it";
    HopTheStone();
    ASSERT_TRUE(RunUntil([&] { return PlayerX() >= Right("looseRoof"); }));
    ASSERT_FALSE(player_->isDead);
    EXPECT_GT(ViewRight(), limit + 9) << "the slide has opened the view on the chamber's far side";
}

struct RoofCase {
    const char* name;
    bool hops; // over the stone, or straight into it
};
// gtest finds this through RoofCase's namespace and prints the name instead of raw bytes.
void PrintTo(const RoofCase& c, std::ostream* os) { *os << c.name; }

class CavernLooseRoofTest : public CavernChamberTest, public ::testing::WithParamInterface<RoofCase> {};

TEST_P(CavernLooseRoofTest, TheRoofHoldsWhileItsStoneStandsAndFallsOnWhoeverKnocksItOver)
{
    const std::vector<std::string> stones = RoofStones();
    ASSERT_FALSE(stones.empty());
    // Measured before the run, while the stones still hang in place.
    const float roofLeft = Left(stones.front()), roofRight = Right(stones.back());
    if (GetParam().hops) HopTheStone();
    // The hopping run should end by position, a unit past the roof; the other by death, which also
    // ends the wait.
    ASSERT_TRUE(RunUntil([&] { return PlayerX() >= roofRight + 1; }));
    if (GetParam().hops) {
        EXPECT_FALSE(player_->isDead);
        EXPECT_TRUE(Exists("roofProp")) << "left standing";
        EXPECT_FALSE(AnyStoneFalling()) << "the roof held";
    } else {
        EXPECT_TRUE(player_->isDead) << "alive at x " << PlayerX();
        EXPECT_FALSE(Exists("roofProp")) << "it crumbled at a touch";
        EXPECT_TRUE(AnyStoneFalling());
        EXPECT_GT(PlayerX(), roofLeft) << "killed under the roof";
        EXPECT_LT(PlayerX(), roofRight);
    }
}

// The generated names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Runs, CavernLooseRoofTest,
                         ::testing::Values(RoofCase{"HopsTheStone", true}, RoofCase{"RunsIntoTheStone", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(CavernChamberTest, TheIciclesFallStraightThroughTheBrickShelfAndLieOnTheFloor)
{
    HopTheStone();
    const float zone = Left("canopyIcicleZone");
    ASSERT_TRUE(RunUntil([&] { return PlayerX() >= zone; }));
    ASSERT_FALSE(player_->isDead);
    // Well past the fall; the player stops short of the icicles to watch.
    Key(InputEvent::Type::KeyUp, Key::Right);
    host_.RunFrames(120);
    const float shelfBottom = Object("canopy0").GetComponent<BoxCollider>()->bounds().min.y;
    for (const char* icicle : {"canopyIcicle0", "canopyIcicle1"}) {
        SCOPED_TRACE(icicle);
        EXPECT_LT(Y(icicle), shelfBottom - 1) << "not caught on the shelf";
        // Measured against the standing player: at y 1.2, an icicle must lie below 2.2.
        EXPECT_LT(Y(icicle), Y("player") + 1) << "down on the floor";
    }
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Exists("canopy" + std::to_string(i))) << "the shelf is untouched";
    EXPECT_FALSE(player_->isDead);
}

} // namespace

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/GameHost.hpp"
#include "platform/core/Log.hpp"
#include "support/TempDataFolder.hpp"
#include "traps/LevelController.hpp"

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

struct Dumped {
    Json root;
    const Json& Object(const std::string& id) const
    {
        for (auto& o : root["objects"])
            if (o.value("id", "") == id) return o;
        static const Json none;
        return none;
    }
    const Json& Player() const
    {
        for (auto& c : Object("player")["components"])
            if (c["type"] == "Player") return c;
        static const Json none;
        return none;
    }
    bool Has(const std::string& id) const { return !Object(id).is_null(); }
    double X(const std::string& id) const { return Object(id)["position"][0].get<double>(); }
    double Y(const std::string& id) const { return Object(id)["position"][1].get<double>(); }
};

class HazardsDemoScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        std::string error;
        ASSERT_TRUE(host.LoadScene("HazardsDemo", error)) << error;
        ASSERT_TRUE(host.SetInputScriptText(kCutTheRope, error)) << error;
    }
    void TearDown() override { Log::SetEcho(true); }
    Dumped RunTo(long long frame)
    {
        host.RunFrames(frame - ran_);
        ran_ = frame;
        return {Json::parse(host.Dump())};
    }

    TempDataFolder folder;
    GameHost host{GameHost::Options{}};
    long long ran_ = 0;
};

} // namespace

TEST_F(HazardsDemoScenarioTest, ShootingTheSwingingBallsRopeDropsItIntoThePitAndThePlayerJumpsUnderItsAnchor)
{
    Dumped armed = RunTo(264);
    EXPECT_EQ(armed.Player()["_arrows"].get<int>(), 6) << "both bundles picked up";
    ASSERT_TRUE(armed.Has("swingBall/ball"));
    EXPECT_GT(armed.Y("swingBall/ball"), 1.2) << "swinging above the ground";
    EXPECT_EQ(armed.Object("swingBall/seg0")["tag"], "RopeSegment");

    Dumped shot = RunTo(269);
    EXPECT_EQ(shot.Player()["_arrows"].get<int>(), 5);

    Dumped cut = RunTo(330);
    EXPECT_FALSE(cut.Has("swingBall/ball")) << "fell below the level and was removed";
    int segments = 0;
    for (int i = 0; i < 10; ++i) segments += cut.Has("swingBall/seg" + std::to_string(i));
    EXPECT_EQ(segments, 9) << "one segment cut out of the rope";

    Dumped across = RunTo(460);
    EXPECT_FALSE(across.Player()["isDead"].get<bool>());
    EXPECT_GT(across.X("player"), 18.6) << "over the pit";
    EXPECT_NEAR(across.Y("player"), 1.2, 0.01) << "standing on the far side";
}

TEST(ArrowCounterTest, TheHudCountsTheArrowsCarriedAndShowsItsCounterOnlyWhileThereAreAny)
{
    Log::SetEcho(false);
    TempDataFolder folder;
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
        Dumped d{Json::parse(host.Dump())};
        const Json& holder = d.Object("hud/arrowCounter");
        std::string text;
        for (auto& c : d.Object("hud/arrowCounterText")["components"])
            if (c["type"] == "UIText") text = c["text"];
        return std::make_pair(holder["active"].get<bool>(), text);
    };
    host.RunFrames(100);
    EXPECT_FALSE(counter().first) << "no arrows yet";
    host.RunFrames(130);
    EXPECT_EQ(counter(), std::make_pair(true, std::string("x1")));
    host.RunFrames(20);
    EXPECT_EQ(counter(), std::make_pair(false, std::string("x0"))) << "the arrow is in flight";
}

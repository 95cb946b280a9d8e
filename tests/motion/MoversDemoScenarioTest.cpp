#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/GameHost.hpp"
#include "camera/FollowTargetCastle.hpp"
#include "game/GameState.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

namespace {

using Json = nlohmann::json;

// From the start portal (the controls come back after 3 s): over the hollow
// pipe's pit and the rocket pipe, onto the lift, a ride across the gap,
// over the sinking plank, up onto the pipe to the next level and down it.
constexpr const char* kScript = R"(# frame event key
181 down Right
289 down Up   # over the pit of the hollow pipe
311 up   Up
341 down Up   # over the rocket pipe
363 up   Up
444 up   Right # stand on the lift and ride it
660 down Right # off it on the far side
800 down Up   # from the sinking plank
822 up   Up
852 down Up   # onto the pipe to the next level
874 up   Up
880 up   Right
910 down Down
912 up   Down
)";
constexpr int kOnTheLift = 560;      // halfway across the gap
constexpr int kOverTheGap = 700;     // walking on the far side
constexpr int kDownThePipe = 1180;   // 0.3 s centring, 2 s slide, the next level asked for
constexpr float kGapLeft = 22, kGapRight = 32; // units

const Json& PlayerIn(const Json& dump, Json& component)
{
    for (const Json& o : dump["objects"])
        if (o["name"] == "Player") {
            for (const Json& c : o["components"])
                if (c["type"] == "Player") component = c;
            return o;
        }
    static const Json none;
    return none;
}

TEST(MoversDemoScenarioTest, RideTheLiftAcrossTheGapThenTakeThePipeToTheNextLevel)
{
    TempDataFolder folder;
    LogCapture log;
    GameHost host({});
    std::string error;
    ASSERT_TRUE(host.LoadScene("MoversDemo", error)) << error;
    ASSERT_TRUE(host.SetInputScriptText(kScript, error)) << error;

    host.RunFrames(kOnTheLift);
    Json player;
    Json at = PlayerIn(Json::parse(host.Dump()), player)["position"];
    EXPECT_GT(at[0].get<float>(), kGapLeft + 2) << "out over the gap";
    EXPECT_LT(at[0].get<float>(), kGapRight - 2);
    EXPECT_NEAR(at[1].get<float>(), 1.2f, 0.01f) << "standing on the lift, level with the ground";
    EXPECT_FALSE(player["isDead"].get<bool>());

    host.RunFrames(kOverTheGap - kOnTheLift);
    at = PlayerIn(Json::parse(host.Dump()), player)["position"];
    EXPECT_GT(at[0].get<float>(), kGapRight) << "across";
    EXPECT_FALSE(player["isDead"].get<bool>());

    host.RunFrames(kDownThePipe - kOverTheGap);
    at = PlayerIn(Json::parse(host.Dump()), player)["position"];
    ASSERT_NE(QV::GameState::instance, nullptr);
    EXPECT_EQ(QV::GameState::instance->currentLevel, 1) << "the level after the first";
    EXPECT_EQ(QV::GameState::instance->currentSlot().level, 1) << "counted as finished";
    // Until the levels exist the load names the missing file; once they do, the scene changes.
    const bool loaded = host.engine().sceneName() == "Level2";
    EXPECT_TRUE(loaded || log.Has(Log::Level::Error, {"Level2.json"})) << "the next level was asked for";
}

// The hollow pipe stands in a pit of its own width: the ground on either side
// meets the pipe, so nothing but the pipe itself lets the player down.
TEST(MoversDemoScenarioTest, TheGroundMeetsTheHollowPipeOnBothSides)
{
    TempDataFolder folder;
    LogCapture log;
    GameHost host({});
    ASSERT_TRUE(host.LoadScene("MoversDemo"));
    host.RunFrames(1);
    const Json dump = Json::parse(host.Dump());
    auto edges = [&](const std::string& id, float& left, float& right) {
        for (const Json& o : dump["objects"])
            if (o.value("id", "") == id)
                for (const Json& c : o["components"])
                    if (c["type"] == "BoxCollider" && !c["isTrigger"].get<bool>()) {
                        const float x = o["position"][0].get<float>() + c["offset"][0].get<float>();
                        left = x - c["size"][0].get<float>() / 2;
                        right = x + c["size"][0].get<float>() / 2;
                        return true;
                    }
        return false;
    };
    float pipeLeft = 0, pipeRight = 0, l = 0, groundBeforeRight = 0, groundAfterLeft = 0, r = 0;
    ASSERT_TRUE(edges("hollowPipe/top", pipeLeft, pipeRight)) << "the pipe's mouth";
    ASSERT_TRUE(edges("groundStart", l, groundBeforeRight));
    ASSERT_TRUE(edges("groundPipes", groundAfterLeft, r));
    constexpr float kTouching = 0.01f; // units
    EXPECT_GE(groundBeforeRight, pipeLeft - kTouching) << "no gap on the pipe's left";
    EXPECT_LE(groundAfterLeft, pipeRight + kTouching) << "no gap on the pipe's right";
}

// --- the castle backdrop -------------------------------------------------------------

constexpr int kStripPeriod = 240;          // pixels: castle_strip repeats every 9 units
constexpr float kStripBottom = 1.3f;       // units: just above the ground
constexpr float kStripTop = 2.8f;          // units: under the lowest dip of the hills, where the strip is opaque
constexpr float kStripJumpX = 162;         // units: (27 + 27) x 3, where the strip jumps back
constexpr uint32_t kWindowGold = 0xffe0901a; // the wall's lit loopholes

int Row(float worldY)
{
    return static_cast<int>((RenderMetrics::LogicalHeight / RenderMetrics::PixelsPerUnit / 2 * 2 - worldY) *
                            RenderMetrics::PixelsPerUnit);
}

class CastleBackdropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.LoadScene("MoversDemo"));
        host.RunFrames(1);
        castle = host.engine().FindObjectOfType<QV::FollowTargetCastle>();
        ASSERT_NE(castle, nullptr);
        castle->target = nullptr; // the camera goes where the test puts it
    }
    // The frame with the camera at x, beyond the level's end where only the backdrop is.
    std::vector<uint32_t> FrameAt(float x)
    {
        Transform& t = castle->transform();
        t.SetPosition({x, t.position().y, t.position().z});
        host.RunFrames(1);
        host.Render();
        const FrameBuffer& f = host.frame();
        return {f.Pixels(), f.Pixels() + f.Width() * f.Height()};
    }

    TempDataFolder folder;
    LogCapture log;
    GameHost host{{}};
    QV::FollowTargetCastle* castle = nullptr;
};

TEST_F(CastleBackdropTest, TheStripRepeatsWithoutSeamsWhereverTheCameraIs)
{
    const int w = RenderMetrics::LogicalWidth;
    for (float cameraX = 80; cameraX < 240; cameraX += 7.3f) { // 22 places, the strip drifted to each
        const std::vector<uint32_t> px = FrameAt(cameraX);
        int mismatches = 0, windows = 0;
        for (int y = Row(kStripTop); y <= Row(kStripBottom); ++y)
            for (int x = 0; x + kStripPeriod < w; ++x) {
                mismatches += px[y * w + x] != px[y * w + x + kStripPeriod];
                windows += px[y * w + x] == kWindowGold;
            }
        EXPECT_EQ(mismatches, 0) << "a seam or a gap in the strip, camera at " << cameraX;
        EXPECT_GT(windows, 0) << "the castle is in view";
    }
}

TEST_F(CastleBackdropTest, TheStripsJumpBackIsInvisible)
{
    const std::vector<uint32_t> before = FrameAt(kStripJumpX - 0.001f);
    const std::vector<uint32_t> after = FrameAt(kStripJumpX + 0.001f);
    EXPECT_EQ(before, after);
}

} // namespace

// How the world moves on screen while the camera follows a running player.
// At 5 units/s the camera travels about 2.22 logical pixels a frame: drawn at
// logical pixels and scaled up that is 4, 4, 6 window pixels (2, 2, 3 logical),
// which reads as judder. Drawn at the window's pixels every step is 4 or 5 and
// the followed player stays on the same window pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/GameHost.hpp"
#include "motion/Player.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/LevelController.hpp"

namespace {
constexpr int kScale = 2;          // the 1280 x 720 window's picture: 960 x 540
constexpr int kRunUp = 100;        // frames holding Right: at full speed, the camera following
constexpr int kMeasured = 45;      // frames measured: 15 of the 2, 2, 3 cycle
constexpr float kRunningSpeed = 5; // units/s the player reaches holding Right
constexpr int kGroundRows = 30;    // logical pixels at the bottom of the screen: ground, nothing else

struct Steps {
    std::vector<int> world;  // the drawn world's move each frame, screen pixels
    std::vector<int> player; // where the player's leftmost drawn column is, screen pixels
};

// The leftmost column where the frame with the player differs from the one without.
int PlayerColumn(GameHost& host, SpriteRenderer& body, int scale)
{
    const FrameBuffer& with = host.RenderScreen(scale);
    std::vector<uint32_t> shown(with.Pixels(), with.Pixels() + static_cast<size_t>(with.Width()) * with.Height());
    body.SetEnabled(false);
    const FrameBuffer& without = host.RenderScreen(scale);
    body.SetEnabled(true);
    int left = without.Width();
    for (int y = 0; y < without.Height(); ++y)
        for (int x = 0; x < left; ++x)
            if (shown[static_cast<size_t>(y) * without.Width() + x] != without.Pixels()[static_cast<size_t>(y) * without.Width() + x])
                left = x;
    return left;
}

// How far the rows from `top` down moved left between two frames: the shift that matches best.
int MeasuredShift(const std::vector<uint32_t>& before, const FrameBuffer& after, int top, int maxShift)
{
    const int w = after.Width();
    int best = -1;
    long bestMismatch = -1;
    for (int d = 0; d <= maxShift; ++d) {
        long mismatch = 0;
        for (int row = top; row < after.Height(); ++row) {
            const uint32_t* now = after.Pixels() + static_cast<size_t>(row) * w;
            const uint32_t* was = before.data() + static_cast<size_t>(row) * w;
            for (int x = 0; x < w - maxShift; ++x) mismatch += now[x] != was[x + d];
        }
        if (best < 0 || mismatch < bestMismatch) best = d, bestMismatch = mismatch;
    }
    return best;
}

Steps RunRight(int scale)
{
    Snarewood::LevelController::pinnedOrder = {"Trap_01", "Trap_02"};
    Random::InitState(1);
    GameHost host({});
    std::string error;
    EXPECT_TRUE(host.LoadScene("GameScene", error)) << error;
    Snarewood::LevelController::pinnedOrder.clear();
    EXPECT_TRUE(host.SetInputScriptText("2 down Right\n", error)) << error;
    host.RunFrames(kRunUp);
    SceneObject* playerObject = host.engine().Find("Player");
    EXPECT_NE(playerObject, nullptr);
    if (!playerObject) return {};
    auto* player = playerObject->GetComponent<QV::Player>();
    auto* body = playerObject->GetComponentInChildren<SpriteRenderer>();
    EXPECT_NEAR(player->velocity.x, kRunningSpeed, 0.01f) << "running at full speed";
    Steps out;
    const int ground = (RenderMetrics::LogicalHeight - kGroundRows) * scale; // the grass and the earth below it
    const FrameBuffer& first = host.RenderScreen(scale);
    std::vector<uint32_t> before(first.Pixels(), first.Pixels() + static_cast<size_t>(first.Width()) * first.Height());
    int left = host.renderer().viewLeftPixel();
    for (int i = 0; i < kMeasured; ++i) {
        host.RunFrame();
        out.player.push_back(PlayerColumn(host, *body, scale));
        const FrameBuffer& now = host.RenderScreen(scale);
        const int step = host.renderer().viewLeftPixel() - left;
        EXPECT_EQ(MeasuredShift(before, now, ground, 4 * scale), step) << "the ground moves with the camera, frame " << i;
        out.world.push_back(step);
        left = host.renderer().viewLeftPixel();
        before.assign(now.Pixels(), now.Pixels() + static_cast<size_t>(now.Width()) * now.Height());
    }
    EXPECT_FALSE(player->isDead);
    return out;
}

int Spread(const std::vector<int>& v) { return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end()); }

TEST(ScrollingTest, AtRunningSpeedTheWorldMovesByEvenWholeScreenPixelsAndThePlayerStaysPut)
{
    TempDataFolder folder;
    LogCapture log;
    const Steps s = RunRight(kScale);
    ASSERT_EQ(s.world.size(), static_cast<size_t>(kMeasured));
    long total = 0;
    for (int step : s.world) total += step;
    const float perFrame = kRunningSpeed / 60 * RenderMetrics::PixelsPerUnit * kScale; // 4.44 screen pixels
    EXPECT_NEAR(static_cast<float>(total) / kMeasured, perFrame, 0.1f);
    EXPECT_LE(Spread(s.world), 1) << "steps of 4 and 5 screen pixels, not 4, 4, 6";
    EXPECT_EQ(Spread(s.player), 0) << "the followed player does not wobble";
}

// The logical frame (what tests read) still draws at logical pixels, 2 or 3
// a frame: scaled up by the window that is the judder above.
TEST(ScrollingTest, AtLogicalPixelsTheStepsAreTwoOrThree)
{
    TempDataFolder folder;
    LogCapture log;
    const Steps s = RunRight(1);
    ASSERT_EQ(s.world.size(), static_cast<size_t>(kMeasured));
    const auto threes = std::count(s.world.begin(), s.world.end(), 3);
    EXPECT_EQ(threes + std::count(s.world.begin(), s.world.end(), 2), kMeasured);
    EXPECT_NEAR(static_cast<double>(threes), kMeasured * 2 / 9.0, 1.0) << "one step in about 4.5 is 3";
    EXPECT_EQ(Spread(s.player), 0);
}
} // namespace

namespace {
std::vector<uint32_t> Copy(const FrameBuffer& f)
{
    return {f.Pixels(), f.Pixels() + static_cast<size_t>(f.Width()) * f.Height()};
}

// The screen drawn from scratch, to hold a kept picture against.
std::vector<uint32_t> DrawnAnew(GameHost& host)
{
    host.Render();
    return Copy(host.RenderScreen(kScale));
}

// A still picture is kept as it is, and any change to the world or the HUD draws it again.
TEST(ScreenRedrawTest, AStillPictureIsKeptAndEveryChangeIsDrawn)
{
    TempDataFolder folder;
    LogCapture log;
    Snarewood::LevelController::pinnedOrder = {"Trap_01", "Trap_02"};
    GameHost host({});
    ASSERT_TRUE(host.LoadScene("GameScene"));
    Snarewood::LevelController::pinnedOrder.clear();
    host.RunFrames(2);
    const std::vector<uint32_t> first = Copy(host.RenderScreen(kScale));
    EXPECT_EQ(Copy(host.RenderScreen(kScale)), first);
    EXPECT_FALSE(host.screenChanged()) << "nothing moved";

    Screen::SetNotch(40); // the HUD layer alone changes
    const std::vector<uint32_t> notched = Copy(host.RenderScreen(kScale));
    EXPECT_TRUE(host.screenChanged());
    EXPECT_NE(notched, first);
    EXPECT_EQ(notched, DrawnAnew(host));
    Screen::Reset();
    EXPECT_EQ(Copy(host.RenderScreen(kScale)), first);

    SceneObject* camera = host.engine().FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    Transform& t = camera->transform();
    const Vector3 at = t.position();
    t.SetPosition({at.x + 0.05f, at.y, at.z}); // less than one logical pixel: the world alone moves
    const std::vector<uint32_t> moved = Copy(host.RenderScreen(kScale));
    EXPECT_TRUE(host.screenChanged());
    EXPECT_NE(moved, first);
    EXPECT_EQ(moved, DrawnAnew(host));
}
} // namespace

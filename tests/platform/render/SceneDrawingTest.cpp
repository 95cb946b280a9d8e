/*
 * Builds small scenes in an Engine without a window and checks what they show after a set number
 * of frames. Time moves in fixed steps of 1/60 s, so the expected animation frames and particle
 * counts follow from arithmetic. Drawing tests let SceneRenderer fill a FrameBuffer from whatever
 * the scene holds at that moment, then compare its pixels with a reference or with the camera's
 * background. The animator tests read controller files from a temporary folder through a static
 * setting, which has to be put back afterwards, as does the time scale.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/LogCapture.hpp"

namespace fs = std::filesystem;

namespace {
struct SceneDrawingTest : ::testing::Test {
    // Part of the fixture, so each test starts with a new engine and an empty scene of its own.
    Engine engine;
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) engine.Frame(1 / 60.f);
    }
    // A camera whose view's bottom-left is the world origin.
    Camera& MakeCamera()
    {
        auto& obj = engine.CreateObject("cam");
        obj.tag = "MainCamera";
        auto& cam = obj.AddComponent<Camera>();
        // The position is the middle of the view. Half a view right and up puts the corner at (0,
        // 0), so a world position turns into pixels by scaling alone, plus a flip of y.
        obj.transform().SetPosition({cam.halfWidth(), cam.halfHeight});
        return cam;
    }
    // The returned reference lets a test change or disable the renderer later; the object itself
    // belongs to the engine's scene.
    SpriteRenderer& MakeSprite(const char* sprite, Vector2 at, const char* layer, int order = 0)
    {
        auto& obj = engine.CreateObject(sprite);
        obj.transform().SetPosition(at);
        auto& r = obj.AddComponent<SpriteRenderer>();
        r.SetSprite(sprite);
        r.sortingLayer = layer;
        r.sortingOrder = order;
        return r;
    }
};

struct AnimatorTest : SceneDrawingTest {
    // The process id keeps test processes that run at the same time from sharing, and deleting,
    // one folder.
    fs::path dir = fs::temp_directory_path() / ("snw_anim_" + std::to_string(::getpid()));
    void SetUp() override
    {
        fs::create_directories(dir);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything loads it. At 10 frames per second each picture lasts 0.1 s.
        std::ofstream(dir / "spin.json") << R"({"states": [
            {"name": "spin", "frames": ["coin_0", "coin_1", "coin_2", "coin_3"], "fps": 10},
            {"name": "once", "frames": ["coin_0", "coin_1"], "fps": 10, "loop": false}]})";
        std::ofstream(dir / "broken.json") << R"({"states": [{"name": "x", "frames": []}]})";
        AnimatorController::SetAssetDir(dir.string());
    }
    void TearDown() override
    {
        // The folder is static and outlives the fixture. Without this line later tests would look
        // for controllers in a directory that is about to be deleted.
        AnimatorController::SetAssetDir(std::string(SNW_ASSET_DIR) + "/animations");
        fs::remove_all(dir);
    }
    Animator& MakeAnimated()
    {
        auto& obj = engine.CreateObject("coin");
        obj.AddComponent<SpriteRenderer>();
        auto& a = obj.AddComponent<Animator>();
        a.controller.Set("spin");
        a.OnCreate(); // the controller is set after the component woke
        return a;
    }
};
} // namespace

TEST_F(AnimatorTest, FramesAdvanceOnTheGameClockLoopOrHold)
{
    Animator& a = MakeAnimated();
    auto& r = *a.gameObject().GetComponent<SpriteRenderer>();
    EXPECT_EQ(r.sprite.name, "coin_0");
    Frames(7); // 0.117 s at 10 frames per second
    EXPECT_EQ(r.sprite.name, "coin_1");
    // The time scale is shared by everything that uses Time, so it must return to 1 below or the
    // remaining frames would not advance the animation.
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(r.sprite.name, "coin_1") << "a stopped game clock stops animations";
    Time::SetTimeScale(1);
    // 7 + 24 = 31 frames make 0.517 s, which is picture 5, and 5 mod 4 = 1. The 60 stopped frames
    // must not count.
    Frames(24); // 0.517 s in: the fifth frame wraps to the first
    EXPECT_EQ(r.sprite.name, "coin_1");
    // The first picture of the new state shows at once, without a frame in between.
    a.Play("once");
    EXPECT_EQ(r.sprite.name, "coin_0");
    // One second at 10 pictures per second is ten steps. A looping pair would be back on coin_0
    // (10 mod 2 = 0), so coin_1 can only come from holding.
    Frames(60);
    EXPECT_EQ(r.sprite.name, "coin_1") << "a state that does not loop holds its last frame";
    // Play also takes the number StringToHash returns. A restart would show coin_0 here.
    a.Play(a.StringToHash("once"));
    EXPECT_EQ(r.sprite.name, "coin_1") << "playing the current state again does not restart it";
    EXPECT_EQ(a.StringToHash("nope"), -1);
}

TEST_F(AnimatorTest, ABrokenControllerFileIsNamedAndPlaysNothing)
{
    LogCapture log;
    // Its only state has an empty frame list, which makes the whole load fail with a null result.
    EXPECT_EQ(AnimatorController::Load("broken"), nullptr);
    EXPECT_TRUE(log.Has(Log::Level::Error, {"broken.json", "frames"}));
    EXPECT_EQ(AnimatorController::Load("missing"), nullptr);
}

TEST_F(SceneDrawingTest, SortingLayersThenOrdersDecideWhatIsOnTop)
{
    MakeCamera();
    const Vector2 at{3, 3};
    // The brick is made first and has the lower order, so it can only end on top if the layer is
    // compared before the order.
    MakeSprite("brick", at, "Player", 0);
    MakeSprite("hard_block", at, "Ground", 5); // a lower layer loses whatever its order
    FrameBuffer frame(RenderMetrics::LogicalWidth, RenderMetrics::LogicalHeight);
    SceneRenderer renderer;
    renderer.Render(frame);
    int px = static_cast<int>(at.x * RenderMetrics::PixelsPerUnit);
    // World y grows upwards and pixel rows grow downwards, hence the subtraction from the height.
    int py = RenderMetrics::LogicalHeight - static_cast<int>(at.y * RenderMetrics::PixelsPerUnit);
    FrameBuffer brickOnly(RenderMetrics::LogicalWidth, RenderMetrics::LogicalHeight);
    brickOnly.Clear(Camera::main()->background);
    // DrawSprite takes the top-left corner, so 8 pixels are taken off to centre the brick on the
    // point.
    brickOnly.DrawSprite(*Sprite::Load("brick"), px - 8, py - 8);
    EXPECT_EQ(frame.GetPixel(px, py), brickOnly.GetPixel(px, py));
    // A second point away from the middle, in case the two sprites share a colour at the centre.
    EXPECT_EQ(frame.GetPixel(px - 3, py + 2), brickOnly.GetPixel(px - 3, py + 2));
}

// Segments of the course are not whole tiles long; where two runs of ground meet the
// texture must go on as if it were one run, wherever the camera stands.
TEST_F(SceneDrawingTest, TiledRunsThatMeetReadAsOne)
{
    Camera& cam = MakeCamera();
    // Turns two edges into the centre and width a tiled sprite needs: run(1, 5.3) is centred on
    // 3.15 and 4.3 wide.
    auto run = [this](float left, float right) {
        SpriteRenderer& r = MakeSprite("ground_fill", {(left + right) / 2, 2}, "Ground");
        r.tiledSize = {right - left, 1.2f};
        return &r;
    };
    for (float camX : {cam.halfWidth(), cam.halfWidth() + 0.37f, cam.halfWidth() + 1.111f}) {
        cam.gameObject().transform().SetPosition({camX, cam.halfHeight});
        SpriteRenderer* whole = run(1, 9);
        FrameBuffer one(RenderMetrics::LogicalWidth, RenderMetrics::LogicalHeight);
        SceneRenderer().Render(one);
        // Runs from this and earlier passes stay in the scene, so each must be disabled or it
        // would cover the ones drawn next and hide a seam.
        whole->SetEnabled(false);
        SpriteRenderer* left = run(1, 5.3f);
        SpriteRenderer* right = run(5.3f, 9);
        FrameBuffer two(RenderMetrics::LogicalWidth, RenderMetrics::LogicalHeight);
        SceneRenderer().Render(two);
        left->SetEnabled(false);
        right->SetEnabled(false);
        int differing = 0;
        // Differences are summed first, so a broken seam gives one failure per camera position
        // instead of one per pixel.
        for (int y = 0; y < one.Height(); ++y)
            for (int x = 0; x < one.Width(); ++x) differing += one.GetPixel(x, y) != two.GetPixel(x, y);
        EXPECT_EQ(differing, 0) << "camera at " << camX;
    }
}

TEST_F(SceneDrawingTest, DisabledAndOffscreenSpritesAreNotDrawn)
{
    Camera& cam = MakeCamera();
    SpriteRenderer& hidden = MakeSprite("brick", {3, 3}, "Default");
    // The second brick is enabled but far to the right of the view, so each brick tests a
    // different reason for not being drawn.
    MakeSprite("brick", {100, 3}, "Default");
    hidden.SetEnabled(false);
    FrameBuffer frame(RenderMetrics::LogicalWidth, RenderMetrics::LogicalHeight);
    SceneRenderer().Render(frame);
    for (int y = 0; y < frame.Height(); y += 4)
        for (int x = 0; x < frame.Width(); x += 4) ASSERT_EQ(frame.GetPixel(x, y), cam.background);
}

TEST_F(SceneDrawingTest, ParticlesBurstFallAndExpire)
{
    auto& obj = engine.CreateObject("fx");
    auto& ps = obj.AddComponent<ParticleSystem>();
    ps.burst = 10;
    ps.lifetime = 0.5f;
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 10);
    // 20 frames are 0.33 s, inside the 0.5 s lifetime; the 15 further on make 0.58 s, past it.
    Frames(20);
    EXPECT_EQ(ps.particleCount(), 10);
    for (const auto& p : ps.particles()) EXPECT_LT(p.velocity.y, ps.speedMax) << "gravity pulls them down";
    Frames(15);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.rate = 60;
    ps.loop = true;
    ps.burst = 0;
    ps.Play();
    // 60 per second for 0.25 s gives 15. The tolerance of 2 allows for rounding at the step
    // boundaries.
    ps.Simulate(0.25f);
    EXPECT_NEAR(ps.particleCount(), 15, 2) << "simulating ahead emits as playing would";
    // By now 0.75 s have passed and about 45 particles were emitted, but only those from the last
    // 0.5 s still live: 60 * 0.5 = 30.
    Frames(30);
    EXPECT_NEAR(ps.particleCount(), 30, 2) << "a system that had gone idle runs again once played";
}

// Sizes far past the screen (a huge scale on a tiled run) are clamped before
// they become pixels: the run still covers the view and nothing overflows
// (the sanitizer build would report a float-to-int conversion out of range).
TEST_F(SceneDrawingTest, AHugeSpriteCoversTheViewWithoutOverflowing)
{
    Camera& cam = MakeCamera();
    SpriteRenderer& huge = MakeSprite("ground_fill", {5, 5}, "Ground");
    huge.tiledSize = {60000, 60000};
    // Size times scale is 60000 * 90000 = 5.4e9 units, already beyond a 32-bit int before the
    // change to pixels.
    huge.gameObject().transform().SetLocalScale({90000, 90000, 1});
    FrameBuffer frame(RenderMetrics::LogicalWidth, RenderMetrics::LogicalHeight);
    SceneRenderer().Render(frame);
    int background = 0;
    for (int y = 0; y < frame.Height(); y += 8)
        for (int x = 0; x < frame.Width(); x += 8) background += frame.GetPixel(x, y) == cam.background;
    EXPECT_EQ(background, 0);
}

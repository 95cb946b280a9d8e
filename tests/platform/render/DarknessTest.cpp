// A dark world: the camera's darkness multiplies everything but where a
// Light shines; the light falls off in whole-pixel bands and a kept picture
// redrawn where the light moved equals one drawn from scratch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Lighting.hpp"
#include "platform/render/Pixel.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {
constexpr Colour kDark = Colour::FromRGBA(0x706698ff);
constexpr float kPpu = RenderMetrics::PixelsPerUnit;

std::vector<uint32_t> Copy(const FrameBuffer& f)
{
    return {f.Pixels(), f.Pixels() + static_cast<size_t>(f.Width()) * f.Height()};
}

uint32_t At(const FrameBuffer& f, int x, int y) { return f.Pixels()[static_cast<size_t>(y) * f.Width() + x]; }

// What a copy of `pixel` tinted by `c` draws: the darkened world's pixels.
uint32_t TintedPixel(uint32_t pixel, Colour c) { return FrameBuffer::Tinted(pixel, c); }

// A lamp of radius 10, core 4 and three bands (edges 6, 8, 10) at the world's origin.
constexpr Lighting::Lamp kLamp{0, 0, 10, 4, 3};

TEST(LightingTest, BandsStepByWholePixelsFromTheCoreToTheDark)
{
    struct Case {
        int dx, dy; // logical pixels from the centre
        int level;
    };
    const Case cases[] = {
        {0, 0, 255}, {4, 0, 255}, {0, -4, 255}, // the core, to its edge
        {5, 0, 191}, {6, 0, 191}, {3, 3, 191},  // first band (3,3 is 4.24 out)
        {7, 0, 127}, {8, 0, 127},               // second
        {9, 0, 63},  {0, 10, 63}, {6, 8, 63},   // third, to the radius
        {11, 0, 0},  {8, 8, 0},                 // the dark
    };
    for (int scale : {1, 3}) {
        Lighting lighting;
        // The view's corner 7 target pixels off the world's grid: the bands stay on the world's.
        lighting.Begin(kDark, scale, -50 * scale + 7, -40 * scale + 7);
        ASSERT_TRUE(lighting.Add(kLamp, {0, 0, 1000, 1000}));
        for (const Case& c : cases) {
            // Every target pixel of the logical pixel has its level.
            for (int sub = 0; sub < scale; ++sub) {
                const int x = c.dx * scale + 50 * scale - 7 + sub, y = c.dy * scale + 40 * scale - 7 + sub;
                EXPECT_EQ(lighting.LevelAt(x, y), c.level) << "scale " << scale << " at " << c.dx << "," << c.dy;
            }
        }
    }
}

TEST(LightingTest, OverlappingLampsGiveTheBrighterAndAFarLampIsNotKept)
{
    Lighting lighting;
    lighting.Begin(kDark, 1, 0, 0);
    ASSERT_TRUE(lighting.Add(kLamp, {0, 0, 100, 100}));
    ASSERT_TRUE(lighting.Add({12, 0, 4, 2, 1}, {0, 0, 100, 100})); // core 2, band to 4, level 127
    EXPECT_EQ(lighting.LevelAt(9, 0), 127);  // the big lamp's third band (63) under the small lamp's band
    EXPECT_EQ(lighting.LevelAt(12, 0), 255); // the small core
    EXPECT_EQ(lighting.LevelAt(5, 0), 191);  // the big lamp's alone
    EXPECT_FALSE(lighting.Add({500, 500, 10, 4, 3}, {0, 0, 100, 100})) << "its light never reaches the view";
    EXPECT_EQ(lighting.lamps().size(), 2u);
}

TEST(LightingTest, ApplyDimsOnlyTheAreaEachPixelToItsBand)
{
    constexpr int kScale = 2;
    const uint32_t paper = Pixel::Make(200, 180, 90);
    FrameBuffer frame(60, 60);
    frame.Clear(Pixel::Unpack(paper));
    Lighting lighting;
    lighting.Begin(kDark, kScale, -30, -30); // the lamp's centre pixel is at target (30..31, 30..31)
    ASSERT_TRUE(lighting.Add(kLamp, {0, 0, 60, 60}));
    const DirtyRects::Rect area{4, 4, 52, 50};
    lighting.Apply(frame, area);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool inside = x >= area.x && x < area.right() && y >= area.y && y < area.bottom();
            const uint32_t want = inside ? TintedPixel(paper, lighting.Factor(lighting.LevelAt(x, y))) : paper;
            ASSERT_EQ(At(frame, x, y), want) << x << "," << y;
        }
    EXPECT_EQ(At(frame, 30, 31), paper) << "the core is as drawn";
    // Past the radius the lit drawing ends as dark as the darkened world's.
    EXPECT_EQ(At(frame, 5, 5), TintedPixel(paper, kDark));
    EXPECT_EQ(Pixel::A(At(frame, 5, 5)), 255u);
}

struct DarkSceneTest : ::testing::Test {
    Engine engine;
    Camera* cam = nullptr;
    static constexpr int kScale = 2;
    FrameBuffer frame{RenderMetrics::LogicalWidth * kScale, RenderMetrics::LogicalHeight * kScale};

    void SetUp() override
    {
        auto& obj = engine.CreateObject("cam");
        obj.tag = "MainCamera";
        cam = &obj.AddComponent<Camera>();
        obj.transform().SetPosition({cam->halfWidth(), cam->halfHeight}); // the view's corner at the origin
        cam->darkness = kDark;
        // A row of bricks along the view, well above the bottom.
        for (int i = 0; i < 30; ++i) Brick({0.3f + 0.6f * static_cast<float>(i), 4});
    }
    SpriteRenderer& Brick(Vector2 at)
    {
        auto& obj = engine.CreateObject("brick");
        obj.transform().SetPosition(at);
        auto& r = obj.AddComponent<SpriteRenderer>();
        r.SetSprite("brick");
        return r;
    }
    Light& Lantern(Vector2 at)
    {
        auto& obj = engine.CreateObject("lantern");
        obj.transform().SetPosition(at);
        auto& light = obj.AddComponent<Light>();
        light.radius = 3;
        light.core = 1.5f;
        light.rings = 2;
        return light;
    }
    // Target pixel of a world point.
    static int Px(float x) { return static_cast<int>(std::lround(x * kPpu)) * kScale; }
    static int Py(float y) { return (RenderMetrics::LogicalHeight - static_cast<int>(std::lround(y * kPpu))) * kScale; }
    std::vector<uint32_t> FromScratch()
    {
        FrameBuffer fresh(frame.Width(), frame.Height());
        SceneRenderer().Render(fresh, kScale);
        return Copy(fresh);
    }
};

TEST_F(DarkSceneTest, TheWorldIsDarkButWhereALightShines)
{
    Lantern({3, 4});
    SceneRenderer renderer;
    renderer.Render(frame, kScale);
    FrameBuffer lit(frame.Width(), frame.Height());
    cam->darkness = Colour::White();
    SceneRenderer().Render(lit, kScale);
    // In the lantern's core as in a lit world; far away, darkened as a tint would.
    const int y = Py(4);
    EXPECT_EQ(At(frame, Px(3), y), At(lit, Px(3), y));
    EXPECT_EQ(At(frame, Px(12), y), TintedPixel(At(lit, Px(12), y), kDark));
    EXPECT_EQ(At(frame, Px(12), Py(8)), TintedPixel(Pixel::Pack(cam->background), kDark)) << "the sky too";
    EXPECT_NE(At(frame, Px(12), y), At(lit, Px(12), y));
}

TEST_F(DarkSceneTest, ALitWorldDrawsTheSameWithOrWithoutLights)
{
    cam->darkness = Colour::White();
    SceneRenderer().Render(frame, kScale);
    const std::vector<uint32_t> without = Copy(frame);
    Lantern({3, 4});
    Lantern({9, 4.5f});
    SceneRenderer renderer;
    renderer.Render(frame, kScale);
    EXPECT_EQ(Copy(frame), without);
}

TEST_F(DarkSceneTest, ALightMovingUnderAStillViewRedrawsItsOldAndNewPlacesOnly)
{
    Light& lantern = Lantern({3, 4});
    SceneRenderer renderer;
    renderer.Render(frame, kScale);
    EXPECT_FALSE(renderer.RenderIfChanged(frame, kScale)) << "nothing moved";
    struct Step {
        Vector2 to;
        const char* what;
    };
    const Step steps[] = {{{3.02f, 4}, "less than a pixel"}, {{5, 4}, "across the bricks"}, {{5, 7.5f}, "up into the sky"},
                          {{-2.5f, 4}, "half out of the view"}, {{-40, 4}, "out of the view"}, {{8, 2}, "back in"}};
    for (const Step& s : steps) {
        const std::vector<uint32_t> before = Copy(frame);
        lantern.gameObject().transform().SetPosition(s.to);
        renderer.RenderIfChanged(frame, kScale);
        ASSERT_EQ(Copy(frame), FromScratch()) << s.what;
        // Nothing outside the damage changed, and the damage is the light's, not the whole view.
        int damaged = 0;
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x) {
                bool in = false;
                for (const DirtyRects::Rect& r : renderer.damage().rects())
                    in = in || (x >= r.x && x < r.right() && y >= r.y && y < r.bottom());
                damaged += in;
                if (!in) {
                    ASSERT_EQ(At(frame, x, y), before[static_cast<size_t>(y) * frame.Width() + x]) << s.what;
                }
            }
        EXPECT_LT(damaged, frame.Width() * frame.Height() / 2) << s.what;
    }
    lantern.gameObject().SetActive(false);
    renderer.RenderIfChanged(frame, kScale);
    EXPECT_EQ(Copy(frame), FromScratch()) << "a light put out leaves the dark";
}

TEST_F(DarkSceneTest, TintedAndFadingSpritesDrawAsTheirTintSaysInTheDarkAndTheLight)
{
    cam->darkness = Colour::White();
    SpriteRenderer& tinted = Brick({3, 7.2f}); // on whole pixels, as Px and Py assume
    tinted.colour = Colour::FromRGBA(0xd8d0f0ff);
    SpriteRenderer& fading = Brick({6, 7.2f});
    fading.colour = Colour::FromRGBA(0xffffff80);
    for (bool dark : {false, true}) {
        cam->darkness = dark ? kDark : Colour::White();
        SceneRenderer renderer;
        renderer.Render(frame, kScale);
        FrameBuffer plain(frame.Width(), frame.Height());
        plain.Clear(Pixel::Unpack(TintedPixel(Pixel::Pack(cam->background), dark ? kDark : Colour::White())));
        const Sprite& brick = *Sprite::Load("brick");
        Sprite big = brick;
        big.width *= kScale;
        big.height *= kScale;
        big.pixels.assign(big.pixels.size() * kScale * kScale, 0);
        for (int y = 0; y < big.height; ++y)
            for (int x = 0; x < big.width; ++x)
                big.pixels[static_cast<size_t>(y) * big.width + x] = brick.At(x / kScale, y / kScale);
        for (const SpriteRenderer* r : {&tinted, &fading}) {
            Colour c = r->colour;
            if (dark) c = {c.r * kDark.r, c.g * kDark.g, c.b * kDark.b, c.a};
            const int x = Px(r->bounds().min.x), y = Py(r->bounds().max.y);
            plain.DrawSprite(big, x, y, false, false, c);
            for (int j = 2; j < big.height - 2; j += 3)
                for (int i = 2; i < big.width - 2; i += 3)
                    ASSERT_EQ(At(frame, x + i, y + j), At(plain, x + i, y + j)) << (dark ? "dark " : "lit ") << i << "," << j;
        }
    }
}
} // namespace

#include <gtest/gtest.h>

#include "app/GameHost.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"

namespace {
constexpr const char* kScript = R"(# push right, hop, pause a moment
5 down Right
20 down Up
26 up Up
60 up Right
70 pointer-down 0 240 135
71 pointer-up 0 240 135
)";

std::string RunOnce(const char* scene)
{
    Random::InitState(7);
    GameHost host({});
    std::string error;
    EXPECT_TRUE(host.LoadScene(scene, &error)) << error;
    EXPECT_TRUE(host.SetInputScriptText(kScript, &error)) << error;
    host.RunFrames(240);
    return host.Dump();
}
} // namespace

TEST(ReplayTest, TheSameScriptGivesByteIdenticalDumps)
{
    std::string a = RunOnce("Sandbox");
    std::string b = RunOnce("Sandbox");
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("\"frame\": 240"), std::string::npos);
}

TEST(SandboxTest, CratesFallAndComeToRestOnTheGroundOrBricks)
{
    GameHost host({});
    ASSERT_TRUE(host.LoadScene("Sandbox"));
    SceneObject* crate = nullptr;
    for (auto& o : host.engine().objects())
        if (o->id == "crate4") crate = o.get();
    ASSERT_NE(crate, nullptr);
    float startY = crate->transform().position().y;
    host.RunFrames(300);
    float y = crate->transform().position().y;
    EXPECT_LT(y, startY - 5);
    // The ground's top is at 1.2; a 0.6 crate rests with its centre at 1.5.
    EXPECT_NEAR(y, 1.5f, 0.05f);
}

TEST(SandboxTest, ScreenshotShowsSkyGroundAndSprites)
{
    GameHost host({});
    ASSERT_TRUE(host.LoadScene("Sandbox"));
    host.RunFrames(120);
    host.Render();
    const FrameBuffer& f = host.frame();
    Colour sky = f.GetPixel(240, 20);
    Colour ground = f.GetPixel(240, 262); // bottom rows: the ground fill
    EXPECT_GT(sky.b, sky.r) << "the sky is blue";
    EXPECT_NE(sky, ground);
    int differentFromSky = 0;
    for (int y = 0; y < f.Height(); y += 3)
        for (int x = 0; x < f.Width(); x += 3)
            if (f.GetPixel(x, y) != sky) ++differentFromSky;
    EXPECT_GT(differentFromSky, 1500) << "ground, walls, bricks and crates are drawn";
}

/*
 * Uses the Sandbox scene to check that a run can be repeated, that physics settles, that a picture
 * is drawn and that a recording matches its input. The replay tests compare whole dumps or parsed
 * script entries, and the other two run some frames and then inspect an object or the frame
 * buffer. All of it rests on one input script and one seed giving the same run each time.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameHost.hpp"
#include "support/TempDataFolder.hpp"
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
    // Seeded before the host is built, so random numbers drawn while the scene loads repeat as
    // well.
    Random::InitState(7);
    GameHost host({});
    std::string error;
    EXPECT_TRUE(host.LoadScene(scene, error)) << error;
    EXPECT_TRUE(host.SetInputScriptText(kScript, error)) << error;
    // Runs well past the last scripted event at frame 71, giving small differences time to grow
    // into the dump.
    host.RunFrames(240);
    return host.Dump();
}
} // namespace

TEST(ReplayTest, TheSameScriptGivesByteIdenticalDumps)
{
    std::string a = RunOnce("Sandbox");
    std::string b = RunOnce("Sandbox");
    EXPECT_EQ(a, b);
    // Two empty dumps would also be equal, so this makes sure that the run really got to frame
    // 240.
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
    // Shows that the crate really fell and did not simply start at its resting height.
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
    // Every third pixel in each direction is sampled, so 1500 hits stand for roughly 13500 pixels.
    int differentFromSky = 0;
    for (int y = 0; y < f.Height(); y += 3)
        for (int x = 0; x < f.Width(); x += 3)
            if (f.GetPixel(x, y) != sky) ++differentFromSky;
    EXPECT_GT(differentFromSky, 1500) << "ground, walls, bricks and crates are drawn";
}

// A headless replay can be recorded too, and the recording is the replay
// again: same frames, same events, pointer positions to the last bit.
TEST(ReplayTest, ARecordingOfAReplayReadsBackAsTheSameScript)
{
    TempDataFolder folder;
    const std::string script = "5 down Right\n9 pointer-down 1 333.33334 0.123456789\n"
                               "10 pointer-move 1 240.75 135.0625\n12 pointer-up 1 240.75 135.0625\n30 up Right\n";
    GameHost host({});
    std::string error;
    ASSERT_TRUE(host.LoadScene("Sandbox", error)) << error;
    ASSERT_TRUE(host.SetInputScriptText(script, error)) << error;
    // Recording starts before the first frame, so frame numbers in the file match those of the
    // script.
    ASSERT_TRUE(host.Record(folder.File("rec.txt"), error)) << error;
    host.RunFrames(40);

    InputScript want, got;
    ASSERT_TRUE(want.Parse(script, "script", error)) << error;
    // Read while the host is still alive, so the recording must be in the file without waiting for
    // the host to end.
    ASSERT_TRUE(got.Load(folder.File("rec.txt"), error)) << error;
    // Stops the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(got.entries().size(), want.entries().size());
    for (size_t i = 0; i < want.entries().size(); ++i) {
        EXPECT_EQ(got.entries()[i].frame, want.entries()[i].frame) << i;
        EXPECT_EQ(got.entries()[i].event.type, want.entries()[i].event.type) << i;
        EXPECT_EQ(got.entries()[i].event.key, want.entries()[i].event.key) << i;
        // Compared exactly, with no tolerance, so the recorder has to write enough digits to
        // restore the same number.
        EXPECT_EQ(got.entries()[i].event.position, want.entries()[i].event.position) << i;
    }
    EXPECT_FALSE(host.Record(folder.Path(), error)) << "a folder cannot be recorded into";
}

/*
 * Checks how an AudioSource starts, pauses, loops and stops, once with an AudioSystem in the
 * engine and once without. The fixture makes one source with a half-second clip, and the cases
 * drive it through its public calls; those that need time to pass run whole engine frames.
 * Positions are therefore compared within kTolerance, not exactly, while a stopped source must
 * read exactly 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"

namespace {
constexpr float kFrame = 1 / 60.f;    // s
constexpr float kClipSeconds = 0.5f;
constexpr float kTolerance = 0.05f;   // s: a frame or two between the clocks

std::shared_ptr<const AudioClip> Clip(float seconds)
{
    constexpr float kLevel = 0.1f;
    return std::make_shared<AudioClip>("tone", std::vector<float>(std::lround(seconds * AudioClip::kSampleRate), kLevel),
                                       false);
}
} // namespace

// Every case runs with the engine's (silent) device and without any audio
// system: game logic must see the same source either way.
class AudioSourceTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // The system goes in before the source is made, so the source has the same surroundings
        // from its creation on.
        if (GetParam()) engine.AddSystem<AudioSystem>(true);
        source = &engine.CreateObject("Speaker").AddComponent<AudioSource>();
        source->SetClip(Clip(kClipSeconds));
    }
    // Rounds up to whole frames: 0.25 s becomes 15 frames, and even 0.01 s runs one.
    void Advance(float seconds)
    {
        for (int i = 0, n = static_cast<int>(std::ceil(seconds / kFrame)); i < n; ++i) engine.Frame(kFrame);
    }

    Engine engine;
    AudioSource* source = nullptr;
};

TEST_P(AudioSourceTest, AOneShotPlaysForItsLengthThenEnds)
{
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Advance(0.25f);
    EXPECT_NEAR(source->time(), 0.25f, kTolerance);
    // Together with the first 0.25 s this makes 0.55 s, just past the 0.5 s clip.
    Advance(0.3f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);
}

TEST_P(AudioSourceTest, PauseHoldsTheClockAndUnPauseContinues)
{
    source->Play();
    Advance(0.2f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    const float heldAt = source->time();
    // A second is twice the clip's length, so a clock that kept running would have reached the
    // end.
    Advance(1.f);
    EXPECT_NEAR(source->time(), heldAt, kTolerance);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Advance(0.2f);
    EXPECT_NEAR(source->time(), heldAt + 0.2f, kTolerance);
    Advance(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, UnPauseNeverStartsASourceThatWasNotPaused)
{
    source->UnPause();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->Stop();
    source->UnPause();
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, ALoopKeepsPlayingAndEndsItsPassWhenLoopingStops)
{
    source->SetLoop(true);
    source->Play();
    // 1.25 s is two full passes and half of a third, so time() must give the place within the
    // pass, 0.25 s, and not the total.
    Advance(kClipSeconds * 2.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), kClipSeconds / 2, kTolerance);
    source->SetLoop(false);
    EXPECT_TRUE(source->isPlaying()) << "the current pass plays out";
    Advance(kClipSeconds / 2 + kTolerance);
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, ANewClipOrDeactivationStopsPlayback)
{
    source->Play();
    source->SetClip(Clip(kClipSeconds));
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    // Switching the object back on must not resume what the switch-off stopped.
    source->gameObject().SetActive(false);
    source->gameObject().SetActive(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, PlayOnCreateStartsAtCreationAndANullClipPlaysNothing)
{
    // Without this bracket AddComponent runs OnCreate at once, before the clip and playOnCreate
    // could be set.
    engine.BeginConstruction();
    auto& autoplay = engine.CreateObject("Auto").AddComponent<AudioSource>();
    autoplay.SetClip(Clip(kClipSeconds));
    autoplay.playOnCreate = true;
    engine.EndConstruction(true);
    EXPECT_TRUE(autoplay.isPlaying());

    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);
}

TEST_P(AudioSourceTest, VolumeIsKeptWithinZeroToOne)
{
    source->SetVolume(2.f);
    EXPECT_EQ(source->volume(), 1.f);
    source->SetVolume(-1.f);
    EXPECT_EQ(source->volume(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutDevice, AudioSourceTest, ::testing::Bool(),
                         [](const auto& testCase) { return testCase.param ? "Device" : "OwnClock"; });

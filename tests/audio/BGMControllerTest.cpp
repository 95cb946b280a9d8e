/*
 * Checks how a controller that sits beside a looping audio source swaps in one-off clips, brings
 * the music back, and holds, mutes or scales it. The fixture puts a source that is already playing
 * and its controller on one object, next to a game state, and keeps raw pointers to all three.
 * Tests call the controller or change a flag, then advance the engine, because flags and options
 * reach the source at the next frame. The outcome is read from the source: its clip, loop flag,
 * play state, time and volume.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/GameOptions.hpp"
#include "audio/AudioTestSupport.hpp"
#include "audio/BGMController.hpp"
#include "game/GameState.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "support/LogCapture.hpp"
#include "platform/storage/Settings.hpp"
#include "support/TempDataFolder.hpp"

using QV::BGMController;
using audiotest::MakeClip;
using audiotest::RunFor;

namespace {
// Long enough that the hold test does not wrap the loop: its three rounds play about 0.45 s each
// and end near 1.4 s.
constexpr float kMusicSeconds = 2.f;
constexpr float kOneOffSeconds = 0.5f;
constexpr float kTolerance = 0.05f; // s: a frame or two of clock difference
} // namespace

// A level's music object: a looping source and its controller, with a game state.
class BGMControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::OverridePath("");
        engine.AddSystem<AudioSystem>(true);
        state = &engine.CreateObject("GameState").AddComponent<QV::GameState>();
        SceneObject& obj = engine.CreateObject("Music");
        source = &obj.AddComponent<AudioSource>();
        source->SetClip(music);
        source->SetLoop(true);
        source->Play();
        // Joins a source that already plays the looping music; the frame that follows lets it
        // start up before a test looks.
        bgm = &obj.AddComponent<BGMController>();
        engine.Frame(audiotest::kFrame);
    }

    // Members are destroyed in reverse order, so the folder and the log outlive the engine
    // declared after them.
    TempDataFolder folder;
    LogCapture log;
    Engine engine;
    QV::GameState* state = nullptr;
    AudioSource* source = nullptr;
    BGMController* bgm = nullptr;
    std::shared_ptr<const AudioClip> music = MakeClip("level", kMusicSeconds, true);
    std::shared_ptr<const AudioClip> oneOff = MakeClip("warp", kOneOffSeconds);
};

TEST_F(BGMControllerTest, IsTheInstanceAndFindsItsSource)
{
    EXPECT_EQ(BGMController::instance, bgm);
    EXPECT_EQ(bgm->bgm.get(), source);
    engine.Destroy(bgm->gameObject());
    engine.Frame(audiotest::kFrame);
    EXPECT_EQ(BGMController::instance, nullptr);
}

TEST_F(BGMControllerTest, MusicPlaysAboutSixDecibelsUnderTheEffects)
{
    // -6 dB is a factor of about 0.5; the half-decibel margin accepts volumes from roughly 0.47 to
    // 0.53.
    EXPECT_NEAR(20.f * std::log10(source->volume()), -6.f, 0.5f);
    bgm->PlayClip(oneOff, true);
    EXPECT_FLOAT_EQ(source->volume(), bgm->volume) << "a jingle through the music player too";
}

TEST_F(BGMControllerTest, AOneOffWithRestorePlaysOnceThenTheMusicLoopsAgain)
{
    bgm->PlayClip(oneOff, true);
    EXPECT_EQ(source->clip(), oneOff);
    EXPECT_FALSE(source->loop());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(bgm->prevClip, music);

    RunFor(engine, kOneOffSeconds + kTolerance);
    EXPECT_EQ(source->clip(), music);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(bgm->prevClip, nullptr);
}

// Requests come at 0 s and 0.25 s. At 0.625 s the first one's 0.5 s are over but the second's,
// which end at 0.75 s, are not, so the one-off must still be there; at 0.875 s the music must be
// back.
TEST_F(BGMControllerTest, TheSameOneOffTwiceKeepsTheOldMusicToReturnTo)
{
    bgm->PlayClip(oneOff, true);
    RunFor(engine, kOneOffSeconds / 2);
    bgm->PlayClip(oneOff, true);
    // Saving the current clip on the second call would store the one-off here and lose the level
    // music.
    EXPECT_EQ(bgm->prevClip, music);

    // The second request starts the wait for the music again.
    RunFor(engine, kOneOffSeconds * 3 / 4);
    EXPECT_EQ(source->clip(), oneOff);
    RunFor(engine, kOneOffSeconds / 2);
    EXPECT_EQ(source->clip(), music);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(BGMControllerTest, AOneOffWithoutRestoreLeavesSilence)
{
    bgm->PlayClip(oneOff, true);
    bgm->PlayClip(MakeClip("death", kOneOffSeconds), false); // cancels the pending restore
    // Three clip lengths, so a restore left over from the first request would have happened by
    // now.
    RunFor(engine, kOneOffSeconds * 3);
    EXPECT_EQ(source->clip()->name, "death");
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(BGMControllerTest, RestoreWithoutPreviousMusicIsSilence)
{
    bgm->Restore();
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(BGMControllerTest, PauseAdAndJingleHoldTheMusicWhereItWas)
{
    const std::pair<const char*, std::function<void(bool)>> holds[] = {
        {"gamePaused", [this](bool on) { bgm->gamePaused = on; }},
        {"tempMute", [this](bool on) { bgm->tempMute = on; }},
        {"adIsShowing", [this](bool on) { state->ads.adIsShowing = on; }},
    };
    for (auto& [name, hold] : holds) {
        SCOPED_TRACE(name);
        RunFor(engine, 0.2f);
        // Emptied so the message below can only come from this hold, not from an earlier round.
        log.lines.clear();
        hold(true);
        engine.Frame(audiotest::kFrame);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_TRUE(source->mute());
        EXPECT_TRUE(log.Has(Log::Level::Info, {"BGM update still running."}));
        // Read after the frame that applied the hold, so the half second that follows should add
        // nothing.
        const float heldAt = source->time();
        RunFor(engine, 0.5f);
        EXPECT_NEAR(source->time(), heldAt, kTolerance);

        hold(false);
        engine.Frame(audiotest::kFrame);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_FALSE(source->mute());
        RunFor(engine, 0.25f);
        EXPECT_NEAR(source->time(), heldAt + 0.25f, 2 * kTolerance) << "continues from the same place";
    }
}

TEST_F(BGMControllerTest, SoundOffMutesTheMusicAtTheNextFrame)
{
    state->gameData.SFX = false;
    EXPECT_FALSE(source->mute());
    engine.Frame(audiotest::kFrame);
    EXPECT_TRUE(source->mute());
    EXPECT_TRUE(source->isPlaying()) << "muted, not paused";
    state->gameData.SFX = true;
    engine.Frame(audiotest::kFrame);
    EXPECT_FALSE(source->mute());
}

// The player's music level scales the scene's, from the next frame on.
TEST_F(BGMControllerTest, TheMusicVolumeOptionScalesTheMusicAtTheNextFrame)
{
    const float full = source->volume();
    QV::GameOptions::current().musicVolume = 50;
    engine.Frame(audiotest::kFrame);
    EXPECT_FLOAT_EQ(source->volume(), full * 0.5f);
    QV::GameOptions::current().musicVolume = 0;
    engine.Frame(audiotest::kFrame);
    EXPECT_FLOAT_EQ(source->volume(), 0.f);
    // The options are reached through a static function and outlive the fixture, so later tests
    // need the defaults back.
    QV::GameOptions::current() = QV::GameOptions();
}

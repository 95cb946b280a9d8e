/*
 * Checks the pool that lends out sound effect players: a request takes an idle player, sounds, and
 * gives the player back after the clip's length. Idle players are inactive and listed in sources;
 * playing ones are active and counted per clip in instances. Tests send requests through the
 * static SFXPlayer::Play, which is handed no pool, so one must have been built first for anything
 * to sound. Further tests cover caps, growth, refused requests, scene loads and the volume option.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/GameOptions.hpp"
#include "audio/AudioBehaviours.hpp"
#include "audio/AudioTestSupport.hpp"
#include "audio/SFXPlayer.hpp"
#include "audio/SFXPlayerPool.hpp"
#include "game/GameState.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Time.hpp"
#include "support/LogCapture.hpp"
#include "platform/storage/Settings.hpp"
#include "support/TempDataFolder.hpp"

using QV::SFXPlayer;
using QV::SFXPlayerPool;
using audiotest::MakeClip;
using audiotest::RunFor;

namespace {
constexpr float kClipSeconds = 0.5f;
constexpr float kPastTheClip = kClipSeconds + 0.1f; // s
} // namespace

class SFXPlayerPoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterAudioComponents();
        QV::RegisterAudioBehaviours();
        engine.AddSystem<AudioSystem>(true);
    }

    // Sets the template name inside the construction bracket, so the pool starts up with it: tests
    // find the ten players, or the error for a bad name, as soon as this returns, without running
    // a frame. The pool lives in the engine, so the reference is good only while its object does.
    SFXPlayerPool& MakePool(const std::string& templateName = "")
    {
        engine.BeginConstruction();
        SceneObject& obj = engine.CreateObject("Pool");
        auto& pool = obj.AddComponent<SFXPlayerPool>();
        pool.playerTemplate = templateName;
        engine.EndConstruction(true);
        return pool;
    }
    // Players sounding now: the active ones.
    std::vector<SFXPlayer*> Sounding() const { return engine.FindObjectsOfType<SFXPlayer>(); }
    // sources lists only waiting players: with eleven effects sounding it is empty.
    size_t Idle(const SFXPlayerPool& pool) const { return pool.sources.size(); }

    LogCapture log;
    Engine engine;
    std::shared_ptr<const AudioClip> clip = MakeClip("knock", kClipSeconds);
};

TEST_F(SFXPlayerPoolTest, CreatesTenIdlePlayersFromTheTemplate)
{
    SFXPlayerPool& pool = MakePool();
    EXPECT_EQ(SFXPlayerPool::instance, &pool);
    EXPECT_TRUE(log.Has(Log::Level::Info, {"Creating sfx player pool!"}));
    EXPECT_EQ(pool.playerTemplate, SFXPlayerPool::kDefaultTemplate);
    ASSERT_EQ(Idle(pool), static_cast<size_t>(SFXPlayerPool::kInitialPlayers));
    for (auto& player : pool.sources) {
        ASSERT_TRUE(player);
        // Inactive players are skipped by the search in Sounding(), which is why it comes back
        // empty below.
        EXPECT_FALSE(player->activeSelf());
        EXPECT_NE(player->GetComponent<SFXPlayer>(), nullptr);
        EXPECT_NE(player->GetComponent<AudioSource>(), nullptr);
    }
    EXPECT_TRUE(Sounding().empty());
}

TEST_F(SFXPlayerPoolTest, APlayedEffectSoundsAtItsVolumeAndReturnsAfterItsLength)
{
    SFXPlayerPool& pool = MakePool();
    constexpr float kVolume = 0.5f;
    SFXPlayer::Play(clip, kVolume, SFXPlayer::kNoCap);
    auto sounding = Sounding();
    ASSERT_EQ(sounding.size(), 1u);
    auto* source = sounding[0]->gameObject().GetComponent<AudioSource>();
    EXPECT_EQ(source->clip(), clip);
    EXPECT_FLOAT_EQ(source->volume(), kVolume);
    EXPECT_TRUE(source->isPlaying());
    // The number of copies sounding now; it must fall back to 0 when the player returns, or a
    // capped clip would stay blocked.
    EXPECT_EQ(pool.instances[clip], 1);

    RunFor(engine, kPastTheClip);
    EXPECT_TRUE(Sounding().empty());
    EXPECT_EQ(Idle(pool), static_cast<size_t>(SFXPlayerPool::kInitialPlayers));
    EXPECT_EQ(pool.instances[clip], 0);
}

TEST_F(SFXPlayerPoolTest, CapsLimitCopiesOfAClipUntilOneEnds)
{
    struct Case {
        int maxInstances;
        int requests;
        size_t sounding;
    };
    // With a cap of 1, three requests give one sound; with 2 they give two. Zero and negative caps
    // mean no limit, so all four requests sound.
    const Case cases[] = {{1, 3, 1}, {2, 3, 2}, {0, 4, 4}, {-1, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxInstances);
        MakePool();
        for (int i = 0; i < c.requests; ++i) SFXPlayer::Play(clip, SFXPlayer::kFullVolume, c.maxInstances);
        EXPECT_EQ(Sounding().size(), c.sounding);
        // Another clip is not held back by this one's cap.
        SFXPlayer::Play(MakeClip("other", kClipSeconds), SFXPlayer::kFullVolume, 1);
        EXPECT_EQ(Sounding().size(), c.sounding + 1);

        RunFor(engine, kPastTheClip);
        SFXPlayer::Play(clip, SFXPlayer::kFullVolume, c.maxInstances);
        EXPECT_EQ(Sounding().size(), 1u) << "a new request plays once the first has ended";
        RunFor(engine, kPastTheClip);
        // The last effect has ended and returned by now; the frame completes the destruction, so
        // the next round starts with a fresh pool and fresh counts.
        engine.Destroy(SFXPlayerPool::instance->gameObject());
        engine.Frame(audiotest::kFrame);
    }
}

TEST_F(SFXPlayerPoolTest, GrowsPastTenAndKeepsTheNewPlayer)
{
    SFXPlayerPool& pool = MakePool();
    // One more than the pool starts with, so the last request needs a new player.
    constexpr int kEffects = SFXPlayerPool::kInitialPlayers + 1;
    for (int i = 0; i < kEffects; ++i) SFXPlayer::Play(clip, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
    EXPECT_EQ(Sounding().size(), static_cast<size_t>(kEffects));
    EXPECT_EQ(Idle(pool), 0u);

    RunFor(engine, kPastTheClip);
    EXPECT_EQ(Idle(pool), static_cast<size_t>(kEffects));
    // Passing true counts inactive players too: 11 in all, so the extra one was kept and nothing
    // beyond it was created.
    EXPECT_EQ(engine.FindObjectsOfType<SFXPlayer>(true).size(), static_cast<size_t>(kEffects));
}

TEST_F(SFXPlayerPoolTest, NothingPlaysWithSoundOffOrWithoutAClip)
{
    TempDataFolder folder;
    Settings::OverridePath("");
    auto& state = engine.CreateObject("GameState").AddComponent<QV::GameState>();
    SFXPlayerPool& pool = MakePool();

    state.gameData.SFX = false;
    SFXPlayer::Play(clip);
    EXPECT_TRUE(Sounding().empty());
    // A refused request must not even leave an entry, since a count without a player would have
    // nothing to take it back.
    EXPECT_TRUE(pool.instances.empty());

    state.gameData.SFX = true;
    SFXPlayer::Play(std::shared_ptr<const AudioClip>());
    SFXPlayer::Play(AssetHandle<AudioClip>());
    EXPECT_TRUE(Sounding().empty());
    // A static switch that outlives the test, so it is turned off again before the check.
    Time::SetFastForward(true); // the hint's way to a checkpoint
    SFXPlayer::Play(clip);
    Time::SetFastForward(false);
    EXPECT_TRUE(Sounding().empty()) << "a fast-forward plays no sounds";
    SFXPlayer::Play(clip);
    EXPECT_EQ(Sounding().size(), 1u);
}

TEST_F(SFXPlayerPoolTest, WithoutAPoolOrAUsableTemplateRequestsAreDropped)
{
    SFXPlayer::Play(clip); // no pool at all
    SFXPlayerPool& pool = MakePool("NoSuchTemplate");
    EXPECT_EQ(log.Count(Log::Level::Error), 1u) << "one message, not one per player";
    EXPECT_TRUE(log.Has(Log::Level::Error, {"NoSuchTemplate"}));
    EXPECT_EQ(Idle(pool), 0u);
    SFXPlayer::Play(clip);
    EXPECT_TRUE(Sounding().empty());
    EXPECT_TRUE(pool.instances.empty());
}

TEST_F(SFXPlayerPoolTest, APoolKeptAcrossLoadsForgetsThePlayersOfTheOldScene)
{
    TempDataFolder folder;
    const std::string scene = folder.File("Next.json");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // load reads it.
    std::ofstream(scene) << R"({"scene": "Next", "objects": []})";
    SFXPlayerPool& pool = MakePool();
    engine.DontDestroyOnLoad(pool.gameObject());
    // The cap of 1 matters: if the count of the lost player survived the load, the request after
    // it would be refused.
    SFXPlayer::Play(clip, SFXPlayer::kFullVolume, 1);
    ASSERT_EQ(Sounding().size(), 1u);

    ASSERT_TRUE(engine.LoadSceneNow(scene));
    EXPECT_TRUE(Sounding().empty());
    EXPECT_TRUE(pool.sources.empty());
    // The capped clip whose player went with the scene plays again.
    SFXPlayer::Play(clip, SFXPlayer::kFullVolume, 1);
    EXPECT_EQ(Sounding().size(), 1u);
}

TEST_F(SFXPlayerPoolTest, APoolOfTheOldSceneGoesWithIt)
{
    TempDataFolder folder;
    const std::string scene = folder.File("Next.json");
    std::ofstream(scene) << R"({"scene": "Next", "objects": []})";
    MakePool();
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    EXPECT_EQ(SFXPlayerPool::instance, nullptr);
    SFXPlayer::Play(clip);
    EXPECT_TRUE(Sounding().empty());
}

// The player's effects level scales every effect, on top of its own volume.
TEST_F(SFXPlayerPoolTest, TheEffectsVolumeOptionScalesEveryEffect)
{
    MakePool();
    QV::GameOptions::current().effectsVolume = 40;
    SFXPlayer::Play(clip, 0.5f, SFXPlayer::kNoCap);
    auto sounding = Sounding();
    ASSERT_EQ(sounding.size(), 1u);
    // 0.5 of its own times 40 / 100 from the option gives 0.2.
    EXPECT_FLOAT_EQ(sounding[0]->gameObject().GetComponent<AudioSource>()->volume(), 0.2f);
    QV::GameOptions::current() = QV::GameOptions();
}

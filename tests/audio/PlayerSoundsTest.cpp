/*
 * Feeds key presses through the input system and checks that each of two keys starts its own
 * sound, is ignored while that sound lasts and works again once it has ended. The sources sit on
 * child objects of the one holding PlayerSounds and are wired to it by hand. Only Input is added
 * as a system; playback time still advances with the engine's frames.
 */
#include <gtest/gtest.h>

#include "audio/AudioTestSupport.hpp"
#include "audio/PlayerSounds.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/input/Input.hpp"

using audiotest::MakeClip;
using audiotest::RunFor;

namespace {
constexpr float kClipSeconds = 0.5f;
} // namespace

class PlayerSoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        input = &engine.AddSystem<Input>();
        SceneObject& obj = engine.CreateObject("Sounds");
        positive = &engine.CreateObject("Positive", &obj).AddComponent<AudioSource>();
        negative = &engine.CreateObject("Negative", &obj).AddComponent<AudioSource>();
        positive->SetClip(MakeClip("yes", kClipSeconds));
        negative->SetClip(MakeClip("no", kClipSeconds));
        sounds = &obj.AddComponent<PlayerSounds>();
        sounds->positiveSound = positive;
        sounds->negativeSound = negative;
    }
    // Runs two frames, one for each event, so the key is up again before the next press. The
    // sounds therefore advance by 1/30 s during a call.
    void Press(Key key)
    {
        InputEvent e;
        e.key = key;
        e.type = InputEvent::Type::KeyDown;
        input->Queue(e);
        engine.Frame(audiotest::kFrame);
        e.type = InputEvent::Type::KeyUp;
        input->Queue(e);
        engine.Frame(audiotest::kFrame);
    }

    Engine engine;
    Input* input = nullptr;
    AudioSource* positive = nullptr;
    AudioSource* negative = nullptr;
    PlayerSounds* sounds = nullptr;
};

TEST_F(PlayerSoundsTest, EachKeyPlaysItsSoundOnceUntilItHasEnded)
{
    const std::pair<Key, AudioSource**> cases[] = {{PlayerSounds::kPositiveKey, &positive},
                                                   {PlayerSounds::kNegativeKey, &negative}};
    for (auto [key, sourceSlot] : cases) {
        AudioSource* source = *sourceSlot;
        Press(key);
        EXPECT_TRUE(source->isPlaying());
        RunFor(engine, kClipSeconds / 2);
        const float midway = source->time();
        Press(key); // still sounding: not restarted
        // An ignored press leaves the clip running about two frames past midway, while a restart
        // would put its time back near zero.
        EXPECT_GT(source->time(), midway);

        RunFor(engine, kClipSeconds);
        EXPECT_FALSE(source->isPlaying());
        Press(key);
        EXPECT_TRUE(source->isPlaying());
        // Lets the replayed sound finish, so that both playing flags can be checked as cleared
        // after the loop.
        RunFor(engine, kClipSeconds * 2);
    }
    EXPECT_FALSE(sounds->positivePlaying());
    EXPECT_FALSE(sounds->negativePlaying());
}

TEST_F(PlayerSoundsTest, DeactivationDoesNotLeaveASoundStuck)
{
    Press(PlayerSounds::kPositiveKey);
    // The sound is cut off partway through. A playing state left over from before the deactivation
    // would make the next press look like a repeat and be ignored.
    sounds->gameObject().SetActive(false);
    sounds->gameObject().SetActive(true);
    Press(PlayerSounds::kPositiveKey);
    EXPECT_TRUE(positive->isPlaying());
}

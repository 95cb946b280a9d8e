#include <gtest/gtest.h>

#include "app/GameHost.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

// Synthesising the level music took nearly all of the time to the first frame. Without a
// sound device (headless, or muted) no one hears it, so it must never be made; the
// music still keeps its clock and its length.
TEST(StartUpTest, WithoutASoundDeviceTheLevelMusicIsNeverSynthesised)
{
    TempDataFolder folder;
    LogCapture log;
    AudioClip::SetAssetDir(AudioClip::AssetDir()); // forget what other tests loaded
    GameHost host({});
    std::string error;
    ASSERT_TRUE(host.LoadScene("GameScene", error)) << error;
    host.RunFrames(120);
    auto sources = host.engine().FindObjectsOfType<AudioSource>();
    const AudioSource* music = nullptr;
    for (const AudioSource* s : sources)
        if (s->clip() && s->clip()->name == "level") music = s;
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(music->clip()->Length(), 10.f);
    EXPECT_FALSE(music->clip()->Rendered());
}

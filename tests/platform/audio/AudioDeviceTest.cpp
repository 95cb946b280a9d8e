/*
 * Follows voices through AudioDevice and VoiceMixer, then checks offline mixing and WAV writing. A
 * device opened silent is moved by Advance alone, so those tests count frames exactly; with SDL's
 * dummy driver the sound runs at its own pace and the tests wait for it with a deadline. The mixer
 * tests call Render themselves, mostly with clips of one constant level, so the expected samples
 * can be worked out by hand. Play and Start give out the voice id that the later calls take, and
 * an ended voice reads as not playing.
 */
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/VoiceMixer.hpp"

#include "support/LogCapture.hpp"
#include "ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace {
constexpr float kFrame = 1.f / 60.f;

std::shared_ptr<const AudioClip> ConstantClip(float seconds, float level = 0.25f)
{
    // Rounded, because the float product can land just below a whole number, and cutting it off
    // would then lose a sample.
    auto count = std::size_t(std::lround(seconds * AudioClip::kSampleRate));
    return std::make_shared<const AudioClip>("test", std::vector<float>(count, level), false);
}

class SilentDevice : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device.Open(true)); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) device.Advance(kFrame);
    }

    AudioDevice device;
    // 0.5 s is 30 frames of kFrame, the number that the frame counts in the tests below are built
    // on.
    std::shared_ptr<const AudioClip> halfSecond = ConstantClip(0.5f);
};
} // namespace

TEST_F(SilentDevice, OneShotEndsOnTheFrameItsLastSampleIsPlayed)
{
    EXPECT_TRUE(device.IsSilent());
    int voice = device.Play(halfSecond, 1, false);
    ASSERT_GT(voice, 0);
    Frames(29);
    EXPECT_TRUE(device.IsPlaying(voice));
    // 29 frames are about 0.4833 s, one frame short of the end. Once the voice has ended its time
    // reads 0, not 0.5.
    EXPECT_NEAR(device.Time(voice), 29 * kFrame, 1e-4f);
    Frames(1);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.Time(voice), 0.f);
}

TEST_F(SilentDevice, LoopingVoiceWrapsAndCanBeToldToFinish)
{
    int voice = device.Play(halfSecond, 1, true);
    Frames(45);
    EXPECT_TRUE(device.IsPlaying(voice));
    // 45 frames are 0.75 s; taking off one full pass of 0.5 s leaves 0.25 s.
    EXPECT_NEAR(device.Time(voice), 0.25f, 1e-4f);

    device.SetLoop(voice, false); // ends at the end of this pass, 15 frames on
    Frames(14);
    EXPECT_TRUE(device.IsPlaying(voice));
    Frames(1);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(SilentDevice, PauseHoldsTheClockUntilResume)
{
    int voice = device.Play(halfSecond, 1, false);
    Frames(10);
    device.Pause(voice);
    Frames(100);
    EXPECT_FALSE(device.IsPlaying(voice));
    // A paused voice counts as not playing but, unlike an ended one, keeps its time. Ten of its 30
    // frames are used up, which leaves the 19 and the 1 counted after Resume.
    EXPECT_NEAR(device.Time(voice), 10 * kFrame, 1e-4f);

    device.Resume(voice);
    EXPECT_TRUE(device.IsPlaying(voice));
    Frames(19);
    EXPECT_TRUE(device.IsPlaying(voice));
    Frames(1);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(SilentDevice, StopAndOddIdsAreHarmless)
{
    // Id 0 means that no voice was started. A null clip and a clip without samples both give it,
    // while real ids are above 0.
    EXPECT_EQ(device.Play(nullptr, 1, false), 0);
    EXPECT_EQ(device.Play(std::make_shared<const AudioClip>(), 1, false), 0);
    int a = device.Play(halfSecond, 1, true);
    int b = device.Play(halfSecond, 1, true);
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    device.Stop(a);
    EXPECT_FALSE(device.IsPlaying(a));
    EXPECT_TRUE(device.IsPlaying(b));
    // The id of the voice just stopped is tried along with the odd numbers. The other voice, still
    // looping, must come through all these calls untouched.
    for (int id : {0, -1, 9999, a}) {
        device.Stop(id);
        device.Pause(id);
        device.Resume(id);
        device.SetVolume(id, 0.5f);
        EXPECT_FALSE(device.IsPlaying(id));
    }
    EXPECT_TRUE(device.IsPlaying(b));
}

TEST_F(SilentDevice, MuteAndBadFrameTimesLeaveTheClockAlone)
{
    int voice = device.Play(halfSecond, 1, false);
    device.SetMasterMute(true);
    EXPECT_TRUE(device.IsMasterMuted());
    // NaN compares false with every number, so a guard that only asked whether the time is <= 0
    // would let it through and spoil the clock.
    for (float bad : {0.f, -1.f, NAN}) device.Advance(bad);
    EXPECT_EQ(device.Time(voice), 0.f);
    // Muting takes away the sound, not the time: the voice still ends after its 30 frames.
    Frames(30);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(SilentDevice, BusyVoicesGiveWayOldestOneShotFirst)
{
    int music = device.Play(halfSecond, 1, true);
    std::vector<int> shots;
    // With the music this asks for one voice more than kMaxVoices, so one has to go. The music is
    // the oldest but loops, so the first one-shot gives way instead.
    for (int i = 0; i < VoiceMixer::kMaxVoices; ++i) shots.push_back(device.Play(halfSecond, 1, false));
    EXPECT_TRUE(device.IsPlaying(music));
    EXPECT_FALSE(device.IsPlaying(shots.front()));
    EXPECT_TRUE(device.IsPlaying(shots[1]));
    EXPECT_TRUE(device.IsPlaying(shots.back()));
}

TEST_F(SilentDevice, CloseStopsEverything)
{
    int voice = device.Play(halfSecond, 1, true);
    device.Close();
    EXPECT_TRUE(device.IsSilent());
    EXPECT_FALSE(device.IsPlaying(voice));
}

// What the sound card's callback hears.
TEST(VoiceMixer, RendersVoicesAtTheirVolumes)
{
    VoiceMixer mixer;
    std::vector<float> out(64);
    // The two voices add up to 0.25 * 0.5 + 0.5 * 1 = 0.625. The whole buffer is compared, so a
    // new voice has to be at its volume from the first sample, without fading in.
    int a = mixer.Start(ConstantClip(1.f, 0.25f), 0.5f, false);
    mixer.Start(ConstantClip(1.f, 0.5f), 1.f, false);
    mixer.Render(out.data(), out.size());
    for (float s : out) ASSERT_FLOAT_EQ(s, 0.625f);

    mixer.Pause(a);
    mixer.Render(out.data(), out.size());
    for (float s : out) ASSERT_FLOAT_EQ(s, 0.5f);

    // Four voices at 0.5 are now running, since the first stays paused. Their plain sum would be
    // 2.
    for (int i = 0; i < 3; ++i) mixer.Start(ConstantClip(1.f, 0.5f), 1.f, false);
    mixer.Render(out.data(), out.size());
    for (float s : out) {
        ASSERT_LE(s, 1.f); // a pile-up saturates, never past full scale
        ASSERT_GT(s, 0.99f);
    }
}

TEST(VoiceMixer, LoopsWrapAndOneShotsEndInsideABuffer)
{
    VoiceMixer mixer;
    std::vector<float> ramp = {0.1f, 0.2f, 0.3f, 0.4f};
    // The clip itself is marked as not looping; the last argument of Start decides that for each
    // voice.
    auto clip = std::make_shared<const AudioClip>("ramp", ramp, false);
    int looped = mixer.Start(clip, 1, true);
    int once = mixer.Start(clip, 1, false);
    std::vector<float> out(10);
    mixer.Render(out.data(), out.size());
    // Both voices play the ramp at first, so four samples are doubled; from the fifth on only the
    // loop is left. Ten samples are two passes of 4 and 2 more, hence the time of 2 samples below.
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f};
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_TRUE(mixer.IsPlaying(looped));
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_NEAR(mixer.Time(looped), 2.f / AudioClip::kSampleRate, 1e-9f);
}

TEST(VoiceMixer, MuteAndVolumeChangesGlideOverOneBuffer)
{
    VoiceMixer mixer;
    int voice = mixer.Start(ConstantClip(1.f, 1.f), 1.f, true);
    std::vector<float> out(100);
    // Muted before anything was rendered, the voice still begins near its full level and slides to
    // 0 within the first 100 samples. The next buffer must then be exactly 0 while the voice goes
    // on running.
    mixer.SetMute(true);
    mixer.Render(out.data(), out.size());
    EXPECT_GT(out.front(), 0.9f); // no click: it fades
    EXPECT_NEAR(out.back(), 0.f, 1e-5f);
    mixer.Render(out.data(), out.size());
    for (float s : out) ASSERT_EQ(s, 0.f);
    EXPECT_TRUE(mixer.IsPlaying(voice));

    mixer.SetMute(false);
    // Both changes fall between two buffers, so they make one glide from 0 to 0.5.
    mixer.SetVolume(voice, 0.5f);
    mixer.Render(out.data(), out.size());
    EXPECT_LT(out.front(), 0.05f);
    EXPECT_NEAR(out.back(), 0.5f, 1e-5f);
}

namespace {
// A clip that is made only when someone needs it, counting how often that happens.
std::shared_ptr<const AudioClip> DeferredClip(std::size_t frames, float level, std::shared_ptr<std::atomic<int>> renders)
{
    // The number of frames is given up front, so the length is known without rendering, and the
    // function returns just that many samples. It copies what it needs, because it may run after
    // this call has returned, and the counter is atomic because the render can happen on another
    // thread.
    return std::make_shared<const AudioClip>("deferred", frames, true, [frames, level, renders] {
        ++*renders;
        return std::vector<float>(frames, level);
    });
}
} // namespace

// Music that is still being synthesised: the silent clock never asks for it, the sound
// card's mix waits at its start until it exists, then plays it from the top.
TEST(VoiceMixer, AClipNotYetMadeWaitsAtItsStartAndTheSilentClockNeverMakesIt)
{
    // Both mixers' clips share this counter, so the count of 1 further down also shows that the
    // silent one made nothing.
    auto renders = std::make_shared<std::atomic<int>>(0);
    VoiceMixer silent;
    int quiet = silent.Start(DeferredClip(1000, 0.5f, renders), 1, true);
    silent.Skip(300);
    EXPECT_NEAR(silent.Time(quiet), 300.f / AudioClip::kSampleRate, 1e-9f);
    EXPECT_EQ(*renders, 0);

    VoiceMixer live;
    auto clip = DeferredClip(1000, 0.5f, renders);
    int voice = live.Start(clip, 1, true);
    std::vector<float> out(64);
    live.Render(out.data(), out.size());
    for (float s : out) ASSERT_EQ(s, 0.f);
    EXPECT_EQ(live.Time(voice), 0.f);
    EXPECT_TRUE(live.IsPlaying(voice));

    live.SetMute(true);
    live.RequestSamples();
    EXPECT_FALSE(clip->Rendered()) << "nobody hears it, so it is not made";
    live.SetMute(false);
    live.RequestSamples();
    clip->samples(); // waits for the background render
    // RequestSamples and samples() both asked for the clip, yet it was made once.
    EXPECT_EQ(*renders, 1);
    live.Render(out.data(), out.size());
    EXPECT_FLOAT_EQ(out.back(), 0.5f);
    // 64 frames, not 128: the buffer that went by in silence did not move the voice.
    EXPECT_NEAR(live.Time(voice), 64.f / AudioClip::kSampleRate, 1e-9f);
}

class SdlDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pointer from getenv may no longer hold after a setenv, so the text is copied. The
        // variable belongs to the whole process, so TearDown has to put it back for later tests.
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        saved = driver ? driver : "";
    }
    void TearDown() override { ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1); }

    std::string saved;
    LogCapture log;
};

TEST_F(SdlDevice, DummyDriverPlaysOnTheDevicesOwnClock)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL picks its driver from the variable when audio is started, so it has to be set before
    // Open.
    AudioDevice device;
    ASSERT_TRUE(device.Open(false));
    EXPECT_FALSE(device.IsSilent());
    int voice = device.Play(ConstantClip(1.f), 1, true);
    // SDL calls for sound from a thread of its own, so the number of turns needed is not known.
    // The wait ends as soon as the time moves; the 5 s only keep a stalled device from hanging the
    // test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (device.Time(voice) == 0.f && std::chrono::steady_clock::now() < deadline) {
        device.Advance(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(device.Time(voice), 0.f);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    device.Close();
    EXPECT_TRUE(device.IsSilent());
}

TEST_F(SdlDevice, MusicIsMadeInTheBackgroundOnceTheDeviceWantsIt)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioDevice device;
    ASSERT_TRUE(device.Open(false));
    auto renders = std::make_shared<std::atomic<int>>(0);
    // kSampleRate frames make a clip of one second.
    auto clip = DeferredClip(AudioClip::kSampleRate, 0.25f, renders);
    int voice = device.Play(clip, 1, true);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A voice stays at 0 until its clip has been made, so a time above 0 also means that the
    // render is done.
    while (device.Time(voice) == 0.f && std::chrono::steady_clock::now() < deadline) {
        device.Advance(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(clip->Rendered());
    EXPECT_GT(device.Time(voice), 0.f);
    EXPECT_EQ(*renders, 1);
    device.Close();
}

TEST_F(SdlDevice, NoDeviceFallsBackToSilenceWithOneLine)
{
    ::setenv("SDL_AUDIODRIVER", "snarewood_no_such_driver", 1);
    AudioDevice device;
    // False says that no sound card was opened, but the object still works as a silent device: the
    // 30 frames below play the half-second clip to its end.
    EXPECT_FALSE(device.Open(false));
    EXPECT_TRUE(device.IsSilent());
    EXPECT_EQ(log.lines.size(), 1u);
    int voice = device.Play(ConstantClip(0.5f), 1, false);
    for (int i = 0; i < 30; ++i) device.Advance(kFrame);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST(AudioDeviceMix, PlacesCuesAtTheirStartsAndSkipsNull)
{
    auto tenth = ConstantClip(0.1f, 0.25f);
    // The null cue at 5 s adds nothing to the length. The start of -1 is moved to 0 and its clip
    // still plays in full. The last cue to end is the one at 0.05 s, giving 0.05 + 0.1 = 0.15 s.
    auto mix = AudioDevice::Mix({{tenth, 0.f}, {nullptr, 5.f}, {tenth, 0.05f}, {tenth, -1.f}});
    ASSERT_EQ(mix.size(), std::size_t(0.15f * AudioClip::kSampleRate));
    EXPECT_FLOAT_EQ(mix[10], 0.5f);                              // two cues from 0 s
    // At 0.07 s the two cues from 0 still have 0.03 s to go and the one from 0.05 s has begun: 3 *
    // 0.25 = 0.75.
    EXPECT_FLOAT_EQ(mix[std::size_t(0.07f * AudioClip::kSampleRate)], 0.75f); // all three
    EXPECT_FLOAT_EQ(mix.back(), 0.25f);
    EXPECT_TRUE(AudioDevice::Mix({}).empty());

    // Twice 0.75 would be 1.5, so the mix has to saturate just as the live mixer does.
    auto loud = ConstantClip(0.1f, 0.75f);
    for (float s : AudioDevice::Mix({{loud, 0.f}, {loud, 0.f}})) {
        ASSERT_LE(s, 1.f);
        ASSERT_GT(s, 0.99f);
    }
}

TEST(AudioDeviceWav, WritesA16BitMonoPcmFile)
{
    ScratchFolder folder("wav");
    auto path = folder.Path() + "/out.wav";
    ASSERT_TRUE(AudioDevice::WriteWav(path, {0.f, 0.5f, -0.5f, 1.5f, -2.f}, 22050));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 44 bytes of header, then five samples of two bytes each.
    ASSERT_EQ(b.size(), 44u + 10u);
    // The bytes are put together by hand, lowest first, so the result does not depend on the byte
    // order of the machine. The top byte is made unsigned before the shift, because it could
    // otherwise run into the sign bit of an int.
    auto u32 = [&b](std::size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | unsigned(b[at + 3]) << 24; };
    auto i16 = [&b](std::size_t at) { return std::int16_t(b[at] | b[at + 1] << 8); };
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // This size leaves out the first 8 bytes of the file: 54 - 8 = 46.
    EXPECT_EQ(u32(4), 36u + 10u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);   // fmt chunk size
    EXPECT_EQ(i16(20), 1);     // PCM
    EXPECT_EQ(i16(22), 1);     // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(28), 44100u); // bytes per second
    EXPECT_EQ(i16(32), 2);     // bytes per frame
    EXPECT_EQ(i16(34), 16);    // bits
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(u32(40), 10u);
    // 0.5 * 32767 = 16383.5 is rounded away from zero to 16384. 1.5 and -2 are first held to 1 and
    // -1, so the lowest value is -32767, not -32768.
    const int expected[] = {0, 16384, -16384, 32767, -32767};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(i16(44 + 2 * i), expected[i]) << i;
}

TEST(AudioDeviceWav, UnwritablePathIsReported)
{
    LogCapture log;
    // The folder does not exist and WriteWav does not create it, so the file cannot be opened.
    EXPECT_FALSE(AudioDevice::WriteWav("/no/such/folder/out.wav", {0.f}, AudioClip::kSampleRate));
    ASSERT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_NE(log.lines[0].text.find("/no/such/folder/out.wav"), std::string::npos);
}

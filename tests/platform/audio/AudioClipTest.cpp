/*
 * Checks that AudioClip loads effects (.sfx) and tunes (.tune) by bare name, first with the sounds
 * the game ships, then with small files written into a scratch folder. Loading goes through a
 * static asset directory and a cache of clips, so both fixtures set the directory before a test,
 * and ClipFiles puts it back afterwards. A failed load shows as a null clip and an error in the
 * log, which LogCapture collects for the checks.
 */
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SampleTools.hpp"

#include "support/LogCapture.hpp"
#include "ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {
// Every file the game ships, found on disk so a new one is checked without listing it.
std::vector<std::string> ShippedNames()
{
    std::vector<std::string> names;
    // One loop covers both folders and passes over files with another extension. The stem drops
    // folder and extension, so sounds/jump.sfx becomes "jump", the form that Load takes.
    for (auto [folder, extension] : {std::pair{"sounds", ".sfx"}, std::pair{"music", ".tune"}})
        for (const auto& entry : fs::directory_iterator(fs::path(SNW_ASSET_DIR) / folder))
            if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
    return names;
}

class ShippedSounds : public ::testing::Test {
protected:
    void SetUp() override { AudioClip::SetAssetDir(SNW_ASSET_DIR); }
};
} // namespace

TEST_F(ShippedSounds, EveryFileRendersCleanly)
{
    auto names = ShippedNames();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        // A new capture for each file, so a line in it belongs to that file. In the check below,
        // front() is evaluated only when the check fails, which is when there is a line to show.
        LogCapture log;
        auto clip = AudioClip::Load(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_TRUE(log.lines.empty()) << name << ": " << log.lines.front().text;
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sampleRate, AudioClip::kSampleRate);
        EXPECT_GT(clip->Length(), 0.05f) << name;
        EXPECT_GT(SampleTools::Rms(clip->samples()), 0.02f) << name << " is nearly silent";
        EXPECT_LE(SampleTools::Peak(clip->samples()), 1.f) << name << " clips";
        // ASSERT leaves the test at the first bad sample instead of reporting thousands of them.
        for (float s : clip->samples()) ASSERT_TRUE(std::isfinite(s)) << name;
    }
}

TEST_F(ShippedSounds, TheGameFindsEverySoundItNeeds)
{
    // Both time limits are inclusive. Only level and menu are expected to loop.
    struct Need { const char* name; float minSeconds; float maxSeconds; bool loops; };
    const Need needs[] = {
        {"jump", 0.05f, 0.6f, false},       {"bounce", 0.05f, 0.8f, false},
        {"stomp", 0.05f, 0.6f, false},      {"coin", 0.1f, 1.f, false},
        {"brick_break", 0.1f, 1.f, false},  {"box_bump", 0.05f, 0.6f, false},
        {"warp", 0.2f, 2.f, false},         {"pipe_takeoff", 0.2f, 2.f, false},
        {"explosion", 0.3f, 2.f, false},    {"checkpoint", 1.5f, 2.5f, false},
        {"death", 2.f, 3.f, false},         {"ending", 7.f, 9.f, false},
        {"level", 20.f, 30.f, true},        {"menu", 10.f, 40.f, true},
    };
    for (const auto& need : needs) {
        auto clip = AudioClip::Load(need.name);
        ASSERT_TRUE(clip) << need.name;
        EXPECT_GE(clip->Length(), need.minSeconds) << need.name;
        EXPECT_LE(clip->Length(), need.maxSeconds) << need.name;
        EXPECT_EQ(clip->loops, need.loops) << need.name;
    }
}

TEST_F(ShippedSounds, LoadSharesOneClipPerName)
{
    // Comparing the pointers compares identity. `a` keeps its clip alive, so an equal address
    // cannot belong to a second clip made in its place.
    auto a = AudioClip::Load("coin");
    EXPECT_EQ(a, AudioClip::Load("coin"));
    EXPECT_NE(a, AudioClip::Load("jump"));
}

class ClipFiles : public ::testing::Test {
protected:
    void SetUp() override { AudioClip::SetAssetDir(folder.Path()); }
    // The directory is static, so without this it would still point at the scratch folder when
    // later tests run.
    void TearDown() override { AudioClip::SetAssetDir(SNW_ASSET_DIR); }

    ScratchFolder folder{"clips"};
    LogCapture log;
};

TEST_F(ClipFiles, UnknownNameGivesNullAndNamesBothPlacesLooked)
{
    EXPECT_EQ(AudioClip::Load("nosuch"), nullptr);
    // One line for the whole search, not one for each folder tried.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, Log::Level::Error);
    EXPECT_NE(log.lines[0].text.find("sounds/nosuch.sfx"), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find("music/nosuch.tune"), std::string::npos) << log.lines[0].text;
}

TEST_F(ClipFiles, BrokenFileGivesNullAndOneErrorNamingFileAndLine)
{
    struct Case { const char* name; const char* file; const char* text; const char* problem; };
    // Each text is fine in its first line and wrong in its second, so the message has to count
    // lines from 1.
    for (auto c : {Case{"bad_sfx", "sounds/bad_sfx.sfx", "wave = square\nvolume = 7\n", "line 2: 'volume'"},
                   Case{"bad_tune", "music/bad_tune.tune", "[channel a]\nnotes = C5 Q9\n", "line 2: unknown note 'Q9'"}}) {
        // The capture spans all the cases; without clearing it, lines[0] would still be the error
        // of the case before.
        log.lines.clear();
        folder.Write(c.file, c.text);
        EXPECT_EQ(AudioClip::Load(c.name), nullptr) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_EQ(log.lines[0].level, Log::Level::Error);
        EXPECT_NE(log.lines[0].text.find(c.file), std::string::npos) << log.lines[0].text;
        EXPECT_NE(log.lines[0].text.find(c.problem), std::string::npos) << log.lines[0].text;

        // Asking again (as game code may every frame) does not repeat the error.
        EXPECT_EQ(AudioClip::Load(c.name), nullptr);
        EXPECT_EQ(log.lines.size(), 1u) << c.name;
    }
}

// A few lines that would ask for about a terabyte of samples, and a file far too big
// to be a hand-written sound: each is logged once, plays nothing, and the next sound loads.
TEST_F(ClipFiles, FilesAskingForTheImpossibleAreSkipped)
{
    struct Case { const char* name; const char* file; std::string text; const char* problem; };
    // Grows to at least 70 * 1024 = 71680 bytes. Its one setting is the same as in fine.sfx below,
    // which loads, so it is the size that gets it refused.
    std::string huge = "freq = 300\n";
    while (huge.size() < 70 * 1024) huge += "# padding padding padding padding padding padding\n";
    // In "nested", pattern a holds 4 notes, b repeats it to 256, c to 16384, and the channel's
    // @c*64 would make 1048576, far over 20000. "long" has only four notes, but at tempo 20 a
    // whole note takes 12 s, so its first note of 64 would last 768 s.
    for (const Case& c : {Case{"nested", "music/nested.tune",
                               "tempo=20\n[pattern a]\nnotes=C5 64 C5 C5 C5\n[pattern b]\nnotes=@a*64\n"
                               "[pattern c]\nnotes=@b*64\n[channel x]\nnotes=@c*64\n",
                               "more than 20000 notes"},
                          Case{"long", "music/long.tune", "tempo=20\n[channel x]\nnotes=C5 64 C5 C5 C5\n",
                               "a tune may last at most"},
                          Case{"huge", "sounds/huge.sfx", huge, "more than a sound file may have"}}) {
        log.lines.clear();
        folder.Write(c.file, c.text);
        EXPECT_EQ(AudioClip::Load(c.name), nullptr) << c.name;
        ASSERT_EQ(log.Count(Log::Level::Error), 1) << c.name;
        EXPECT_NE(log.lines[0].text.find(c.file), std::string::npos) << log.lines[0].text;
        EXPECT_NE(log.lines[0].text.find(c.problem), std::string::npos) << log.lines[0].text;
    }
    folder.Write("sounds/fine.sfx", "freq = 300\n");
    EXPECT_TRUE(AudioClip::Load("fine"));
}

TEST_F(ClipFiles, ATuneKnowsItsLengthBeforeItIsSynthesised)
{
    // At tempo 120 a beat takes half a second and a 1/2 note two beats, so the two notes last 1 s
    // each and the song 2 s.
    folder.Write("music/song.tune", "tempo = 120\nloop = yes\n[channel a]\nnotes = C5 1/2 E5 1/2\n");
    folder.Write("sounds/blip.sfx", "attack = 0\nsustain = 0.1\ndecay = 0\n");
    auto song = AudioClip::Load("song");
    ASSERT_TRUE(song);
    // The order of these checks matters: samples() further down renders the tune, so Rendered and
    // Length have to be asked first.
    EXPECT_FALSE(song->Rendered());
    EXPECT_NEAR(song->Length(), 2.f, 1e-6f);
    EXPECT_EQ(song->samples().size(), song->Frames());
    EXPECT_TRUE(song->Rendered());
    EXPECT_TRUE(AudioClip::Load("blip")->Rendered()) << "effects are short: made at once";
}

TEST_F(ClipFiles, NamesWithFoldersAreRefused)
{
    // This file exists, so "../sounds/ok" would reach it if the name were simply joined to the
    // folder. The null has to come from the name being refused, not from a missing file.
    folder.Write("sounds/ok.sfx", "freq = 300\n");
    for (const char* bad : {"", "../sounds/ok", "sounds/ok", "..\\ok"}) {
        log.lines.clear();
        EXPECT_EQ(AudioClip::Load(bad), nullptr) << bad;
        EXPECT_EQ(log.Count(Log::Level::Error), 1) << bad;
    }
}

TEST_F(ClipFiles, EffectWinsOverTuneOfTheSameName)
{
    folder.Write("sounds/both.sfx", "attack = 0\nsustain = 0.1\ndecay = 0\n");
    folder.Write("music/both.tune", "[channel a]\nnotes = C5 1\n");
    auto clip = AudioClip::Load("both");
    ASSERT_TRUE(clip);
    // Attack, sustain and decay of the effect add up to 0.1 s, so the length tells which of the
    // two files was taken.
    EXPECT_NEAR(clip->Length(), 0.1f, 1e-3f);
}

TEST_F(ClipFiles, TooLoudTuneIsTurnedDownWithAWarning)
{
    folder.Write("music/loud.tune", "[channel a]\nvolume = 1\nnotes = C4 1/2\n[channel b]\nvolume = 1\nnotes = C4 1/2\n");
    auto clip = AudioClip::Load("loud");
    ASSERT_TRUE(clip);
    // Two equal notes at full volume add up to more than 1. A peak between 0.9 and 1 shows the
    // tune brought down to just about full scale, not far below it. The log is read after
    // samples(), so a warning given during rendering counts too.
    EXPECT_LE(SampleTools::Peak(clip->samples()), 1.f);
    EXPECT_GT(SampleTools::Peak(clip->samples()), 0.9f);
    ASSERT_EQ(log.Count(Log::Level::Warning), 1);
    EXPECT_NE(log.lines[0].text.find("music/loud.tune"), std::string::npos);
}

TEST_F(ClipFiles, ChangingTheFolderForgetsCachedClips)
{
    folder.Write("sounds/beep.sfx", "attack = 0\nsustain = 0.1\ndecay = 0\n");
    ASSERT_TRUE(AudioClip::Load("beep"));
    folder.Write("sounds/beep.sfx", "attack = 0\nsustain = 0.3\ndecay = 0\n");
    // The clip returned by the first Load has been let go by now, yet the old 0.1 s comes back:
    // the cache itself holds the clip and does not look at the file again.
    EXPECT_NEAR(AudioClip::Load("beep")->Length(), 0.1f, 1e-3f);
    // The path is the same as before; setting it is enough to empty the cache, so the rewritten
    // file is read.
    AudioClip::SetAssetDir(folder.Path());
    EXPECT_NEAR(AudioClip::Load("beep")->Length(), 0.3f, 1e-3f);
}

/*
 * Renders short sound effects and tunes from text and checks the samples that come out, along with
 * note names and error messages. Sfx and Tune turn a text into a clip and fail the test if the
 * renderer refuses it; the checks then measure length, pitch, peak or equality with another
 * render. Texts that must be refused go straight to the renderers, and a table of them pairs each
 * text with a part of the error it must give.
 */
#include "platform/audio/Pitch.hpp"
#include "platform/audio/SampleTools.hpp"
#include "platform/audio/SfxSynth.hpp"
#include "platform/audio/TuneSynth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
constexpr int kRate = AudioClip::kSampleRate;

// Rising zero crossings per second over [from, to) seconds: the pitch of a plain wave.
float PitchBetween(const std::vector<float>& s, float from, float to)
{
    // The window must lie inside the samples, as nothing here checks it. A count of whole rises
    // makes the answer coarse: a 0.1 s window can only give steps of 10 Hz, a 0.8 s window steps
    // of 1.25 Hz, which is why short windows get wider tolerances below.
    auto a = std::size_t(from * kRate), b = std::size_t(to * kRate);
    int rises = 0;
    for (std::size_t i = a + 1; i < b; ++i) rises += s[i - 1] < 0 && s[i] >= 0;
    return float(rises) / (to - from);
}

AudioClip Sfx(const std::string& text)
{
    std::string error;
    auto clip = SfxSynth::Render("test", text, error);
    EXPECT_TRUE(clip) << error;
    // An empty clip stands in after a refusal, so the test goes on to report its other failures
    // and never reads an empty result.
    return clip ? *clip : AudioClip{};
}

AudioClip Tune(const std::string& text)
{
    std::string error;
    auto clip = TuneSynth::Render("test", text, error);
    EXPECT_TRUE(clip) << error;
    return clip ? *clip : AudioClip{};
}
} // namespace

TEST(Pitch, NamesGiveEqualTemperedFrequencies)
{
    struct Case { const char* name; float hz; };
    // Sharps and flats of the same key must agree, and the octave number belongs to the letter:
    // Cb4 is a semitone below C4 and so equals B3, not B4.
    for (auto c : {Case{"A4", 440.f}, Case{"A5", 880.f}, Case{"C4", 261.626f}, Case{"C#5", 554.365f},
                   Case{"Db5", 554.365f}, Case{"B3", 246.942f}, Case{"Cb4", 246.942f}, Case{"A0", 27.5f}}) {
        auto hz = Pitch::Frequency(c.name);
        ASSERT_TRUE(hz) << c.name;
        EXPECT_NEAR(*hz, c.hz, 0.01f) << c.name;
    }
    // An octave is required and is a single digit, letters are upper case, and the tune's rest
    // sign 'r' is not a note.
    for (auto bad : {"", "H4", "C", "C#", "c4", "C44", "C-1", "Cx4", "r"}) EXPECT_FALSE(Pitch::Frequency(bad)) << bad;
}

TEST(SfxSynth, LastsAttackPlusSustainPlusDecay)
{
    auto clip = Sfx("attack = 0.01\nsustain = 0.2\ndecay = 0.09\n");
    // 0.01 + 0.2 + 0.09 is 0.3 s.
    EXPECT_EQ(clip.samples().size(), std::size_t(0.3 * kRate));
    EXPECT_FALSE(clip.loops);
}

TEST(SfxSynth, PitchFollowsFreqGlideAndArpeggio)
{
    auto steady = Sfx("wave = sine\nfreq = 440\nsustain = 1\ndecay = 0\n").samples();
    EXPECT_NEAR(PitchBetween(steady, 0.1f, 0.9f), 440.f, 3.f);

    auto arp = Sfx("wave = sine\nnotes = A4 A5\nnote_time = 0.5\nsustain = 1\ndecay = 0\n").samples();
    // Both windows stay 0.05 s clear of the note change at 0.5 s, so neither counts rises of the
    // other note.
    EXPECT_NEAR(PitchBetween(arp, 0.05f, 0.45f), 440.f, 5.f);
    EXPECT_NEAR(PitchBetween(arp, 0.55f, 0.95f), 880.f, 5.f);

    // An even glide in pitch passes the geometric middle half way through.
    auto glide = Sfx("wave = sine\nfreq = 220\nfreq_end = 880\nsustain = 1\ndecay = 0\n").samples();
    // 220 to 880 is two octaves, so half way is one octave up, 440 Hz; a glide even in hertz would
    // be at 550 there and fail.
    EXPECT_NEAR(PitchBetween(glide, 0.45f, 0.55f), 440.f, 20.f);

    auto slide = Sfx("wave = sine\nfreq = 440\nslide = 12\nsustain = 1\ndecay = 0\n").samples();
    // A slide of 12 rises 12 semitones a second, so after half a second the pitch is 6 semitones
    // up: 440 times the square root of 2, about 622 Hz.
    EXPECT_NEAR(PitchBetween(slide, 0.45f, 0.55f), 622.f, 25.f);
}

TEST(SfxSynth, EveryWaveStaysWithinItsVolume)
{
    for (const char* wave : {"square", "triangle", "saw", "sine", "noise"})
        for (const char* duty : {"0.05", "0.125", "0.5", "0.95"})
            for (const char* freq : {"40", "1000", "15000"}) {
                auto text = std::string("wave = ") + wave + "\nduty = " + duty + "\nfreq = " + freq +
                            "\nvolume = 0.8\nsustain = 0.2\n";
                auto clip = Sfx(text);
                EXPECT_LE(SampleTools::Peak(clip.samples()), 0.8f + 1e-4f) << text;
                // The peak check alone would pass for silence, so the level must also be above a
                // small floor.
                EXPECT_GT(SampleTools::Rms(clip.samples()), 0.02f) << text;
            }
}

TEST(SfxSynth, NoiseIsTheSameEveryRender)
{
    const char* text = "wave = noise\nfreq = 500\n";
    // Compares the samples exactly, so the noise must come from a fixed starting state and not
    // from one that carries over between renders.
    EXPECT_EQ(Sfx(text).samples(), Sfx(text).samples());
}

// Both tunes loop because an unlooped one is longer than its written notes by the release of the
// last note.
TEST(TuneSynth, LengthComesFromTempoAndNoteLengths)
{
    // 120 bpm: a whole note is 2 s, so a quarter plus a quarter rest is 1 s.
    auto looped = Tune("tempo = 120\nloop = yes\n[channel a]\nnotes = C4 1/4 r 1/4\n");
    EXPECT_EQ(looped.samples().size(), std::size_t(kRate));
    EXPECT_TRUE(looped.loops);

    // A length carries on to the notes after it.
    auto carried = Tune("tempo = 120\nloop = yes\n[channel a]\nnotes = C4 1/8 D4 E4 F4\n");
    EXPECT_EQ(carried.samples().size(), std::size_t(kRate));
}

TEST(TuneSynth, LoopFoldsTheLastTailOntoTheStart)
{
    // At 120 bpm this is 0.5 s of rest and 0.5 s of note. With gate = 1 the note is held for its
    // whole length, so its 0.1 s release starts exactly at 1 s, where the loop wraps.
    const char* body = "[channel a]\nrelease = 0.1\ngate = 1\nnotes = r 1/4 C4 1/4\n";
    auto once = Tune(std::string("tempo = 120\n") + body);
    auto looped = Tune(std::string("tempo = 120\nloop = yes\n") + body);

    EXPECT_EQ(once.samples().size(), std::size_t(1.1 * kRate)); // the release rings past the end
    ASSERT_EQ(looped.samples().size(), std::size_t(kRate));
    // The first 0.05 s, well inside the opening rest and shorter than the 0.1 s release.
    std::vector<float> onceHead(once.samples().begin(), once.samples().begin() + kRate / 20);
    std::vector<float> loopHead(looped.samples().begin(), looped.samples().begin() + kRate / 20);
    EXPECT_EQ(SampleTools::Peak(onceHead), 0.f);
    EXPECT_GT(SampleTools::Peak(loopHead), 0.01f);
    // The rest leaves the start silent, so what the loop has there is the tail alone: sample i
    // must equal sample kRate + i of the unlooped render.
    for (std::size_t i = 0; i < kRate / 20; ++i) ASSERT_FLOAT_EQ(loopHead[i], once.samples()[kRate + i]);
}

TEST(TuneSynth, PatternsPlayAsIfWrittenOut)
{
    // '@p*2' puts in the pattern's notes twice, and the '|' adds no sound or time. D5 takes the
    // 1/8 from the note before it, in the pattern as well as written out.
    auto withPattern = Tune("[pattern p]\nnotes = C5 1/8 D5\n[channel a]\nnotes = @p*2 | E5 1/4\n");
    auto written = Tune("[channel a]\nnotes = C5 1/8 D5 C5 D5 E5 1/4\n");
    EXPECT_EQ(withPattern.samples(), written.samples());
}

TEST(TuneSynth, MoreChannelsThanTheMixerTakesAreRefused)
{
    std::string text;
    for (std::size_t i = 0; i <= TuneSynth::kMaxChannels; ++i) text += "[channel c" + std::to_string(i) + "]\nnotes = C5\n";
    std::string error;
    EXPECT_FALSE(TuneSynth::Render("x", text, error));
    EXPECT_NE(error.find("line 33: more than 16 channels"), std::string::npos) << error;
}

TEST(TuneSynth, ChannelsAddUp)
{
    auto lead = Tune("[channel a]\nwave = sine\nnotes = A4 1/2\n");
    auto bass = Tune("[channel b]\nwave = triangle\nnotes = A2 1/2\n");
    auto both = Tune("[channel a]\nwave = sine\nnotes = A4 1/2\n[channel b]\nwave = triangle\nnotes = A2 1/2\n");
    // The loop below indexes lead by the length of both, so a difference must end the test here.
    ASSERT_EQ(both.samples().size(), lead.samples().size());
    // The mix is a plain sum: adding a channel must not turn the others down. Every 97th sample is
    // enough to show it.
    for (std::size_t i = 0; i < both.samples().size(); i += 97)
        ASSERT_NEAR(both.samples()[i], lead.samples()[i] + bass.samples()[i], 1e-6f);
}

// One text that must be refused. The field what also becomes the test's name, so it must be unique
// in the table and hold only letters, digits and spaces.
struct BrokenCase {
    const char* what;
    bool tune;
    const char* text;
    const char* expected; // appears in the error
};

class BrokenFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFile, IsRefusedWithItsLineAndProblem)
{
    const auto& c = GetParam();
    std::string error;
    auto clip = c.tune ? TuneSynth::Render("x", c.text, error) : SfxSynth::Render("x", c.text, error);
    EXPECT_FALSE(clip);
    EXPECT_NE(error.find(c.expected), std::string::npos) << "error was: " << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFile,
    ::testing::Values(
        BrokenCase{"unknown wave", false, "# jump\nwave = sqare\n", "line 2: unknown wave 'sqare'"},
        BrokenCase{"out of range", false, "volume = 2\n", "line 1: 'volume' must be between 0 and 1"},
        BrokenCase{"not a number", false, "volume = loud\n", "'volume' must be a number, got 'loud'"},
        BrokenCase{"unknown key", false, "colour = red\n", "line 1: unknown key 'colour'"},
        BrokenCase{"set twice", false, "freq = 440\nfreq = 220\n", "line 2: 'freq' is set twice"},
        BrokenCase{"no equals", false, "wave square\n", "line 1: expected 'key = value'"},
        BrokenCase{"silent length", false, "attack = 0\nsustain = 0\ndecay = 0\n", "longer than 0"},
        BrokenCase{"bad arp note", false, "notes = C5 H5\n", "line 1: unknown note 'H5'"},
        BrokenCase{"arp and freq", false, "freq = 300\nnotes = C5 E5\n", "'notes' replaces 'freq'"},
        BrokenCase{"sfx section", false, "[channel a]\n", "a sound effect has no [sections]"},
        BrokenCase{"tempo range", true, "tempo = 1000\n", "line 1: 'tempo' must be between 20 and 400"},
        BrokenCase{"bad flag", true, "loop = maybe\n", "'loop' must be yes or no"},
        BrokenCase{"no channels", true, "tempo = 120\n", "at least one [channel"},
        BrokenCase{"bad length", true, "[channel a]\nnotes = C5 1/0\n", "line 2: bad length '1/0'"},
        BrokenCase{"stray length", true, "[channel a]\nnotes = 1/8 C5\n", "must follow a note"},
        BrokenCase{"unknown pattern", true, "[channel a]\nnotes = @nope\n", "unknown pattern '@nope'"},
        BrokenCase{"pattern uses later pattern", true, "[pattern a]\nnotes = @b\n[pattern b]\nnotes = C5\n",
                   "line 2: unknown pattern '@b'"},
        BrokenCase{"pattern twice", true, "[pattern p]\nnotes = C5\n[pattern p]\nnotes = D5\n",
                   "line 3: pattern 'p' is defined twice"},
        BrokenCase{"bad repeat", true, "[pattern p]\nnotes = C5\n[channel a]\nnotes = @p*0\n", "bad repeat"},
        BrokenCase{"empty channel", true, "[channel a]\nwave = square\n", "line 1: channel 'a' has no notes"},
        BrokenCase{"unknown section", true, "[drums a]\nnotes = C5\n", "unknown section [drums]"},
        BrokenCase{"bad section", true, "[channel]\n", "line 1: expected a section"},
        BrokenCase{"tune too long", true, "[channel a]\nnotes = C5 64 C5 C5 C5 C5\n",
                   "channel 'a' lasts 640 s at this tempo; a tune may last at most 240 s"},
        BrokenCase{"too many notes", true,
                   "[pattern a]\nnotes = C5 C5 C5 C5 C5 C5 C5 C5 C5 C5\n[pattern b]\nnotes = @a*64\n"
                   "[pattern c]\nnotes = @b*64\n",
                   "line 6: more than 20000 notes"},
        BrokenCase{"patterns nested too deep", true,
                   "[pattern p0]\nnotes = C5\n[pattern p1]\nnotes = @p0\n[pattern p2]\nnotes = @p1\n"
                   "[pattern p3]\nnotes = @p2\n[pattern p4]\nnotes = @p3\n[pattern p5]\nnotes = @p4\n"
                   "[pattern p6]\nnotes = @p5\n[pattern p7]\nnotes = @p6\n[pattern p8]\nnotes = @p7\n"
                   "[channel a]\nnotes = @p8\n",
                   "line 20: '@p8' nests patterns more than 8 deep"},
        BrokenCase{"uneven loop", true, "loop = yes\n[channel a]\nnotes = C5 1\n[channel b]\nnotes = C5 1/2\n",
                   "channels of equal length: 'a' is 1 bars, 'b' is 0.5"}),
    [](const auto& testCase) {
        // GoogleTest allows no spaces in the names of parameterized tests.
        std::string name = testCase.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

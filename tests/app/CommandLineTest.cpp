/*
 * Turns lists of words into an argument array, hands them to CommandLine::Parse and checks either
 * the fields it filled in or the exact text of its refusal. The local Parse helper stands between
 * the tests and the parser, so a test lists just the words a user would type. Accepted input is
 * judged field by field, refused input by the returned false and the whole error string. No state
 * is shared: each parse gets its own CommandLine and error string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.hpp"

namespace {
// Parses `words` as if typed after the program name.
bool Parse(std::vector<std::string> words, CommandLine& out, std::string& error)
{
    // The first entry fills the program-name place, so the parser has to start reading at index 1.
    // No null pointer closes the array, so argc is the only bound the parser may rely on.
    std::vector<const char*> argv{"snarewood"};
    // The loop takes references because the stored pointers must point into `words`, which lives
    // until the call returns. Looping over copies would leave them dangling.
    for (const std::string& w : words) argv.push_back(w.c_str());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), out, error);
}
} // namespace

TEST(CommandLineTest, EveryOptionLandsInItsField)
{
    CommandLine c;
    std::string error;
    // The words cover values that are easy to misread: -7 is the seed's value and not another
    // option, and shot.png@12 splits into a file name and frame 12.
    ASSERT_TRUE(Parse({"--headless", "--mute", "--fullscreen", "--scene", "Level2", "--frames", "90", "--input",
                       "in.txt", "--record", "rec.txt", "--dump", "d.json", "--screenshot", "shot.png@12",
                       "--data-dir", "data", "--seed", "-7", "--log", "log.txt", "--decode-save", "save.bin",
                       "--render-audio", "sfx.wav", "--ads", "delay:1.5", "--stats", "--notch", "40", "--spawn", "12.5,-3", "-h"},
                      c, error))
        << error;
    EXPECT_TRUE(c.headless && c.mute && c.fullscreen && c.help);
    EXPECT_EQ(c.scene, "Level2");
    EXPECT_EQ(c.frames, 90);
    EXPECT_EQ(c.inputScript, "in.txt");
    EXPECT_EQ(c.recordFile, "rec.txt");
    EXPECT_EQ(c.dumpFile, "d.json");
    EXPECT_EQ(c.screenshotFile, "shot.png");
    EXPECT_EQ(c.screenshotFrame, 12);
    EXPECT_EQ(c.dataDir, "data");
    EXPECT_EQ(c.seed, -7);
    EXPECT_EQ(c.logFile, "log.txt");
    EXPECT_EQ(c.decodeSave, "save.bin");
    EXPECT_EQ(c.renderAudio, "sfx.wav");
    EXPECT_EQ(c.ads, "delay:1.5");
    EXPECT_TRUE(c.stats);
    EXPECT_EQ(c.notch, 40);
    // Dereferencing an empty optional is undefined, so the test has to stop here if no spawn point
    // was set.
    ASSERT_TRUE(c.spawn.has_value());
    EXPECT_FLOAT_EQ(c.spawn->x, 12.5f);
    EXPECT_FLOAT_EQ(c.spawn->y, -3);
}

TEST(CommandLineTest, AScreenshotWithoutAFrameIsTheLastFrame)
{
    CommandLine c;
    std::string error;
    ASSERT_TRUE(Parse({"--screenshot", "shots/end.png"}, c, error)) << error;
    // With no @N part the frame stays at -1, a value no valid request can have, since frame
    // numbers start at 1.
    EXPECT_EQ(c.screenshotFrame, -1);
    EXPECT_EQ(c.screenshotFile, "shots/end.png");
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithAReason)
{
    // Reasons are compared as whole strings, so rewording a message in the parser means changing
    // it here too. The seed 99999999999 is above the 32-bit limit of 2147483647 and gets the same
    // refusal as 1.5. C's number parsing would accept 1e9 and nan, yet both are refused as spawn
    // coordinates. With --headless and no --frames the run ends at frame 600, so a picture at 601
    // is refused.
    struct Case {
        std::vector<std::string> words;
        const char* reason;
    } cases[] = {
        {{"--scene"}, "--scene needs a value"},
        {{"--dump", ""}, "--dump needs a non-empty value"},
        {{"--frames", "0"}, "--frames needs a whole number of at least 1, not '0'"},
        {{"--frames", "ten"}, "--frames needs a whole number of at least 1, not 'ten'"},
        {{"--seed", "99999999999"}, "--seed needs a whole number, not '99999999999'"},
        {{"--seed", "1.5"}, "--seed needs a whole number, not '1.5'"},
        {{"--screenshot", "shot.png@0"}, "--screenshot FILE@N needs a frame number of at least 1 after '@'"},
        {{"--screenshot", "@5"}, "--screenshot needs a file name"},
        {{"--sound"}, "unknown option '--sound'"},
        {{"--notch", "-3"}, "--notch needs a number of pixels from 0 to 1000, not '-3'"},
        {{"--notch", "wide"}, "--notch needs a number of pixels from 0 to 1000, not 'wide'"},
        {{"--frames", "10", "--screenshot", "s.png@11"},
         "--screenshot FILE@11: the run stops at frame 10 (--frames), before that frame"},
        {{"--headless", "--screenshot", "s.png@601"},
         "--screenshot FILE@601: the run stops at frame 600 (--frames), before that frame"},
        {{"--spawn", "12"}, "--spawn needs X,Y in world units (two numbers, e.g. 12.5,3), not '12'"},
        {{"--spawn", "1,y"}, "--spawn needs X,Y in world units (two numbers, e.g. 12.5,3), not '1,y'"},
        {{"--spawn", ",3"}, "--spawn needs X,Y in world units (two numbers, e.g. 12.5,3), not ',3'"},
        {{"--spawn", "1e9,0"}, "--spawn needs X,Y in world units (two numbers, e.g. 12.5,3), not '1e9,0'"},
        {{"--spawn", "nan,0"}, "--spawn needs X,Y in world units (two numbers, e.g. 12.5,3), not 'nan,0'"},
        {{"--ads", "sometimes"}, "--ads needs always, never or delay:SECONDS, not 'sometimes'"},
        {{"--ads", "delay:soon"}, "--ads needs always, never or delay:SECONDS, not 'delay:soon'"},
    };
    for (const Case& c : cases) {
        CommandLine out;
        std::string error;
        EXPECT_FALSE(Parse(c.words, out, error)) << c.reason;
        EXPECT_EQ(error, c.reason);
    }
}

TEST(CommandLineTest, AScreenshotFrameWithinTheRunIsKept)
{
    // The last frame still counts as inside the run: 10 of 10 is accepted, where 11 of 10 is
    // refused. With neither --frames nor --headless there is no known end, so 5000 is accepted as
    // well.
    for (std::vector<std::string> words : {std::vector<std::string>{"--frames", "10", "--screenshot", "s.png@10"},
                                           std::vector<std::string>{"--screenshot", "s.png@5000"}}) {
        CommandLine c;
        std::string error;
        EXPECT_TRUE(Parse(words, c, error)) << error;
    }
}

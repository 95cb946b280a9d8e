/*
 * Compares the portable number conversions with the standard library's, value by value. For
 * writing, Reference gives the std::to_chars text that PortableShortest has to equal. For reading,
 * each text in the table goes through both PortableParse and std::from_chars, and both must give
 * the verdict in the table, so a wrong expectation shows up as well as a wrong parser.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/NumberChars.hpp"

// The strtod/snprintf path the web build uses must write and read exactly as
// std::to_chars / std::from_chars do, or a recorded input script or a log line
// would differ between the desktop and the browser.
namespace {
template <class T>
std::string Reference(T v)
{
    // to_chars writes no terminating null, so the string is built from the range up to end.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}
} // namespace

TEST(NumberChars, PortableShortestMatchesToChars)
{
    const float floats[] = {1.f,    120.f,     60.5f,  0.1f,    0.3f,   1e-5f,   100000.f, 123456.f, 1234567.f,
                            1e10f,  3.14159f,  -2.5f,  0.02f,   1e-45f, 3.4e38f, 16.6667f, 0.6f,     -0.f,
                            1e21f,  1.0e-7f,   255.f,  0.0001f, 1e15f,  12.75f,  7e22f,    0.000123f};
    for (float v : floats) EXPECT_EQ(NumberChars::PortableShortest(v), Reference(v)) << v;
    const double doubles[] = {1.0, 0.1, 1.0 / 3, 60.5, 1e100, 5e-324, 123456789012345680.0, 0.02, -1e-7, 4.35};
    for (double v : doubles) EXPECT_EQ(NumberChars::PortableShortest(v), Reference(v)) << v;
    // Adds values with longer fractions to the hand-picked ones: i = -2000 gives -31.25 - 2 =
    // -33.25, while the next, -1993, gives about -33.1336.
    for (int i = -2000; i <= 2000; i += 7) {
        const float v = static_cast<float>(i) / 64.f + static_cast<float>(i) * 0.001f;
        EXPECT_EQ(NumberChars::PortableShortest(v), Reference(v)) << i;
    }
}

TEST(NumberChars, PortableParseTakesWhatFromCharsTakes)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5},  {"-0.25", true, -0.25}, {"1e3", true, 1000},  {"0", true, 0},     {".5", true, 0.5},
        {"", false, 0},      {"+1", false, 0},       {" 1", false, 0},     {"1 ", false, 0},   {"0x10", false, 0},
        {"abc", false, 0},   {"1.5s", false, 0},     {"1e", false, 0},     {"1e400", false, 0},
    };
    for (const Case& c : cases) {
        float portable = -99.f, reference = -99.f;
        const bool portableOk = NumberChars::PortableParse(c.text, portable);
        const std::string text = c.text;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), reference);
        // from_chars succeeds on a valid prefix, so the end has to be checked too: "1.5s" reads
        // 1.5 and stops at the s, and "0x10" reads 0 and stops at the x. "1e400" fails through ec
        // instead.
        const bool referenceOk = ec == std::errc() && end == text.data() + text.size();
        EXPECT_EQ(portableOk, c.ok) << '"' << c.text << '"';
        EXPECT_EQ(referenceOk, c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(portable, static_cast<float>(c.value)) << c.text;
        }
    }
}

#pragma once
#include <string>
#include <string_view>

// Floating-point text both ways with std::from_chars / std::to_chars rules:
// the whole text must be the number (no spaces, no '+', no hex), and written
// numbers are the shortest text that reads back as the same value, fixed or
// scientific, whichever is shorter. Where the standard library lacks the
// floating-point <charconv> (the web toolchain's libc++) the same results
// come from strtod and snprintf.
class NumberChars {
public:
    static bool Parse(std::string_view text, float& out);
    static bool Parse(std::string_view text, double& out);
    static std::string Shortest(float value);
    static std::string Shortest(double value);

    // The strtod/snprintf path on every platform, so the desktop's tests hold
    // it to the standard library's results.
    static bool PortableParse(std::string_view text, float& out);
    static bool PortableParse(std::string_view text, double& out);
    static std::string PortableShortest(float value);
    static std::string PortableShortest(double value);
};

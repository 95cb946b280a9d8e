/*
 * Converts between text and floating point by one of two routes, chosen at compile time by
 * kHasFloatCharconv: <charconv> where the library has it, else strtod and snprintf. The Portable
 * functions take the second route directly and are built everywhere. Parsing sets `out` only on
 * success, so a caller's default survives bad text.
 */
#include "platform/core/NumberChars.hpp"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace {
#if defined(__cpp_lib_to_chars)
constexpr bool kHasFloatCharconv = true;
template <class T>
bool ParseNumber(std::string_view text, T& out)
{
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "1.5x" parses as 1.5 but ends
    // early and is refused.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

template <class T>
std::string Write(T value)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : "0";
}
#else
constexpr bool kHasFloatCharconv = false;
template <class T>
bool ParseNumber(std::string_view, T&) { return false; }
template <class T>
std::string Write(T) { return {}; }
#endif

template <class T>
bool PortableParseNumber(std::string_view text, T& out)
{
    // strtod takes what from_chars refuses: leading space or '+', hex.
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    if (text.find_first_of("xX") != std::string_view::npos) return false;
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would fail a good
    // number.
    errno = 0;
    T value{};
    if constexpr (std::is_same_v<T, float>) value = std::strtof(copy.c_str(), &end);
    else value = std::strtod(copy.c_str(), &end);
    // Out of range either way, as from_chars says it.
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

// The fewest significant digits that read back as `value`, then the shorter
// of the fixed and the scientific spelling of those digits (fixed on a tie).
template <class T>
std::string PortableWrite(T value)
{
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    // -0.0 equals 0, so the sign has to come from signbit.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char sci[64];
    // max_digits10 digits (9 for float, 17 for double) are enough to read any value back, so the
    // loop ends with a faithful spelling.
    for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
        // %e prints one digit before the point, hence digits - 1 after it.
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
        if (static_cast<T>(std::strtod(sci, nullptr)) == value) break;
    }
    const std::string text(sci);
    const bool negative = text.front() == '-';
    const size_t e = text.find('e');
    // The digits without sign or point: 1500 is found as "1.5e+03", giving mantissa "15" and
    // exponent 3.
    std::string mantissa;
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') mantissa += c;
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string scientific = mantissa.substr(0, 1);
    if (mantissa.size() > 1) scientific += "." + mantissa.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;
    std::string fixed;
    const int digits = static_cast<int>(mantissa.size());
    // The point goes before, after or inside the digits: "15" with exponent -2 gives 0.015, with
    // exponent 3 gives 1500, and "125" with exponent 1 gives 12.5.
    if (exponent < 0) fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
    else if (exponent + 1 >= digits) fixed = mantissa + std::string(static_cast<size_t>(exponent + 1 - digits), '0');
    else fixed = mantissa.substr(0, static_cast<size_t>(exponent + 1)) + "." + mantissa.substr(static_cast<size_t>(exponent + 1));
    // 10000 ties with 1e+04 at five characters and stays fixed; 100000 is longer than 1e+05 and
    // turns scientific.
    const std::string& best = fixed.size() <= scientific.size() ? fixed : scientific;
    return (negative ? "-" : "") + best;
}

template <class T>
bool Pick(std::string_view text, T& out)
{
    if constexpr (kHasFloatCharconv) return ParseNumber(text, out);
    else return PortableParseNumber(text, out);
}

template <class T>
std::string PickWrite(T value)
{
    if constexpr (kHasFloatCharconv) return Write(value);
    else return PortableWrite(value);
}
} // namespace

bool NumberChars::Parse(std::string_view text, float& out) { return Pick(text, out); }
bool NumberChars::Parse(std::string_view text, double& out) { return Pick(text, out); }
std::string NumberChars::Shortest(float value) { return PickWrite(value); }
std::string NumberChars::Shortest(double value) { return PickWrite(value); }
bool NumberChars::PortableParse(std::string_view text, double& out) { return PortableParseNumber(text, out); }
bool NumberChars::PortableParse(std::string_view text, float& out) { return PortableParseNumber(text, out); }
std::string NumberChars::PortableShortest(float value) { return PortableWrite(value); }
std::string NumberChars::PortableShortest(double value) { return PortableWrite(value); }

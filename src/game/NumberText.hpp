#pragma once
#include <charconv>
#include <string>
#include <type_traits>

#include "platform/core/NumberChars.hpp"

namespace QV {

// A number the way the log lines write it: the shortest text that reads back
// as the same value, so 1 is "1", 60.5 is "60.5" and 120 is "120".
template <class T>
std::string NumberText(T value)
{
    if constexpr (std::is_floating_point_v<T>) {
        return NumberChars::Shortest(value);
    } else {
        char text[32];
        auto [end, ec] = std::to_chars(text, text + sizeof text, value);
        return ec == std::errc() ? std::string(text, end) : std::to_string(value);
    }
}

} // namespace QV

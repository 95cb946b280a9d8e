#pragma once
#include <string>
#include <string_view>

namespace QV {

// UTF-8 <-> UTF-16 code units, the way the save file's text was always read
// and written: malformed bytes and lone surrogates become U+FFFD.
class Utf16Text {
public:
    static std::u16string FromUtf8(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);
};

} // namespace QV

#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The art's shared colours: one printable character stands for one colour.
// palette.txt holds lines "<char> #RRGGBB[AA] [name]"; '#' starts a comment line.
class Palette {
public:
    // Parses palette text; on a bad line fills error with "file:line: problem".
    bool Parse(std::string_view text, const std::string& fileName, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);

    std::optional<uint32_t> Lookup(char c) const;
    void Set(char c, uint32_t argb);
    int Size() const { return size_; }

private:
    static constexpr int CharCount = 128;
    std::array<uint32_t, CharCount> colours_{};
    std::array<bool, CharCount> defined_{};
    int size_ = 0;
};

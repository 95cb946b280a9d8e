#pragma once
#include <optional>
#include <string>
#include <string_view>

// Walks text one line at a time, counting from line 1, for the art file parsers.
class TextLines {
public:
    explicit TextLines(std::string_view text) : text_(text) {}

    // The next line without its '\r'/'\n'; false at the end.
    bool Next(std::string_view& line);
    int Number() const { return number_; }

    static std::optional<std::string> ReadFile(const std::string& path);
    static std::string_view Trim(std::string_view s);
    // Blank lines and lines starting with '#' carry no data.
    static bool IsBlankOrComment(std::string_view line);

private:
    std::string_view text_;
    size_t pos_ = 0;
    int number_ = 0;
};

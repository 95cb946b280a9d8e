/*
 * Cuts text into lines that are views into the caller's buffer, which must outlive them, and holds
 * small helpers for parsers.
 */
#include "platform/render/TextLines.hpp"

#include "platform/core/ContentFile.hpp"

bool TextLines::Next(std::string_view& line)
{
    // pos_ ends one past the size when the last line has no newline, hence >=. The text 'a' plus a
    // newline gives one line, with no empty one after it.
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    ++number_;
    return true;
}

std::optional<std::string> TextLines::ReadFile(const std::string& path)
{
    std::string text, problem;
    if (ContentFile::Read(path, text, problem) != ContentFile::Result::Read) return std::nullopt;
    return text;
}

std::string_view TextLines::Trim(std::string_view s)
{
    const char* spaces = " \t";
    size_t b = s.find_first_not_of(spaces);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(spaces);
    return s.substr(b, e - b + 1);
}

bool TextLines::IsBlankOrComment(std::string_view line)
{
    std::string_view t = Trim(line);
    return t.empty() || t.front() == '#';
}

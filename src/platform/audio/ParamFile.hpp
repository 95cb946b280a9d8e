#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text format a sound designer edits, shared by .sfx and .tune files:
//   key = value     one setting per line
//   [kind name]     starts a section (a tune's channels and patterns)
//   # ...           a comment, at the start of a line or after a space, so C#5 stays a note
class ParamFile final {
public:
    struct Entry {
        std::string key;
        std::string value;
        int line = 0;
    };
    struct Section {
        std::string kind; // empty for the lines before the first [section]
        std::string name;
        int line = 0;
        std::vector<Entry> entries;
    };

    // Nullopt and `error` ("line 4: ...") on a line that is neither a setting nor a section.
    static std::optional<ParamFile> Parse(std::string_view text, std::string& error);

    const Section& Header() const { return header_; }
    const std::vector<Section>& Sections() const { return sections_; }

private:
    Section header_;
    std::vector<Section> sections_;
};

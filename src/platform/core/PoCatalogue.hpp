#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

// One GNU gettext message catalogue (a .po file): msgid to msgstr. Only the
// parts the game uses are read: comments, msgctxt (ignored), msgid, msgstr,
// continued "..." lines and the C escapes \n \t \" \\. Entries marked fuzzy
// and entries with an empty msgstr are left out, so they fall back to the
// English msgid. The header entry (empty msgid) is skipped.
class PoCatalogue {
public:
    // False, with "file:line: problem" in error, on anything else; the
    // catalogue is then empty.
    bool Parse(std::string_view text, const std::string& fileName, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);

    // The translation of msgid, or null when the catalogue has none.
    const std::string* Find(const std::string& msgid) const;
    size_t size() const { return messages_.size(); }
    const std::unordered_map<std::string, std::string>& messages() const { return messages_; }

    static constexpr size_t kMaxFileBytes = size_t{1} << 20; // a catalogue is a few kilobytes

private:
    std::unordered_map<std::string, std::string> messages_;
};

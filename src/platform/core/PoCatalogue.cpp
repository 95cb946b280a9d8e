/*
 * Reads a gettext catalogue line by line into a map and answers lookups from it. LoadFile fetches
 * the text and hands it to Parse, which collects one entry at a time in local variables and stores
 * it once the next entry or the end of the text shows that it is complete. Both empty the map
 * before they start, so a second load replaces the first instead of adding to it.
 */
#include "platform/core/PoCatalogue.hpp"

#include "platform/core/ContentFile.hpp"

namespace {
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A quoted string with C escapes; false on a missing quote or an unknown escape.
bool Unquote(std::string_view s, std::string& out)
{
    // A lone quote is both the first and the last character, so the length check is what turns it
    // away.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    s = s.substr(1, s.size() - 2);
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        // An unescaped quote inside the body means the string ended early, as in "a" "b".
        if (c == '"') return false;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the escaped character; a body that ends in a single backslash has none.
        if (++i == s.size()) return false;
        switch (s[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        default: return false;
        }
    }
    return true;
}
} // namespace

bool PoCatalogue::LoadFile(const std::string& path, std::string& error)
{
    // Needed here as well as in Parse, because the early returns below do not reach Parse.
    messages_.clear();
    // A FIFO would hang the start and a folder read as nothing: only a regular file of sane size.
    std::string text, why;
    if (ContentFile::Read(path, text, why) != ContentFile::Result::Read) {
        error = path + ":0: cannot read the catalogue: " + why;
        return false;
    }
    if (text.size() > kMaxFileBytes) {
        error = path + ":0: catalogue larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    return Parse(text, path, error);
}

bool PoCatalogue::Parse(std::string_view text, const std::string& fileName, std::string& error)
{
    messages_.clear();
    enum class Field { None, Context, Id, Str };
    Field field = Field::None;
    std::string id, str;
    // The comments of an entry are read while the entry before it is still open. nextFuzzy holds
    // the flag until the new entry starts; setting fuzzy directly would drop the previous entry
    // instead.
    bool fuzzy = false, nextFuzzy = false, haveId = false, haveStr = false;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        messages_.clear();
        error = fileName + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    auto finish = [&] {
        // When a msgid is repeated, the later msgstr replaces the earlier one.
        if (haveId && haveStr && !fuzzy && !id.empty() && !str.empty()) messages_[id] = str;
        id.clear();
        str.clear();
        haveId = haveStr = false;
        field = Field::None;
    };
    size_t from = 0;
    // With <= the text after the last newline counts as a line, even when it is empty. For "a\nb"
    // from goes 0, 2, 4 and the loop ends, since 4 is past the size of 3.
    while (from <= text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(from, end - from));
        from = end + 1;
        ++lineNo;
        if (line.empty()) continue;
        if (line.front() == '#') {
            if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) nextFuzzy = true;
            continue;
        }
        if (line.front() == '"') {
            std::string part;
            if (!Unquote(line, part)) return fail("broken string " + std::string(line));
            if (field == Field::Id) id += part;
            else if (field == Field::Str) str += part;
            else if (field != Field::Context) return fail("a string outside msgid or msgstr");
            continue;
        }
        size_t space = line.find_first_of(" \t");
        if (space == std::string_view::npos) return fail("expected a keyword and a quoted string");
        std::string_view keyword = line.substr(0, space);
        std::string value;
        if (!Unquote(Trim(line.substr(space)), value)) return fail("broken string after " + std::string(keyword));
        if (keyword == "msgctxt" || keyword == "msgid") {
            if (haveStr) finish();
            if (haveId) return fail(std::string(keyword) + " before the msgstr of the previous msgid");
            // After a msgctxt the field is Context, so the msgid that follows keeps the flag
            // already taken; taking it again would read the cleared nextFuzzy and lose the mark.
            if (field == Field::None) {
                fuzzy = nextFuzzy; // the comments above belong to this entry
                nextFuzzy = false;
            }
            if (keyword == "msgid") {
                id = value;
                haveId = true;
                field = Field::Id;
            } else {
                field = Field::Context;
            }
        } else if (keyword == "msgstr" || keyword == "msgstr[0]") {
            if (!haveId || haveStr) return fail("msgstr without a msgid");
            str = value;
            haveStr = true;
            field = Field::Str;
        } else if (keyword == "msgid_plural" || keyword.starts_with("msgstr[")) {
            field = Field::None; // plural forms: the game has none, the singular stands
        } else {
            return fail("unknown keyword " + std::string(keyword));
        }
    }
    if (haveId && !haveStr) return fail("msgid without a msgstr at the end of the file");
    // No keyword follows the last entry to close it, so it is stored here.
    finish();
    return true;
}

const std::string* PoCatalogue::Find(const std::string& msgid) const
{
    auto it = messages_.find(msgid);
    return it == messages_.end() ? nullptr : &it->second;
}

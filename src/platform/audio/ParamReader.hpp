#pragma once
#include "platform/audio/ParamFile.hpp"

#include <string>
#include <string_view>
#include <vector>

// Typed reads from one section of a ParamFile. It checks that every key is known and set
// once (list keys such as `notes` may repeat) and that numbers are in range. The first
// problem is kept with its line; reads after it return their fallbacks.
class ParamReader final {
public:
    ParamReader(const ParamFile::Section& section, std::vector<std::string_view> knownKeys,
                std::vector<std::string_view> listKeys = {});

    bool Has(std::string_view key) const;
    float Number(std::string_view key, float fallback, float min, float max);
    bool Flag(std::string_view key, bool fallback);
    std::string Word(std::string_view key, std::string fallback);
    // Every line of a list key, in file order.
    std::vector<const ParamFile::Entry*> Lines(std::string_view key) const;

    // Records a problem found by the caller (the first one wins).
    void Fail(int line, const std::string& message);
    int Line(std::string_view key) const; // of the key, or of the section when unset
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    const ParamFile::Entry* Find(std::string_view key) const;
    void CheckKeys(const std::vector<std::string_view>& known, const std::vector<std::string_view>& lists);

    const ParamFile::Section& section_;
    std::string error_;
};

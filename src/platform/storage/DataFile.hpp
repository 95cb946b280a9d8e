#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "platform/core/JsonFieldReader.hpp"

// One small JSON file of the data folder that the game reads and rewrites
// (options, best times, preferences, the store-review record). A file that is
// there and cannot be read stays where it is and must not be written over in
// this run; only a file that was read and is not a JSON object is damage, and
// is kept aside under a numbered name, as the save file is. When keeping it
// aside fails it is held too.
class DataFile {
public:
    enum class State {
        Missing, // no file: the defaults, and saving creates it
        Read,    // `doc` holds the object
        Damaged, // not a JSON object, now kept aside: the defaults, and saving is safe
        Held,    // left where it is: the defaults, and it must not be saved over
    };
    struct Loaded {
        State state = State::Missing;
        std::optional<JsonFieldReader::Json> doc;
        bool MaySave() const { return state != State::Held; }
    };

    static constexpr const char* kDamagedSuffix = ".corrupt";

    // Reads `path`; every outcome but Read and Missing is one log line naming
    // the file and `what` ("the options") and saying what happens to it. A
    // held file is reported once per run however often it is read.
    static Loaded Load(const std::string& path, const std::string& what, size_t maxBytes);
};
